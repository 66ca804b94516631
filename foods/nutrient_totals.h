#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "controls/barrayserver.h"
#include "foods/nutrient_vector.h"

namespace xbase {
class Table;
}

// The nutrient totals of a list of food lines (a recall's meal, a recipe, a
// menu's meal), looked up in the foods table and "Personal.DBF".
namespace vitaplena {

// The 48-slot vector of lines over foods (the shipped foods table,
// "VpIngreds.Dbf") and personal ("Personal.DBF"), both with the tag CLAVE.
// Each line (positions of food_line.h) whose Cantidad is above 0 is
// weighed: its key, below 20000 in foods, else in personal, sought exactly
// (a key not found adds nothing); the grams per unit of its unit are
// unitGrams of the line's unit against its own unit (position 7) and the
// food's PU_INDIV; grams = quantity x factor x POR_COMES. Slots 1-46 add each
// source field x grams / 100 rounded to that slot's decimals in foods' own
// layout (also for personal foods); slot 47 adds grams x HUMEDAD / 100
// rounded to 0 for a food whose AGUA is true; slot 48 adds the grams. Every
// slot is then divided by portions and rounded again (47 to 0, 48 to 3).
// Rounding is halves away from zero. REQUIRES: portions >= 1.
// Both tables are back in their own orders on every way out; their record
// positions are left where the last look-up put them.
// Throws UnitWeightError naming the food (foods' or personal's name) when a
// line's unit has no weight: the list as a whole has no totals. Throws
// xbase::Error when a table cannot be read.
NutrientVector CALCULADATOS(xbase::Table& foods, xbase::Table& personal,
                            const std::vector<BARRAYSERVER::Row>& lines, uint32_t portions);

// CALCULADATOS as the daily menus take it: the food's own unit from position
// 12 when columnSelector is 1, else from position 7; slot 49 present and 0.
// Fails as CALCULADATOS does.
NutrientVector CALCULADATOS1(xbase::Table& foods, xbase::Table& personal,
                             const std::vector<BARRAYSERVER::Row>& lines, uint32_t portions,
                             int columnSelector);

}  // namespace vitaplena
