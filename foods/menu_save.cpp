/*
 * Saves a daily menu to its master and detail tables, checking everything that could refuse it
 * before anything is written. saveMenu reweighs a copy of the lines and computes each meal's
 * totals and their day sum. It then checks header, totals and line widths. Next it switches both
 * tables to Principal, locks them and draws a number for a new menu. Details are written before
 * master rows under a SaveNote. MenuTableLocks releases what it holds in reverse on every way out.
 * checkedMenuTotals and writeMenuTotals also serve redoMenu.
 */
#include "foods/menu_save.h"

#include <QDateTime>
#include <string>
#include <utility>
#include <vector>

#include "controls/valor.h"
#include "foods/food_line.h"
#include "foods/food_rows.h"
#include "foods/menu_save_steps.h"
#include "foods/menu_summary.h"
#include "foods/net_weight.h"
#include "foods/nutrient_totals.h"
#include "foods/order_kept.h"
#include "foods/recipe_values.h"
#include "platform/ui/quoted_text.h"
#include "store/save_note.h"
#include "store/settings_counter.h"
#include "xbase/dbf_field_codec.h"
#include "xbase/number_text.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

// Limit handed to drawSettingsCounter for NUMMENU.
constexpr uint32_t kLastMenuNumber = 999999;
const QString kDay = QStringLiteral("Total");

// The slots a master row keeps, besides 48 (net grams).
std::vector<int> storedSlots() {
    // Slots 1 through kLiquidsSlot, then kMenuNutrientSlots last; checkTotals and writeMaster both
    // walk this list, so a slot added here is both checked and written.
    std::vector<int> kept;
    for (int slot = 1; slot <= kLiquidsSlot; ++slot)
        kept.push_back(slot);
    kept.push_back(kMenuNutrientSlots);
    return kept;
}

std::string campo(int position) {
    // Pads one-digit positions to two digits: 5 gives "Campo05", 53 gives "Campo53".
    return (position < 10 ? "Campo0" : "Campo") + std::to_string(position);
}

QString refused(const QString& why) {
    return QStringLiteral("El menú no se guardó: ") + why;
}

// The value is formatted with the field's own decimals, so the message shows it as the field would
// have had to hold it.
QString tooWide(const QString& where, const QString& what, double value, int decimals) {
    return refused(
        QStringLiteral("en \"%1\", %2 da %3, un valor más ancho que su campo.")
            .arg(where, what,
                 ui::quotedText(QString::fromStdString(xbase::formatFixed(value, decimals)))));
}

// The detail fields written from a row's positions, with what the user calls them.
struct LineField {
    const char* field;
    int position;
    const char* what;
};
// One table drives both checkLines and writeLine, so every number a line writes is one that was
// checked to fit.
constexpr LineField kLineNumbers[] = {
    {"CLAVE", foodline::kCveIng, "la clave"},
    {"CANTIDAD", foodline::kCantidad, "la cantidad"},
    {"PesoUnit", foodline::kPesoUnit, "el peso por unidad"},
    {"PorComes", foodline::kPorComes, "la fracción comestible"},
    {"PesoNeto", foodline::kPesoNeto, "el peso neto"},
};

const xbase::FieldDescriptor& fieldNamed(const xbase::Table& table, const std::string& name) {
    // Dereferences fieldIndex directly; each name passed must be a field of the table.
    return table.field(*table.fieldIndex(name));
}

// What a slot is called in a message.
QString slotName(int slot) {
    // Slots past kNutrientSlots have no nutrient name and are called by their number.
    if (slot <= kNutrientSlots) return nutrientName(slot);
    return QStringLiteral("el valor %1").arg(slot);
}

