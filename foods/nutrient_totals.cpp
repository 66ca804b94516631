/*
 * Computes nutrient totals of food lines. totals reads each slot's decimals from the foods layout
 * and looks each line's food up through FoodRows. addLine adds that line's rounded share to the
 * sums; the sums are then divided by portions and rounded again. CALCULADATOS and CALCULADATOS1
 * differ only in their Variant: where the line holds the food's own unit, and how many slots are
 * divided. A UnitWeightError from unitFactor leaves the loop, so no partial totals are returned.
 */
#include "foods/nutrient_totals.h"

#include <algorithm>
#include <array>

#include "controls/valor.h"
#include "foods/food_line.h"
#include "foods/food_rows.h"
#include "foods/unit_grams.h"
#include "xbase/expr/number_format.h"
#include "xbase/table.h"
#include "xbase/value.h"

namespace vitaplena {
namespace {

// 1-based positions of the foods layout.
constexpr int kAgua = 4;
constexpr int kPuIndiv = 7;
constexpr int kPorComes = 8;
constexpr int kHumedad = 12;
constexpr int kNamePosition = 3;

// How the two computations differ.
struct Variant {
    int ownUnitPosition;  // the line's position holding the food's own unit
    int slotCount;        // 48 or 49
};

using Decimals = std::array<int, kMenuNutrientSlots>;

// The foods layout's field of a slot 1-46.
int sourceField(int slot) {
    // Slots 1-34 map to fields 11-44 and slots 35-46 to fields 50-61. Example: slot 34 → 44, slot
    // 35 → 50, so fields 45-49 are never summed.
    return slot <= 34 ? slot + 10 : slot + 15;
}

Decimals slotDecimals(const xbase::Table& foods) {
    Decimals decimals{};
    for (int slot = 1; slot <= 46; ++slot)
        decimals[slot - 1] = foods.field(static_cast<size_t>(sourceField(slot) - 1)).decimals;
    // These three slots have no source field: liquids round to whole numbers, net grams to 3
    // decimals and slot 49 to 4, in the final division.
    decimals[kLiquidsSlot - 1] = 0;
    decimals[kNetWeightSlot - 1] = 3;
    decimals[kMenuNutrientSlots - 1] = 4;
    return decimals;
}

double numberAt(const xbase::Table& table, int position) {
    return table.get(static_cast<size_t>(position - 1)).number;
}

QString foodName(const xbase::Table& table) {
    // The name is read by the field's own name, taken from position 3 of the layout.
    return QString::fromStdString(table.getText(table.field(kNamePosition - 1).name));
}

// Grams of one unit of the line, for the food the table stands on.
double unitFactor(const xbase::Table& food, const QString& unit, const QString& ownUnit) {
    if (const std::optional<double> grams = unitGrams(unit, ownUnit, numberAt(food, kPuIndiv)))
        return *grams;
    // Only a unit with no weight at all reaches here; the exception carries the trimmed units and
    // the food's name for the caller's message.
    throw UnitWeightError(unit.trimmed(), ownUnit.trimmed(), foodName(food));
}

void addLine(NutrientVector& sums, FoodRows& rows, const BARRAYSERVER::Row& line,
             const Decimals& decimals, const Variant& how) {
    const double quantity = VALORF(foodline::at(line, foodline::kCantidad));
    // Lines with a quantity not above 0 (NaN included) are skipped before any look-up, so they can
    // never raise UnitWeightError.
    if (!(quantity > 0)) return;
    xbase::Table* const row = rows.seek(VALORF(foodline::at(line, foodline::kCveIng)));
    if (row == nullptr) return;
    const xbase::Table& food = *row;
    const QString unit = foodline::at(line, foodline::kUnidad).toString();
    const QString ownUnit = foodline::at(line, how.ownUnitPosition).toString();
    // Example: 2 units of a 30 g factor with POR_COMES 0.85 gives 51 g. share is then 0.51, so a
    // field holding 10 per 100 g adds 5.1 to its slot.
    const double grams = quantity * unitFactor(food, unit, ownUnit) * numberAt(food, kPorComes);
    const double share = grams / 100;
    for (int slot = 1; slot <= 46; ++slot)
        sums.slot(slot) += xbase::expr::roundHalfAway(numberAt(food, sourceField(slot)) * share,
                                                      decimals[slot - 1]);
    // Liquids count only for foods whose logical AGUA field is true: 51 g at HUMEDAD 80 adds 41
    // after rounding 40.8.
    if (food.get(static_cast<size_t>(kAgua - 1)).logical)
        sums.slot(kLiquidsSlot) +=
            xbase::expr::roundHalfAway(grams * numberAt(food, kHumedad) / 100, 0);
    // Net grams are summed unrounded; they are rounded to 3 decimals only in the final pass.
    sums.slot(kNetWeightSlot) += grams;
}

NutrientVector totals(xbase::Table& foods, xbase::Table& personal,
                      const std::vector<BARRAYSERVER::Row>& lines, uint32_t portions,
                      const Variant& how) {
    const Decimals decimals = slotDecimals(foods);
    FoodRows rows({foods, personal});
    NutrientVector sums;
    for (const BARRAYSERVER::Row& line : lines)
        addLine(sums, rows, line, decimals, how);
    // Portions of 0 divide by 1, the same as 1.
    const double divisor = std::max<uint32_t>(portions, 1);
    // With slotCount 48, slot 49 is never touched. With 49, it is divided too and rounded to 4
    // decimals.
    for (int slot = 1; slot <= how.slotCount; ++slot)
        sums.slot(slot) = xbase::expr::roundHalfAway(sums.slot(slot) / divisor, decimals[slot - 1]);
    return sums;
}

}  // namespace

NutrientVector CALCULADATOS(xbase::Table& foods, xbase::Table& personal,
                            const std::vector<BARRAYSERVER::Row>& lines, uint32_t portions) {
    return totals(foods, personal, lines, portions, {foodline::kUnidadb, kNutrientSlots});
}

NutrientVector CALCULADATOS1(xbase::Table& foods, xbase::Table& personal,
                             const std::vector<BARRAYSERVER::Row>& lines, uint32_t portions,
                             int columnSelector) {
    // Only selector 1 reads kOrden2. Any other value, such as menu_summary's 2, reads Unidadb as
    // CALCULADATOS does.
    const int ownUnit = columnSelector == 1 ? foodline::kOrden2 : foodline::kUnidadb;
    return totals(foods, personal, lines, portions, {ownUnit, kMenuNutrientSlots});
}

}  // namespace vitaplena
