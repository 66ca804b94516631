#include <gtest/gtest.h>

#include "name_checks.h"
#include "tests/support/case_names.h"

namespace refgen {
namespace {

TEST(FormerGroups, AreTheUsdaFirstPartAndTheCutTranslationAsFoldedNames) {
    EXPECT_EQ(formerGroupOf("Milk, reduced fat, fluid, 2% milkfat", "Leche, Reducida en grasa"),
              "milk|leche, reducida en grasa");
    // A brand's line gathers its products, however their names were cut.
    EXPECT_EQ(formerGroupOf("CAMPBELL Soup Company, CAMPBELL'S CHUNKY Soups, Chicken Chowder",
                            "Campbell, sopa CAMPBELL'S CHUNKY, crema de pollo"),
              "campbell soup company|campbell's chunky soups");
    // Two foods whose cut translations coincide, but whose USDA names begin apart.
    EXPECT_NE(formerGroupOf("Waffles, buttermilk", "Waffle, suero"),
              formerGroupOf("Waffle, buttermilk", "Waffle, suero"));
}

TEST(Families, AreTheUsdaNamesWithoutHowTheFoodWasCooked) {
    EXPECT_EQ(familyOf("Beef, rib eye steak, boneless, lip-on, choice, cooked, grilled"),
              "beef, rib eye steak, boneless, lip-on, choice");
    EXPECT_EQ(familyOf("Beef, rib eye steak, boneless, lip-on, choice, raw"),
              "beef, rib eye steak, boneless, lip-on, choice");
    EXPECT_EQ(familyOf("Pork, cured, bacon, cooked, pan-fried"), "pork, cured, bacon");
    // A way of cooking in a product's or dish's own name is no part of it alone.
    EXPECT_EQ(familyOf("Soup, grilled chicken gumbo, canned"),
              "soup, grilled chicken gumbo, canned");
    EXPECT_EQ(familyOf("Beef, ground, patty cooked, pan-broiled"), "beef, ground, patty cooked");
}

struct FaultCase {
    const char* rule;
    std::vector<FinishedName> foods;
    const char* fault;  // the start of the only fault; empty for none
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.rule;
}

class NameFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(NameFaults, NameTheFood) {
    const std::vector<std::string> faults = nameFaults(GetParam().foods);
    if (std::string(GetParam().fault).empty()) {
        EXPECT_TRUE(faults.empty()) << faults.front();
        return;
    }
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].rfind(GetParam().fault, 0), 0u) << faults[0];
}

const char* const kRibEye = "Beef, rib eye steak, boneless, lip-on, all grades, raw";
const char* const kRibEyeGrilled =
    "Beef, rib eye steak, boneless, lip-on, all grades, cooked, grilled";
const char* const kRibEyeRoast =
    "Beef, rib eye roast, bone-in, lip-on, all grades, cooked, roasted";

