/*
 * Checks FoodPickIndex against the small pick-list from food_pick_list.h, whose names are padded
 * to 70 characters and whose order is shipped foods by name and then personal foods. The index
 * sorts that list into places; shownName and entryAt read a place, and food reads the pick-list
 * row behind it. narrow turns typed text into a half-open run of places. resolve turns text plus
 * an optional chosen row into a FoodMatch whose entry indexes the original vector, not the sorted
 * places. builtFrom and widestPlace answer questions about the list and a font.
 */
#include "foods/windows/food_pick_index.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>

#include "tests/foods_windows/food_pick_list.h"

namespace vitaplena {
namespace {

using testing::smallPickList;

// Collects the shown names of places run.first up to, but not including, run.second, which is the
// form narrow returns.
QStringList namesOf(const FoodPickIndex& index, std::pair<int, int> run) {
    QStringList names;
    for (int place = run.first; place < run.second; ++place)
        names.append(index.shownName(place));
    return names;
}

TEST(FoodPickIndex, TheListIsSortedCaseAndAccentsAsideAndARepeatedNameKeepsItsRowsInOrder) {
    // Both LECHE ENTERA rows sit at list positions 1 and 7. Sorted, they take places 1 and 2 in
    // list order, which the two key checks below confirm: 106 comes first, then 20001.
    const FoodPickIndex index(smallPickList());
    EXPECT_EQ(namesOf(index, {0, index.size()}),
              QStringList({QStringLiteral("ARROZ BLANCO COCIDO"), QStringLiteral("LECHE ENTERA"),
                           QStringLiteral("LECHE ENTERA"), QStringLiteral("PINA"),
                           QStringLiteral("Piña"), QStringLiteral("Plátano"),
                           QStringLiteral("PLATANO MACHO"), QStringLiteral("POLLO ASADO")}));
    EXPECT_EQ(index.food(index.entryAt(1)).key, 106);
    EXPECT_EQ(index.food(index.entryAt(2)).key, 20001);
}

TEST(FoodPickIndex, TypingNarrowsToTheNamesThatBeginWithTheTextCaseAndAccentsAside) {
    const FoodPickIndex index(smallPickList());
    // The names shown are the sorted-place names, so a case and accent blind match keeps the
    // index's order. For example, "pla" matches Plátano before PLATANO MACHO.
    const struct {
        const char* typed;
        QStringList names;
    } cases[] = {
        {"pla", {QStringLiteral("Plátano"), QStringLiteral("PLATANO MACHO")}},
        {"PLÁTANO ", {QStringLiteral("PLATANO MACHO")}},
        {"piñ", {QStringLiteral("PINA"), QStringLiteral("Piña")}},
        {"Leche", {QStringLiteral("LECHE ENTERA"), QStringLiteral("LECHE ENTERA")}},
        {"pollo asado", {QStringLiteral("POLLO ASADO")}},
        {"pizza", {}},
        {" arroz", {}},  // a leading blank is part of the text
    };
    // "PLÁTANO " keeps only PLATANO MACHO, because the typed blank must be followed in the name;
    // "Plátano" has nothing after it. "pizza" yields an empty run.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(namesOf(index, index.narrow(QString::fromUtf8(c.typed))), c.names);
    }
    // Empty text narrows to nothing at all and leaves the whole run, from 0 to size().
    EXPECT_EQ(index.narrow(QString()), std::make_pair(0, index.size()));
}

TEST(FoodPickIndex, ANameResolvesToTheChosenRowElseToTheFirstRowOfTheOneNameItIs) {
    const auto foods = smallPickList();
    const FoodPickIndex index(foods);
    // These are positions in the unsorted vector and match what resolve's entry refers to: list
    // row 1 is the milk keyed 106, row 7 the one keyed 20001, row 0 the rice.
    constexpr int kFirstMilk = 1;
    constexpr int kSecondMilk = 7;
    constexpr int kRice = 0;
    const struct {
        const char* text;
        int chosen;
        FoodMatch::Kind kind;
        double key;
    } cases[] = {
        {"LECHE ENTERA", -1, FoodMatch::Kind::Food, 106},
        {"LECHE ENTERA   ", -1, FoodMatch::Kind::Food, 106},  // trailing blanks aside
        {"LECHE ENTERA", kSecondMilk, FoodMatch::Kind::Food, 20001},
        {"LECHE ENTERA", kFirstMilk, FoodMatch::Kind::Food, 106},
        {"LECHE ENTERA", kRice, FoodMatch::Kind::Food, 106},  // typed over the choice
        {"leche entera", -1, FoodMatch::Kind::Food, 106},
        {"platano", -1, FoodMatch::Kind::Food, 102},
        {"POLLO asado", -1, FoodMatch::Kind::Food, 104},
        {"Piña", -1, FoodMatch::Kind::Food, 108},
        {"PINA", -1, FoodMatch::Kind::Food, 107},
        {"piña", -1, FoodMatch::Kind::NotAFood, 0},  // "PINA" or "Piña": not one name
        {"pla", -1, FoodMatch::Kind::NotAFood, 0},   // a beginning is no name
        {"pizza", -1, FoodMatch::Kind::NotAFood, 0},
        {" LECHE ENTERA", -1, FoodMatch::Kind::NotAFood, 0},
        {"   ", kFirstMilk, FoodMatch::Kind::Empty, 0},
        {"", -1, FoodMatch::Kind::Empty, 0},
    };
    // A chosen row wins only when its own name equals the text; otherwise the text alone decides.
    // "piña" matches both PINA and Piña with accents aside, so it is no single name, while "Piña"
    // and "PINA" typed exactly pick 108 and 107. Any result other than Food must carry entry -1.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.text << " chosen " << c.chosen);
        const FoodMatch match = index.resolve(QString::fromUtf8(c.text), c.chosen);
        EXPECT_EQ(match.kind, c.kind);
        if (match.kind == FoodMatch::Kind::Food)
            EXPECT_EQ(foods[static_cast<size_t>(match.entry)].key, c.key);
        else
            EXPECT_EQ(match.entry, -1);
    }
}