// Each line weighed by its food as the foods tables hold it now, as the
// totals weigh it: a food another station measured anew since the line was
// shown is stored with the grams its totals count. A line whose food is gone
// keeps its own.
void weighNow(const MenuTables& tables, std::vector<std::vector<BARRAYSERVER::Row>>& meals) {
    FoodRows foods({tables.foods, tables.personal});
    for (std::vector<BARRAYSERVER::Row>& rows : meals)
        for (BARRAYSERVER::Row& row : rows) {
            // Rows that storesLine rejects are never written, so they are left as they are.
            if (!foodline::storesLine(row)) continue;
            const std::optional<PickFood> food =
                foods.food(VALORF(foodline::at(row, foodline::kCveIng)));
            if (food) weighWithFood(row, *food);
        }
}

// The totals of the day (element 0), the sums of the meals', and of each meal.
std::vector<NutrientVector> computeTotals(const MenuTables& tables, const DailyMenu& menu,
                                          const QStringList& titles) {
    // Index 0 starts default-constructed and adds each meal as it is pushed, so meal i (0-based)
    // ends at index i + 1.
    std::vector<NutrientVector> totals(1);
    for (size_t i = 0; i < menu.meals.size(); ++i) {
        try {
            totals.push_back(CALCULADIETAS(tables.foods, tables.personal, menu.meals[i]));
        } catch (const UnitWeightError& error) {
            // The first meal whose unit has no weight refuses the whole save, naming titles[i];
            // titles must cover every meal.
            throw MenuSaveError(error.inMeal(titles[qsizetype(i)]).message());
        }
        totals.front() += totals.back();
    }
    return totals;
}

// Every value the master rows would hold fits its field; the meals are
// checked first, as a meal too wide makes the day too wide as well.
void checkTotals(const xbase::Table& master, const std::vector<NutrientVector>& totals,
                 const QStringList& titles) {
    for (size_t n = 1; n <= totals.size(); ++n) {
        // With n from 1 to size, m visits the meals first and the day (0) last: for 3 entries m is
        // 1, 2, 0, so a too-wide meal is reported before the day it inflates.
        const size_t m = n % totals.size();
        const QString where = m == 0 ? kDay : titles[qsizetype(m - 1)];
        for (int slot : storedSlots()) {
            const xbase::FieldDescriptor& field =
                master.field(size_t(menuMasterPosition(slot) - 1));
            const double value = totals[m].slot(slot);
            if (!xbase::numberFits(field, value))
                throw MenuSaveError(tooWide(where, slotName(slot), value, field.decimals));
        }
    }
}

void checkLines(const xbase::Table& detail, const DailyMenu& menu, const QStringList& titles) {
    for (size_t i = 0; i < menu.meals.size(); ++i) {
        const std::vector<BARRAYSERVER::Row>& rows = menu.meals[i];
        for (size_t k = 0; k < rows.size(); ++k) {
            if (!foodline::storesLine(rows[k])) continue;
            const QString where = titles[qsizetype(i)];
            // Only whether position k + 1 can be keyed is tested here; an empty key means it
            // cannot, and the save is refused rather than silently dropping the line.
            if (menuLineKey(0, 0, int(k + 1)).empty())
                throw MenuSaveError(refused(
                    QStringLiteral("\"%1\" tiene más de 99 líneas; quite las vacías.").arg(where)));
            for (const LineField& line : kLineNumbers) {
                const xbase::FieldDescriptor& field = fieldNamed(detail, line.field);
                const double value = VALORF(foodline::at(rows[k], line.position));
                if (!xbase::numberFits(field, value))
                    throw MenuSaveError(tooWide(where,
                                                QStringLiteral("%1 de la línea %2")
                                                    .arg(QString::fromUtf8(line.what))
                                                    .arg(k + 1),
                                                value, field.decimals));
            }
        }
    }
}

void checkHeader(const xbase::Table& master, const DailyMenu& menu) {
    // A blank or all-space name refuses the save before any weighing or totals are done.
    if (menu.name.trimmed().isEmpty())
        throw MenuSaveError(QStringLiteral("Falta el nombre del Menú"));
    if (!xbase::numberFits(fieldNamed(master, "Campo03"), menu.diners))
        throw MenuSaveError(
            refused(QStringLiteral("%1 comensales no caben en su campo.")
                        .arg(QString::fromStdString(xbase::formatFixed(menu.diners, 0)))));
}

