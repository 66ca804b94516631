#pragma once

#include <QString>
#include <optional>

#include "platform/ui/table_order_model.h"
#include "xbase/dbf_header.h"

namespace vitaplena {

struct AppContext;

// What a grid over the personal foods writes besides an accepted cell: the
// gross and net grams (too wide, they are told as the typed factor too
// large, with the most the row's other factors allow; named "Peso Bruto (g)"
// and "Peso Neto (g)" when they cannot be written for another reason) and
// the food-group equivalents, by the group rules of
// context.lists.AGRUPOSEQUIV as they stand at each edit. REQUIRES: context
// outlives the function.
ui::DeriveFields personalFoodFields(const AppContext& context);

// Why typed, accepted in a numeric field (at position, 1-based) of the
// personal foods shown in column, is refused before the row is written: a
// quantity, a weight or a nutrient below 0 means nothing, and a quantity, a
// unit weight or an edible fraction above 0 that the field keeps as 0 would
// weigh every portion of the food as nothing (a nutrient keeps its field's
// rounding: a trace in whole milligrams is 0); a run of digits no double
// holds after a "-" is below 0 too. None for any other text (a text that is
// no number, or too wide, is the model's to refuse).
std::optional<QString> numberCellRefusal(const xbase::FieldDescriptor& field, int position,
                                         const QString& typed, const QString& column);

}  // namespace vitaplena
