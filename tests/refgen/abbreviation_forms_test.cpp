#include "abbreviation_forms.h"

#include <gtest/gtest.h>

#include "name_shortening.h"
#include "tests/support/case_names.h"

namespace refgen {
namespace {

struct UseCase {
    const char* rule;
    const char* text;
    std::vector<std::pair<std::string, bool>> uses;  // each form, and whether it is short
};

void PrintTo(const UseCase& c, std::ostream* os) {
    *os << c.rule;
}

class FormUses : public testing::TestWithParam<UseCase> {};

TEST_P(FormUses, NameEachFormTheTextSays) {
    std::vector<std::pair<std::string, bool>> found;
    for (const FormUse& use : formUses(GetParam().text))
        found.emplace_back(use.form, use.isShort);
    EXPECT_EQ(found, GetParam().uses);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, FormUses,
    testing::Values(
        UseCase{"A joined word written out", "sin hueso", {{"s/hueso", false}}},
        UseCase{"A joined word short", "s/hueso", {{"s/hueso", true}}},
        UseCase{"Each joined word is its own form",
                "c/hueso, con tapa",
                {{"c/tapa", false}, {"c/hueso", true}}},
        UseCase{"A longer text holds no shorter one", "sin grasa visible", {{"grasa 0 mm", false}}},
        UseCase{"A grade written out holds no short grade", "grado choice", {{"choice", false}}},
        UseCase{"A short grade", "choice", {{"choice", true}}},
        UseCase{"A dropped «de» named by its words", "filete rib eye", {{"filete de rib", true}}},
        UseCase{"A «de» kept", "filete de rib eye", {{"filete de rib", false}}},
        UseCase{"A cut alone drops nothing", "filete", {}},
        UseCase{"The joined word is named short either way",
                "sin vitaminas A, s/vits. D",
                {{"vits.", false}, {"s/vits.", false}, {"vits.", true}, {"s/vits.", true}}},
        UseCase{"Forms in the middle of a part",
                "magra y grasa, cocida",
                {{"m. y g.", false}, {"coc.", false}}}),
    [](const auto& p) { return vitaplena::testing::caseName(p.param.rule); });

struct ShortCase {
    const char* rule;
    const char* text;
    std::set<std::string> forms;
    const char* abbreviated;
};

void PrintTo(const ShortCase& c, std::ostream* os) {
    *os << c.rule;
}

class ShortForms : public testing::TestWithParam<ShortCase> {};

TEST_P(ShortForms, AreMadeOnlyWhereAsked) {
    EXPECT_EQ(abbreviatedForms(GetParam().text, GetParam().forms), GetParam().abbreviated);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ShortForms,
    testing::Values(
        ShortCase{"None asked", "sin hueso, magra y grasa", {}, "sin hueso, magra y grasa"},
        ShortCase{
            "One joined word of two", "con hueso, con tapa", {"c/hueso"}, "c/hueso, con tapa"},
        ShortCase{"A form inside a longer text stays",
                  "sin grasa visible",
                  {"s/grasa"},
                  "sin grasa visible"},
        ShortCase{"A dropped «de» before its word only",
                  "filete de rib eye, filete de res",
                  {"filete de rib"},
                  "filete rib eye, filete de res"},
        ShortCase{"A joined word whose word is short too",
                  "sin vitaminas A",
                  {"s/vits.", "vits."},
                  "s/vits. A"}),
    [](const auto& p) { return vitaplena::testing::caseName(p.param.rule); });

TEST(ShortForms, AllAskedAreWhatTheTableMakes) {
    for (const char* text :
         {"Res, sin hueso, con tapa, magra y grasa, recortada a 3 mm de grasa, todos los grados",
          "Fórmula infantil, con hierro, lista para tomar, con ARA y DHA",
          "Res, filete de rib eye, grado choice, cocida, asada a la parrilla",
          "Sopa, reducida en sodio, preparada con agua o lista para servir"}) {
        std::set<std::string> forms;
        for (const FormUse& use : formUses(text))
            forms.insert(use.form);
        EXPECT_EQ(abbreviatedForms(text, forms), abbreviated(text)) << text;
    }
}

}  // namespace
}  // namespace refgen
