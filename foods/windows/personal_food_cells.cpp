#include "foods/windows/personal_food_cells.h"

#include "foods/personal_food.h"
#include "platform/ui/caption_text.h"
#include "platform/ui/field_text.h"
#include "platform/ui/kept_number.h"
#include "platform/ui/typed_number.h"
#include "store/app_context.h"
#include "xbase/number_text.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

// How a refusal names a derived weight, which no column shows.
QString derivedCaption(int position) {
    if (position == personalfood::kPesoBruto) return QStringLiteral("Peso Bruto (g)");
    if (position == personalfood::kPesoNeto) return QStringLiteral("Peso Neto (g)");
    return {};
}

// The factors a food's grams are weighed by: one kept as 0 weighs every
// portion of the food as nothing.
bool weighingFactor(int position) {
    return position == personalfood::kCantidad || position == personalfood::kPesoUnit ||
           position == personalfood::kPorComes;
}

}  // namespace

ui::DeriveFields personalFoodFields(const AppContext& context) {
    return [&context](const xbase::Table& table, size_t field) {
        // The table holds the accepted value already: it is the typed one, as
        // the field keeps it.
        const personalfood::RowReader row = personalfood::tableRow(table);
        const int position = static_cast<int>(field) + 1;
        // Grams too wide for their fields are the typed factor's doing: the
        // refusal names it, with the most the row's other factors allow.
        const QString largest =
            weighingFactor(position)
                ? QString::fromStdString(xbase::formatFixed(
                      personalfood::largestFactor(table, position), table.field(field).decimals))
                : QString();
        std::vector<ui::FieldWrite> writes;
        for (const personalfood::FieldWrite& change :
             personalfood::derivations(row, position, row(position), context.lists.AGRUPOSEQUIV)) {
            const xbase::FieldDescriptor& target =
                table.field(static_cast<size_t>(change.position - 1));
            const xbase::Value value = change.value.typeId() == QMetaType::QString
                                           ? ui::fieldValue(target, change.value.toString())
                                           : xbase::Value::numeric(change.value.toDouble());
            writes.push_back({target.name, value, derivedCaption(change.position), largest});
        }
        return writes;
    };
}

std::optional<QString> numberCellRefusal(const xbase::FieldDescriptor& field, int position,
                                         const QString& typed, const QString& column) {
    if (field.type != 'N' && field.type != 'F') return std::nullopt;
    const std::optional<double> number = ui::typedNumber(typed);
    // A run of digits no double holds after a "-" is negative all the same.
    const bool negative =
        number ? *number < 0 : ui::tooLargeToHold(typed) && typed.trimmed().startsWith(u'-');
    if (negative)
        return QStringLiteral("El valor de «%1» no puede ser negativo.")
            .arg(ui::oneLineCaption(column));
    if (!number) return std::nullopt;
    if (weighingFactor(position) && ui::keptAsZero(*number, field.decimals))
        return QStringLiteral("El valor de «%1» es demasiado pequeño: escriba al menos %2.")
            .arg(ui::oneLineCaption(column), ui::leastKept(field.decimals));
    return std::nullopt;
}

}  // namespace vitaplena
