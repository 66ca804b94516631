#pragma once

#include <QString>
#include <vector>

#include "platform/ui/window_layout.h"

namespace vitaplena {

// The values a dated page shows, read off its layout: the name of every
// control that names a field of the section's table, in id order. DFECHA,
// which the page base binds itself, is not among them.
std::vector<QString> pageProperties(const ui::WindowLayout& layout);

}  // namespace vitaplena
