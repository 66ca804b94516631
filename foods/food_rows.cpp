#include "foods/food_rows.h"

#include "controls/search_fold.h"
#include "store/shared_lists.h"
#include "xbase/codepage.h"
#include "xbase/table.h"
#include "xbase/value.h"

namespace vitaplena {
namespace {

constexpr double kFirstPersonalKey = 20000;
// 0-based position of the name in both foods layouts.
constexpr size_t kNameField = 2;

std::optional<PickFood> namedIn(xbase::Table& table, const QString& name) {
    const OrderKept order(table);
    table.setOrder("NOMBRE");
    const std::string field = table.field(kNameField).name;
    // The tag's keys are the padded names: a name is sought as the start of
    // its key, and the rows it starts are passed until one is the name.
    if (!table.seek(xbase::Value::character(xbase::utf8ToCp1252(name.toStdString()))))
        return std::nullopt;
    for (; !table.eof(); table.skip()) {
        const QString stored = QString::fromStdString(table.getText(field));
        if (stored == name) return pickFoodAt(table);
        if (!stored.startsWith(name)) break;
    }
    return std::nullopt;
}

}  // namespace

FoodRows::FoodRows(FoodTables tables)
    : tables_(tables), foodsOrder_(tables.foods), personalOrder_(tables.personal) {
    tables_.foods.setOrder("CLAVE");
    tables_.personal.setOrder("CLAVE");
}

xbase::Table* FoodRows::seek(double key) {
    xbase::Table& table = key >= kFirstPersonalKey ? tables_.personal : tables_.foods;
    return table.seek(xbase::Value::numeric(key)) ? &table : nullptr;
}

std::optional<PickFood> FoodRows::food(double key) {
    if (const xbase::Table* row = seek(key)) return pickFoodAt(*row);
    return std::nullopt;
}

std::optional<PickFood> foodNamed(FoodTables tables, const QString& name) {
    const QString wanted = trimmedRight(name);
    if (wanted.isEmpty()) return std::nullopt;
    if (std::optional<PickFood> food = namedIn(tables.foods, wanted)) return food;
    return namedIn(tables.personal, wanted);
}

}  // namespace vitaplena
