/*
 * Saves, loads and exports weekly programmes over xbase tables. saveWeek locks the week and day
 * tables whole through TableLocks, draws a number only for a new programme, and writes and commits
 * the day rows before the week row. loadWeek reads the day rows into a seven-day vector, and
 * fillWeekExport uses it to rewrite the programme's rows in the export grid from each day's menu
 * detail. Each public function puts back the table orders it changes through OrderKept.
 */
#include "foods/weekly_programme.h"

#include <utility>

#include "foods/order_kept.h"
#include "platform/report/document_name.h"
#include "store/save_note.h"
#include "store/settings_counter.h"
#include "xbase/number_text.h"
#include "xbase/table.h"
#include "xbase/value.h"

namespace vitaplena {
namespace {

constexpr uint32_t kLastWeekNumber = 99999;

// A programme's part of the keys of its rows: its number in 5 digits.
std::string weekKey(uint32_t number) {
    return xbase::keyDigits(number, 5);
}

std::string dayKey(uint32_t number, int day) {
    return weekKey(number) + xbase::keyDigits(day, 2);
}

// Only 1 to 7 pass; loadWeek indexes week[day - 1] by it, so a stored DIA of 0 or 8 would fall
// outside the vector.
bool validDay(double day) {
    return day >= 1 && day <= kWeekDays;
}

QString inUseMessage(const char* file) {
    return QStringLiteral(
               "La tabla %1 está en uso en otra estación; el programa no se guardó. Intente de "
               "nuevo en un momento.")
        .arg(QString::fromLatin1(file));
}

// The whole-table locks of a write, released on every way out.
class TableLocks {
  public:
    TableLocks() = default;
    ~TableLocks() { release(); }
    TableLocks(const TableLocks&) = delete;
    TableLocks& operator=(const TableLocks&) = delete;

    // The table is recorded only after its lock succeeds, so release never unlocks a table whose
    // lock failed.
    void lock(xbase::Table& table, const char* file) {
        if (!table.lockFile()) throw WeekSaveError(inUseMessage(file));
        held_.push_back(&table);
    }
    // Unlocks in the reverse order of locking; the destructor calls it again, which does nothing
    // once held_ is empty.
    void release() noexcept {
        while (!held_.empty()) {
            xbase::Table* table = held_.back();
            held_.pop_back();
            try {
                table->unlockAll();
            } catch (...) {
                // The lock goes with the handle all the same; the write's own
                // fault is the one to report.
            }
        }
    }