QString inUseMessage(const char* file) {
    return QStringLiteral(
               "La tabla %1 está en uso en otra estación; el menú no se guardó. Intente de nuevo "
               "en un momento.")
        .arg(QString::fromLatin1(file));
}

// Turns every counter failure into MenuSaveError: InUse asks to retry, and any other reason is
// reported as the numbers running out.
uint32_t drawMenuNumber(xbase::Table& settings) {
    try {
        return drawSettingsCounter(settings, "NUMMENU", kLastMenuNumber);
    } catch (const SettingsCounterError& error) {
        if (error.reason() == SettingsCounterError::Reason::InUse)
            throw MenuSaveError(
                QStringLiteral("Otra estación está tomando un número; intente de nuevo."));
        throw MenuSaveError(QStringLiteral("Ya no hay números disponibles para menús."));
    }
}

// Stands master on the row of key (number, meal), appending it when missing.
void findOrAppendMaster(xbase::Table& master, uint32_t number, int meal) {
    // An appended row gets only its key fields here; writeMaster fills the rest right after.
    if (master.seek(xbase::Value::character(menuKey(number, meal)))) return;
    master.append();
    master.putNumber("Campo01", number);
    master.putNumber("Campo04", meal);
}

void writeMaster(xbase::Table& master, const DailyMenu& menu, uint32_t number, int meal,
                 const NutrientVector& totals, const SaveStamp& stamp) {
    findOrAppendMaster(master, number, meal);
    // Every meal row repeats the menu's name and diners, not only the whole-day row.
    master.putString("Campo02", menu.name.toStdString());
    master.putNumber("Campo03", menu.diners);
    master.putDate("Fecha", stamp.date);
    master.putString("Hora", stamp.time.toStdString());
    for (int slot : storedSlots())
        master.putNumber(campo(menuMasterPosition(slot)), totals.slot(slot));
}

void writeLine(xbase::Table& detail, const BARRAYSERVER::Row& row) {
    for (const LineField& line : kLineNumbers)
        detail.putNumber(line.field, VALORF(foodline::at(row, line.position)));
    detail.putString("UNIDAD", foodline::at(row, foodline::kUnidad).toString().toStdString());
    detail.putString("UNIDADB", foodline::at(row, foodline::kUnidadb).toString().toStdString());
}

// The grid rows of a meal over the detail rows of their positions.
void writeMeal(xbase::Table& detail, uint32_t number, int meal,
               const std::vector<BARRAYSERVER::Row>& rows) {
    for (size_t k = 0; k < rows.size(); ++k) {
        const int position = int(k + 1);
        const std::string key = menuLineKey(number, meal, position);
        // No row could be stored past position 99; the checks let only
        // blank rows through there.
        if (key.empty()) continue;
        // The seek runs for every keyed position, blank or not, so a blank row can find a line
        // stored there by an earlier save.
        const bool found = detail.seek(xbase::Value::character(key));
        if (foodline::storesLine(rows[k])) {
            if (!found) {
                detail.append();
                detail.putNumber("NUMERO", number);
                detail.putNumber("COMIDA", meal);
                detail.putNumber("ORDEN", position);
            }
            writeLine(detail, rows[k]);
        } else if (found) {
            // A row cleared in the grid deletes its stored line; positions past the grid's last
            // row are never visited and keep theirs.
            detail.deleteRecord();
        }
    }
}

// The menus list shows a menu by its whole-day row: the lines go first,
// then the meals' rows, and that row last, so that a save cut short never
// lists a menu whose content was not written.
void writeMenu(const MenuTables& tables, const DailyMenu& menu, uint32_t number,
               const std::vector<NutrientVector>& totals, const SaveStamp& stamp) {
    for (size_t i = 0; i < menu.meals.size(); ++i)
        writeMeal(tables.detail, number, int(i + 1), menu.meals[i]);
    // The details are committed before any master row is touched.
    tables.detail.commit();
    writeMenuTotals(tables.master, menu, number, totals, stamp);
}

}  // namespace

