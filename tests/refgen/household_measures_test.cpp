#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "household_measures.h"
#include "tests/support/case_names.h"

namespace refgen {
namespace {

struct Case {
    const char* title;
    const char* measures;  // "order|amount|name|grams" lines of food 01001
    const char* unit;
    double amount;
    double grams;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.title;
}

// The measures file of food 01001 with the given "order|amount|name|grams" lines.
std::string measuresFile(const std::string& lines) {
    std::string text = "ndb\torder\tamount\tname\tgrams\n";
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) {
        std::replace(line.begin(), line.end(), '|', '\t');
        text += "01001\t" + line + "\n";
    }
    return text;
}

// The measures of one food, written to a temporary folder, read with the shipped unit table.
class ChosenMeasure : public testing::TestWithParam<Case> {
  protected:
    std::optional<HouseholdMeasure> chosen() const {
        const std::string path = dir_.filePath("measures.tsv").toStdString();
        std::ofstream(path) << measuresFile(GetParam().measures);
        return HouseholdMeasures(path, VITAPLENA_REFDATA "/foods/unidades.tsv").chosen("01001");
    }

  private:
    QTemporaryDir dir_;
};

TEST_P(ChosenMeasure, IsTheFirstOfTheBestRankedUnit) {
    const std::optional<HouseholdMeasure> m = chosen();
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->unit, GetParam().unit);
    EXPECT_DOUBLE_EQ(m->amount, GetParam().amount);
    EXPECT_DOUBLE_EQ(m->grams, GetParam().grams);
}

INSTANTIATE_TEST_SUITE_P(
    Ranks, ChosenMeasure,
    testing::Values(
        Case{"a piece before a cup", "1|1.0|cup|243\n2|1.0|large|50", "pieza", 1, 50},
        Case{"a piece before an ounce", "1|1.0|oz|28.35\n2|1.0|enchilada|19\n3|1.0|tortilla|24",
             "pieza", 1, 24},
        Case{"a slice before an ounce", "1|1.0|oz|28.35\n2|1.0|slice|28", "rebanada", 1, 28},
        Case{"pieces and slices share a rank", "1|2.0|slices|57\n2|1.0|piece|30", "rebanada", 2,
             57},
        Case{"a cup before a tablespoon", "1|1.0|tbsp|14.2\n2|1.0|cup|227", "taza", 1, 227},
        Case{"a tablespoon before a teaspoon", "1|1.0|tsp|5\n2|1.0|tbsp|15", "cucharada", 1, 15},
        Case{"a teaspoon before any other unit", "1|1.0|serving|30\n2|1.0|tsp|5", "cucharadita", 1,
             5},
        Case{"any other unit before an ounce", "1|1.0|fl oz|30.5\n2|1.0|serving|240", "porción", 1,
             240},
        Case{"a fluid ounce before a weight", "1|1.0|oz|28.35\n2|8.0|fl oz|240", "onza", 8, 240},
        Case{"a weight counts its grams", "1|3.0|oz (1 serving)|85", "g", 85, 85},
        Case{"within a rank the source's order", "2|1.0|medium|118\n1|1.0|extra small|81", "pieza",
             1, 81},
        Case{"a measure without a weight is skipped", "1|1.0|large|0\n2|1.0|cup|150", "taza", 1,
             150}),
    [](const auto& p) { return vitaplena::testing::caseName(p.param.title); });

TEST(HouseholdMeasures, AFoodWithoutMeasuresHasNone) {
    const HouseholdMeasures measures(VITAPLENA_REFDATA "/foods/sr24_measures.tsv",
                                     VITAPLENA_REFDATA "/foods/unidades.tsv");
    EXPECT_FALSE(measures.chosen("99999").has_value());
    EXPECT_TRUE(measures.chosen("01001").has_value());
}

}  // namespace
}  // namespace refgen
