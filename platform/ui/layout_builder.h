#pragma once

#include <QWidget>

#include "platform/ui/dialog_units.h"
#include "platform/ui/window_layout.h"

namespace vitaplena::ui {

// Gives `window` the caption, font, background and client size of `layout` and
// creates its controls in id order, placed in pixels from the dialog base units
// of the layout's font. Push buttons run the window's method of their name
// (see dispatch.h). Returns the base units used.
DialogBaseUnits buildLayout(QWidget* window, const WindowLayout& layout);

// The font a FontSpec names, over `base` for what it leaves open.
QFont fontOf(const FontSpec& spec, const QFont& base);

// The control of `window` with that name, or nullptr (also when it is of another type).
template <typename T = QWidget>
T* control(const QWidget* window, const QString& name) {
    return window->findChild<T*>(name);
}

// The control of `window` with that layout id, or nullptr.
QWidget* controlById(const QWidget* window, int id);

}  // namespace vitaplena::ui
