#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>

#include "spanish_names.h"
#include "tests/support/case_names.h"

namespace refgen {
namespace {

// A namer over a small glossary and one hand-written name, written to a temporary folder.
class SpanishNamesTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        write("glosario.tsv",
              "INGLES\tESPANOL\tGENERO\n"
              "raw\tcrudo|cruda\n"
              "cooked\tcocido|cocida\n"
              "with\tcon\n"
              "and\ty\n"
              "lettuce\tlechuga\tf\n"
              "tomato\tjitomate\tm\n"
              "sauce\tsalsa\tf\n"
              "pork\tcerdo\tm\n"
              "beans\tfrijol\tm\n"
              "cream\tcrema\tf\n"
              "steak\tbistec\tm\n"
              "roast\tasado\tm\n"
              "rich\trico|rica\n"
              "turkey\tpavo\tm\n"
              "single\tindividual\n"
              "green\tverde\n"
              "peppers\tchile\tm\n"
              "fresh\tfresco|fresca\n"
              "mixed\tmixto|mixta\n"
              "italian\titaliano|italiana\n"
              "mushroom\tchampiñón\tm\n"
              "fruit\tfruta\tf\n"
              "egg\thuevo\tm\n"
              "cheese\tqueso\tm\n"
              "bacon\ttocino\tm\n"
              "breast\tpechuga\tf\n"
              "soup\tsopa\tf\n"
              "canned\tenlatado|enlatada\n"
              "clam chowder\tcrema de almeja\tf\n"
              "chicken\tpollo\tm\n"
              "giblets\tmenudencias\n"
              "cooked, simmered\tcocido a fuego lento|cocida a fuego lento\n"
              "ham\tjamón\tm\n"
              "soup\tsopa\tf\n"
              "broth\tcaldo\tm\n"
              "canned\tenlatado|enlatada\n"
              "star\testrella\tf\n"
              "no\tsin\n"
              "with no\tsin\n"
              "excluding\tsin\n"
              "seeds\tsemilla\tf\n"
              "added\tañadido|añadida\n"
              "salt\tsal\tf\n"
              "fast foods\tcomida rápida\n"
              "iron\thierro\tm\n"
              "low\tbajo|baja\n"
              "high\talto|alta\n"
              "spanish\tespañol|española\n"
              "style\testilo\n"
              "not\tno\n"
              "less\tmenos\n"
              "of\tde\n");
        write("nombres.tsv", "NDB\tALIMENTO\n01077\tLeche entera\n");
        namer_ = std::make_unique<SpanishNamer>(path("glosario.tsv"), path("nombres.tsv"));
    }
    std::string name(const std::string& english) const {
        return namer_->name("99999", english, 70);
    }
    std::unique_ptr<SpanishNamer> namer_;

  private:
    std::string path(const char* file) const { return dir_.filePath(file).toStdString(); }
    void write(const char* file, const char* text) const { std::ofstream(path(file)) << text; }
    QTemporaryDir dir_;
};

struct Case {
    const char* english;
    const char* spanish;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.english;
}

class SpanishNameCases : public SpanishNamesTest, public testing::WithParamInterface<Case> {};

TEST_P(SpanishNameCases, TranslatesTheUsdaName) {
    EXPECT_EQ(name(GetParam().english), GetParam().spanish);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SpanishNameCases,
    testing::Values(
        // Adjectives agree with the head noun and follow it.
        Case{"Lettuce, green, raw", "Lechuga, verde, cruda"},
        Case{"Green peppers, raw", "Chile verde, crudo"},
        // A noun that qualifies another comes after it, joined with "de"; each
        // run of words between prepositions is ordered on its own.
        Case{"Beans, cooked, with pork and tomato sauce",
             "Frijol, cocido, con cerdo y salsa de jitomate"},
        // A bracketed remark is translated as a name of its own.
        Case{"Beans, raw (tomato sauce)", "Frijol, crudo (salsa de jitomate)"},
        // A synonym in brackets that Spanish says with a word already said is said once.
        Case{"Turkey (turkey), cooked", "Pavo, cocido"},
        Case{"Turkey, (turkey), raw", "Pavo, crudo"},
        // Compound words: side by side, or the kind first.
        Case{"Pork, steak/roast, raw", "Cerdo, bistec/asado, crudo"},
        Case{"Turkey, cream-type sauce", "Pavo, salsa tipo crema"},
        // A semicolon separates parts as a comma does.
        Case{"Turkey; single, cooked", "Pavo, individual, cocido"},
        // Words in capitals belong to a brand and stay as written.
        Case{"Turkey, LOUIS RICH, rich", "Pavo, LOUIS RICH, rico"},
        // Qualifiers follow the noun nearest first, each adjective agreeing
        // with the noun it follows rather than with the name's head.
        Case{"Turkey, fresh mushroom italian sauce", "Pavo, salsa italiana de champiñón fresco"},
        Case{"Turkey, mixed fruit", "Pavo, fruta mixta"},
        // An "&" between words is "and"; a brand's own stays.
        Case{"Soup, beans & ham", "Sopa, frijol y jamón"},
        Case{"Turkey, MOONS & STARS ham", "Pavo, jamón MOONS & STARS"},
        // A share stays before its noun.
        Case{"Turkey, 48% ham", "Pavo, 48% de jamón"},
        // A heading that names no food leaves the agreement to the food.
        Case{"Fast foods, lettuce, cooked", "Comida rápida, lechuga, cocida"},
        // "sin" and "a base de" stand before their word.
        Case{"Turkey, canned, no broth", "Pavo, enlatado, sin caldo"},
        Case{"Turkey, with no added salt", "Pavo, sin sal añadida"},
        Case{"Turkey, excluding seeds", "Pavo, sin semilla"},
        Case{"Sauce, tomato based", "Salsa, a base de jitomate"},
        Case{"Turkey, star-shaped ham", "Pavo, jamón en forma de estrella"},
        // A list's last word joins without a comma, as Spanish writes it.
        Case{"Turkey, with egg, cheese, and bacon", "Pavo, con huevo, queso y tocino"},
        Case{"Soup, clam chowder, canned", "Sopa, crema de almeja, enlatada"},
        Case{"Chicken, giblets, cooked, simmered", "Pollo, menudencias, cocido a fuego lento"},
        // "low X" and "high X" say what the food is, agreeing with it; after "with" too.
        Case{"Soup, low iron", "Sopa, baja en hierro"},
        Case{"Turkey, low salt", "Pavo, bajo en sal"},
        Case{"Soup, with high iron", "Sopa, alta en hierro"},
        // "X style" is «estilo X», agreeing with «estilo» whatever the food.
        Case{"Soup, spanish style", "Sopa, estilo español"},
        // "not" is «sin» before a noun and «no» before an adjective; «menos» comes first.
        Case{"Turkey, not cheese", "Pavo, sin queso"},
        Case{"Soup, not canned", "Sopa, no enlatada"},
        Case{"Turkey, with less salt", "Pavo, con menos sal"},
        // Proof is twice the share of alcohol by volume.
        Case{"Turkey, 94 proof", "Pavo, 47% de alcohol"},
        Case{"Turkey, 53 proof", "Pavo, 26.5% de alcohol"},
        // A share free of fat reads as a label says it, before the soup's state too.
        Case{"Turkey, 98% fat free", "Pavo, 98% libre de grasa"},
        Case{"Turkey, 97% fat-free", "Pavo, 97% libre de grasa"},
        Case{"Turkey, 98% Fat Free Tomato Soup", "Pavo, sopa de jitomate, 98% libre de grasa"},
        // A soup named through prepositions is named from «sopa» on, and only once.
        Case{"Turkey, Beans with Bacon Soup", "Pavo, sopa de frijol con tocino"},
        Case{"Turkey, Cream of Mushroom Soup", "Pavo, crema de champiñón"},
        Case{"Turkey, 25% Less Salt Tomato Soup", "Pavo, sopa de jitomate con 25% menos sal"},
        Case{"Soup, Beans with Bacon Soup", "Sopa, frijol con tocino"}),
    [](const auto& p) { return vitaplena::testing::caseName(p.param.english); });

