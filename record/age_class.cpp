#include "record/age_class.h"

namespace vitaplena {

const AgeClassTable& ACLMUJERES() {
    static const AgeClassTable table{{{1, "Recién Nacida"},
                                      {4, "Niña Preescolar"},
                                      {11, "Niña Escolar"},
                                      {19, "Mujer Adolescente"},
                                      {31, "Mujer Joven"},
                                      {61, "Mujer Adulta"},
                                      {120, "Mujer 3a. Edad"}}};
    return table;
}

const AgeClassTable& ACLHOMBRES() {
    static const AgeClassTable table{{{1, "Recién Nacido"},
                                      {4, "Niño Preescolar"},
                                      {11, "Niño Escolar"},
                                      {19, "Hombre Adolescente"},
                                      {31, "Hombre Joven"},
                                      {61, "Hombre Adulto"},
                                      {120, "Hombre 3a. Edad"}}};
    return table;
}

namespace {

QChar firstLetter(const QString& CSEXO) {
    return CSEXO.isEmpty() ? QChar() : CSEXO.front();
}

}  // namespace

QString classOf(const QString& CSEXO, uint32_t years) {
    const AgeClassTable& table = firstLetter(CSEXO) == u'H' ? ACLHOMBRES() : ACLMUJERES();
    for (const AgeClassRow& row : table)
        if (row.limit > years) return QString::fromUtf8(row.text);
    // The tables stop at 120 years; an older age keeps the eldest class.
    return QString::fromUtf8(table.back().text);
}

std::optional<AgeClassView> ageClassView(const QString& CSEXO, const PatientAge& age) {
    if (CSEXO.trimmed().isEmpty() || age.status != AgeStatus::Known) return std::nullopt;
    const bool woman = firstLetter(CSEXO) == u'M';
    return AgeClassView{classOf(CSEXO, age.years), woman, woman && age.years > 10};
}

}  // namespace vitaplena
