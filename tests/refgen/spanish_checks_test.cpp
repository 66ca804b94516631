#include <gtest/gtest.h>

#include "built_tables.h"
#include "spanish_checks.h"
#include "tests/support/case_names.h"
#include "tsv.h"

namespace refgen {
namespace {

struct EnglishCase {
    const char* rule;
    const char* spanish;
    const char* english;
    std::vector<std::string> untranslated;
};

void PrintTo(const EnglishCase& c, std::ostream* os) {
    *os << c.rule;
}

class KeptEnglishCases : public testing::TestWithParam<EnglishCase> {};

TEST_P(KeptEnglishCases, FindTheUsdaWordsLeftInEnglish) {
    const KeptEnglish kept({"sockeye", "hot dog", "a base de"});
    EXPECT_EQ(kept.untranslated(GetParam().spanish, GetParam().english), GetParam().untranslated);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, KeptEnglishCases,
    testing::Values(
        EnglishCase{"A word of the USDA name left in English",
                    "Aceite, soya, pourable clear freír",
                    "Oil, soy, pourable clear fry",
                    {"pourable", "clear"}},
        EnglishCase{"A brand's capitals stay",
                    "Cereal, KELLOGG'S CORN POPS",
                    "Cereals, KELLOGG'S CORN POPS",
                    {}},
        EnglishCase{"A listed word stays", "Salmón, sockeye, crudo", "Salmon, sockeye, raw", {}},
        EnglishCase{"A listed run of words stays", "Pepinillo, hot dog", "Pickle, hot dog", {}},
        EnglishCase{"A listed run does not excuse its words elsewhere",
                    "Pan, dog",
                    "Bread, hot dog",
                    {"dog"}},
        EnglishCase{"English the USDA name lacks is not its own", "Bistec T-bone", "Steak", {}},
        EnglishCase{"A vitamin's letter stays", "Leche, c/vit. A", "Milk, with vitamin A", {}},
        EnglishCase{"A word is compared whole", "Res, T-bone", "Beef, t-bone steak", {"T-bone"}},
        EnglishCase{"Spanish order of a listed form",
                    "Queso, a base de queso crema",
                    "Cheese spread, cream cheese base",
                    {}}),
    [](const auto& p) { return vitaplena::testing::caseName(p.param.rule); });

struct AbbreviationCase {
    const char* rule;
    const char* name;
    std::vector<std::string> outside;
};

void PrintTo(const AbbreviationCase& c, std::ostream* os) {
    *os << c.rule;
}

class AbbreviationCases : public testing::TestWithParam<AbbreviationCase> {};

TEST_P(AbbreviationCases, FindThoseOutsideTheTable) {
    EXPECT_EQ(abbreviationsOutsideTable(GetParam().name), GetParam().outside);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, AbbreviationCases,
    testing::Values(
        AbbreviationCase{"The table's forms",
                         "Res, s/hueso, m. y g., grasa 3 mm, t/grados, asada parr., lista p/servir",
                         {}},
        AbbreviationCase{"A trim written as grams", "Res, magra, gr. 3 mm, cruda", {"gr."}},
        AbbreviationCase{"A dot after letters outside the table",
                         "Fórm. infantil, salsa it., crema de almeja N. Inglaterra",
                         {"Fórm.", "it.", "N."}},
        AbbreviationCase{
            "A single letter before a slash outside the table", "Sopa, x/servir", {"x/servir"}},
        AbbreviationCase{"Words side by side are no abbreviation", "Res, asado/bistec", {}},
        AbbreviationCase{"And/or is Spanish's own", "Agua c/jarabe y/o azúcar", {}},
        AbbreviationCase{
            "A brand's capitals and its initial stay", "T.G.I. FRIDAY'S, jugo V8 V. FUSION", {}},
        AbbreviationCase{"Decimals are no abbreviation", "Harina (N x 6.25)", {}}),
    [](const auto& p) { return vitaplena::testing::caseName(p.param.rule); });

struct MisreadCase {
    const char* rule;
    const char* name;
    std::vector<std::string> found;
};

void PrintTo(const MisreadCase& c, std::ostream* os) {
    *os << c.rule;
}

class MisreadCases : public testing::TestWithParam<MisreadCase> {};

TEST_P(MisreadCases, FindEnglishOrderAndMisreadings) {
    EXPECT_EQ(misreadPhrases(GetParam().name), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, MisreadCases,
    testing::Values(
        MisreadCase{"A nutrient before its amount",
                    "Fórmula infantil, hierro bajo, sal baja",
                    {"hierro bajo", "sal baja"}},
        MisreadCase{"Spanish order", "Fórmula infantil, baja en hierro, con menos sal", {}},
        MisreadCase{"A qualifier left after its word",
                    "Salsa, español estilo, chocolate no (aceite menos)",
                    {"espanol estilo", "chocolate no", "aceite menos"}},
        MisreadCase{"A word that ends no part", "Salsa, estilo español, no enlatada", {}},
        MisreadCase{"A whole cut that does not agree",
                    "Cordero, pierna, entero, crudo",
                    {"pierna, entero"}},
        MisreadCase{"A word twice in a row or either side of de",
                    "Pollo, coc. coc. a fuego lento, con chile de chile",
                    {"coc. coc.", "chile de chile"}},
        MisreadCase{"Parts and brackets apart, a brand's capitals",
                    "Pollo, pollo de engorda, yuca (yuca), Té, té de Labrador, BERRY BERRY KIX",
                    {}}),
    [](const auto& p) { return vitaplena::testing::caseName(p.param.rule); });

const ShippedTable& shippedFoods() {
    return tableNamed(builtTables(), "VpIngreds.Dbf");
}

// Every shipped name: in Spanish but for the listed English, in Spanish order, with the table's
// abbreviations only.
TEST(FoodNamesInSpanish, NoNameKeepsEnglishEnglishOrderOrAnAbbreviationOutsideTheTable) {
    const KeptEnglish kept = KeptEnglish::fromFile(VITAPLENA_REFDATA "/foods/ingles_aceptado.tsv");
    const Tsv extract(VITAPLENA_REFDATA "/foods/sr24_foods.tsv");
    ASSERT_EQ(extract.size(), shippedFoods().rows.size());
    for (std::size_t r = 0; r < shippedFoods().rows.size(); ++r) {
        const std::string& name = value(shippedFoods(), r, "ALIMENTO");
        ASSERT_EQ(value(shippedFoods(), r, "REF"), "NDB " + extract.text(r, "ndb"));
        EXPECT_TRUE(kept.untranslated(name, extract.text(r, "name")).empty()) << name;
        EXPECT_TRUE(abbreviationsOutsideTable(name).empty()) << name;
        EXPECT_TRUE(misreadPhrases(name).empty()) << name;
    }
}

}  // namespace
}  // namespace refgen
