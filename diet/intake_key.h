#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "record/patient_facts.h"

namespace xbase {
class Table;
}

// The patient's row of the recommended intakes ("IDR.DBF"), found by the
// key its tag PRINCIPAL builds: "SEXO +Str( EDAD , 5, 1) + ESPECIAL".
namespace vitaplena {

// The seven characters of the patient's key: "M" for a woman, else "H"; the
// upper age of the band right-aligned in five with one decimal, the first
// that holds: NEDAD <= 1 "  1.0", <= 3 "  3.0", <= 8 "  8.0", <= 13 " 13.0",
// <= 18 " 18.0", a pregnant or lactating adult "150.0", <= 30 " 30.0",
// <= 50 " 50.0", <= 70 " 70.0", else "150.0"; then "E" when LEMBARAZO
// (pregnancy wins), "L" when LLACTANCIA, else a blank.
QString intakeKey(bool LESMUJER, uint32_t NEDAD, bool LEMBARAZO, bool LLACTANCIA);
QString intakeKey(const PatientFacts& facts);

// The sixteen intakes of one row, in the table's order.
inline constexpr int kIntakeCount = 16;
enum class Intake {
    VITA,
    TIAMINA,
    RIBOFLAVIN,
    PIRIDOXINA,
    VITB12,
    VITC,
    AFOLICO,
    APANTOTENI,
    NIACINA,
    VITE,
    CALCIO,
    HIERRO,
    MAGNESIO,
    FOSFORO,
    SELENIO,
    ZINC,
};

struct IntakeRow {
    QString key;  // the row's seven-character key
    std::array<double, kIntakeCount> values{};
    double value(Intake intake) const { return values.at(static_cast<size_t>(intake)); }
};

// The rows of "IDR.DBF", read once (a record window reads them when it first
// needs them) and looked up by exact key.
class IntakeTable {
  public:
    // Every visible row of idr, whatever its order; an intake field the table
    // lacks reads 0. The table's order is kept; its position is left at the
    // end. Throws xbase::Error when the table cannot be read.
    static IntakeTable read(xbase::Table& idr);

    // The row whose key is key exactly (no nearest row); the first of equal
    // keys. nullopt when none.
    std::optional<IntakeRow> find(const QString& key) const;
    const std::vector<IntakeRow>& rows() const { return rows_; }

  private:
    std::vector<IntakeRow> rows_;
};

}  // namespace vitaplena
