#pragma once

#include <QString>
#include <optional>

#include "platform/ui/table_order_model.h"
#include "xbase/dbf_header.h"

namespace vitaplena {

struct AppContext;

// What a grid over the personal foods writes besides an accepted cell: the
// gross and net grams and the food-group equivalents, by the group rules of
// context.lists.AGRUPOSEQUIV as they stand at each edit. REQUIRES: context
// outlives the function.
ui::DeriveFields personalFoodFields(const AppContext& context);

// Why typed, accepted in a numeric field of the personal foods shown in
// column, is refused before the row is written: a quantity, a weight or a
// nutrient below 0 means nothing. None for any other text (a text that is no
// number is the model's to refuse).
std::optional<QString> negativeCellRefusal(const xbase::FieldDescriptor& field,
                                           const QString& typed, const QString& column);

}  // namespace vitaplena
