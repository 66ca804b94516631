#include "foods/windows/personal_food_cells.h"

#include "foods/personal_food.h"
#include "platform/ui/field_text.h"
#include "platform/ui/typed_number.h"
#include "store/app_context.h"
#include "xbase/table.h"

namespace vitaplena {

ui::DeriveFields personalFoodFields(const AppContext& context) {
    return [&context](const xbase::Table& table, size_t field) {
        // The table holds the accepted value already: it is the typed one, as
        // the field keeps it.
        const personalfood::RowReader row = personalfood::tableRow(table);
        const int position = static_cast<int>(field) + 1;
        std::vector<ui::FieldWrite> writes;
        for (const personalfood::FieldWrite& change :
             personalfood::derivations(row, position, row(position), context.lists.AGRUPOSEQUIV)) {
            const xbase::FieldDescriptor& target =
                table.field(static_cast<size_t>(change.position - 1));
            const xbase::Value value = change.value.typeId() == QMetaType::QString
                                           ? ui::fieldValue(target, change.value.toString())
                                           : xbase::Value::numeric(change.value.toDouble());
            writes.push_back({target.name, value});
        }
        return writes;
    };
}

std::optional<QString> negativeCellRefusal(const xbase::FieldDescriptor& field,
                                           const QString& typed, const QString& column) {
    if (field.type != 'N' && field.type != 'F') return std::nullopt;
    const std::optional<double> number = ui::typedNumber(typed);
    if (!number || *number >= 0) return std::nullopt;
    return QStringLiteral("El valor de «%1» no puede ser negativo.").arg(column.simplified());
}

}  // namespace vitaplena
