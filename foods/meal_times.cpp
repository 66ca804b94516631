/*
 * Reads and edits the meal-times table. readMenuMeals opens it shared, copies the rows that are
 * not deleted and closes it again. The editing path opens it exclusively with openMealTimes.
 * appendMeal and deleteMeal each commit their change at once, and tidyMealTimes packs the table
 * and renumbers it at the end. An InUse error on either open becomes MealTimesInUse, and every
 * other xbase::Error is rethrown as is.
 */
#include "foods/meal_times.h"

#include "store/shared_open.h"
#include "xbase/error.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

// The diners every meal starts from once the list is edited: a menu is
// written for one, and the menus' report dialog scales it to the diners it
// is told.
constexpr double kDinersAfterEditing = 1;

}  // namespace

MealTimesInUse::MealTimesInUse()
    : std::runtime_error("the meal times are open elsewhere"),
      message_(QStringLiteral("Las comidas están en uso en otra ventana o estación; "
                              "intente de nuevo cuando se cierren.")) {}

std::vector<MenuMeal> readMenuMeals(const std::string& dir) {
    std::unique_ptr<xbase::Table> meals;
    try {
        meals = openSharedTable(dir, kMealTimesFile);
    } catch (const xbase::Error& error) {
        if (error.code() == xbase::ErrorCode::InUse) throw MealTimesInUse();
        throw;
    }
    // Record order, so meal i of a stored menu matches the i-th row read here.
    meals->setOrder(size_t{0});
    std::vector<MenuMeal> read;
    for (meals->goTop(); !meals->eof(); meals->skip()) {
        // Deleted rows are skipped so they take no meal index.
        if (meals->deleted()) continue;
        read.push_back({QString::fromStdString(meals->getText("Comida")),
                        meals->getNumber("Comensales"), meals->getNumber("Numero")});
    }
    meals->close();
    // An empty table still gives one meal, so a menu always has a page.
    if (read.empty()) read.push_back({QStringLiteral("Desayuno"), 0, 1});
    return read;
}

std::unique_ptr<xbase::Table> openMealTimes(const std::string& dir) {
    xbase::OpenOptions options = xbase::OpenOptions::exclusiveUse();
    options.durable = true;
    try {
        auto meals = xbase::Table::open(xbase::resolvePath(dir, kMealTimesFile), options);
        meals->setOrder(size_t{0});
        meals->goTop();
        return meals;
    } catch (const xbase::Error& error) {
        if (error.code() == xbase::ErrorCode::InUse) throw MealTimesInUse();
        throw;
    }
}

uint32_t appendMeal(xbase::Table& meals) {
    meals.append();
    // The append is committed at once, so the record number returned belongs to a written row.
    meals.commit();
    return meals.recno();
}

void deleteMeal(xbase::Table& meals, uint32_t recno) {
    meals.goTo(recno);
    meals.deleteRecord();
    meals.commit();
}

void tidyMealTimes(xbase::Table& meals) {
    // Packing comes first so the numbering counts only kept rows: rows A, deleted B and C become 1
    // and 2.
    meals.pack();
    meals.setOrder(size_t{0});
    int number = 0;
    for (meals.goTop(); !meals.eof(); meals.skip()) {
        meals.putNumber("Comensales", kDinersAfterEditing);
        meals.putNumber("Numero", ++number);
    }
    meals.commit();
    // Leaves the table standing on the first row, as openMealTimes does.
    meals.goTop();
}

}  // namespace vitaplena
