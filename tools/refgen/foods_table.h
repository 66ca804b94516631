#pragma once

#include <string>

#include "shipped_table.h"

namespace refgen {

// "VpIngreds.Dbf" from the files of sourceDir/foods: the USDA SR24 extract, the refuse list,
// the Spanish glossary and hand-written names, the group rules, every household measure of
// every food and the household units.
// Keys (CLAVE) run from 1 in the order of the USDA keys, which REF keeps.
ShippedTable buildFoodsTable(const std::string& sourceDir);

}  // namespace refgen
