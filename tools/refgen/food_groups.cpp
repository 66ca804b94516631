/*
 * Defines the fixed food groups of the equivalents system and assigns each food to one of them.
 * FoodGrouper reads its rules file in order, and the first rule whose key prefix and English start
 * both match decides. A food matched by a "*" or "*dulce" rule, and a food that no rule matches,
 * falls back to groupByComposition. That function classes a food by the share of its energy that
 * comes from each nutrient.
 */
#include "food_groups.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "tsv.h"

namespace refgen {

const std::vector<FoodGroup>& foodGroups() {
    static const std::vector<FoodGroup> groups = {
        {"Azúcares", 10, 19, "H_CARB_G", "EAZUCARES"},
        {"Carne", 7, 13, "PROTEINA_G", "ECARNE"},
        {"Cereal", 15, 19, "H_CARB_G", "ECEREAL"},
        {"Etanol", 20, 44, "ETANOL", "EETANOL"},
        {"Frutas", 15, 19, "H_CARB_G", "EFRUTAS"},
        {"Grasas", 5, 14, "LIPS_TOT", "EGRASAS"},
        {"Leche", 9, 13, "PROTEINA_G", "ELECHE"},
        {"Leguminosas", 8, 13, "PROTEINA_G", "ELEGUM"},
        {"Libre", 0, 0, "", ""},
        {"Verduras", 4, 19, "H_CARB_G", "EVERDURAS"},
    };
    return groups;
}

const FoodGroup& foodGroup(const std::string& name) {
    for (const FoodGroup& g : foodGroups()) {
        if (g.name == name) return g;
    }
    throw std::runtime_error("unknown food group " + name);
}

std::string groupByComposition(const Composition& c) {
    if (c.alcohol >= 1.0) return "Etanol";
    if (c.energy < 20.0) return "Libre";
    const double energy = std::max(c.energy, 1.0);
    // Each share is that nutrient's energy over the total, at 4 kcal per gram of protein or
    // carbohydrate and 9 per gram of fat. For example, 10 g of fat in 150 kcal gives 90/150 = 0.6,
    // which is enough for Grasas.
    const double protein = 4.0 * c.protein / energy;
    const double fat = 9.0 * c.fat / energy;
    const double carbohydrate = 4.0 * c.carbohydrate / energy;
    if (fat >= 0.6) return "Grasas";
    if (protein >= 0.35) return "Carne";
    if (carbohydrate >= std::max(protein, fat)) {
        // Sugars decide between Azúcares and Cereal only once carbohydrate supplies at least as
        // much energy as protein and as fat.
        return c.sugars >= 0.5 * c.carbohydrate ? "Azúcares" : "Cereal";
    }
    // Here carbohydrate is below protein or fat, so the larger of those two names the group.
    return fat >= protein ? "Grasas" : "Carne";
}

namespace {

const std::string kByComposition = "*";
const std::string kSweetByComposition = "*dulce";

bool startsWithNoCase(const std::string& text, const std::string& start) {
    if (start.size() > text.size()) return false;
    return std::equal(start.begin(), start.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

FoodGrouper::FoodGrouper(const std::string& rulesPath) {
    const Tsv rules(rulesPath);
    for (std::size_t r = 0; r < rules.size(); ++r) {
        Rule rule{rules.text(r, "PREFIJO"), rules.text(r, "INICIO"), rules.text(r, "GRUPO")};
        if (rule.group != kByComposition && rule.group != kSweetByComposition) {
            foodGroup(rule.group);  // refuses a misspelt group at once
        }
        rules_.push_back(rule);
    }
}

std::string FoodGrouper::groupOf(const std::string& ndb, const std::string& english,
                                 const Composition& c) const {
    for (const Rule& rule : rules_) {
        // rfind at position 0 tests that ndb starts with the prefix. An empty prefix or an empty
        // start matches every food.
        if (ndb.rfind(rule.prefix, 0) != 0 || !startsWithNoCase(english, rule.start)) continue;
        if (rule.group == kByComposition) return groupByComposition(c);
        if (rule.group == kSweetByComposition) {
            // Drinks and sweets: what would be a cereal by its carbohydrate is a sugar here.
            const std::string group = groupByComposition(c);
            return group == "Cereal" ? "Azúcares" : group;
        }
        return rule.group;
    }
    return groupByComposition(c);
}

}  // namespace refgen
