#pragma once

#include <QString>

#include "store/app_context.h"

namespace vitaplena::testing {

// The analyser settings of a workstation with its BC-418 on port, at 9600 baud, 8 data bits,
// no parity and one stop bit.
inline SettingsGlobals analyserSettings(const QString& port = QStringLiteral("Com1")) {
    SettingsGlobals globals;
    globals.CCOMPUERTO = port;
    globals.NCOMVELOCIDAD = 9600;
    globals.NCOMPARIDAD = 0;
    globals.NCOMBITSDATOS = 8;
    globals.NCOMSTOPBITS = 1;
    globals.LBC418 = true;
    return globals;
}

}  // namespace vitaplena::testing