INSTANTIATE_TEST_SUITE_P(
    Rules, NameFaults,
    testing::Values(
        FaultCase{"A meat name with its finest cut",
                  {{"23100", kRibEye, "Res, rib eye, sin hueso, c/tapa, t/grados, cruda", ""}},
                  ""},
        FaultCase{"A meat name without its finest cut",
                  {{"23100", kRibEye, "Res, sin hueso, con tapa, t/grados, cruda", ""}},
                  "without its finest cut «rib eye»: 23100"},
        FaultCase{"An organ left out",
                  {{"05172", "Turkey, all classes, giblets, cooked, simmered",
                    "Pavo, todas las clases, coc. a fuego lento", ""}},
                  "without its finest cut «menudencias»: 05172"},
        FaultCase{"A cut abbreviated as the table does",
                  {{"13943", "Beef, shoulder steak, boneless, choice, cooked, grilled",
                    "Res, bistec paleta, sin hueso, choice, a la parrilla", ""}},
                  ""},
        FaultCase{
            "A family that differs only in how it was cooked",
            {{"23100", kRibEye, "Res, rib eye, s/hueso, c/tapa, t/grados, cruda", "f"},
             {"23101", kRibEyeGrilled, "Res, rib eye, s/hueso, c/tapa, t/grados, a la parr.", "f"}},
            ""},
        FaultCase{
            "A family that differs in an abbreviation",
            {{"23100", kRibEye, "Res, rib eye, sin hueso, c/tapa, t/grados, cruda", "f"},
             {"23101", kRibEyeGrilled, "Res, rib eye, s/hueso, c/tapa, t/grados, a la parr.", "f"}},
            "reads apart from its family's 23100"},
        FaultCase{"A hand-written name its family follows",
                  {{"10123", "Pork, cured, bacon, raw", "Tocino, crudo", "f"},
                   {"10860", "Pork, cured, bacon, cooked, baked", "Tocino, cocido, horneado", "f"}},
                  ""},
        FaultCase{"An abbreviated first part",
                  {{"03830", "Infant formula, ENFAMIL", "Fórm. infantil, ENFAMIL", ""}},
                  "abbreviated first part: 03830"},
        FaultCase{"A first part joined short",
                  {{"14557", "Milk mix, chocolate", "Mezcla p/leche, chocolate", ""}},
                  "abbreviated first part: 14557"},
        FaultCase{"A former group whose names begin alike",
                  {{"01079", "Milk, reduced fat, 2%", "Leche semidescremada, 2% de grasa", "", "g"},
                   {"01174", "Milk, reduced fat, 2%, without vitamin A",
                    "Leche semidescremada, 2% de grasa, sin vitamina A", "", "g"}},
                  ""},
        FaultCase{
            "A former group whose names begin apart",
            {{"01079", "Milk, reduced fat, 2%", "Leche semidescremada (2% de grasa)", "", "g"},
             {"01174", "Milk, reduced fat, 2%, without vitamin A",
              "Leche, reduc. en grasa, 2% de grasa, s/vit. A", "", "g"}},
            "begins apart from its former group's 01079"},
        FaultCase{"A first part's comma inside brackets",
                  {{"14037", "Alcoholic beverage, distilled, 80 proof",
                    "Bebida destilada, 40% alcohol (ginebra, ron)", "", "g"},
                   {"14532", "Alcoholic beverage, distilled, 94 proof",
                    "Bebida destilada, 47% alcohol (ginebra, ron)", "", "g"}},
                  ""},
        FaultCase{"A food told apart from its former group on purpose",
                  {{"08487", "Cereals ready-to-eat, MALT-O-MEAL, Blueberry Muffin Tops",
                    "Cereal listo para comer, MALT-O-MEAL, mantecada", "", "g"},
                   {"08489", "Cereals ready-to-eat, MALT-O-MEAL, Hot Wheat Cereal",
                    "Cereal de trigo caliente MALT-O-MEAL, seco", "", "g"}},
                  ""},
        FaultCase{"A cut whose names say a form one way",
                  {{"23100", kRibEye, "Res, rib eye, s/hueso, c/tapa, t/grados, cruda", "", "",
                    "res|rib eye"},
                   {"23146", kRibEyeRoast, "Res, rib eye, c/hueso, c/tapa, t/grados, asada", "", "",
                    "res|rib eye"}},
                  ""},
        FaultCase{"A cut whose names say a form short and written out",
                  {{"23100", kRibEye, "Res, rib eye, s/hueso, c/tapa, t/grados, cruda", "", "",
                    "res|rib eye"},
                   {"23146", kRibEyeRoast, "Res, rib eye, c/hueso, con tapa, t/grados, asada", "",
                    "", "res|rib eye"}},
                  "says «c/tapa» short and written out in one column: 23100"},
        FaultCase{
            "A cut whose names drop a «de» in some only",
            {{"23272", "Beef, ribeye filet, boneless, all grades, cooked, grilled",
              "Res, filete rib eye, s/hueso, t/grados, a la parr.", "", "", "res|filete rib eye"},
             {"23273", "Beef, ribeye filet, boneless, choice, cooked, grilled",
              "Res, filete de rib eye, s/hueso, choice, a la parr.", "", "", "res|filete rib eye"}},
            "says «filete de rib» short and written out in one column: 23272"},
        FaultCase{"Two cuts may say a form apart",
                  {{"23100", kRibEye, "Res, rib eye, s/hueso, c/tapa, t/grados, cruda", "", "",
                    "res|rib eye"},
                   {"13001", "Beef, loin, boneless, raw", "Res, lomo, sin hueso, cruda", "", "",
                    "res|lomo"}},
                  ""},
        FaultCase{"A brand's capitals and «y/o» are no abbreviation",
                  {{"42116", "Dressing, MAYER. sour cream and/or buttermilk",
                    "Aderezo MAYER. de crema y/o suero, reduc. en calorías", ""}},
                  ""}),
    [](const auto& p) { return vitaplena::testing::caseName(p.param.rule); });

}  // namespace
}  // namespace refgen
