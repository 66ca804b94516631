#pragma once

#include <vector>

#include "assessment/child_energy.h"
#include "assessment/growth_reference_rows.h"

namespace xbase {
class Table;
}

// The shipped children's reference tables read whole into memory, each in
// the order of its first tag (the order a seek on it follows), deleted rows
// left out, the fields read by their positions in the table's layout.
// Each throws xbase::Error when the table cannot be read or has too few
// fields.
namespace vitaplena {

// "EnergiaNinos.Dbf": months (field 1), the boys' reference weight (2) and
// kcal per kg of the three levels (4, 7, 10), the girls' (12; 14, 17, 20).
std::vector<ChildEnergyRow> readChildEnergy(xbase::Table& table);

// "IMCNinos.Dbf": months (field 1), the boys' cut-offs (2 to 11), the
// girls' (12 to 21).
std::vector<GrowthBmiRow> readGrowthBmi(xbase::Table& table);

// "NinosRef1.Dbf": sex (field 1), months (2), weight (6 to 14), height (18
// to 26) and head circumference (30 to 38).
std::vector<GrowthAgeRow> readGrowthByAge(xbase::Table& table);

// "NinosRef2.Dbf": height in whole cm (field 1), the boys' weights (5 to
// 13), the girls' (17 to 25).
std::vector<GrowthHeightRow> readGrowthByHeight(xbase::Table& table);

}  // namespace vitaplena
