#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "xbase/date.h"

// The saves the crash tests cut short, shared by the writer that runs them
// under the crash shim and by the tests that check what a cut leaves. Each
// runs on a data folder of the program's tables with the foods below: the
// first save of an item, or its save again, with other lines, over what the
// first one stored.
namespace vitaplena::saves {

enum class Item { Menu, Recipe, Week, Recall };
enum class Round { First, Again };

struct SaveCase {
    const char* name;  // as the writer takes it
    Item item;
    Round round;
};

// The eight saves: each item, first and again.
const std::vector<SaveCase>& saveCases();
// The case of that name; nullptr when there is none.
const SaveCase* caseNamed(const std::string& name);

// The foods table's file and the foods every save uses, by key: 10 "Verdura"
// and 12 "Aceite" in g, 11 "Pollo" by the "pieza" of 150 g.
inline const std::string kFoodsFile = "VpIngreds.Dbf";
inline constexpr double kVerdura = 10;
inline constexpr double kPollo = 11;
inline constexpr double kAceite = 12;

// The patient whose recall is saved, the date it is saved under and the day
// the program takes for today.
inline constexpr uint32_t kPatient = 7;
xbase::Date recallDate();
xbase::Date today();

// The meals of a menu, as the menu window titles them.
QStringList menuTitles();

// The name each case saves its item under; for a recall, its patient's
// surname.
QString itemName(Item item);

// What an item's save writes of it: (meal or day, place) to (food key or
// menu number, quantity). A recipe's lines are meal 1; a week's days hold
// their menu's number with quantity 0.
using Lines = std::map<std::pair<int, int>, std::pair<double, double>>;
Lines linesOf(Item item, Round round);

// Runs the save of item on the tables of folder, opened as the program opens
// them (deleted rows hidden): the first finds nothing stored, the one again
// finds the item the first stored (the folder's only one). Throws what the
// save throws.
void runSave(const std::string& folder, Item item, Round round);

}  // namespace vitaplena::saves
