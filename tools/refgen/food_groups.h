#pragma once

#include <string>
#include <vector>

namespace refgen {

// A food group of the equivalents system: the grams of its key nutrient in one equivalent, the
// foods-table field that holds that nutrient per 100 g (1-based position and name) and the field
// that holds the food's equivalents of the group. "Libre" has no nutrient and no equivalents.
struct FoodGroup {
    std::string name;
    int gramsPerEquivalent;
    int nutrientPosition;
    std::string nutrientField;
    std::string equivalentsField;
};

// The ten groups in the program's order.
const std::vector<FoodGroup>& foodGroups();
const FoodGroup& foodGroup(const std::string& name);

// What the group of a food is decided by, per 100 g.
struct Composition {
    double energy;
    double protein;
    double fat;
    double carbohydrate;
    double sugars;
    double alcohol;
};

// Group by the shares of energy: alcohol, then free foods (under 20 kcal), fats, protein foods,
// sugars and cereals.
std::string groupByComposition(const Composition& c);

// Assigns groups from the rules file (PREFIJO: first two digits of the USDA key, i.e. the USDA
// food group; INICIO: start of the English name, empty for any; GRUPO: a group name or "*" for
// the composition rule, "*dulce" for the composition rule with sugars in place of cereals).
// The first rule that matches decides; no match means composition.
class FoodGrouper {
  public:
    explicit FoodGrouper(const std::string& rulesPath);
    std::string groupOf(const std::string& ndb, const std::string& english,
                        const Composition& c) const;

  private:
    struct Rule {
        std::string prefix;
        std::string start;
        std::string group;
    };
    std::vector<Rule> rules_;
};

}  // namespace refgen
