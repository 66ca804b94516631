#pragma once

#include <QPixmap>

namespace vitaplena {

// The faces of the small buttons, drawn for this program at run time. The
// pressed face is the released one moved one pixel right and down.
enum class ButtonFace { Calculator, Calendar, Folder, File, Magnifier };

QPixmap buttonFace(ButtonFace face, QSize size, bool pressed);

}  // namespace vitaplena
