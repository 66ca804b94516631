#pragma once

#include <QWidget>
#include <functional>

#include "platform/ui/window_layout.h"

namespace vitaplena {

struct NumberSettings;

// The layout "PantRecetas" of the recipe editor, in dialog units: the
// recipe's name CNOMBRE, its portions NPORCION (format ENTERO), COCINADO
// ("Cocinado" or "Crudo"), the ingredient grid DBINGRED that makeGrid makes,
// and the buttons PVISTAPREVIA, PIMPRIME, PBGUARDAR, INSERTA, PBDESCARTA and
// PBCANCEL. The captions are FIXEDTEXT1 to FIXEDTEXT4.
ui::WindowLayout pantRecetasLayout(NumberSettings& settings,
                                   std::function<QWidget*(QWidget* parent)> makeGrid);

}  // namespace vitaplena
