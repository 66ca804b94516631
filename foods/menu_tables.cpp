/*
 * Lays out the two menu tables in code: fixed-width keys for the master and detail rows, the
 * mapping from nutrient slots to master field positions, the reading of stored totals and the
 * shape of a meal grid's row. storedMenuTotals reads fields through menuMasterPosition, so both
 * follow one mapping.
 */
#include "foods/menu_tables.h"

#include <cmath>

#include "xbase/number_text.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

// Slots 1-46 lie in fields 5-50.
constexpr int kFirstSlotPosition = 5;
// With these positions, menuMasterPosition gives slot 1 → 5, slot 46 → 50, slot 47 → 53 and slot
// 49 → 54. Slot 48 gets 0.
constexpr int kLastStoredSlot = 46;
constexpr int kLiquidsPosition = 53;
constexpr int kSlot49Position = 54;

}  // namespace

std::string menuKey(uint32_t number, int meal) {
    return xbase::keyDigits(number, 6) + xbase::keyDigits(meal, 2);
}

std::string menuLineKey(uint32_t number, int meal, int position) {
    const auto orden = xbase::formatFixedWidth(position, 2, 0);
    // A position too wide for 2 digits, such as 100, yields an empty key instead of a longer one.
    if (!orden) return {};
    return menuKey(number, meal) + *orden;
}

int menuMasterPosition(int slot) {
    if (slot >= 1 && slot <= kLastStoredSlot) return slot + kFirstSlotPosition - 1;
    if (slot == kLiquidsSlot) return kLiquidsPosition;
    if (slot == kMenuNutrientSlots) return kSlot49Position;
    return 0;
}

NutrientVector storedMenuTotals(const xbase::Table& master) {
    NutrientVector totals;
    for (int slot = 1; slot <= kLastStoredSlot; ++slot)
        totals.slot(slot) = master.get(size_t(menuMasterPosition(slot) - 1)).number;
    // Liquids are cut to a whole number here: a stored 1234.7 reads 1234.
    totals.slot(kLiquidsSlot) = std::trunc(master.get(size_t(kLiquidsPosition - 1)).number);
    return totals;
}

std::vector<ArrayField> menuLineFields() {
    return {{QStringLiteral("Fecha"), 'N', 6, 0},    {QStringLiteral("Tiempo"), 'N', 2, 0},
            {QStringLiteral("Posicion"), 'N', 2, 0}, {QStringLiteral("CveIng"), 'N', 5, 0},
            {QStringLiteral("Cantidad"), 'N', 8, 3}, {QStringLiteral("Unidad"), 'C', 16, 0},
            {QStringLiteral("Unidadb"), 'C', 16, 0}, {QStringLiteral("PesoUnit"), 'N', 8, 3},
            {QStringLiteral("PorComes"), 'N', 8, 3}, {QStringLiteral("PesoNeto"), 'N', 10, 3},
            {QStringLiteral("Platillo"), 'C', 70, 0}};
}

BARRAYSERVER::Row blankMenuLine(uint32_t number, int meal, int position) {
    // The values follow menuLineFields' order: doubles for the N fields, empty QStrings for the C
    // fields.
    return {double(number),
            double(meal),
            double(position),
            0.0,
            0.0,
            QString(),
            QString(),
            0.0,
            0.0,
            0.0,
            QString()};
}

}  // namespace vitaplena
