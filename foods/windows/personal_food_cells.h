#pragma once

#include "platform/ui/table_order_model.h"

namespace vitaplena {

struct AppContext;

// What a grid over the personal foods writes besides an accepted cell: the
// gross and net grams and the food-group equivalents, by the group rules of
// context.lists.AGRUPOSEQUIV as they stand at each edit. REQUIRES: context
// outlives the function.
ui::DeriveFields personalFoodFields(const AppContext& context);

}  // namespace vitaplena
