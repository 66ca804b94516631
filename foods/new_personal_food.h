#pragma once

#include <cstdint>

#include "store/app_context.h"

namespace vitaplena {

// "N&uevo" of the personal-food catalogue: draws the next key (GETNUMINGRED)
// and appends to context.servers.OBDPERSONAL a row holding only that key,
// written and unlocked, the table standing on it. The row is a personal food
// from then on, named or not. Returns its record number.
// Throws IngredientNumberError with nothing appended when no key can be
// drawn; xbase::Error when the table takes no new row within its lock wait
// (the key drawn stays used) or a file cannot be written.
// REQUIRES: OBDCONTROL and OBDPERSONAL are open.
uint32_t appendPersonalFood(AppContext& context);

}  // namespace vitaplena
