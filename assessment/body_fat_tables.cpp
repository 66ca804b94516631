#include "assessment/body_fat_tables.h"

#include <QString>
#include <functional>

#include "xbase/table.h"

namespace vitaplena {
namespace {

// Walks the table in its first tag's order, the way a seek finds its rows.
template <typename Row>
std::vector<Row> readAll(xbase::Table& table, const std::function<Row(const xbase::Table&)>& row) {
    if (table.tagCount() > 0) table.setOrder(size_t{1});
    std::vector<Row> rows;
    for (table.goTop(); !table.eof(); table.skip(1)) {
        if (!table.deleted()) rows.push_back(row(table));
    }
    return rows;
}

QString letter(const xbase::Table& table) {
    return QString::fromStdString(table.getText("SEXO"));
}

}  // namespace

std::vector<SkinfoldFatRow> readSkinfoldFat(xbase::Table& table) {
    return readAll<SkinfoldFatRow>(table, [](const xbase::Table& t) {
        return SkinfoldFatRow{letter(t),
                              t.getNumber("SUMA"),
                              t.getNumber("MENOS30"),
                              t.getNumber("DE30A39"),
                              t.getNumber("DE40A49"),
                              t.getNumber("MAS50")};
    });
}

std::vector<IdealFatRow> readIdealFat(xbase::Table& table) {
    return readAll<IdealFatRow>(table, [](const xbase::Table& t) {
        return IdealFatRow{letter(t), t.getNumber("EDAD"), t.getNumber("INFERIOR"),
                           t.getNumber("SUPERIOR")};
    });
}

}  // namespace vitaplena