TEST_F(SpanishNamesTest, AHandWrittenNameWinsOverTheTranslation) {
    EXPECT_EQ(namer_->name("01077", "Milk, whole, 3.25% milkfat", 70), "Leche entera");
}

TEST_F(SpanishNamesTest, ALongNameKeepsItsStateAndLosesADescriptivePart) {
    EXPECT_EQ(namer_->name("99999", "Turkey, breast, mixed fruit, cooked", 25),
              "Pavo, pechuga, cocido");
}

TEST_F(SpanishNamesTest, ALongNameKeepsItsLastDescription) {
    EXPECT_EQ(namer_->name("99999", "Turkey, mixed fruit, cooked", 18), "Pavo, fruta mixta, coc.");
}

TEST_F(SpanishNamesTest, AMakerGivesWayToTheProductItMakes) {
    EXPECT_EQ(namer_->name("99999", "Turkey, LOUIS RICH, GREEN PEPPERS sauce", 30),
              "Pavo, salsa GREEN PEPPERS");
}

TEST_F(SpanishNamesTest, EachPartIsTypedFromItsUsdaWording) {
    const std::vector<NamePart> parts =
        namer_->parts("99999", "Turkey, LOUIS RICH, GREEN PEPPERS sauce, cooked");
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[0].kind, PartKind::Heading);
    EXPECT_EQ(parts[1].kind, PartKind::Maker);
    EXPECT_EQ(parts[2].kind, PartKind::Product);
    EXPECT_EQ(parts[3].kind, PartKind::State);
}

TEST_F(SpanishNamesTest, WhatFollowsABrandsLineBelongsToItsProduct) {
    const std::vector<NamePart> parts =
        namer_->parts("99999", "Soup, GREEN PEPPERS line, fresh mushroom, cooked");
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[2].kind, PartKind::Product);
}

TEST_F(SpanishNamesTest, AMeatNamesItsCutAfterItsHeading) {
    EXPECT_EQ(namer_->parts("13001", "Turkey, ham, cooked").at(1).kind, PartKind::Cut);
    EXPECT_EQ(namer_->parts("09001", "Turkey, ham, cooked").at(1).kind, PartKind::Remark);
}

TEST_F(SpanishNamesTest, AMeatsCutsFollowItsOriginAndRunToTheFinest) {
    const std::vector<NamePart> parts =
        namer_->parts("17001", "Turkey, imported, ham, mixed fruit, boneless, turkey, raw");
    ASSERT_EQ(parts.size(), 7u);
    EXPECT_EQ(parts[1].kind, PartKind::Origin);
    EXPECT_EQ(parts[2].kind, PartKind::Cut);
    EXPECT_EQ(parts[3].kind, PartKind::Cut);
    EXPECT_EQ(parts[4].kind, PartKind::Bone);
    EXPECT_EQ(parts[5].kind, PartKind::Cut);
}

TEST(ShortenedName, LeavesOutARemarkTheCutWouldLeaveOpen) {
    EXPECT_EQ(shortenedName({"Grasa de carne (manteca de cerdo, sebo de res)"}, 32),
              "Grasa de carne");
    EXPECT_EQ(shortenedName({"Yogur (1% grasa) de fresa natural"}, 28),
              "Yogur (1% grasa) de fresa");
}

}  // namespace
}  // namespace refgen
