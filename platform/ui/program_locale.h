#pragma once

#include <QLocale>

namespace vitaplena::ui {

// The program's locale, Spanish (Mexico), whatever the machine's: month and
// day names, the first day of the week and Qt's own texts follow it. Numbers
// typed and stored keep the program's own number settings.
QLocale programLocale();

// Makes programLocale() the default of every QLocale made from now on.
// REQUIRES: no window shows yet.
void useProgramLocale();

}  // namespace vitaplena::ui
