#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "foods/meal_times.h"
#include "xbase/date.h"

namespace xbase {
class Table;
}

// The shopping list of a daily menu or of a weekly programme: one row per
// product of the owner (menu or programme number) with the quantity planned
// and the kilograms or litres to buy, for the diners of each meal. Both
// owners share one builder; they differ only in their tables and in whether
// an unchanged list is kept.
namespace vitaplena {

inline constexpr const char* kMenuListBase = "MenuIngs";
inline constexpr const char* kMenuListControlBase = "MenuIngCtl";
inline constexpr const char* kWeeklyListBase = "SemanaIngs";
inline constexpr const char* kWeeklyListControlBase = "SemanaIngCtl";

// One planned line: the food's key, its quantity for one diner, its unit and
// the meal number it is served at.
struct ShoppingLine {
    double key = 0;
    double quantity = 0;
    QString unit;
    double meal = 0;
};

// A moment as the control row stores it: the date and "hh:mm:ss".
struct ListStamp {
    xbase::Date date;
    QString time;
};

// The moment of the clock now.
ListStamp currentListStamp();

struct ShoppingListRequest {
    std::string dir;          // the data folder
    std::string listBase;     // the list table's base name ("MenuIngs")
    std::string controlBase;  // its control table's base name ("MenuIngCtl")
    std::string foodsFile = "VpIngreds.Dbf";
    double owner = 0;  // menu or programme number
    std::vector<ShoppingLine> lines;
    std::vector<MenuMeal> diners;
    // Set for the menu list: a list built after this moment for the same
    // diners is kept as it is. Unset: the list is always rebuilt.
    std::optional<ListStamp> ownerStamp;
    ListStamp now;  // stamped on the control row
};

enum class ShoppingListOutcome {
    Built,
    Current,      // kept: built after the owner's last store, same diners
    Unavailable,  // a list table missing or held by another station
};

// Brings the owner's list up to date. The list and its control table are
// held exclusively while it builds, so two stations never build at once; the
// owner's rows are replaced and the list packed, other owners' rows stay.
// A line is scaled by the diners of the meal whose number is its meal (1
// when none has it). A key that "VpRecetasMast.Dbf" holds is a recipe whose
// ingredients are added in its stead (see recipeFactor); an ingredient that
// is itself a recipe is one product. Throws xbase::Error when a food or
// recipe table cannot be read.
ShoppingListOutcome buildShoppingList(const ShoppingListRequest& request);

// Told when the list cannot be built.
QString shoppingListUnavailableMessage();

// Whether a unit is one of liquids ("ml", "litro"), compared trimmed and
// lower-cased.
bool liquidUnit(const QString& unit);

// Adds quantity of the food key in unit to the owner's row of list (order
// "Producto"), made from foods (key below 20000) or personal (both in order
// "CLAVE") when missing: Cantidad adds the quantity; a line that weighs
// (unitGrams, gross weight) adds its kilograms to CantKg and makes the
// purchase unit "litros" while every weighed line was a liquid, else "Kg".
// A quantity not above 0 adds nothing.
void addShoppingProduct(xbase::Table& list, xbase::Table& foods, xbase::Table& personal,
                        double owner, double key, double quantity, const QString& unit);

// The lines of the daily menu number in detail ("MenuDetail.DBF"), in its
// order; the table is left in the order "Principal".
std::vector<ShoppingLine> menuShoppingLines(xbase::Table& detail, double number);

// The lines of the weekly programme number: the lines of each day's menu
// ("VpSAMSemana.dbf" rows of days 1 to 7, in day order; a menu chosen twice
// counted twice). Opens the tables of dir shared and closes them. Throws
// xbase::Error when one cannot be read.
std::vector<ShoppingLine> weeklyShoppingLines(const std::string& dir, double number);

}  // namespace vitaplena
