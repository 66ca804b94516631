#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

#include "foods/menu_tables.h"
#include "xbase/date.h"

namespace xbase {
class Table;
}

// Storing the daily menu the menu window shows: a master row per meal with
// the meal's totals, the whole-day row with their sums, and a detail row per
// filled grid line (menu_tables.h).
namespace vitaplena {

// A save refused with nothing written and no number drawn, and the Spanish
// message that tells the user why.
class MenuSaveError : public std::runtime_error {
  public:
    explicit MenuSaveError(QString message);

    const QString& message() const { return message_; }

  private:
    QString message_;
};

// The servers a save works on, opened shared and writable (read-only for
// foods), deleted rows hidden as the program runs.
struct MenuTables {
    xbase::Table& master;    // "MenuMaster.DBF"
    xbase::Table& detail;    // "MenuDetail.DBF"
    xbase::Table& foods;     // "VpIngreds.Dbf", tag CLAVE
    xbase::Table& personal;  // "Personal.DBF", tag CLAVE
    xbase::Table& settings;  // "Vitaplena.DBF", counter NUMMENU
};

// The moment a save stamps on every master row it writes.
struct SaveStamp {
    xbase::Date date;
    QString time;  // "hh:mm:ss" on the 24-hour clock
};

// Now, as the clock reads it.
SaveStamp saveStampNow();

// NEWMENU and ACTMENU: stores menu, whose meal i (1-based) is titled
// titles[i - 1], in this order:
// - weighs every line with a food and a quantity again by its food as the
//   foods tables hold it now (weighWithFood, net_weight.h), so that the
//   grams stored and the totals agree though another station measured the
//   food anew since the line was shown; a line whose food is gone keeps its
//   grams;
// - computes and checks everything: a name (else "Falta el nombre del
//   Menú"); each meal's CALCULADIETAS (a unit without a weight refuses the
//   save with its message, naming the meal); the day's sums of slots 1-47
//   and 49; every value of every meal row and of the day's row, the diners
//   and every filled line's numbers fit their fields (else a message naming
//   the meal, or the day, and the value);
// - locks both tables whole (a table held elsewhere past the lock wait
//   refuses the save with a message naming it);
// - for a new menu (number 0) draws NUMMENU (limit 999999);
// - writes the save's note naming the menu in the tables' folder
//   (store/save_note.h), removed once the save has ended; an engine error on
//   the way leaves it for the next start;
// - writes and commits the details first: for each grid row k of each meal,
//   a row with a food and a quantity (neither 0) over the detail row of
//   position k (appended when missing), any other row deleting the detail
//   row of position k. Rows of meals past the titles and detail rows past a
//   grid's last row stay as they are;
// - then writes and commits the master, all stamped with stamp: for each
//   meal, then for meal 0 (the day) last, the master row of its key
//   (appended when missing) with the name, diners, meal, slots 1-46 in
//   fields 5-50, liquids in 53 and slot 49 in 54. A save cut short thus
//   leaves a new menu unlisted and a stored one listed;
// - releases the locks.
// On success menu.number, date, time and the lines are the stored ones.
// Throws MenuSaveError, with nothing written, no number drawn and menu as it
// was, when a check fails, a lock cannot be had or the counter gives no
// number; the locks taken are released and the tables are back in their own
// orders. Throws xbase::Error when a file (the note included) cannot be read
// or written.
// REQUIRES: menu.meals and titles of one size.
void saveMenu(const MenuTables& tables, DailyMenu& menu, const QStringList& titles,
              const SaveStamp& stamp);

}  // namespace vitaplena
