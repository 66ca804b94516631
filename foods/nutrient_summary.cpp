/*
 * Describes the 46 summary columns in one table, kColumns. Both the field list and every row's
 * values are produced from it, so the field order and the value order agree. nutrientSummaryRow
 * writes the title, the energy and six shares of energy in fixed order, then walks columns 9-46
 * reading each column's slot from the table.
 */
#include "foods/nutrient_summary.h"

#include <algorithm>
#include <utility>

#include "xbase/expr/number_format.h"

namespace vitaplena {
namespace {

// One summary column: name, length and decimals become its ArrayField, and slot says which
// NutrientVector slot fills it.
struct Column {
    const char* name;
    int length;
    int decimals;
    int slot;  // 0: the title or a share of energy
};

// The 46 columns and the slot each shows.
constexpr Column kColumns[kSummaryColumns] = {
    {"Comida", 22, 0, 0},     {"Energia", 4, 0, 1},    {"PctProtein", 3, 0, 0},
    {"PctLipTot", 3, 0, 0},   {"PctAGSat", 3, 0, 0},   {"PctAGMono", 3, 0, 0},
    {"PctAGPoli", 3, 0, 0},   {"PctHC", 3, 0, 0},      {"EAzucar", 7, 1, 35},
    {"ECarne", 7, 1, 37},     {"ECereal", 7, 1, 38},   {"EEtanol", 7, 1, 39},
    {"EFrutas", 7, 1, 40},    {"EGrasas", 7, 1, 41},   {"ELeche", 7, 1, 43},
    {"ELeguminos", 7, 1, 45}, {"EVerduras", 7, 1, 46}, {"Proteinas", 7, 1, 3},
    {"LipidosTot", 7, 1, 4},  {"AGSaturado", 7, 1, 5}, {"AGMonoinsa", 7, 1, 6},
    {"AGPolinsa", 7, 1, 7},   {"Colesterol", 7, 1, 8}, {"HCarbono", 7, 1, 9},
    {"Azucar", 7, 1, 10},     {"Fibra", 7, 1, 11},     {"Liquidos", 7, 0, 47},
    {"VA_RETIN", 7, 0, 13},   {"VB1_MG", 7, 2, 15},    {"VB2_MG", 7, 2, 16},
    {"VB6_MG", 7, 2, 17},     {"VB12_MCG", 7, 2, 18},  {"VC_MG", 7, 1, 19},
    {"AFOLICO_MC", 7, 1, 20}, {"APANTO", 7, 2, 21},    {"NIACINA_MG", 7, 2, 22},
    {"VE", 7, 2, 23},         {"CA_MG", 7, 0, 24},     {"HIERRO", 7, 2, 26},
    {"POTASIO", 7, 0, 27},    {"MAGNESIO", 7, 0, 28},  {"SODIO", 7, 0, 30},
    {"FOSFORO", 7, 0, 31},    {"SELENIO", 7, 0, 32},   {"ZINC", 7, 1, 33},
    {"ETANOL", 7, 1, 34},
};

// The share of energy a nutrient gives: kcal per gram x grams over the
// energy, never over less than 1 kcal.
double share(double kcalPerGram, double grams, double energy) {
    // Example: 25 g of protein in 500 kcal gives 400 × 25 / 500 = 20.0. The floor of 1 keeps zero
    // energy from dividing by zero, so 2 g of protein at 0 kcal shows 800.0.
    return xbase::expr::roundHalfAway(kcalPerGram * grams / std::max(1.0, energy), 1);
}

}  // namespace

std::vector<ArrayField> nutrientSummaryFields() {
    std::vector<ArrayField> fields;
    for (const Column& column : kColumns)
        fields.push_back({QString::fromLatin1(column.name), 'N', column.length, column.decimals});
    // Every entry starts as 'N'; only the title column becomes character.
    fields.front().type = 'C';
    return fields;
}

int summarySlot(int column) {
    // An out-of-range column returns 0, the same as a title or share column.
    if (column < 1 || column > kSummaryColumns) return 0;
    return kColumns[column - 1].slot;
}

BARRAYSERVER::Row nutrientSummaryRow(const QString& title, const NutrientVector& v) {
    const double energy = v.slot(1);
    // The title and energy fill columns 1-2, and the six shares fill columns 3-8, so the loop
    // below starts at column 9.
    BARRAYSERVER::Row row{title, energy};
    // Protein, the four lipid values and carbohydrate, in the columns' order.
    constexpr std::pair<int, double> kShares[] = {{3, 400}, {4, 900}, {5, 900},
                                                  {6, 900}, {7, 900}, {9, 400}};
    for (const auto& [slot, kcal] : kShares)
        row.push_back(share(kcal, v.slot(slot), energy));
    for (int column = 9; column <= kSummaryColumns; ++column) {
        const int slot = kColumns[column - 1].slot;
        // Only liquids are rounded here, to whole units. Every other value is pushed as the vector
        // holds it.
        row.push_back(slot == kLiquidsSlot ? xbase::expr::roundHalfAway(v.slot(slot), 0)
                                           : v.slot(slot));
    }
    return row;
}

BARRAYSERVER::Row emptySummaryRow(const QString& title) {
    // All 46 cells start as empty QStrings, so no figure shows as 0; the title then replaces the
    // first.
    BARRAYSERVER::Row row(kSummaryColumns, QString());
    row[0] = title;
    return row;
}

}  // namespace vitaplena