// Foods that once shared one name, each named now for what tells it apart:
// every name, typed as it stands or with case and accents aside, is one
// food, though most names begin with another whole name.
TEST(FoodPickIndex, NamesThatDifferOnlyAtTheirEndEachResolveToTheirOwnFood) {
    using testing::padded;
    const std::vector<PickFood> foods = {
        {padded("Res, aguayón, magra, cruda"), 30, QStringLiteral("g"), 1, 1},
        {padded("Res, aguayón, magra, asada"), 31, QStringLiteral("g"), 1, 1},
        {padded("Res, aguayón, magra y grasa, asada"), 32, QStringLiteral("g"), 1, 1},
        {padded("Res, aguayón, magra y grasa, asada, choice"), 33, QStringLiteral("g"), 1, 1},
        {padded("Res, aguayón"), 34, QStringLiteral("g"), 1, 1},
    };
    // Every name here is a prefix-free match only at its full length: "Res, aguayón" is a
    // beginning of the other four, yet resolves to 34 alone.
    const FoodPickIndex index(foods);
    const struct {
        const char* text;
        double key;
    } cases[] = {
        {"Res, aguayón, magra, cruda", 30},
        {"res, aguayon, magra, cruda", 30},
        {"Res, aguayón, magra, asada", 31},
        {"RES, AGUAYÓN, MAGRA Y GRASA, ASADA", 32},
        {"Res, aguayon, magra y grasa, asada, choice", 33},
        {"Res, aguayón", 34},
        {"res, aguayon   ", 34},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // No row is chosen (-1), so each text must stand on its name alone; trailing blanks are
        // dropped, as "res, aguayon   " shows.
        const FoodMatch match = index.resolve(QString::fromUtf8(c.text), -1);
        ASSERT_EQ(match.kind, FoodMatch::Kind::Food);
        EXPECT_EQ(foods[static_cast<size_t>(match.entry)].key, c.key);
    }
}

TEST(FoodPickIndex, AnIndexKnowsThePickListItWasBuiltFrom) {
    auto foods = smallPickList();
    const FoodPickIndex index(foods);
    // A change to one row's unit weight, or one row fewer, makes the same index report it was not
    // built from the list, so builtFrom compares more than the names.
    EXPECT_TRUE(index.builtFrom(foods));
    foods[3].unitWeight = 210;
    EXPECT_FALSE(index.builtFrom(foods));
    foods = smallPickList();
    foods.pop_back();
    EXPECT_FALSE(index.builtFrom(foods));
}

TEST(FoodPickIndex, TheWidestNameIsTheOneTheFontLaysOutWidest) {
    const FoodPickIndex index(smallPickList());
    QFont font = QApplication::font();
    for (const int points : {8, 20}) {
        SCOPED_TRACE(points);
        font.setPointSize(points);
        const QFontMetrics metrics(font);
        // The test checks at 8 and 20 points that no place lays out wider than the returned one.
        const int widest = index.widestPlace(font);
        ASSERT_GE(widest, 0);
        for (int place = 0; place < index.size(); ++place)
            EXPECT_GE(metrics.horizontalAdvance(index.shownName(widest)),
                      metrics.horizontalAdvance(index.shownName(place)));
    }
    // An index over an empty list has no place to return and gives -1.
    EXPECT_EQ(FoodPickIndex({}).widestPlace(font), -1);
}

}  // namespace
}  // namespace vitaplena
