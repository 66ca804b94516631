#include "record/patient_age.h"

namespace vitaplena {

PatientAge patientAge(xbase::Date birth, xbase::Date today) {
    if (birth.empty()) return {AgeStatus::NoBirthDate, 0, 0};
    if (birth > today) return {AgeStatus::BornAfterToday, 0, 0};
    // birth <= today, so the year difference is never negative and only drops
    // by one when this year's birthday month is still to come.
    int years = today.year() - birth.year();
    int month = today.month();
    if (month < birth.month()) {
        --years;
        month += 12;
    }
    return {AgeStatus::Known, static_cast<uint32_t>(years),
            static_cast<uint32_t>(month - birth.month())};
}

QString ageText(const PatientAge& age) {
    if (age.status != AgeStatus::Known) return {};
    QString text = QString::number(age.years) + QStringLiteral(" a. ");
    if (age.months != 0) text += QString::number(age.months) + QStringLiteral(" m.");
    return text;
}

uint32_t NEDAD(const PatientAge& age) {
    return age.status == AgeStatus::Known ? age.years : 0;
}

QString bornAfterTodayMessage() {
    return QStringLiteral("La fecha de nacimiento es posterior a la fecha de hoy.");
}

}  // namespace vitaplena
