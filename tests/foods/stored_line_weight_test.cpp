/*
 * Checks that reweighStoredLine, given a food line row as a load reads it and the food it is
 * opened against, rewrites the line's base unit, unit weight and edible fraction from that food
 * and weighs the line again. The line keeps its quantity, unit, key and dish name. Each case in
 * kCases becomes a row through storedRow and is passed with its food and decimals. The test then
 * compares the returned flag and every field of the row. The flag is expected to be false whenever
 * the new grams match the stored ones at the stored field's decimals.
 */
#include "foods/stored_line_weight.h"

#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "foods/food_line.h"

namespace vitaplena {
namespace {

// A stored line as a load reads it, and the food it is opened against.
struct StoredCase {
    // Label handed to SCOPED_TRACE, so a failing case names itself.
    const char* what;
    double quantity;
    const char* unit;
    // The food's unit as it stood when the line was saved; after opening, the row must hold
    // food.unit instead.
    const char* storedBase;
    double storedUnitWeight;
    double storedFraction;
    // The grams the row held before opening, compared with the new grams to decide the returned
    // flag.
    double storedGrams;
    PickFood food;
    // Decimals of the stored grams field: in the last case 3.333 rounded to 1 decimal is 3.3,
    // equal to the stored 3.3, so nothing counts as changed.
    int decimals;
    double grams;  // what the line shows once opened
    // The value reweighStoredLine is expected to return: true only when the opened line's grams
    // differ from the stored ones.
    bool changed;
};

// Every case's food shares this name and key 20500, the key storedRow writes, so the cases differ
// only in unit, unit weight and edible fraction.
PickFood food(const char* unit, double unitWeight, double edibleFraction) {
    return {QStringLiteral("Comida"), 20500, QString::fromLatin1(unit), unitWeight, edibleFraction};
}

// Worked case: two "cucharada" stored at 30 g came from a 240 g "taza"; the food's cup now weighs
// 200 g, a tablespoon a sixteenth of that, 12.5 g, so two weigh 25. A "pieza" line whose food is
// now measured by the "taza" gets 0 grams, and a "taza" of a food measured by the "vaso" takes the
// 240 g theoretical cup.
const StoredCase kCases[] = {
    {"the food's unit weight edited", 1, "taza", "taza", 200, 1, 200, food("taza", 180, 1), 3, 180,
     true},
    {"the food's edible fraction edited", 2, "pieza", "pieza", 150, 1, 300, food("pieza", 150, 0.8),
     3, 240, true},
    {"the food as it was stored", 2, "pieza", "pieza", 150, 1, 300, food("pieza", 150, 1), 3, 300,
     false},
    {"a line in grams weighs its grams whatever the unit weight", 50, "g", "taza", 200, 1, 50,
     food("taza", 180, 1), 3, 50, false},
    {"a measure converted from the food's own one follows it", 2, "cucharada", "taza", 240, 1, 30,
     food("taza", 200, 1), 3, 25, true},
    {"a unit that no longer weighs anything gives 0", 1, "pieza", "pieza", 150, 1, 150,
     food("taza", 240, 1), 3, 0, true},
    {"a cup of a food now measured by the glass is converted", 1, "taza", "pieza", 150, 1, 150,
     food("vaso", 300, 1), 3, 240, true},
    {"grams equal at the stored field's decimals are unchanged", 1, "cucharadita", "cucharada", 10,
     1, 3.3, food("cucharada", 10, 1), 1, 3.333, false},
};

// Builds the row field by field through foodline::put, the key as a double as the stored number
// field reads it.
BARRAYSERVER::Row storedRow(const StoredCase& c) {
    BARRAYSERVER::Row row(foodline::kPlatillo);
    foodline::put(row, foodline::kCveIng, 20500.0);
    foodline::put(row, foodline::kCantidad, c.quantity);
    foodline::put(row, foodline::kUnidad, QString::fromLatin1(c.unit));
    foodline::put(row, foodline::kUnidadb, QString::fromLatin1(c.storedBase));
    foodline::put(row, foodline::kPesoUnit, c.storedUnitWeight);
    foodline::put(row, foodline::kPorComes, c.storedFraction);
    foodline::put(row, foodline::kPesoNeto, c.storedGrams);
    foodline::put(row, foodline::kPlatillo, QStringLiteral("Comida"));
    return row;
}

// One loop over all cases; SCOPED_TRACE tags each failure with the case's label.
TEST(ReweighStoredLine, AnOpenedLineTakesItsFoodsMeasureAndKeepsItsQuantityAndUnit) {
    for (const StoredCase& c : kCases) {
        SCOPED_TRACE(c.what);
        BARRAYSERVER::Row row = storedRow(c);
        // The flag is checked before the fields, on the row the call has just rewritten.
        EXPECT_EQ(reweighStoredLine(row, c.food, c.decimals), c.changed);
        EXPECT_DOUBLE_EQ(foodline::at(row, foodline::kPesoNeto).toDouble(), c.grams);
        EXPECT_EQ(foodline::at(row, foodline::kCantidad).toDouble(), c.quantity);
        EXPECT_EQ(foodline::at(row, foodline::kUnidad).toString(), QString::fromLatin1(c.unit));
        // After opening, the base unit, unit weight and edible fraction are the food's, whatever
        // the stored row held.
        EXPECT_EQ(foodline::at(row, foodline::kUnidadb).toString(), c.food.unit);
        EXPECT_EQ(foodline::at(row, foodline::kPesoUnit).toDouble(), c.food.unitWeight);
        EXPECT_EQ(foodline::at(row, foodline::kPorComes).toDouble(), c.food.edibleFraction);
        EXPECT_EQ(foodline::at(row, foodline::kCveIng).toDouble(), 20500);
        EXPECT_EQ(foodline::at(row, foodline::kPlatillo).toString(), QStringLiteral("Comida"));
    }
}

}  // namespace
}  // namespace vitaplena
