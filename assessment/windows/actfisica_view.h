#pragma once

#include <memory>

#include "record/windows/record_page_view.h"

namespace vitaplena {

// The record window's handle on the energy requirement page: a dated page
// whose minor's or adult's layout (LMENOR) follows the patient's age
// whenever it may have changed (ACTFISICA::patientAgeChanged), once the
// other pages have worked out the facts it reads (the basal energy).
// REQUIRES: host's model has the section made by makeACTFISICA.
std::unique_ptr<RecordPageView> makeActfisicaView(PageHost& host);

}  // namespace vitaplena
