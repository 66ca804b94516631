#include "record/record_dates.h"

#include "platform/ui/date_text.h"

namespace vitaplena {
namespace {

const QString kBirthDate = QStringLiteral("DNACIMIENTO");
const QString kLastPeriod = QStringLiteral("DFUM");

QString faultPhrase(const QString& template_, const RecordDateField& field, const QString& typed) {
    return template_.arg(field.name, typed.trimmed());
}

QString tooEarly(const RecordDateField& field, const QString& typed) {
    return faultPhrase(QStringLiteral("%1 «%2» es anterior a %3"), field, typed)
        .arg(kEarliestRecordYear);
}

}  // namespace

RecordDateField recordDateField(const QString& controlName) {
    if (controlName.compare(kBirthDate, Qt::CaseInsensitive) == 0)
        return {QStringLiteral("la fecha de nacimiento"), true};
    if (controlName.compare(kLastPeriod, Qt::CaseInsensitive) == 0)
        return {QStringLiteral("la FUM"), false};
    return {QStringLiteral("la fecha"), false};
}

std::optional<QString> recordDateFault(const RecordDateField& field, const QString& typed,
                                       xbase::Date filled, xbase::Date today) {
    const ui::DateReading reading = ui::readDate(typed);
    if (reading.fault == ui::DateFault::NotADate)
        return faultPhrase(QStringLiteral("%1 «%2» no es una fecha completa (día/mes/año)"), field,
                           typed);
    if (reading.fault == ui::DateFault::NoSuchDay)
        return faultPhrase(QStringLiteral("%1 «%2» no existe en el calendario"), field, typed);
    if (reading.fault == ui::DateFault::YearOutOfRange) return tooEarly(field, typed);
    const xbase::Date date = reading.date;
    if (date.empty() || date == filled) return std::nullopt;
    if (date.year() < kEarliestRecordYear) return tooEarly(field, typed);
    if (field.notAfterToday && date > today)
        return faultPhrase(QStringLiteral("%1 «%2» es posterior a la fecha de hoy"), field, typed);
    return std::nullopt;
}

bool wholeRecordDate(const QString& typed) {
    const xbase::Date date = ui::readDate(typed).date;
    return !date.empty() && date.year() >= kEarliestRecordYear;
}

QString birthDateRefusedMessage(const QString& fault) {
    return QStringLiteral(
               "El paciente no se guardó: en Datos Personales, %1. Corríjala o déjela en blanco y "
               "guarde de nuevo.")
        .arg(fault);
}

QString asSentence(const QString& phrase) {
    if (phrase.isEmpty()) return phrase;
    return phrase.left(1).toUpper() + phrase.mid(1) + u'.';
}

}  // namespace vitaplena