MenuSaveError::MenuSaveError(QString message)
    : std::runtime_error(message.toStdString()), message_(std::move(message)) {}

std::vector<NutrientVector> checkedMenuTotals(const MenuTables& tables, const DailyMenu& menu,
                                              const QStringList& titles) {
    std::vector<NutrientVector> totals = computeTotals(tables, menu, titles);
    checkTotals(tables.master, totals, titles);
    return totals;
}

MenuTableLocks::~MenuTableLocks() {
    try {
        // release() empties held_ as it goes, so after an explicit release this call does nothing.
        release();
    } catch (...) {
        // The locks went all the same; the failed write is the one the save
        // already reports.
    }
}

void MenuTableLocks::lock(xbase::Table& table, const char* file) {
    // A table is recorded only once its lock succeeds, so a failure on the second table leaves
    // just the first for the destructor to unlock.
    if (!table.lockFile()) throw MenuTableInUse(inUseMessage(file));
    held_.push_back(&table);
}

void MenuTableLocks::release() {
    // Unlocks in reverse order of locking, popping each table first so a throwing unlockAll never
    // leaves it to be unlocked a second time.
    while (!held_.empty()) {
        xbase::Table* table = held_.back();
        held_.pop_back();
        table->unlockAll();
    }
}

void writeMenuTotals(xbase::Table& master, const DailyMenu& menu, uint32_t number,
                     const std::vector<NutrientVector>& totals, const SaveStamp& stamp) {
    // Meals 1 to n go first and the whole-day row (index 0) last, then one commit covers them all.
    for (size_t m = 1; m < totals.size(); ++m)
        writeMaster(master, menu, number, int(m), totals[m], stamp);
    writeMaster(master, menu, number, 0, totals[0], stamp);
    master.commit();
}

SaveStamp saveStampNow() {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate day = now.date();
    // The time is formatted as "HH:mm:ss" on the 24-hour clock.
    return {*xbase::Date::fromYmd(day.year(), day.month(), day.day()),
            now.time().toString(QStringLiteral("HH:mm:ss"))};
}

void saveMenu(const MenuTables& tables, DailyMenu& menu, const QStringList& titles,
              const SaveStamp& stamp) {
    checkHeader(tables.master, menu);
    // Weighing and checks work on a copy, so a refused save leaves the caller's menu untouched.
    DailyMenu stored = menu;
    weighNow(tables, stored.meals);
    const std::vector<NutrientVector> totals = checkedMenuTotals(tables, stored, titles);
    checkLines(tables.detail, stored, titles);
    const OrderKept masterOrder(tables.master);
    const OrderKept detailOrder(tables.detail);
    tables.master.setOrder("Principal");
    tables.detail.setOrder("Principal");
    MenuTableLocks locks;
    locks.lock(tables.master, kMenuMasterFile);
    locks.lock(tables.detail, kMenuDetailFile);
    // The number is drawn only after every check has passed and both locks are held, so a refusal
    // never draws a number.
    const uint32_t number = menu.number == 0 ? drawMenuNumber(tables.settings) : menu.number;
    // Built while menu.number is still the caller's, so 0 there still marks a new menu.
    SaveNote note(tables.master, {SaveKind::Menu, number, menu.name, {}, {}, 0, menu.number == 0});
    writeMenu(tables, stored, number, totals, stamp);
    // The locks go as soon as both tables are written; the window's menu takes the stored lines,
    // number and stamp only after that.
    locks.release();
    menu.meals = std::move(stored.meals);
    menu.number = number;
    menu.date = stamp.date;
    menu.time = stamp.time;
    // Finishing the note is the last step, after the window's menu has been updated.
    note.finish();
}

}  // namespace vitaplena
