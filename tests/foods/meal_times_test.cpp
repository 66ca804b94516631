/*
 * Tests the meal list's edits and the menu pages read from the meal times. A fresh folder holds
 * one meal, "Comida", with 20 diners. A test opens the list with openMealTimes, adds or deletes
 * meals, runs tidyMealTimes and closes the list, then reads the rows back with a new handle
 * through storedMeals. The list must be closed before that read or before readMenuMeals, since an
 * open list is refused to any other reader.
 */
#include "foods/meal_times.h"

#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "store/creators.h"
#include "tests/foods/meal_times_rows.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

using Meal = testing::StoredMeal;
using testing::addMeal;

// The meal times of a fresh data folder: the one meal "Comida", 20 diners.
struct MealTimesTest : ::testing::Test {
    xbase::testing::TempDir dir;

    void SetUp() override { CREATE_COMIDAS(dir.path()); }

    // The rows as a menu window reads them afterwards, in record order.
    std::vector<Meal> stored() const { return testing::storedMeals(dir.path()); }
};

// Tidying alone resets the stock meal from 20 diners to 1 and numbers it 1.
TEST_F(MealTimesTest, AFreshListKeepsItsMealWithOneDiner) {
    auto meals = openMealTimes(dir.path());
    tidyMealTimes(*meals);
    meals->close();

    EXPECT_EQ(stored(), (std::vector<Meal>{{"Comida", 1, 1}}));
}

TEST_F(MealTimesTest, NewMealsAreNumberedInTableOrderAndDineOne) {
    auto meals = openMealTimes(dir.path());
    appendMeal(*meals);
    meals->putString("Comida", "Cena");
    meals->commit();
    // A meal appended with no name keeps its empty name and is still numbered, here 3.
    appendMeal(*meals);
    tidyMealTimes(*meals);
    meals->close();

    EXPECT_EQ(stored(), (std::vector<Meal>{{"Comida", 1, 1}, {"Cena", 1, 2}, {"", 1, 3}}));
}

TEST_F(MealTimesTest, DeletedMealsGoAndTheOthersCloseUpTheirNumbers) {
    auto meals = openMealTimes(dir.path());
    addMeal(*meals, "Cena", 4);
    addMeal(*meals, "Colación", 6);
    // Record 1 is the stock "Comida". After tidying, the remaining meals are renumbered 1 and 2.
    deleteMeal(*meals, 1);
    tidyMealTimes(*meals);
    meals->close();

    EXPECT_EQ(stored(), (std::vector<Meal>{{"Cena", 1, 1}, {"Colación", 1, 2}}));
    // A reopened handle counts only two records, so the deleted row is gone from the file, not
    // just marked.
    EXPECT_EQ(xbase::Table::open(xbase::resolvePath(dir.path(), kMealTimesFile))->recCount(), 2u);
}

TEST_F(MealTimesTest, EveryMealDinesOneWhateverItHeld) {
    struct Case {
        const char* what;
        double diners;
        double kept;
    };
    const Case cases[] = {
        {"a count set by the diners dialog", 35, 1},
        {"one diner", 1, 1},
        {"no count", 0, 1},
        {"a negative count", -3, 1},
    };
    auto meals = openMealTimes(dir.path());
    for (const Case& c : cases)
        addMeal(*meals, c.what, c.diners);
    tidyMealTimes(*meals);
    meals->close();

    const std::vector<Meal> after = stored();
    // The first stored row is the stock "Comida", hence the extra one in the size and the offset
    // of one below.
    ASSERT_EQ(after.size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(after[i + 1].diners, cases[i].kept) << cases[i].what;
}

TEST_F(MealTimesTest, MealTimesOpenElsewhereAreRefusedWithNothingChanged) {
    struct Case {
        const char* what;
        xbase::OpenOptions options;
    };
    xbase::OpenOptions shared;
    shared.mode = xbase::OpenMode::Shared;
    const Case cases[] = {
        {"a menu window reading them", shared},
        {"another meal list", xbase::OpenOptions::exclusiveUse()},
    };
    // Each case holds the file open through another handle, either shared like a menu window or
    // for exclusive use like another list.
    for (const Case& c : cases) {
        auto holder = xbase::Table::open(xbase::resolvePath(dir.path(), kMealTimesFile), c.options);
        try {
            openMealTimes(dir.path());
            ADD_FAILURE() << c.what << ": opened";
        } catch (const MealTimesInUse& error) {
            EXPECT_TRUE(error.message().startsWith(QStringLiteral("Las comidas están en uso")))
                << c.what;
        }
        // The holder is closed before stored() reads. The row still has its 20 diners and number
        // 1, so the refused open changed nothing.
        holder->close();
        EXPECT_EQ(stored(), (std::vector<Meal>{{"Comida", 20, 1}})) << c.what;
    }
}

}  // namespace
}  // namespace vitaplena

namespace vitaplena {
namespace {

std::vector<std::string> namesOf(const std::vector<MenuMeal>& meals) {
    std::vector<std::string> names;
    for (const MenuMeal& meal : meals)
        names.push_back(meal.name.toStdString());
    return names;
}

TEST_F(MealTimesTest, AMenuHasAPageForEachMealNotDeletedUnderItsOwnName) {
    {
        auto meals = openMealTimes(dir.path());
        addMeal(*meals, "Almuerzo", 12);
        addMeal(*meals, "Merienda", 8);
        addMeal(*meals, "Cena", 6);
        // Record 3 is "Merienda", after "Comida" and "Almuerzo". It is deleted but not tidied
        // away.
        deleteMeal(*meals, 3);
    }

    const std::vector<MenuMeal> pages = readMenuMeals(dir.path());

    // Pages skip the deleted meal and keep the stored diners and numbers, since no tidying ran.
    EXPECT_EQ(namesOf(pages), (std::vector<std::string>{"Comida", "Almuerzo", "Cena"}));
    EXPECT_EQ(pages[1].diners, 12);
    EXPECT_EQ(pages[2].number, 0) << "the number as the list left it";
}

TEST_F(MealTimesTest, MealTimesWithoutAMealGiveOneBreakfastPage) {
    {
        auto meals = openMealTimes(dir.path());
        // Deleting the only meal leaves no page, so readMenuMeals supplies a single "Desayuno"
        // page with 0 diners and number 1.
        deleteMeal(*meals, 1);
    }

    const std::vector<MenuMeal> pages = readMenuMeals(dir.path());

    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].name, QStringLiteral("Desayuno"));
    EXPECT_EQ(pages[0].diners, 0);
    EXPECT_EQ(pages[0].number, 1);
}

TEST_F(MealTimesTest, MenusAreRefusedTheMealTimesWhileTheListEditsThem) {
    // list stays open to the end of the test, so the meal times are in use when readMenuMeals
    // tries them.
    const auto list = openMealTimes(dir.path());

    EXPECT_THROW(readMenuMeals(dir.path()), MealTimesInUse);
}

}  // namespace
}  // namespace vitaplena
