#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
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
                 37,
                 "Res, magra y grasa, grasa 3 mm, cruda"},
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
        StepCase{"Importado goes beside the country it comes from",
                 {{"Cordero", K::Heading},
                  {"australiano", K::Origin},
                  {"importado", K::Origin},
                  {"pierna", K::Cut},
                  {"crudo", K::State}},
                 40,
                 "Cordero, australiano, pierna, crudo"},
        StepCase{"All grades go before a coarser cut",
                 {{"Res", K::Heading},
                  {"pierna", K::Cut},
                  {"pulpa negra", K::Cut},
                  {"todos los grados", K::Grade},
                  {"cruda", K::State}},
                 31,
                 "Res, pierna, pulpa negra, cruda"},
        StepCase{"The origin gives way last of all",
                 {{"Cordero", K::Heading},
                  {"australiano", K::Origin},
                  {"pierna", K::Cut},
                  {"mitad de chambarete", K::Cut},
                  {"crudo", K::State}},
                 43,
                 "Cordero, pierna, mitad de chambarete, crudo"},
        StepCase{"A half drops its «de» before the origin gives way",
                 {{"Cordero", K::Heading},
                  {"australiano", K::Origin},
                  {"pierna", K::Cut},
                  {"mitad de chambarete", K::Cut},
                  {"crudo", K::State}},
                 53,
                 "Cordero, australiano, pierna, mitad chambarete, crudo"},
        StepCase{"Chops drop their «de» as a half does",
                 {{"Cordero", K::Heading},
                  {"australiano", K::Origin},
                  {"chuletas de aguayón", K::Cut},
                  {"crudo", K::State}},
                 45,
                 "Cordero, australiano, chuletas aguayón, crudo"},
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

struct CutCase {
    const char* rule;
    std::vector<NamePart> parts;
    std::size_t maxLength;
    const char* shortened;  // empty: the name cannot be brought to maxLength
};

void PrintTo(const CutCase& c, std::ostream* os) {
    *os << c.rule;
}

class MeatNames : public testing::TestWithParam<CutCase> {};

TEST_P(MeatNames, KeepTheCutThatNamesThePiece) {
    const std::vector<NamedFood> foods = {{"13001", GetParam().parts}};
    if (std::string(GetParam().shortened).empty()) {
        EXPECT_NE(faultOf(foods, GetParam().maxLength).find("longer than"), std::string::npos);
        return;
    }
    EXPECT_EQ(shortenedNames(foods, GetParam().maxLength).at(0), GetParam().shortened);
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, MeatNames,
    testing::Values(
        CutCase{"A coarse cut gives way to a finer cut that names the piece",
                {{"Res", K::Heading},
                 {"lomo corto", K::Cut},
                 {"bistec porterhouse", K::Cut},
                 {"cruda", K::State}},
                30,
                "Res, bistec porterhouse, cruda"},
        CutCase{
            "A bare steak joins the cut before it",
            {{"Res", K::Heading}, {"espaldilla", K::Cut}, {"bistec", K::Cut}, {"cruda", K::State}},
            25,
            ""},
        CutCase{"A half joins the cut before it",
                {{"Cordero", K::Heading},
                 {"pierna", K::Cut},
                 {"mitad de chambarete", K::Cut},
                 {"crudo", K::State}},
                30,
                ""},
        CutCase{"The finest cut stays when the coarse one gives way",
                {{"Res", K::Heading},
                 {"lomo", K::Cut},
                 {"aguayón inferior", K::Cut},
                 {"cruda", K::State}},
                28,
                "Res, aguayón inferior, cruda"},
        CutCase{"An organ that is the food stays",
                {{"Pavo", K::Heading},
                 {"todas las clases", K::Remark},
                 {"menudencias", K::Organ},
                 {"cocido", K::State}},
                30,
                "Pavo, menudencias, cocido"},
        CutCase{"A roast is a cut and says nothing of the cooking",
                {{"Res", K::Heading},
                 {"asado", K::Cut},
                 {"cocida", K::State},
                 {"magra y grasa", K::LeanFat}},
                30,
                "Res, asado, cocida, m. y g."},
        CutCase{"A meal kit says what it leaves out",
                {{"Campbell", K::Maker},
                 {"SUPPER BAKES pollo c/arroz (sin el pollo)", K::Product},
                 {"(estilo casero)", K::Remark}},
                45,
                "SUPPER BAKES pollo c/arroz (sin el pollo)"}),
    [](const auto& p) { return vitaplena::testing::caseName(p.param.rule); });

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

