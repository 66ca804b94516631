#include "foods/food_rows.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "tests/foods/recipe_tables.h"

namespace vitaplena {
namespace {

using testing::RecipeTablesTest;

struct FoodRowsTest : RecipeTablesTest {
    FoodTables foodTables() { return {*foods, *personal}; }
};

TEST_F(FoodRowsTest, AKeyIsSoughtInTheTableItsRangeNamesAndTheOrdersComeBack) {
    const size_t personalOrder = personal->order();
    {
        FoodRows rows(foodTables());
        const std::optional<PickFood> pollo = rows.food(11);
        ASSERT_TRUE(pollo);
        EXPECT_EQ(pollo->name.trimmed(), QStringLiteral("Pollo"));
        EXPECT_EQ(pollo->unit.trimmed(), QStringLiteral("pieza"));
        EXPECT_EQ(pollo->unitWeight, 150);
        EXPECT_EQ(pollo->edibleFraction, 1);
        ASSERT_TRUE(rows.food(20500));
        EXPECT_EQ(rows.food(20500)->name.trimmed(), QStringLiteral("Salsa"));
        EXPECT_EQ(rows.seek(20500), personal.get());
        EXPECT_EQ(rows.seek(10), foods.get());
        EXPECT_FALSE(rows.food(777));
        EXPECT_FALSE(rows.food(20777));
    }
    EXPECT_EQ(foods->order(), 0u);
    EXPECT_EQ(personal->order(), personalOrder);
}

// A name is matched as the pick-list matches a typed one: its very spelling
// first, else the one name it is with case and accents aside.
TEST_F(FoodRowsTest, ANameIsTheWholeNameOfARowCaseAndAccentsAsideFoodsFirst) {
    testing::addFood(*personal, 20501, "Verdura", "taza", 80, 1);
    testing::addFood(*personal, 20502, "Pollo asado", "pieza", 120, 1);
    testing::addFood(*personal, 20503, "Tortilla de Maíz", "pieza", 30, 1);
    testing::addFood(*personal, 20504, "Piña", "taza", 165, 1);
    testing::addFood(*personal, 20505, "PINA", "rebanada", 80, 0.5);
    testing::addFood(*personal, 20506, "Tortilla de Maíz", "pieza", 25, 1);
    personal->unlockAll();
    const size_t personalOrder = personal->order();
    const struct {
        const char* typed;
        double key;  // 0: no food
        NamedFood::Kind kind = key == 0 ? NamedFood::Kind::NotAFood : NamedFood::Kind::Food;
    } cases[] = {
        {"Verdura", 10},
        {"Verdura   ", 10},
        {"Pollo asado", 20502},
        {"Salsa", 20500},
        {"Pollo", 11},
        {"Poll", 0},
        {"verdura", 10},  // foods before personal, as in the pick-list
        {"VERDURA", 10},
        {"", 0},
        {"Pollo asado frito", 0},
        {"tortilla de maiz", 20503},  // the first row of the one name it reads as
        {"TORTILLA DE MAÍZ", 20503},
        {"Tortílla de maiz   ", 20503},
        {"tortilla de mai", 0},
        {"tortilla de maiz y", 0},
        {"Piña", 20504},  // the very spelling wins
        {"PINA", 20505},
        {"piña", 0, NamedFood::Kind::SeveralFoods},  // "Piña" or "PINA": not one name
        {"pina", 0, NamedFood::Kind::SeveralFoods},
        {" verdura", 0},
        {"salsa", 20500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const NamedFood named = foodNamed(foodTables(), QString::fromUtf8(c.typed));
        EXPECT_EQ(named.kind, c.kind);
        EXPECT_EQ(named.food.key, c.key);
    }
    EXPECT_EQ(foods->order(), 0u);
    EXPECT_EQ(personal->order(), personalOrder);
}

// A food another station adds is found by the handle already open, in any
// case, among many names that begin alike in every case.
TEST_F(FoodRowsTest, ANameAnotherHandleAddedIsFoundAmongManyThatBeginAlike) {
    {
        const std::unique_ptr<xbase::Table> other = another("Personal.DBF");
        for (int n = 0; n < 300; ++n) {
            const std::string number = std::to_string(1000 + n);
            testing::addFood(*other, 21000 + n, "Atole " + number, "taza", 240, 1);
            testing::addFood(*other, 22000 + n, "ATOLE " + number, "taza", 240, 1);
        }
        testing::addFood(*other, 20600, "Átole de Avena", "taza", 240, 1);
        other->close();
    }
    const auto keyOf = [&](const char* typed) {
        return foodNamed(foodTables(), QString::fromUtf8(typed)).food.key;
    };
    EXPECT_EQ(keyOf("atole de avena"), 20600);
    EXPECT_EQ(keyOf("ATOLE DE AVENA"), 20600);
    EXPECT_EQ(keyOf("Atole 1299"), 21299);
    EXPECT_EQ(foodNamed(foodTables(), QStringLiteral("atole 1299")).kind,
              NamedFood::Kind::SeveralFoods);
    EXPECT_EQ(foodNamed(foodTables(), QStringLiteral("atole de")).kind, NamedFood::Kind::NotAFood);
}

// Foods that once shared one name, each named now for what tells it apart
// (its state, how it is cooked, its salt): every name, typed as it stands
// or with case and accents aside, is one food, though most names begin
// with another whole name.
TEST_F(FoodRowsTest, NamesThatDifferOnlyAtTheirEndEachNameTheirOwnFood) {
    const struct {
        double key;
        const char* name;
        const char* typed;  // the name with case and accents aside
    } group[] = {
        {30, "Frijol de ojo negro, común", "FRIJOL DE OJO NEGRO, COMUN"},
        {31, "Frijol de ojo negro, común, crudo", "frijol de ojo negro, comun, crudo"},
        {32, "Frijol de ojo negro, común, cocido, hervido",
         "Frijol De Ojo Negro, Común, Cocido, Hervido"},
        {33, "Frijol de ojo negro, común, cocido, hervido, con sal",
         "frijol de ojo negro, comun, cocido, hervido, con sal"},
        {34, "Frijol de ojo negro, común, enlatado", "frijol de ojo negro, común, enlatado"},
    };
    for (const auto& food : group)
        testing::addFood(*foods, food.key, food.name, "taza", 170, 1);
    foods->unlockAll();
    for (const auto& food : group) {
        for (const char* text : {food.name, food.typed}) {
            SCOPED_TRACE(text);
            const NamedFood named = foodNamed(foodTables(), QString::fromUtf8(text));
            EXPECT_EQ(named.kind, NamedFood::Kind::Food);
            EXPECT_EQ(named.food.key, food.key);
        }
    }
}

}  // namespace
}  // namespace vitaplena
