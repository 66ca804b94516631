#pragma once

#include <QString>
#include <optional>

#include "xbase/date.h"

// What the record's date fields (the birth date, each page's date, the last
// period) take from the user: a day of the calendar from 1900 on. An earlier
// year is a slip (a year typed short, "0202" for "2020") and is refused like a
// text that is no date, for a patient's dates never lie there. The tables and
// the grids read any date; this rule is the record's fields' alone.
namespace vitaplena {

// The first year a date typed into the record may have.
inline constexpr int kEarliestRecordYear = 1900;

// A date field of the record: how the user's messages name it ("la fecha de
// nacimiento") and whether a date after today is refused too.
struct RecordDateField {
    QString name;
    bool notAfterToday = false;
};

// The field a control of that name stands for: DNACIMIENTO the birth date
// (not after today), DFUM the last period, any other a page's date.
RecordDateField recordDateField(const QString& controlName);

// Why the text typed into field is not to be stored, as a phrase that names
// the field and the text ("la FUM «31/02/2026» no existe en el calendario");
// none when it may be: a blank text, a date from 1900 on (up to today for a
// field that says so), or the date the field was filled with, which a
// patient's record may hold from before and keeps as it is.
// REQUIRES: today is not empty.
std::optional<QString> recordDateFault(const RecordDateField& field, const QString& typed,
                                       xbase::Date filled, xbase::Date today);

// True when typed is a whole date from 1900 on, one the record reckons with
// (the weeks of a pregnancy); false for a blank text, a date whose year is
// still being typed, and one that is no date.
bool wholeRecordDate(const QString& typed);

// What a save refused for the birth date typed tells the user: nothing of
// the patient was stored. fault as recordDateFault gives it.
QString birthDateRefusedMessage(const QString& fault);

// A phrase as the sentence a message box shows: its first letter in capitals,
// a full stop at its end.
QString asSentence(const QString& phrase);

}  // namespace vitaplena
