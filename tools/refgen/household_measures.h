#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace refgen {

// The unit the program writes for a measure that is only a weight: grams.
inline const std::string kGrams = "g";

// amount of the program's unit weighs grams, edible part. A weight (unit kGrams) counts its
// grams as its amount.
struct HouseholdMeasure {
    double amount;
    std::string unit;
    double grams;
};

// Every household measure of every food of the extract, in the program's units, and the one
// the foods table gives each food.
class HouseholdMeasures {
  public:
    // Reads the measures (ndb, order, amount, name, grams) and the unit table (MEDIDA, UNIDAD:
    // the start of a measure name and the program's unit; the first match decides).
    HouseholdMeasures(const std::string& measuresPath, const std::string& unitsPath);

    // The measure to count the food in: one in pieces or slices; else a cup, a tablespoon or a
    // teaspoon, in that order; else any other unit but an ounce; an ounce last, and a bare
    // weight after it. Among measures of one rank, the source's first. None when the food has
    // no measure with a weight.
    std::optional<HouseholdMeasure> chosen(const std::string& ndb) const;

  private:
    // The program's unit for a measure name; "porción" when no start of the unit table fits.
    std::string unitOf(const std::string& measureName) const;

    struct Listed {
        double order;  // the source's
        HouseholdMeasure measure;
    };
    std::vector<std::pair<std::string, std::string>> unitRules_;
    std::map<std::string, std::vector<Listed>> byFood_;
};

}  // namespace refgen
