#pragma once

#include <QString>

namespace vitaplena::ui {

// The windows and pages that alternate between a list of saved items and a
// form for one item tell their list controls by name: a control belongs to
// the list when its upper-case name occurs anywhere in
// "OCCNUEVO/OCCSELECCIONA/ODCBRTABLA" (NUEVO, SELECCIONA, BRTABLA and any
// part of the text); every other control belongs to the form. An empty name
// never belongs to the list.
bool isListControl(const QString& name);

}  // namespace vitaplena::ui