TEST(ShortenedNames, GiveAFamilyTheStepsOfItsLongestName) {
    // Alone, the raw food's name fits whole; in its family it takes «m. y g.» as the braised
    // one must, and each keeps how it was cooked.
    const std::vector<std::string> names = shortenedNames({{"13001",
                                                            {{"Res", K::Heading},
                                                             {"lomo", K::Cut},
                                                             {"magra y grasa", K::LeanFat},
                                                             {"cruda", K::State}},
                                                            "res, lomo, separable lean and fat"},
                                                           {"13002",
                                                            {{"Res", K::Heading},
                                                             {"lomo", K::Cut},
                                                             {"magra y grasa", K::LeanFat},
                                                             {"cocida", K::State},
                                                             {"estofada", K::State}},
                                                            "res, lomo, separable lean and fat"}},
                                                          31);
    EXPECT_EQ(names, (std::vector<std::string>{"Res, lomo, m. y g., cruda",
                                               "Res, lomo, m. y g., estofada"}));
}

TEST(ShortenedNames, LetAFamilyFollowItsHandWrittenName) {
    const std::vector<std::string> names = shortenedNames(
        {{"10123", {{"Carne de cerdo", K::Heading}, {"cruda", K::State}}, "pork, bacon", true},
         {"10860",
          {{"Cerdo", K::Heading},
           {"curado", K::State},
           {"tocino", K::Cut},
           {"cocido", K::State},
           {"horneado", K::State}},
          "pork, bacon"}},
        70);
    EXPECT_EQ(names, (std::vector<std::string>{"Carne de cerdo, cruda",
                                               "Carne de cerdo, cocida, horneada"}));
}

TEST(ShortenedNames, LeaveOutAFormerGroupsMakerInAllItsNamesOrInNone) {
    // The longer soup must leave its maker out to fit; the shorter follows, so that both begin
    // with the product.
    const auto soup = [](const char* key, const char* kind) {
        return NamedFood{
            key,
            {{"Campbell", K::Maker}, {"sopa CAMPBELL'S CHUNKY", K::Product}, {kind, K::Remark}},
            "",
            false,
            "campbell soup company|campbell, sopa campbell's chunky"};
    };
    const std::vector<std::string> names = shortenedNames(
        {soup("06384", "papa horneada con bistec y queso"), soup("06385", "res")}, 60);
    EXPECT_EQ(names,
              (std::vector<std::string>{"Sopa CAMPBELL'S CHUNKY, papa horneada con bistec y queso",
                                        "Sopa CAMPBELL'S CHUNKY, res"}));
}

struct SiblingCase {
    const char* rule;
    std::vector<NamedFood> foods;
    std::size_t maxLength;
    std::vector<std::string> names;
};

void PrintTo(const SiblingCase& c, std::ostream* os) {
    *os << c.rule;
}

class SiblingNames : public testing::TestWithParam<SiblingCase> {};

