#pragma once

#include <memory>

#include "record/windows/record_page_view.h"

namespace vitaplena {

class PAGINA2;

// The record window's handle on a dated page: its history grid set up over
// the section's history, its form view telling the window to show "Tab&la",
// and its values travelling through the section the page is bound to.
// REQUIRES: page was made with host's model and host.parent as parent.
std::unique_ptr<RecordPageView> datedPageView(PageHost& host, PAGINA2* page);

}  // namespace vitaplena
