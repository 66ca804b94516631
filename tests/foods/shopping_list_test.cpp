/*
 * Tests of the shopping-list builder. weeklyShoppingLines gathers the menu lines of a programme's
 * days, and buildShoppingList folds lines into one row per product in the weekly or daily menu
 * list. Each row is scaled by the diners of its meal number, weighed into kilos with a purchase
 * unit, and recipes are broken into ingredients. The builder also stamps a control row, can keep a
 * daily list that is still current, and reports Unavailable when a list table cannot be used. Each
 * test builds through the weekly or daily request helpers and reads the rows back per owner with
 * rows or only.
 */
#include "foods/shopping_list.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/foods/shopping_tables.h"
#include "tests/support/food_edits.h"
#include "xbase/file_resolver.h"

namespace vitaplena {
namespace {

using testing::ListRow;
using testing::openTable;

// Uses each case's name field as the test suffix, so names must be unique and valid in a gtest
// test name.
template <class Case>
std::string named(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// Every request is stamped with this day at 11:00:00, the build moment that the currency cases
// compare menu stores against.
const xbase::Date kDay = *xbase::Date::fromYmd(2026, 3, 10);

// MenuMeal is {name, diners, meal number}: breakfast is meal 1 and lunch is meal 2, whatever their
// order in the vector.
std::vector<MenuMeal> meals(double breakfast, double lunch) {
    return {{QStringLiteral("Desayuno"), breakfast, 1}, {QStringLiteral("Comida"), lunch, 2}};
}

struct ShoppingList : testing::ShoppingTablesTest {
    // Carries no ownerStamp, so the weekly list has nothing to compare against and is rebuilt on
    // every call.
    ShoppingListRequest weekly(double owner, std::vector<ShoppingLine> lines,
                               std::vector<MenuMeal> diners = meals(1, 1)) {
        ShoppingListRequest request;
        request.dir = dir.path();
        request.listBase = kWeeklyListBase;
        request.controlBase = kWeeklyListControlBase;
        request.owner = owner;
        request.lines = std::move(lines);
        request.diners = std::move(diners);
        request.now = {kDay, QStringLiteral("11:00:00")};
        return request;
    }
    // savedAt is the menu's last store. A list built at or after it, for the same diners, is kept
    // rather than rebuilt.
    ShoppingListRequest daily(double owner, std::vector<ShoppingLine> lines, QString savedAt,
                              std::vector<MenuMeal> diners = meals(1, 1)) {
        ShoppingListRequest request = weekly(owner, std::move(lines), std::move(diners));
        request.listBase = kMenuListBase;
        request.controlBase = kMenuListControlBase;
        request.ownerStamp = ListStamp{kDay, savedAt};
        return request;
    }
    // Records a failure when the key has no row, then returns a blank ListRow so the test can go
    // on to its other checks.
    ListRow only(double owner, double key, const std::string& base = kWeeklyListBase) {
        const auto found = rows(owner, base);
        EXPECT_EQ(found.count(key), 1u) << key;
        return found.count(key) ? found.at(key) : ListRow{};
    }
};

TEST_F(ShoppingList, OneRowPerProductAcrossMealsAndDaysScaledByTheDinersOfEachMealNumber) {
    addMenuLine(1, 1, 1, 10, 100, "g");
    addMenuLine(1, 2, 1, 10, 50, "g");
    addMenuLine(1, 2, 2, 11, 1, "pieza");
    addMenuLine(2, 1, 1, 10, 20, "g");
    addMenuLine(2, 7, 1, 11, 2, "pieza");  // a meal no entry has: 1 diner
    addDay(5, 1, 1);
    addDay(5, 2, 1);  // a menu chosen twice counts twice
    addDay(5, 3, 2);
    addDay(5, 9, 2);  // no such day
    addDay(6, 1, 2);  // another programme

    // There are eight lines: menu 1 (three lines) on days 1 and 2, and menu 2 (two lines) on day
    // 3. Day 9 and programme 6 add nothing.
    const auto lines = weeklyShoppingLines(dir.path(), 5);
    ASSERT_EQ(lines.size(), 8u);
    // Meal numbers, not positions, choose the diners.
    const std::vector<MenuMeal> diners{{QStringLiteral("Comida"), 3, 2},
                                       {QStringLiteral("Desayuno"), 2, 1}};
    EXPECT_EQ(buildShoppingList(weekly(5, lines, diners)), ShoppingListOutcome::Built);

    const auto found = rows(5);
    ASSERT_EQ(found.size(), 2u);
    const ListRow& verdura = found.at(10);
    EXPECT_EQ(verdura.name, QStringLiteral("Verdura"));
    // Menu 1 twice gives 2 × (100 g × 2 breakfast diners + 50 g × 3 lunch diners) = 700. Menu 2
    // adds 20 × 2 = 40, for 740 g, which is 0.74 Kg.
    EXPECT_DOUBLE_EQ(verdura.quantity, 2 * (100 * 2 + 50 * 3) + 20 * 2);
    EXPECT_EQ(verdura.unit, QStringLiteral("g"));
    EXPECT_DOUBLE_EQ(verdura.kilos, 0.74);
    EXPECT_EQ(verdura.purchaseUnit, QStringLiteral("Kg"));
    const ListRow& pollo = found.at(11);
    // Menu 1 gives 1 pieza × 3 diners, twice. Meal 7 of menu 2 has no diners entry, so it counts
    // one diner for 2 more. That makes 8 piezas of 150 g, or 1.2 Kg.
    EXPECT_DOUBLE_EQ(pollo.quantity, 2 * 3 + 2);
    EXPECT_DOUBLE_EQ(pollo.kilos, 8 * 0.15);
    EXPECT_EQ(pollo.unit, QStringLiteral("pieza"));
}

// Lines of one product in turn, each for one diner, and what the row holds
// after them.
struct UnitCase {
    const char* name;
    double key;
    std::vector<std::pair<double, QString>> lines;  // quantity, unit
    // These are the expected Cantidad, CantKg and UnidadCmpa. Zero kilos with an empty purchase
    // unit means no line of the product was weighed.
    double quantity;
    double kilos;
    const char* purchaseUnit;
};

class UnitRules : public ShoppingList, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(UnitRules, WeighEachLineAsTheNutrientTotalsDo) {
    const UnitCase& c = GetParam();
    std::vector<ShoppingLine> lines;
    for (const auto& [quantity, unit] : c.lines)
        lines.push_back({c.key, quantity, unit, 1});
    // Owner 3 gets every line as meal 1, which meals(1, 1) gives one diner, so quantities are not
    // scaled.
    ASSERT_EQ(buildShoppingList(weekly(3, lines)), ShoppingListOutcome::Built);
    const ListRow row = only(3, c.key);
    EXPECT_NEAR(row.quantity, c.quantity, 1e-9);
    EXPECT_NEAR(row.kilos, c.kilos, 1e-9);
    EXPECT_EQ(row.purchaseUnit, QString::fromUtf8(c.purchaseUnit));
}

// Cantidad adds the raw numbers whatever the unit, while kilos add each line's own weight. For
// example, 100 g plus 2 pieza of 150 g gives a quantity of 102 and 0.1 + 0.3 = 0.4 Kg. Likewise 2
// cucharada make 0.03 Kg (15 g each), and the Salsa's own taza of 200 g makes 2 × 0.2 = 0.4 Kg.
// Millilitres and litres buy litros unless a weighed solid line joins them; then the row turns to
// Kg.
INSTANTIATE_TEST_SUITE_P(
    ShoppingList, UnitRules,
    ::testing::Values(
        UnitCase{"GramsBuyKilos", 10, {{500, "g"}}, 500, 0.5, "Kg"},
        // Every gram line weighs the same, however many came before.
        UnitCase{"LaterGramLinesOfAFoodInGramsStillWeighOneGramEach",
                 10,
                 {{500, "g"}, {500, "g"}},
                 1000,
                 1.0,
                 "Kg"},
        UnitCase{"KilosWeighAThousandGrams", 10, {{2, "kg"}}, 2, 2.0, "Kg"},
        UnitCase{"MillilitresBuyLitres", 12, {{250, "ml"}}, 250, 0.25, "litros"},
        UnitCase{"LitresWeighAThousandAndBuyLitres", 12, {{2, "litro"}}, 2, 2.0, "litros"},
        UnitCase{
            "AnyWeighedSolidLineMakesTheRowKilos", 12, {{250, "ml"}, {100, "g"}}, 350, 0.35, "Kg"},
        UnitCase{"TheFoodsOwnUnitWeighsItsGramsPerUnit", 11, {{2, "pieza"}}, 2, 0.3, "Kg"},
        // A line in the own unit after a gram line is weighed, not divided.
        UnitCase{"TheOwnUnitAfterAGramLineStillWeighsItsGrams",
                 11,
                 {{100, "g"}, {2, "pieza"}},
                 102,
                 0.4,
                 "Kg"},
        UnitCase{"UnitsCompareTrimmedAndInAnyCase", 11, {{1, " Pieza "}}, 1, 0.15, "Kg"},
        UnitCase{"UnitsCompareWhole", 10, {{5, "gr"}}, 5, 0, ""},
        UnitCase{"AHouseholdUnitWeighsItsTheoreticalGrams", 11, {{2, "cucharada"}}, 2, 0.03, "Kg"},
        UnitCase{"AVasoWeighs300Grams", 12, {{1, "vaso"}}, 1, 0.3, "Kg"},
        // The own unit wins over the household weight of the same name.
        UnitCase{"AnOwnHouseholdUnitWeighsTheFoodsGrams", 20500, {{2, "taza"}}, 2, 0.4, "Kg"},
        UnitCase{"AUnitWithoutARuleAddsOnlyToTheQuantity", 11, {{3, "rebanada"}}, 3, 0, ""},
        // Lines stored with no quantity, or a negative one, buy nothing.
        UnitCase{
            "ALineNotAboveZeroAddsNothing", 10, {{-2, "g"}, {0, "g"}, {500, "g"}}, 500, 0.5, "Kg"},
        UnitCase{
            "AnUnweighedLineKeepsTheWeighedOnes", 11, {{3, "rebanada"}, {1, "kg"}}, 4, 1.0, "Kg"},
        UnitCase{"AKeyInNoTableWeighsOnlyByUniversalUnits",
                 999,
                 {{2, "pieza"}, {100, "g"}},
                 102,
                 0.1,
                 "Kg"}),
    named<UnitCase>);

// The negative line leaves no Verdura row at all, not a row of zero, while the positive Pollo line
// of the same meal still gets one.
TEST_F(ShoppingList, AStoredMenuLineOfANegativeQuantityBuysNothing) {
    addMenuLine(1, 1, 1, 10, -2, "g");
    addMenuLine(1, 1, 2, 11, 1, "pieza");
    addDay(4, 1, 1);
    ASSERT_EQ(buildShoppingList(weekly(4, weeklyShoppingLines(dir.path(), 4))),
              ShoppingListOutcome::Built);
    const auto found = rows(4);
    EXPECT_EQ(found.count(10), 0u);
    EXPECT_EQ(found.count(11), 1u);
}

TEST_F(ShoppingList, AKeyInNoTableGivesARowWithoutNameOrUnit) {
    // The outcome is not checked. Only the row's presence and its empty name are.
    buildShoppingList(weekly(3, {{999, 1, QStringLiteral("g"), 1}}));
    const ListRow row = only(3, 999);
    EXPECT_EQ(row.name, QString());
}

struct RecipeCase {
    const char* name;
    ShoppingLine line;
    // The list must hold exactly these keys, with these quantities.
    std::map<double, double> quantities;  // key -> Cantidad
};

class Recipes : public ShoppingList, public ::testing::WithParamInterface<RecipeCase> {};

TEST_P(Recipes, AreBrokenIntoTheirIngredientsForThePortionsServed) {
    const RecipeCase& c = GetParam();
    // meals(2, 1) gives meal 1 two diners and meal 2 one diner, so ByKilos, the only meal-2 case,
    // counts a single diner.
    ASSERT_EQ(buildShoppingList(weekly(4, {c.line}, meals(2, 1))), ShoppingListOutcome::Built);
    const auto found = rows(4);
    ASSERT_EQ(found.size(), c.quantities.size());
    for (const auto& [key, quantity] : c.quantities) {
        ASSERT_EQ(found.count(key), 1u) << key;
        EXPECT_NEAR(found.at(key).quantity, quantity, 1e-9) << key;
    }
}

// Ensalada is 2 portions of 250 g, or 500 g in all. ByPortion asks for 1 portion × 2 diners, which
// is the whole recipe: 300 g Verdura, 1 Pollo and 1 Aderezo. ByKilos asks for 0.125 kg × 1 diner =
// 125 g, which is 125/500 = a quarter of each ingredient. Aderezo alone gives 2 portions over its
// 1, so 2 × 100 ml Leche. Guiso, plato and Salsa stay whole, at quantity × 2 diners.
INSTANTIATE_TEST_SUITE_P(ShoppingList, Recipes,
                         ::testing::Values(
                             // Two diners of one portion each: the whole recipe of two portions;
                             // the dressing, itself a recipe, stays one product.
                             RecipeCase{"ByPortion",
                                        {20600, 1, QStringLiteral("porción"), 1},
                                        {{10, 300}, {11, 1}, {20700, 1}}},
                             // 250 g for each of two diners: one portion of 250 g each.
                             RecipeCase{"ByGramsOverTheGramsOfAllItsPortions",
                                        {20600, 250, QStringLiteral("g"), 1},
                                        {{10, 300}, {11, 1}, {20700, 1}}},
                             RecipeCase{"ByKilos",
                                        {20600, 0.125, QStringLiteral("kg"), 2},
                                        {{10, 75}, {11, 0.25}, {20700, 0.25}}},
                             RecipeCase{"InsideARecipeIsOneProduct",
                                        {20700, 1, QStringLiteral("porción"), 1},
                                        {{12, 200}}},
                             RecipeCase{"WithoutGramsPerPortionIsOneProduct",
                                        {20800, 100, QStringLiteral("g"), 1},
                                        {{20800, 200}}},
                             RecipeCase{"InAUnitThatWeighsNothingIsOneProduct",
                                        {20600, 1, QStringLiteral("plato"), 1},
                                        {{20600, 2}}},
                             // A personal food that is no recipe, below or above 40000.
                             RecipeCase{"NotInTheRecipeMasterIsOneProduct",
                                        {20500, 1, QStringLiteral("taza"), 1},
                                        {{20500, 2}}}),
                         named<RecipeCase>);

TEST_F(ShoppingList, AnExpandedDressingWeighsByItsIngredients) {
    buildShoppingList(weekly(4, {{20700, 1, QStringLiteral("porción"), 2}}));
    // Key 12 is Leche in these tables. One portion of Aderezo, for meal 2's single diner, gives
    // 100 ml, which is 0.1 litros.
    const ListRow leche = only(4, 12);
    EXPECT_DOUBLE_EQ(leche.kilos, 0.1);
    EXPECT_EQ(leche.purchaseUnit, QStringLiteral("litros"));
}

TEST_F(ShoppingList, RebuildingReplacesOnlyTheOwnersRowsAndPacksTheTable) {
    buildShoppingList(weekly(8, {{10, 1, QStringLiteral("g"), 1}}));
    buildShoppingList(
        weekly(7, {{10, 5, QStringLiteral("g"), 1}, {11, 1, QStringLiteral("g"), 1}}));
    buildShoppingList(weekly(7, {{12, 3, QStringLiteral("ml"), 1}}));

    // Owner 8's row survives both rebuilds of owner 7, and owner 7 keeps only its last build.
    EXPECT_EQ(rows(8).size(), 1u);
    EXPECT_DOUBLE_EQ(only(8, 10).quantity, 1);
    const auto seven = rows(7);
    ASSERT_EQ(seven.size(), 1u);
    EXPECT_DOUBLE_EQ(seven.at(12).quantity, 3);
    auto list = openTable(dir.path(), "SemanaIngs.DBF");
    // Two records in all shows that owner 7's first two rows did not stay behind as deleted
    // records.
    EXPECT_EQ(list->recCount(), 2u);
}

TEST_F(ShoppingList, StampsTheControlRowWithTheBuildMomentAndTheDinersByMealNumber) {
    // Owner 7 with 4 breakfast diners and 9 lunch diners, and no lines. The control row is still
    // written.
    buildShoppingList(weekly(7, {}, meals(4, 9)));
    auto control = openTable(dir.path(), "SemanaIngCtl.DBF");
    ASSERT_EQ(control->recCount(), 1u);
    control->goTop();
    EXPECT_EQ(control->getNumber("Menu"), 7);
    EXPECT_EQ(control->getDate("Fecha"), kDay);
    EXPECT_EQ(control->getText("Hora"), "11:00:00");
    EXPECT_EQ(control->getNumber("Comensal1"), 4);
    EXPECT_EQ(control->getNumber("Comensal2"), 9);
    // Comensal fields follow meal numbers, so meal 3, absent from the request, stores 0.
    EXPECT_EQ(control->getNumber("Comensal3"), 0);
}

TEST_F(ShoppingList, TheWeeklyListIsRebuiltEveryTime) {
    buildShoppingList(weekly(7, {{10, 1, QStringLiteral("g"), 1}}));
    EXPECT_EQ(buildShoppingList(weekly(7, {{10, 2, QStringLiteral("g"), 1}})),
              ShoppingListOutcome::Built);
    EXPECT_DOUBLE_EQ(only(7, 10).quantity, 2);
    auto control = openTable(dir.path(), "SemanaIngCtl.DBF");
    // Rebuilding replaces the owner's control row rather than adding a second one.
    EXPECT_EQ(control->recCount(), 1u);
}

struct CurrencyCase {
    const char* name;
    QString savedAt;  // the menu's last store, the list built at 11:00:00
    std::vector<MenuMeal> diners;
    // This is the outcome of the second build, and it decides which quantity the row must show.
    ShoppingListOutcome outcome;
};

class MenuListCurrency : public ShoppingList, public ::testing::WithParamInterface<CurrencyCase> {};

TEST_P(MenuListCurrency, KeepsAListBuiltAfterTheMenusLastStoreForTheSameDiners) {
    const CurrencyCase& c = GetParam();
    buildShoppingList(daily(2, {{10, 1, QStringLiteral("g"), 1}}, QStringLiteral("09:00:00")));
    ShoppingListRequest again = daily(2, {{10, 7, QStringLiteral("g"), 1}}, c.savedAt, c.diners);
    EXPECT_EQ(buildShoppingList(again), c.outcome);
    // A kept list still shows the first build's 1 g. A rebuilt one shows 7 g times the meal-1
    // diners of the second request.
    const double expected = c.outcome == ShoppingListOutcome::Current ? 1 : 7 * c.diners[0].diners;
    EXPECT_DOUBLE_EQ(only(2, 10, kMenuListBase).quantity, expected);
}

// The first list is built at 11:00:00. A menu stored before or at that second keeps the list, and
// one stored a second later rebuilds it. Other diners rebuild it even though the menu was stored
// before the list.
INSTANTIATE_TEST_SUITE_P(ShoppingList, MenuListCurrency,
                         ::testing::Values(CurrencyCase{"Unchanged", QStringLiteral("10:59:59"),
                                                        meals(1, 1), ShoppingListOutcome::Current},
                                           CurrencyCase{"StoredAtTheSameSecond",
                                                        QStringLiteral("11:00:00"), meals(1, 1),
                                                        ShoppingListOutcome::Current},
                                           CurrencyCase{"StoredLater", QStringLiteral("11:00:01"),
                                                        meals(1, 1), ShoppingListOutcome::Built},
                                           CurrencyCase{"OtherDiners", QStringLiteral("10:00:00"),
                                                        meals(1, 3), ShoppingListOutcome::Built}),
                         named<CurrencyCase>);

// A food renamed since (a later version of the program) changes nothing of a
// list kept: it keeps the names it was built with, as it keeps its
// quantities, until it is built again.
TEST_F(ShoppingList, AKeptMenuListKeepsTheNamesItWasBuiltWithUntilItIsBuiltAgain) {
    const std::vector<ShoppingLine> lines = {{10, 1, QStringLiteral("g"), 1}};
    buildShoppingList(daily(2, lines, QStringLiteral("09:00:00")));
    // The rename goes straight into the foods table, after the list was built.
    testing::renameFood(*openTable(dir.path(), "VpIngreds.Dbf"), 10, "Verdura mixta, cocida");

    EXPECT_EQ(buildShoppingList(daily(2, lines, QStringLiteral("10:59:59"))),
              ShoppingListOutcome::Current);
    // A list that is kept is not refreshed: it still shows the name from its build.
    EXPECT_EQ(only(2, 10, kMenuListBase).name, QStringLiteral("Verdura"));

    EXPECT_EQ(buildShoppingList(daily(2, lines, QStringLiteral("11:00:01"))),
              ShoppingListOutcome::Built);
    EXPECT_EQ(only(2, 10, kMenuListBase).name, QStringLiteral("Verdura mixta, cocida"));
}

TEST_F(ShoppingList, AMenuListStoredOnALaterDayIsRebuilt) {
    buildShoppingList(daily(2, {{10, 1, QStringLiteral("g"), 1}}, QStringLiteral("09:00:00")));
    ShoppingListRequest again =
        daily(2, {{10, 7, QStringLiteral("g"), 1}}, QStringLiteral("01:00:00"));
    // A later date rebuilds even though 01:00:00 is earlier in the day than the 11:00:00 build, so
    // the date is weighed before the time.
    again.ownerStamp->date = kDay.addDays(1);
    EXPECT_EQ(buildShoppingList(again), ShoppingListOutcome::Built);
}

struct UnavailableCase {
    const char* name;
    const char* file;
    bool missing;  // else held by another station
};

class ListTablesUnavailable : public ShoppingList,
                              public ::testing::WithParamInterface<UnavailableCase> {};

TEST_P(ListTablesUnavailable, LeaveTheListAsItWasAndSaySo) {
    const UnavailableCase& c = GetParam();
    buildShoppingList(weekly(7, {{10, 1, QStringLiteral("g"), 1}}));
    // This table stays open while the second build runs, standing in for another station that has
    // the file in use.
    std::unique_ptr<xbase::Table> held;
    if (c.missing)
        std::filesystem::remove(xbase::resolvePath(dir.path(), c.file));
    else
        held = openTable(dir.path(), c.file);

    EXPECT_EQ(buildShoppingList(weekly(7, {{10, 5, QStringLiteral("g"), 1}})),
              ShoppingListOutcome::Unavailable);
    // The held table is released before the rows are read back, so the check itself can open it.
    held.reset();
    // After the list file itself has been removed there are no rows to read. In every other case
    // the first build's 1 g must still stand.
    if (!c.missing || std::string(c.file) != "SemanaIngs.DBF") {
        EXPECT_DOUBLE_EQ(only(7, 10).quantity, 1);
    }
    // Each failing case must also have a non-empty message for the user.
    EXPECT_FALSE(shoppingListUnavailableMessage().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    ShoppingList, ListTablesUnavailable,
    ::testing::Values(UnavailableCase{"ListMissing", "SemanaIngs.DBF", true},
                      UnavailableCase{"ControlMissing", "SemanaIngCtl.DBF", true},
                      UnavailableCase{"ListInUse", "SemanaIngs.DBF", false},
                      UnavailableCase{"ControlInUse", "SemanaIngCtl.DBF", false}),
    named<UnavailableCase>);

}  // namespace
}  // namespace vitaplena
