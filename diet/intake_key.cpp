/*
 * Builds the seven-character key of a patient's row in the intake table and reads that table into
 * memory. intakeKey and rowKey build keys the same way: sex letter, age band, then a condition
 * character. An IntakeRow built from a table row can then be found by exact match on that key.
 * Intake values are read by field name, so the table's column order does not matter.
 */
#include "diet/intake_key.h"

#include <string>

#include "controls/val.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

// Names of the intake fields. Entry i must stay in the same order as the Intake enum, because
// IntakeRow::value indexes values by the enum's number.
const char* const kIntakeFields[kIntakeCount] = {"VITA",     "TIAMINA", "RIBOFLAVIN", "PIRIDOXINA",
                                                 "VITB12",   "VITC",    "AFOLICO",    "APANTOTENI",
                                                 "NIACINA",  "VITE",    "CALCIO",     "HIERRO",
                                                 "MAGNESIO", "FOSFORO", "SELENIO",    "ZINC"};

// The band of an age: the upper age of the first band that holds it.
QString ageBand(uint32_t age, bool expecting) {
    // The first band whose upper age is at least the age wins. For example, age 10 passes 1, 3 and
    // 8 and stops at 13, giving " 13.0". Ages 0 and 1 both give "  1.0".
    constexpr std::pair<uint32_t, const char*> kYoung[] = {
        {1, "  1.0"}, {3, "  3.0"}, {8, "  8.0"}, {13, " 13.0"}, {18, " 18.0"}};
    for (const auto& [upper, band] : kYoung) {
        if (age <= upper) return QString::fromLatin1(band);
    }
    // Pregnant and lactating adults share one band whatever their age.
    if (expecting) return QStringLiteral("150.0");
    constexpr std::pair<uint32_t, const char*> kAdult[] = {
        {30, " 30.0"}, {50, " 50.0"}, {70, " 70.0"}};
    for (const auto& [upper, band] : kAdult) {
        if (age <= upper) return QString::fromLatin1(band);
    }
    // Ages above 70 get the same "150.0" band that pregnant and lactating adults get.
    return QStringLiteral("150.0");
}

QString rowKey(const xbase::Table& idr) {
    QString condition = QString::fromStdString(idr.getText("ESPECIAL"));
    // An empty ESPECIAL becomes one blank, so the key matches the blank condition that intakeKey
    // uses for a patient who is neither pregnant nor lactating.
    if (condition.isEmpty()) condition = QStringLiteral(" ");
    return QString::fromStdString(idr.getText("SEXO")) + Str(idr.getNumber("EDAD"), 5, 1) +
           condition;
}

}  // namespace

QString intakeKey(bool LESMUJER, uint32_t NEDAD, bool LEMBARAZO, bool LLACTANCIA) {
    // Pregnancy is tested first, so a patient marked both pregnant and lactating gets 'E'.
    const QChar condition = LEMBARAZO ? u'E' : (LLACTANCIA ? u'L' : u' ');
    // For example, a lactating woman of 25 gives "M" + "150.0" + "L" = "M150.0L". The same woman,
    // not lactating, gives "M" + " 30.0" + " ".
    return (LESMUJER ? QStringLiteral("M") : QStringLiteral("H")) +
           ageBand(NEDAD, condition != u' ') + condition;
}

QString intakeKey(const PatientFacts& facts) {
    return intakeKey(facts.LESMUJER, facts.NEDAD, facts.LEMBARAZO, facts.LLACTANCIA);
}

IntakeTable IntakeTable::read(xbase::Table& idr) {
    // Field positions are looked up once, before any row is read. A field the table lacks stays
    // nullopt, and its value keeps the 0 that values{} starts with.
    std::array<std::optional<size_t>, kIntakeCount> positions;
    for (size_t i = 0; i < positions.size(); ++i)
        positions[i] = idr.fieldIndex(kIntakeFields[i]);
    IntakeTable table;
    for (idr.goTop(); !idr.eof(); idr.skip()) {
        IntakeRow row{rowKey(idr), {}};
        for (size_t i = 0; i < positions.size(); ++i) {
            if (positions[i]) row.values[i] = idr.get(*positions[i]).number;
        }
        table.rows_.push_back(std::move(row));
    }
    return table;
}

// Linear search over the rows in table order, so the first of any rows with equal keys is
// returned.
std::optional<IntakeRow> IntakeTable::find(const QString& key) const {
    for (const IntakeRow& row : rows_) {
        if (row.key == key) return row;
    }
    return std::nullopt;
}

}  // namespace vitaplena
