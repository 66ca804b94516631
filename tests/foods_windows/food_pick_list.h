#pragma once

#include <QString>
#include <vector>

#include "store/app_context.h"

namespace vitaplena::testing {

// A name as the foods tables hold it: blank-padded to its 70 characters.
inline QString padded(const char* name) {
    return QString::fromUtf8(name).leftJustified(70, u' ');
}

// A small pick-list in the order the shell builds one (foods by name, then
// personal foods): accents, letter cases, a name repeated by a personal
// food, two names that differ only in accents.
inline std::vector<PickFood> smallPickList() {
    return {
        {padded("ARROZ BLANCO COCIDO"), 101, QStringLiteral("taza"), 158, 1},
        {padded("LECHE ENTERA"), 106, QStringLiteral("taza"), 240, 1},
        {padded("PINA"), 107, QStringLiteral("rebanada"), 80, 0.5},
        {padded("PLATANO MACHO"), 103, QStringLiteral("pieza"), 200, 0.7},
        {padded("POLLO ASADO"), 104, QStringLiteral("pieza"), 90, 0.8},
        {padded("Piña"), 108, QStringLiteral("taza"), 165, 1},
        {padded("Plátano"), 102, QStringLiteral("pieza"), 120, 0.66},
        {padded("LECHE ENTERA"), 20001, QStringLiteral("vaso"), 250, 1},
    };
}

}  // namespace vitaplena::testing
