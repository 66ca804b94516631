#pragma once

#include <QString>
#include <vector>

#include "platform/ui/window_layout.h"

namespace vitaplena {

// The properties a dated page shows, read off its layout: the name of every
// control bound to a field of the section's table, in layout order, except
// the date DFECHA, which the page base shows by itself.
std::vector<QString> boundProperties(const ui::WindowLayout& layout);

}  // namespace vitaplena
