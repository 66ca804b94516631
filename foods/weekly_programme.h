#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

namespace xbase {
class Table;
}

// A weekly programme: a name and, for each of the seven days, one saved daily
// menu. Stored as a "VpSemana.DBF" row and seven "VpSAMSemana.dbf" rows.
namespace vitaplena {

inline constexpr const char* kWeeksFile = "VpSemana.DBF";
inline constexpr const char* kWeekDaysFile = "VpSAMSemana.dbf";
inline constexpr const char* kWeekExportFile = "VpSapSemana.dbf";
inline constexpr int kWeekDays = 7;

// One day of the programme as the day grid shows it.
struct WeekDay {
    int day = 0;        // 1 to 7
    uint32_t menu = 0;  // 0: no menu chosen
    QString name;       // the menu's name as chosen, trailing blanks removed
};

// The seven days, each without a menu.
std::vector<WeekDay> blankWeek();

// A save refused with nothing written, and the Spanish message that says why.
class WeekSaveError : public std::runtime_error {
  public:
    explicit WeekSaveError(QString message);

    const QString& message() const { return message_; }

  private:
    QString message_;
};

// The servers the save works on, opened shared and writable.
struct WeekTables {
    xbase::Table& weeks;     // "VpSemana.DBF"
    xbase::Table& days;      // "VpSAMSemana.dbf"
    xbase::Table& settings;  // "Vitaplena.DBF", counter NUMSEMANA
};

// NEWSEMANA and ACTSEMANA together: locks both tables whole, draws the next
// NUMSEMANA when number is 0 (limit 99999), writes the save's note naming
// the programme (store/save_note.h), then writes and commits the seven day
// rows of days (each placed by its day; rows appended when missing), then the
// programme's row with name, so that a save cut short lists no programme
// without its days, releases the locks and removes the note (an engine error
// on the way leaves it for the next start). Returns the
// programme's number. Throws WeekSaveError, with nothing written and no number
// drawn, when a table or the counter is held elsewhere past the lock wait or
// the counter is exhausted; xbase::Error when a file cannot be written. The
// tables are left in their own orders.
uint32_t saveWeek(const WeekTables& tables, uint32_t number, const QString& name,
                  const std::vector<WeekDay>& days);

// The seven days of programme number: each stored row placed by its DIA; a
// row whose DIA is outside 1-7 is skipped; a day without a row stays blank.
std::vector<WeekDay> loadWeek(xbase::Table& days, uint32_t number);

// Fills the export grid ("VpSapSemana.dbf") for programme number: its rows are
// deleted first, then for each stored day 1-7 (others skipped) and each line
// of that day's menu ("MenuDetail.DBF") the row of (meal, position) gets the
// day's food key and dish name (dishName(key)). Locks the grid whole. Throws
// WeekSaveError when the grid is held elsewhere, xbase::Error when a file
// cannot be read or written.
void fillWeekExport(xbase::Table& days, xbase::Table& detail, xbase::Table& grid, uint32_t number,
                    const std::function<QString(double key)>& dishName);

// The file name an export of a programme named name goes to: the name as
// report::safeFileName leaves it, "Semanal" when nothing is left, + ".csv".
QString weekExportFileName(const QString& name);

}  // namespace vitaplena
