#pragma once

#include <QRect>
#include <QSize>

namespace vitaplena {

// Where a pop-up of the given size goes beside an edit (screen pixels):
// just under the edit when it fits above the desktop's bottom, else just
// above it; when neither fits, as low as the desktop allows. Its right edge
// stays on the desktop.
QRect SETORIGIN(const QRect& edit, const QRect& desktop, QSize popup);

}  // namespace vitaplena
