/*
 * Checks a typed last-period date against today and turns it into pregnancy weeks.
 * lastPeriodMessage picks the Spanish warning to show, if any, and lastPeriodKept tells whether a
 * valid future date is being kept as typed.
 */
#include "record/last_period.h"

#include <cmath>

#include "platform/ui/date_text.h"
#include "record/record_dates.h"

namespace vitaplena {

int pregnancyWeeks(xbase::Date fum, xbase::Date today) {
    const double weeks = (today.julian() - fum.julian()) / 7.0;
    // Rounded weeks since the period, minus two: 40 days give 5.71 weeks, rounded to 6, so 4.
    return static_cast<int>(std::round(weeks)) - 2;
}

QString weeksText(int weeks) {
    // A field width of 2 right-aligns the number, so 4 gives " 4 Semanas".
    return QStringLiteral("%1 Semanas").arg(weeks, 2);
}

std::optional<QString> lastPeriodMessage(const QString& typed, xbase::Date today) {
    const ui::DateReading reading = ui::readDate(typed);
    const QString shown = typed.trimmed();
    // Checked in order, so an entry gets only the first message that applies.
    if (reading.fault == ui::DateFault::NotADate)
        return QStringLiteral(
                   "La FUM «%1» no es una fecha completa: escríbala como día, mes "
                   "y año (dd/mm/aaaa) o déjela en blanco.")
            .arg(shown);
    if (reading.fault == ui::DateFault::NoSuchDay)
        return QStringLiteral("La FUM «%1» no es una fecha: ese día o ese mes no existe.")
            .arg(shown);
    // A year no calendar has is before 1900 too, as the save tells it.
    const bool tooEarly = reading.fault == ui::DateFault::YearOutOfRange ||
                          (!reading.date.empty() && reading.date.year() < kEarliestRecordYear);
    if (tooEarly)
        return QStringLiteral("La FUM «%1» es anterior a %2: revise el año.")
            .arg(shown)
            .arg(kEarliestRecordYear);
    if (!reading.date.empty() && reading.date > today)
        return QStringLiteral(
            "La FUM es posterior a la fecha de hoy: revise la fecha de la "
            "última menstruación. Se conserva tal como está escrita y se "
            "guardará así al guardar.");
    return std::nullopt;
}

bool lastPeriodKept(const QString& typed, xbase::Date today) {
    const ui::DateReading reading = ui::readDate(typed);
    // Both conditions must hold, as for lastPeriodMessage's last message, which says such a date
    // is kept and saved as typed.
    return reading.ok() && !reading.date.empty() && reading.date > today;
}

}  // namespace vitaplena
