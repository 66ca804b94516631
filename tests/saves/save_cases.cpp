/*
 * Writes the eight saves the crash tests cut short and gives the lines each should leave. Each
 * item's lines sit in a fixed table per round, and `caseLines` picks one. `putFood` writes a line
 * onto a food row. Each save function opens the folder's tables, and in the Again round it first
 * loads the item the earlier save stored, then writes its lines and saves. `linesOf` builds the
 * expected map from the same tables, so what is written and what is checked cannot drift apart.
 */
#include "tests/saves/save_cases.h"

#include <memory>
#include <stdexcept>

#include "diet/recall_section.h"
#include "foods/food_line.h"
#include "foods/menu_load.h"
#include "foods/menu_rows.h"
#include "foods/menu_save.h"
#include "foods/recipe_lines.h"
#include "foods/recipe_save.h"
#include "foods/weekly_programme.h"
#include "record/record_model.h"
#include "store/app_context.h"
#include "store/shared_open.h"
#include "xbase/table.h"

namespace vitaplena::saves {
namespace {

// A line as the cases write it: where it goes, the food and how much.
struct CaseLine {
    // One-based meal index: for a menu it picks one of the three titled meals, and for a recall it
    // is the number passed to `meal()`.
    int meal;
    int place;
    // The food's key, compared with `kPollo` to choose its unit.
    double key;
    double quantity;
};

// The second round changes quantities and adds a line to the last meal
// written, so a cut leaves lines of either round.
const std::vector<CaseLine> kMenuFirst = {
    {1, 1, kVerdura, 50}, {1, 2, kPollo, 1}, {2, 1, kAceite, 10}, {3, 1, kVerdura, 100}};
const std::vector<CaseLine> kMenuAgain = {{1, 1, kVerdura, 80},
                                          {1, 2, kPollo, 2},
                                          {2, 1, kAceite, 15},
                                          {3, 1, kVerdura, 120},
                                          {3, 2, kAceite, 5}};
const std::vector<CaseLine> kRecipeFirst = {
    {1, 1, kVerdura, 200}, {1, 2, kPollo, 2}, {1, 3, kAceite, 20}};
const std::vector<CaseLine> kRecipeAgain = {
    {1, 1, kVerdura, 250}, {1, 2, kPollo, 3}, {1, 3, kAceite, 20}, {1, 4, kVerdura, 50}};
// Recall lines use meals 1, 3 and 5, and the second round adds a line at meal 3, place 2.
const std::vector<CaseLine> kRecallFirst = {
    {1, 1, kVerdura, 50}, {1, 2, kPollo, 1}, {3, 1, kAceite, 10}, {5, 1, kVerdura, 100}};
const std::vector<CaseLine> kRecallAgain = {{1, 1, kVerdura, 60},
                                            {1, 2, kPollo, 1},
                                            {3, 1, kAceite, 10},
                                            {3, 2, kPollo, 2},
                                            {5, 1, kVerdura, 90}};

// The menu number each day of a programme names, first and again.
double weekMenu(int day, Round round) {
    // Day 3 gives menu 3 in the first round and 23 in the second, so every day changes between
    // rounds.
    return round == Round::First ? day : 20 + day;
}

const std::vector<CaseLine>& caseLines(Item item, Round round) {
    const bool first = round == Round::First;
    switch (item) {
        case Item::Menu:
            return first ? kMenuFirst : kMenuAgain;
        case Item::Recipe:
            return first ? kRecipeFirst : kRecipeAgain;
        case Item::Recall:
            return first ? kRecallFirst : kRecallAgain;
        case Item::Week:
            break;
    }
    // A week is handled apart: `linesOf` builds its lines from `weekMenu`, and `saveWeekCase`
    // never asks for lines.
    throw std::invalid_argument("a week has no food lines");
}

QString unitOf(double key) {
    // Pollo is counted by the piece and every other food in grams. The same unit goes to both unit
    // fields in `putFood`.
    return key == kPollo ? QStringLiteral("pieza") : QStringLiteral("g");
}

// The food of line on row, in its own unit.
void putFood(BARRAYSERVER::Row& row, const CaseLine& line) {
    foodline::put(row, foodline::kCveIng, line.key);
    foodline::put(row, foodline::kCantidad, line.quantity);
    foodline::put(row, foodline::kUnidad, unitOf(line.key));
    foodline::put(row, foodline::kUnidadb, unitOf(line.key));
}

std::unique_ptr<xbase::Table> open(const std::string& folder, const char* file) {
    return openSharedTable(folder, file);
}

void saveMenuCase(const std::string& folder, Round round) {
    auto master = open(folder, kMenuMasterFile);
    auto detail = open(folder, kMenuDetailFile);
    auto foods = open(folder, kFoodsFile.c_str());
    auto personal = open(folder, "Personal.DBF");
    auto settings = open(folder, "Vitaplena.DBF");
    // The first round starts from a blank menu with the three titled meals.
    DailyMenu menu = newMenu(menuTitles()).menu;
    if (round == Round::Again) {
        // The number comes from the first row `TABLAMENU` lists. `at(0)` throws
        // `std::out_of_range` when nothing is listed.
        const uint32_t number = static_cast<uint32_t>(TABLAMENU(*master).at(0).at(0).toDouble());
        menu = F2MMENU(*master, *detail, number, menuTitles(), {}).menu;
    }
    menu.name = itemName(Item::Menu);
    menu.diners = 2;
    for (const CaseLine& line : caseLines(Item::Menu, round))
        putFood(menu.meals.at(size_t(line.meal - 1)).at(size_t(line.place - 1)), line);
    // A fixed date and time make every run write the same stamp.
    saveMenu({*master, *detail, *foods, *personal, *settings}, menu, menuTitles(),
             {*xbase::Date::fromYmd(2026, 3, 14), QStringLiteral("09:26:53")});
}

void saveRecipeCase(const std::string& folder, Round round) {
    auto master = open(folder, "VpRecetasMast.Dbf");
    auto lines = open(folder, "VpRecetasIng.Dbf");
    auto personal = open(folder, "Personal.DBF");
    auto foods = open(folder, kFoodsFile.c_str());
    auto settings = open(folder, "Vitaplena.DBF");
    RecipeDraft recipe;
    recipe.lines = blankRecipeLines();
    if (round == Round::Again) {
        // `goTop` puts the master on its first record. That record's number is read as the one to
        // load and is kept as `masterRecno`.
        master->goTop();
        const StoredRecipe stored = loadRecipe(*master, master->recno(), *lines, {});
        recipe.number = stored.number;
        recipe.masterRecno = master->recno();
        recipe.lines = stored.lines;
    }
    recipe.name = itemName(Item::Recipe);
    recipe.portions = 4;
    recipe.cocinado = QStringLiteral("Crudo");
    for (const CaseLine& line : caseLines(Item::Recipe, round))
        putFood(recipe.lines.at(size_t(line.place - 1)), line);
    saveRecipe({*master, *lines, *personal, *foods, *settings}, recipe);
}

void saveWeekCase(const std::string& folder, Round round) {
    auto weeks = open(folder, kWeeksFile);
    auto days = open(folder, kWeekDaysFile);
    auto settings = open(folder, "Vitaplena.DBF");
    // Stays 0 in the first round. The Again round takes `SEMANA` from the first week record.
    uint32_t number = 0;
    if (round == Round::Again) {
        weeks->goTop();
        number = static_cast<uint32_t>(weeks->getNumber("SEMANA"));
    }
    std::vector<WeekDay> week;
    for (int day = 1; day <= kWeekDays; ++day) {
        // Day 2 in the Again round gives menu 22, named "Menú 22".
        const auto menu = static_cast<uint32_t>(weekMenu(day, round));
        week.push_back({day, menu, QStringLiteral("Menú %1").arg(menu)});
    }
    saveWeek({*weeks, *days, *settings}, number, itemName(Item::Week), week);
}

void saveRecallCase(const std::string& folder, Round round) {
    AppContext app;
    // `today` is passed as a function, so the model takes 2013-05-20 as the current day.
    RecordModel model(folder, kFoodsFile, &today);
    for (const RecallSectionMaker& maker : recallSectionMakers(app))
        model.addSection(maker.section());
    model.record().NNUMPAC = kPatient;
    model.record().LALTA = false;
    // A cast to a reference throws `std::bad_cast` if this section is not a `RecallSection`.
    auto& recall = dynamic_cast<RecallSection&>(*model.section("RECORDATORIO1"));
    recall.page().DFECHA = recallDate();
    for (const CaseLine& line : caseLines(Item::Recall, round)) {
        // Each line copies out the meal's rows, changes one row and sets the whole meal back.
        std::vector<BARRAYSERVER::Row> rows = recall.meal(line.meal);
        BARRAYSERVER::Row& row = rows.at(size_t(line.place - 1));
        putFood(row, line);
        // A piece of Pollo weighs 150 g, and other foods count one gram per unit.
        foodline::put(row, foodline::kPesoUnit, line.key == kPollo ? 150.0 : 1.0);
        foodline::put(row, foodline::kPorComes, 1.0);
        recall.setMeal(line.meal, rows);
    }
    SectionContext context = model.sectionContext();
    // The flag is true only in the first round.
    recall.store(context, round == Round::First);
    model.tables().close();
}

}  // namespace

const std::vector<SaveCase>& saveCases() {
    // Built once on first call. The names are the ones the writer takes on its command line.
    static const std::vector<SaveCase> cases = {
        {"menu", Item::Menu, Round::First},     {"menu-again", Item::Menu, Round::Again},
        {"recipe", Item::Recipe, Round::First}, {"recipe-again", Item::Recipe, Round::Again},
        {"week", Item::Week, Round::First},     {"week-again", Item::Week, Round::Again},
        {"recall", Item::Recall, Round::First}, {"recall-again", Item::Recall, Round::Again},
    };
    return cases;
}

const SaveCase* caseNamed(const std::string& name) {
    // A linear search that returns `nullptr` for a name that is not listed.
    for (const SaveCase& c : saveCases())
        if (name == c.name) return &c;
    return nullptr;
}

xbase::Date recallDate() {
    return *xbase::Date::fromYmd(2013, 5, 2);
}

xbase::Date today() {
    return *xbase::Date::fromYmd(2013, 5, 20);
}

QStringList menuTitles() {
    return {QStringLiteral("Desayuno"), QStringLiteral("Comida"), QStringLiteral("Cena")};
}

QString itemName(Item item) {
    switch (item) {
        case Item::Menu:
            return QStringLiteral("Lunes ligero");
        case Item::Recipe:
            return QStringLiteral("Guiso de pollo");
        case Item::Week:
            return QStringLiteral("Semana de prueba");
        case Item::Recall:
            break;
    }
    // A recall is saved under its patient's surname rather than an item name.
    return QStringLiteral("Pérez");
}

Lines linesOf(Item item, Round round) {
    Lines lines;
    if (item == Item::Week) {
        for (int day = 1; day <= kWeekDays; ++day)
            lines[{day, 1}] = {weekMenu(day, round), 0};
        return lines;
    }
    for (const CaseLine& line : caseLines(item, round))
        lines[{line.meal, line.place}] = {line.key, line.quantity};
    return lines;
}

void runSave(const std::string& folder, Item item, Round round) {
    switch (item) {
        case Item::Menu:
            return saveMenuCase(folder, round);
        case Item::Recipe:
            return saveRecipeCase(folder, round);
        case Item::Week:
            return saveWeekCase(folder, round);
        case Item::Recall:
            return saveRecallCase(folder, round);
    }
}

}  // namespace vitaplena::saves
