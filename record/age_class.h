#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <QString>

#include "record/patient_age.h"

// The class of age and sex the personal-data page shows ("Mujer Joven",
// "Niño Escolar"...), and the two patient facts that go with it: whether the
// patient is a woman and whether the gynaecology tab is offered.
namespace vitaplena {

// One row of a class table: the class applies to ages in whole years below
// the limit.
struct AgeClassRow {
    uint32_t limit;
    const char* text;  // UTF-8
};

using AgeClassTable = std::array<AgeClassRow, 7>;

// The class tables for women and for men, youngest first.
const AgeClassTable& ACLMUJERES();
const AgeClassTable& ACLHOMBRES();

// The class for a sex as the page holds it ("Hombre", "Mujer", or the stored
// letter "H" or "M") and a known age in whole years: the men's table when the
// first letter is "H", else the women's; the first row whose limit is above
// years, and the table's last row for 120 years or more.
QString classOf(const QString& CSEXO, uint32_t years);

// What the page derives from the sex and the age. Nothing is shown, and the
// record window's LESMUJER and gynaecology tab stay as they are, while the
// sex is empty (a single blank counts as empty) or the age is not known.
struct AgeClassView {
    QString CCLASIFICACION;  // the class shown
    bool LESMUJER = false;   // the first letter of the sex is "M"
    // DISPGINECO when true, HIDEGINECO when false: a woman older than 10.
    bool showsGynaecology = false;
};

// The class view for a sex and an age; nullopt when the class is hidden.
// A known age under one year shows the first row ("Recién Nacida"...).
std::optional<AgeClassView> ageClassView(const QString& CSEXO, const PatientAge& age);

}  // namespace vitaplena
