/*
 * Builds the household measure the foods table gives each food. The constructor reads the unit
 * rules first and then every measure row, filing each under its USDA key with its source order. It
 * turns each measure name into one of the program's units with unitOf, which uses the rules
 * already read. chosen then picks a food's measure by the unit's rank and, within a rank, by
 * source order.
 */
#include "household_measures.h"

#include <algorithm>
#include <cctype>

#include "field_text.h"
#include "tsv.h"

namespace refgen {

namespace {

// A practice counts what it can count (pieces, slices) before what it measures in the kitchen,
// then an ounce, foreign to it, and a bare weight only when nothing else is given.
int rank(const std::string& unit) {
    // Any unit not listed here ranks 4, so it goes after a teaspoon (3) and before an ounce (5);
    // "porción" is one of these.
    static const std::map<std::string, int> ranks = {
        {"pieza", 0},       {"rebanada", 0}, {"taza", 1}, {"cucharada", 2},
        {"cucharadita", 3}, {"onza", 5},     {kGrams, 6}};
    const auto it = ranks.find(unit);
    return it == ranks.end() ? 4 : it->second;
}

}  // namespace

HouseholdMeasures::HouseholdMeasures(const std::string& measuresPath,
                                     const std::string& unitsPath) {
    // The unit rules must be read before the measures, because unitOf uses them for every measure
    // row.
    const Tsv units(unitsPath);
    for (std::size_t r = 0; r < units.size(); ++r)
        unitRules_.emplace_back(units.text(r, "MEDIDA"), units.text(r, "UNIDAD"));
    const Tsv measures(measuresPath);
    for (std::size_t r = 0; r < measures.size(); ++r) {
        const double amount = measures.number(r, "amount");
        const double grams = measures.number(r, "grams");
        // A row without a positive amount and weight is dropped, so a food with only such rows
        // gets no entry and chosen returns none for it.
        if (amount <= 0 || grams <= 0) continue;
        const std::string unit = unitOf(measures.text(r, "name"));
        byFood_[measures.text(r, "ndb")].push_back(
            {measures.number(r, "order"), {unit == kGrams ? grams : amount, unit, grams}});
    }
}

std::optional<HouseholdMeasure> HouseholdMeasures::chosen(const std::string& ndb) const {
    const auto food = byFood_.find(ndb);
    if (food == byFood_.end()) return std::nullopt;
    // min_element keeps the earliest of equal minima, so a tie on both rank and order goes to the
    // earlier row; every food in byFood_ has at least one entry, so the result can be
    // dereferenced.
    return std::min_element(food->second.begin(), food->second.end(),
                            [](const Listed& a, const Listed& b) {
                                return std::pair(rank(a.measure.unit), a.order) <
                                       std::pair(rank(b.measure.unit), b.order);
                            })
        ->measure;
}

std::string HouseholdMeasures::unitOf(const std::string& measureName) const {
    const std::string name = lower(measureName);
    for (const auto& [start, unit] : unitRules_) {
        if (name.rfind(start, 0) != 0) continue;
        // The rule's start must end at a word boundary: "taza" fits "taza" and "taza, picada" but
        // not "tazas".
        if (name.size() == start.size() ||
            !std::isalpha(static_cast<unsigned char>(name[start.size()]))) {
            return unit;
        }
    }
    return "porción";
}

}  // namespace refgen