  private:
    std::vector<xbase::Table*> held_;
};

// Turns the counter's failures into WeekSaveError: InUse becomes the busy message, and every other
// reason becomes the message that no numbers are left.
uint32_t drawWeekNumber(xbase::Table& settings) {
    try {
        return drawSettingsCounter(settings, "NUMSEMANA", kLastWeekNumber);
    } catch (const SettingsCounterError& error) {
        if (error.reason() == SettingsCounterError::Reason::InUse)
            throw WeekSaveError(
                QStringLiteral("Otra estación está tomando un número; intente de nuevo."));
        throw WeekSaveError(QStringLiteral("Ya no hay números disponibles para programas."));
    }
}

// Seeks by number in the order saveWeek set (NUMERO); only a miss appends and stamps SEMANA, so
// saving again renames the existing row.
void writeWeekRow(xbase::Table& weeks, uint32_t number, const QString& name) {
    if (!weeks.seek(xbase::Value::numeric(number))) {
        weeks.append();
        weeks.putNumber("SEMANA", number);
    }
    weeks.putString("NOMBRE", name.toStdString());
}

void writeDayRow(xbase::Table& days, uint32_t number, const WeekDay& day) {
    if (!days.seek(xbase::Value::character(dayKey(number, day.day)))) {
        days.append();
        days.putNumber("SEMANA", number);
        days.putNumber("DIA", day.day);
    }
    days.putNumber("MENU", day.menu);
    days.putString("NOMBRE", day.name.toStdString());
}

// Deletes every row of programme number from the export grid.
void clearExportRows(xbase::Table& grid, uint32_t number) {
    // Record numbers are collected first and deleted by goTo in a second pass, so the scan along
    // the index is kept apart from the deletions.
    std::vector<uint32_t> rows;
    grid.seek(xbase::Value::character(weekKey(number)), true);
    for (; !grid.eof() && grid.getNumber("SEMANA") == number; grid.skip())
        if (!grid.deleted()) rows.push_back(grid.recno());
    for (const uint32_t recno : rows) {
        grid.goTo(recno);
        grid.deleteRecord();
    }
}

// One grid row per (meal, position) of the programme, shared by all seven days, each day filling
// its own pair of columns. A row that clearExportRows deleted is recalled, not appended again, so
// repeated exports do not grow the grid.
void exportLine(xbase::Table& grid, uint32_t number, int day, double meal, double position,
                double key, const QString& dish) {
    const std::string rowKey =
        weekKey(number) + xbase::keyDigits(meal, 2) + xbase::keyDigits(position, 2);
    if (grid.seek(xbase::Value::character(rowKey))) {
        if (grid.deleted()) grid.recall();
    } else {
        grid.append();
        grid.putNumber("SEMANA", number);
        grid.putNumber("TIEMPO", meal);
        grid.putNumber("ORDEN", position);
    }
    // Day d's key and name are fields 2d+2 and 2d+3 (1-based).
    grid.put(static_cast<size_t>(2 * day + 1), xbase::Value::numeric(key));
    grid.putString(grid.field(static_cast<size_t>(2 * day + 2)).name, dish.toStdString());
}

// Walks the menu's detail rows from its 6-digit key in Principal order, which fillWeekExport sets,
// and stops at the first row of another menu.
void exportMenu(xbase::Table& detail, xbase::Table& grid, uint32_t number, int day, double menu,
                const std::function<QString(double)>& dishName) {
    detail.seek(xbase::Value::character(xbase::keyDigits(menu, 6)), true);
    for (; !detail.eof() && detail.getNumber("NUMERO") == menu; detail.skip()) {
        const double key = detail.getNumber("CLAVE");
        exportLine(grid, number, day, detail.getNumber("COMIDA"), detail.getNumber("ORDEN"), key,
                   dishName(key));
    }
}

}  // namespace

WeekSaveError::WeekSaveError(QString message)
    : std::runtime_error(message.toStdString()), message_(std::move(message)) {}

std::vector<WeekDay> blankWeek() {
    std::vector<WeekDay> week;
    for (int day = 1; day <= kWeekDays; ++day)
        week.push_back({day, 0, {}});
    return week;
}

uint32_t saveWeek(const WeekTables& tables, uint32_t number, const QString& name,
                  const std::vector<WeekDay>& days) {
    const OrderKept weeksOrder(tables.weeks);
    const OrderKept daysOrder(tables.days);
    tables.weeks.setOrder("NUMERO");
    tables.days.setOrder("NUMERO");
    // The locks are taken before a number is drawn, so a table held elsewhere throws with no
    // number used up.
    TableLocks locks;
    locks.lock(tables.weeks, kWeeksFile);
    locks.lock(tables.days, kWeekDaysFile);
    const uint32_t stored = number == 0 ? drawWeekNumber(tables.settings) : number;
    // Made before any row is written, so a save cut short leaves the note for the next start; the
    // last field marks a new programme.
    SaveNote note(tables.weeks, {SaveKind::Week, stored, name, {}, {}, 0, number == 0});
    // The programmes list shows the week row: the days go first, so that a
    // save cut short never lists a programme without them.
    for (const WeekDay& day : days)
        if (validDay(day.day)) writeDayRow(tables.days, stored, day);
    tables.days.commit();
    writeWeekRow(tables.weeks, stored, name);
    tables.weeks.commit();
    // Released before the note is removed; an exception before this point releases the locks
    // through the destructor and leaves the note.
    locks.release();
    note.finish();
    return stored;
}

std::vector<WeekDay> loadWeek(xbase::Table& days, uint32_t number) {
    std::vector<WeekDay> week = blankWeek();
    const OrderKept order(days);
    days.setOrder("NUMERO");
    // Positions at the programme's first day row; rows are read while SEMANA matches, and a second
    // row for the same day overwrites the first in the vector.
    days.seek(xbase::Value::character(weekKey(number)), true);
    for (; !days.eof() && days.getNumber("SEMANA") == number; days.skip()) {
        const double day = days.getNumber("DIA");
        if (!validDay(day)) continue;
        WeekDay& row = week[static_cast<size_t>(day - 1)];
        row.menu = static_cast<uint32_t>(days.getNumber("MENU"));
        row.name = QString::fromStdString(days.getText("NOMBRE"));
    }
    return week;
}

void fillWeekExport(xbase::Table& days, xbase::Table& detail, xbase::Table& grid, uint32_t number,
                    const std::function<QString(double key)>& dishName) {
    const std::vector<WeekDay> week = loadWeek(days, number);
    const OrderKept detailOrder(detail);
    const OrderKept gridOrder(grid);
    detail.setOrder("Principal");
    grid.setOrder("PRINCIPAL");
    TableLocks locks;
    locks.lock(grid, kWeekExportFile);
    // Every old row is deleted first, so a line the menus no longer have leaves the grid, while
    // lines still present are recalled by exportLine.
    clearExportRows(grid, number);
    for (const WeekDay& day : week)
        if (day.menu != 0) exportMenu(detail, grid, number, day.day, day.menu, dishName);
    grid.commit();
    locks.release();
}

QString weekExportFileName(const QString& name) {
    return report::safeFileName(name, QStringLiteral("Semanal")) + QStringLiteral(".csv");
}

}  // namespace vitaplena
