#pragma once

#include <QString>

#include "platform/ui/window_layout.h"

namespace vitaplena::testing {

// The fonts the record's page layouts give their controls: the page's own,
// its bold, and none (the grid keeps the kit's).
inline const ui::FontSpec kPageFont{QStringLiteral("Microsoft Sans Serif"), 8, false};
inline const ui::FontSpec kPageBold{QStringLiteral("Microsoft Sans Serif"), 8, true};
inline const ui::FontSpec kKitFont{};

}  // namespace vitaplena::testing
