#include "foods/food_rows.h"

#include <gtest/gtest.h>

#include <optional>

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

TEST_F(FoodRowsTest, ANameIsTheWholeNameOfARowOfFoodsElseOfPersonal) {
    testing::addFood(*personal, 20501, "Verdura", "taza", 80, 1);
    testing::addFood(*personal, 20502, "Pollo asado", "pieza", 120, 1);
    personal->unlockAll();
    const size_t personalOrder = personal->order();
    const struct {
        const char* typed;
        double key;  // 0: no food
    } cases[] = {
        {"Verdura", 10},
        {"Verdura   ", 10},
        {"Pollo asado", 20502},
        {"Salsa", 20500},
        {"Pollo", 11},
        {"Poll", 0},
        {"verdura", 0},
        {"", 0},
        {"Pollo asado frito", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<PickFood> food = foodNamed(foodTables(), QString::fromUtf8(c.typed));
        EXPECT_EQ(food ? food->key : 0, c.key);
    }
    EXPECT_EQ(foods->order(), 0u);
    EXPECT_EQ(personal->order(), personalOrder);
}

}  // namespace
}  // namespace vitaplena
