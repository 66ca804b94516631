/*
 * Turns each body-fat table into a vector of plain rows through readRows, whose lambda maps the
 * current record to one row value.
 */
#include "assessment/body_fat_tables.h"

#include <QString>

#include "assessment/table_rows.h"
#include "record/field_positions.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

QString letter(const xbase::Table& table) {
    return QString::fromStdString(table.getText("SEXO"));
}

}  // namespace

std::vector<SkinfoldFatRow> readSkinfoldFat(xbase::Table& table) {
    return readRows<SkinfoldFatRow>(table, [](const xbase::Table& t) {
        // The four percentages are taken by field position, not name, so the table's field order
        // alone decides which percentage goes into which member.
        return SkinfoldFatRow{letter(t),      t.getNumber("SUMA"), numberAt(t, 3),
                              numberAt(t, 4), numberAt(t, 5),      numberAt(t, 6)};
    });
}

std::vector<IdealFatRow> readIdealFat(xbase::Table& table) {
    return readRows<IdealFatRow>(table, [](const xbase::Table& t) {
        return IdealFatRow{letter(t), t.getNumber("EDAD"), t.getNumber("INFERIOR"),
                           t.getNumber("SUPERIOR")};
    });
}

}  // namespace vitaplena
