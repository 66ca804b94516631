#include <gtest/gtest.h>

#include <stdexcept>

#include "name_shortening.h"
#include "tests/support/case_names.h"

namespace refgen {
namespace {

using K = PartKind;

struct StepCase {
    const char* step;
    std::vector<NamePart> parts;
    std::size_t maxLength;
    const char* shortened;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.step;
}

class ShorteningSteps : public testing::TestWithParam<StepCase> {};

TEST_P(ShorteningSteps, StopAsSoonAsTheNameFits) {
    EXPECT_EQ(shortenedNames({{"1", GetParam().parts}}, GetParam().maxLength).at(0),
              GetParam().shortened);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ShorteningSteps,
    testing::Values(
        StepCase{"A name that fits stays whole",
                 {{"Res", K::Heading}, {"cocida", K::State}, {"asada", K::State}},
                 70,
                 "Res, cocida, asada"},
        StepCase{"Cooked beside how merges",
                 {{"Res", K::Heading}, {"cocida", K::State}, {"asada", K::State}},
                 11,
                 "Res, asada"},
        StepCase{"A filler word goes before a description",
                 {{"Queso", K::Heading}, {"importado", K::Filler}, {"cheddar", K::Remark}},
                 15,
                 "Queso, cheddar"},
        StepCase{"A former name goes",
                 {{"Fórmula", K::Heading}, {"lista (antes WYETH)", K::State}},
                 20,
                 "Fórmula, lista"},
        StepCase{"Abbreviations from the last part on",
                 {{"Res", K::Heading},
                  {"magra y grasa", K::LeanFat},
                  {"recortada a 3 mm de grasa", K::Trim},
                  {"cruda", K::State}},
                 35,
                 "Res, magra y grasa, gr. 3 mm, cruda"},
        StepCase{"Sin and con are written before their word",
                 {{"Pollo", K::Heading}, {"con piel", K::Skin}, {"sin sal", K::SaltSugar}},
                 20,
                 "Pollo, c/piel, s/sal"},
        StepCase{"The maker gives way to its product",
                 {{"Dulce", K::Heading}, {"MARS", K::Maker}, {"barra MILKY WAY", K::Product}},
                 25,
                 "Dulce, barra MILKY WAY"},
        StepCase{"A heading naming the maker only gives way",
                 {{"Campbell", K::Maker}, {"sopa CAMPBELL'S", K::Product}, {"enl.", K::State}},
                 25,
                 "Sopa CAMPBELL'S, enl."},
        StepCase{"A bracketed remark goes before its part",
                 {{"Frijol", K::Heading}, {"común (ojo negro)", K::Remark}, {"crudo", K::State}},
                 20,
                 "Frijol, común, crudo"},
        StepCase{
            "A descriptive part goes last",
            {{"Res", K::Heading}, {"lomo", K::Remark}, {"centro", K::Remark}, {"cruda", K::State}},
            16,
            "Res, lomo, cruda"},
        StepCase{
            "A part all in brackets goes with the last description",
            {{"Coctel de fruta", K::Heading}, {"(durazno y pera)", K::Remark}, {"enl.", K::State}},
            25,
            "Coctel de fruta, enl."}),
    [](const auto& p) { return vitaplena::testing::caseName(p.param.step); });

std::string faultOf(const std::vector<NamedFood>& foods, std::size_t maxLength) {
    try {
        shortenedNames(foods, maxLength);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(ShortenedNames, KeepADescriptionThatTellsTheFoodFromAnother) {
    const std::string fault =
        faultOf({{"13001", {{"Res", K::Heading}, {"lomo", K::Remark}, {"cruda", K::State}}},
                 {"13002", {{"Res", K::Heading}, {"cruda", K::State}}}},
                10);
    EXPECT_NE(fault.find("longer than 10: 13001 Res, lomo, cruda"), std::string::npos) << fault;
}

TEST(ShortenedNames, KeepTheLastDescriptionThoughNoOtherFoodSharesTheRest) {
    const std::string fault = faultOf(
        {{"06001", {{"Sopa", K::Heading}, {"crema de almeja", K::Remark}, {"enl.", K::State}}}},
        20);
    EXPECT_NE(fault.find("longer than 20: 06001 Sopa, crema de almeja, enl."), std::string::npos)
        << fault;
}

TEST(ShortenedNames, LetAMeatsCutGiveWayOnlyToAFinerCut) {
    const std::vector<std::string> names = shortenedNames(
        {{"13004",
          {{"Res", K::Heading},
           {"espaldilla", K::Cut},
           {"bistec", K::Remark},
           {"cruda", K::State}}},
         {"13005", {{"Res", K::Heading}, {"espaldilla", K::Cut}, {"cruda", K::State}}}},
        19);
    EXPECT_EQ(names, (std::vector<std::string>{"Res, bistec, cruda", "Res, espald., cruda"}));
}

TEST(ShortenedNames, KeepTheFinestCutWhenTheCoarseOneGivesWay) {
    const std::vector<std::string> names = shortenedNames({{"13006",
                                                            {{"Res", K::Heading},
                                                             {"lomo", K::Cut},
                                                             {"aguayón inferior", K::Remark},
                                                             {"punta", K::Remark},
                                                             {"cruda", K::State}}}},
                                                          28);
    EXPECT_EQ(names, std::vector<std::string>{"Res, aguayón inferior, cruda"});
}

TEST(ShortenedNames, NeverLeaveOutWhatTellsFoodsApart) {
    const std::string fault =
        faultOf({{"13003", {{"Res", K::Heading}, {"select", K::Grade}, {"cruda", K::State}}}}, 12);
    EXPECT_NE(fault.find("longer than 12: 13003 Res, select, cruda"), std::string::npos) << fault;
}

TEST(ShortenedNames, FailOnANameTwoFoodsShareWhateverItsCaseAndAccents) {
    const std::string fault = faultOf({{"03144", {{"Puré de manzana", K::Heading}}},
                                       {"03145", {{"PURE DE MANZANA", K::Heading}}}},
                                      70);
    EXPECT_NE(fault.find("shared: 03144 03145"), std::string::npos) << fault;
}

TEST(ShortenedNames, ListTheirStepsInOrder) {
    const std::vector<std::string> steps = shorteningSteps();
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_NE(steps.front().find("cocido"), std::string::npos);
    EXPECT_NE(steps.back().find("descriptive part"), std::string::npos);
}

TEST(FoldedNames, IgnoreCaseAndAccents) {
    EXPECT_EQ(folded("Jícama, CRUDA, Ñame"), "jicama, cruda, name");
}

}  // namespace
}  // namespace refgen
