#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <optional>

#include "xbase/date.h"

namespace vitaplena::ui {

// A date format holds a day slot "dd", a month slot "mm" and a year slot
// "yyyy" or "yy" (in either case) among separators. The program's short date
// format puts the day first and writes the century.
inline const QString kShortDateFormat = QStringLiteral("dd/mm/yyyy");

// Where one slot lies in a date format; pos is -1 when the format lacks it.
struct DateSlot {
    qsizetype pos = -1;
    qsizetype width = 0;
};

struct DateSlots {
    DateSlot day, month, year;
};

// The slots of a date format: the first "dd", the first "mm", and the first
// "yyyy" or else the first "yy".
DateSlots dateSlots(const QString& format);

// The date written in a date format, each number zero-padded to its slot (a
// "yy" slot takes the last two digits of the year). The empty date gives the
// format with blanks for its digits ("  /  /    "), as a date edit shows it.
QString dateText(xbase::Date date, const QString& format = kShortDateFormat);

// The same text for a grid cell or a list, where the empty date shows nothing.
QString shownDateText(xbase::Date date, const QString& format = kShortDateFormat);

// The date written by a Qt date pattern ("d 'de' MMMM 'de' yyyy"), with the
// month and day names of the locale; nothing for the empty date.
QString patternDateText(xbase::Date date, const QString& pattern, const QLocale& locale);

// Why a typed text is no date.
enum class DateFault {
    NotADate,        // a letter, a slot without a digit, a wrong separator, a text cut short
                     // or one that goes on past the format
    NoSuchDay,       // a day or a month the calendar lacks (31/02, 00/01, 01/13)
    YearOutOfRange,  // a year outside 1-9999 (0000)
};

// What a typed text stands for: the date (empty for a blank text and for a
// refused one) and, for a refused text, why.
struct DateReading {
    xbase::Date date;
    std::optional<DateFault> fault;
    bool ok() const { return !fault; }
};

// Reads a text laid out in a date format: each slot at its place in the
// format, blanks inside a slot skipped, every separator where the format has
// it, nothing but blanks after the format's end. A text of nothing but blanks
// and the format's separators is the empty date. A "yy" year falls in
// 1950-2049 (from 50 on the 1900s, below 50 the 2000s); a "yyyy" year is taken
// as typed.
DateReading readDate(const QString& text, const QString& format = kShortDateFormat);

// What the user is told of a typed text refused for fault.
QString dateFaultText(const QString& typed, DateFault fault);

// The same day as a QDate: the null QDate for the empty date.
QDate toQDate(xbase::Date date);

// The same day as an xbase::Date: the empty date for a null or invalid QDate
// and for one outside years 1-9999.
xbase::Date fromQDate(const QDate& date);

}  // namespace vitaplena::ui
