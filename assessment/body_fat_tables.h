#pragma once

#include <vector>

#include "assessment/ideal_fat.h"
#include "assessment/skinfold_fat.h"

namespace xbase {
class Table;
}

// The shipped body-fat tables read whole into memory, once, for the
// indicators to look up: "GrasaPliegue.DBF" (the % of fat by skinfold sum,
// sex and age) and "GrasaIdeal.DBF" (the ideal range by sex and age band).
namespace vitaplena {

// Every record of "GrasaPliegue.DBF", deleted ones left out, in the order of
// its first tag (sex, then sum): the key's SEXO and SUMA by name, the four
// percentages by their positions 3 to 6, whatever the table calls them.
// Throws xbase::Error when the table cannot be read or lacks a field.
std::vector<SkinfoldFatRow> readSkinfoldFat(xbase::Table& table);

// Every record of "GrasaIdeal.DBF" the same way (sex, then band).
std::vector<IdealFatRow> readIdealFat(xbase::Table& table);

}  // namespace vitaplena
