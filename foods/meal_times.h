#pragma once

#include <QString>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace xbase {
class Table;
}

// The day's meal times (breakfast, lunch ...) that the daily menus and the
// weekly programmes are divided into, one row per meal of "VpComidas.DBF":
// Comida (name), Comensales (the meal's default diners), Numero (1 to n in
// table order). The list edits them alone: it holds the table exclusively, so
// no menu reads a numbering half made.
namespace vitaplena {

inline constexpr const char* kMealTimesFile = "VpComidas.DBF";

// The meal times could not be had: another window or station has the table
// open. Nothing was changed; the Spanish message says so, to show as it
// stands.
class MealTimesInUse : public std::runtime_error {
  public:
    MealTimesInUse();

    const QString& message() const { return message_; }

  private:
    QString message_;
};

// One meal of the day as a daily menu holds it: a page of dishes each.
struct MenuMeal {
    QString name;  // trailing blanks removed
    double diners = 0;
    double number = 0;  // the table's Numero
};

// The meals a daily menu is divided into: the rows of the meal times of the
// data folder dir that are not deleted, in record order, so that meal i of a
// stored menu is the i-th of them. A table without meals gives one,
// "Desayuno" with no diners and number 1, so a menu always has a page. The
// table is opened shared and closed before this returns. Throws
// MealTimesInUse while the list edits them (it holds the table alone);
// xbase::Error otherwise.
std::vector<MenuMeal> readMenuMeals(const std::string& dir);

// The meal times of the data folder dir opened exclusively, in record order,
// standing on the first row. Throws MealTimesInUse when another holder has
// the table open; xbase::Error otherwise (a missing or damaged table).
std::unique_ptr<xbase::Table> openMealTimes(const std::string& dir);

// Appends a meal with every field empty and stands on it. Returns its record
// number. REQUIRES: meals as openMealTimes gives it.
uint32_t appendMeal(xbase::Table& meals);

// Deletes the meal at record recno; the row stays hidden from every move and
// goes for good at tidyMealTimes. REQUIRES: as appendMeal.
void deleteMeal(xbase::Table& meals, uint32_t recno);

// What "&Terminar" leaves: deleted meals removed for good, the others
// numbered 1 to n in table order, each with 1 diner (the diners the menus'
// report dialog writes stand until then). Stands on the first row after. Throws xbase::Error when
// the files cannot be written. REQUIRES: as appendMeal.
void tidyMealTimes(xbase::Table& meals);

}  // namespace vitaplena
