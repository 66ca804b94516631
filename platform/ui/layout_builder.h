#pragma once

#include <QWidget>

#include "platform/ui/dialog_units.h"
#include "platform/ui/layout_error.h"
#include "platform/ui/window_layout.h"

namespace vitaplena::ui {

// What buildLayout leaves on the widgets it makes, so a check can walk any
// built window: its table's name on the window, the field and format names on
// the bound controls.
inline constexpr const char* kTableProperty = "layoutTable";
inline constexpr const char* kFieldProperty = "layoutField";
inline constexpr const char* kFormatProperty = "layoutFormat";

// Gives `window` the caption, font, background and client size of `layout` and
// creates its controls in id order, placed in pixels from the dialog base units
// of the layout's font. Push buttons run the method of their name of the
// window or of its owners as they stand now (see dispatch.h). Returns the base
// units used. Throws LayoutError, before creating any control, for a name or
// id used twice, and for a push button whose method nobody has.
DialogBaseUnits buildLayout(QWidget* window, const WindowLayout& layout);

// Throws LayoutError for a name or id that two controls of layout share.
void checkUniqueNames(const WindowLayout& layout);

// The font a FontSpec names, over `base` for what it leaves open; a named face
// is drawn with its installed stand-in (see platform/richtext/font_faces.h).
QFont fontOf(const FontSpec& spec, const QFont& base);

// The control of `window` with that name. Throws LayoutError when the window
// has none of that name and type.
template <typename T = QWidget>
T* require(const QWidget* window, const QString& name) {
    if (T* found = window->findChild<T*>(name)) return found;
    throw LayoutError(window->objectName(), name,
                      QStringLiteral("no existe en la ventana o es de otra clase"));
}

// The control of `window` with that layout id, or nullptr.
QWidget* controlById(const QWidget* window, int id);

}  // namespace vitaplena::ui
