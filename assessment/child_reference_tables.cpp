/*
 * Reads the shipped children's reference tables into vectors of rows, one reader per table. Each
 * reader passes readRows a lambda that builds one row from the current record by field position.
 * The two local helpers read runs of numbers spaced by a step and whole-number keys clamped at
 * zero, so each lambda stays a single expression.
 */
#include "assessment/child_reference_tables.h"

#include <array>
#include <cstddef>
#include <string>

#include "assessment/table_rows.h"
#include "record/field_positions.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

// The fields from position first on, one every step positions.
template <size_t N>
std::array<double, N> numbersFrom(const xbase::Table& table, size_t first, size_t step = 1) {
    // Zero-initialised, so every element has a value before the loop fills it.
    std::array<double, N> numbers{};
    for (size_t i = 0; i < N; ++i)
        numbers[i] = numberAt(table, first + i * step);
    return numbers;
}

uint32_t wholeAt(const xbase::Table& table, size_t position) {
    const double n = numberAt(table, position);
    // A zero or negative number becomes 0 rather than being cast, since converting a negative
    // double to an unsigned type is undefined; a fraction truncates, so 36.7 gives 36.
    return n > 0 ? static_cast<uint32_t>(n) : 0;
}

}  // namespace

std::vector<ChildEnergyRow> readChildEnergy(xbase::Table& table) {
    return readRows<ChildEnergyRow>(table, [](const xbase::Table& t) {
        // A step of 3 takes the kcal per kg from fields 4, 7, 10 and 14, 17, 20; the reference
        // weights are single fields at 2 and 12.
        return ChildEnergyRow{wholeAt(t, 1), numberAt(t, 2), numbersFrom<3>(t, 4, 3),
                              numberAt(t, 12), numbersFrom<3>(t, 14, 3)};
    });
}

std::vector<GrowthBmiRow> readGrowthBmi(xbase::Table& table) {
    return readRows<GrowthBmiRow>(table, [](const xbase::Table& t) {
        return GrowthBmiRow{wholeAt(t, 1), numbersFrom<10>(t, 2), numbersFrom<10>(t, 12)};
    });
}

std::vector<GrowthAgeRow> readGrowthByAge(xbase::Table& table) {
    return readRows<GrowthAgeRow>(table, [](const xbase::Table& t) {
        const QString sex = textAt(t, 1);
        // Only a sex text starting with 'M' marks a girl; anything else, empty included, becomes
        // 'H', the boys' letter growthAgeKey also uses.
        return GrowthAgeRow{sex.startsWith(QLatin1Char('M')) ? 'M' : 'H', wholeAt(t, 2),
                            numbersFrom<9>(t, 6), numbersFrom<9>(t, 18), numbersFrom<9>(t, 30)};
    });
}

std::vector<GrowthHeightRow> readGrowthByHeight(xbase::Table& table) {
    return readRows<GrowthHeightRow>(table, [](const xbase::Table& t) {
        return GrowthHeightRow{wholeAt(t, 1), numbersFrom<9>(t, 5), numbersFrom<9>(t, 17)};
    });
}

}  // namespace vitaplena
