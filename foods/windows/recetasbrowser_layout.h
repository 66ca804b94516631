#pragma once

#include <QWidget>
#include <functional>

#include "platform/ui/window_layout.h"

namespace vitaplena {

// The layout "RecetasBrowser" of the recipe list, in dialog units: the recipe
// grid OBROWSER that makeGrid makes, the search text CBUSCAR under its caption
// FIXEDTEXT1, and the buttons PVISTAPREVIA, PIMPRIME, VIEWFORM, NUEVO and
// TERMINAR.
ui::WindowLayout recetasBrowserLayout(std::function<QWidget*(QWidget* parent)> makeGrid);

}  // namespace vitaplena