TEST_P(SiblingNames, SayEachFormOneWay) {
    EXPECT_EQ(shortenedNames(GetParam().foods, GetParam().maxLength), GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, SiblingNames,
    testing::Values(
        SiblingCase{"A form one cut's longest name needs all its names take, another cut not",
                    {{"13001",
                      {{"Res", K::Heading},
                       {"lomo", K::Cut},
                       {"sin hueso", K::Bone},
                       {"magra y grasa", K::LeanFat},
                       {"cruda", K::State}}},
                     {"13002",
                      {{"Res", K::Heading},
                       {"lomo", K::Cut},
                       {"sin hueso", K::Bone},
                       {"magra y grasa", K::LeanFat},
                       {"recortada a 3 mm de grasa", K::Trim},
                       {"cruda", K::State}}},
                     {"13003",
                      {{"Res", K::Heading},
                       {"paleta", K::Cut},
                       {"sin hueso", K::Bone},
                       {"magra y grasa", K::LeanFat},
                       {"cruda", K::State}}}},
                    50,
                    {"Res, lomo, sin hueso, m. y g., cruda",
                     "Res, lomo, sin hueso, m. y g., grasa 3 mm, cruda",
                     "Res, paleta, sin hueso, magra y grasa, cruda"}},
        SiblingCase{
            "A dropped «de» all a cut's names drop",
            {{"23272",
              {{"Res", K::Heading},
               {"filete de rib eye", K::Cut},
               {"magra", K::LeanFat},
               {"cruda", K::State}}},
             {"23273",
              {{"Res", K::Heading},
               {"filete de rib eye", K::Cut},
               {"magra", K::LeanFat},
               {"recortada a 3 mm de grasa", K::Trim},
               {"cruda", K::State}}}},
            45,
            {"Res, filete rib eye, magra, cruda", "Res, filete rib eye, magra, grasa 3 mm, cruda"}},
        SiblingCase{"A «cocido» beside how it was cooked all a cut's names leave out",
                    {{"13001",
                      {{"Res", K::Heading},
                       {"lomo", K::Cut},
                       {"magra y grasa", K::LeanFat},
                       {"cocida", K::State},
                       {"asada", K::State}}},
                     {"13002",
                      {{"Res", K::Heading},
                       {"lomo", K::Cut},
                       {"magra y grasa", K::LeanFat},
                       {"recortada a 3 mm de grasa", K::Trim},
                       {"cocida", K::State},
                       {"estofada", K::State}}}},
                    60,
                    {"Res, lomo, magra y grasa, asada",
                     "Res, lomo, magra y grasa, recortada a 3 mm de grasa, estof."}},
        SiblingCase{"A word that tells nothing apart all a cut's names leave out",
                    {{"10001",
                      {{"Cerdo", K::Heading},
                       {"fresco", K::Filler},
                       {"lomo", K::Cut},
                       {"magro", K::LeanFat},
                       {"crudo", K::State}}},
                     {"10002",
                      {{"Cerdo", K::Heading},
                       {"fresco", K::Filler},
                       {"lomo", K::Cut},
                       {"recortado a 3 mm de grasa", K::Trim},
                       {"crudo", K::State}}}},
                    46,
                    {"Cerdo, lomo, magro, crudo", "Cerdo, lomo, recortado a 3 mm de grasa, crudo"}},
        SiblingCase{"A brand line's products read as one",
                    {{"03803",
                      {{"Fórmula infantil", K::Heading},
                       {"ENFAMIL", K::Product},
                       {"con hierro", K::Content},
                       {"lista para tomar", K::State}},
                      "",
                      false,
                      "infant formula|mead johnson"},
                     {"03823",
                      {{"Fórmula infantil", K::Heading},
                       {"PROSOBEE", K::Product},
                       {"con hierro", K::Content},
                       {"lista para tomar", K::State},
                       {"con ARA y DHA", K::Content}},
                      "",
                      false,
                      "infant formula|mead johnson"}},
                    66,
                    {"Fórmula infantil, ENFAMIL, con hierro, lista p/tomar",
                     "Fórmula infantil, PROSOBEE, con hierro, lista p/tomar, c/ARA y DHA"}}),
    [](const auto& p) { return vitaplena::testing::caseName(p.param.rule); });

TEST(CookingWords, AreSetAsideWhenAFamilysNamesAreCompared) {
    EXPECT_EQ(withoutCooking("Res, lomo, m. y g., cocida, a la parr."), "res, lomo, m. y g.");
    EXPECT_EQ(withoutCooking("Tocino, cocido, frito en sartén"), "tocino");
    EXPECT_EQ(withoutCooking("Res, gratinada"), withoutCooking("Res, cruda"));
    EXPECT_TRUE(saysOnlyCooking({"cocido a fuego lento", K::State}));
    EXPECT_FALSE(saysOnlyCooking({"asado", K::Cut}));
    EXPECT_FALSE(saysOnlyCooking({"horneada con salsa de queso", K::State}));
}

// The numbered steps of the foods' provenance, each item's lines joined with single blanks and
// without its closing full stop.
std::vector<std::string> documentedSteps() {
    std::ifstream provenance(VITAPLENA_REFDATA "/foods/PROVENANCE.md");
    std::vector<std::string> steps;
    bool inItem = false;
    for (std::string line; std::getline(provenance, line);) {
        const auto text = line.find_first_not_of(' ');
        const bool item = text == 2 && line.size() > 5 && std::isdigit(line[2]) && line[3] == '.';
        if (item) {
            steps.push_back(line.substr(5));
        } else if (inItem && text == 5) {
            steps.back() += " " + line.substr(5);
        }
        inItem = item || (inItem && text == 5);
    }
    for (std::string& step : steps) {
        if (step.ends_with('.')) step.pop_back();
    }
    return steps;
}

TEST(ShortenedNames, ListTheirStepsAsTheProvenanceDoes) {
    EXPECT_EQ(documentedSteps(), shorteningSteps());
}

TEST(FoldedNames, IgnoreCaseAndAccents) {
    EXPECT_EQ(folded("Jícama, CRUDA, Ñame"), "jicama, cruda, name");
}

}  // namespace
}  // namespace refgen
