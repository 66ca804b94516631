/*
 * Checks, writing nothing, whether a weekly programme's row exists, putting the table's order back
 * afterwards.
 */
#include "foods/week_redo.h"

#include "foods/order_kept.h"
#include "xbase/table.h"

namespace vitaplena {

RedoOutcome redoWeek(xbase::Table& weeks, uint32_t number) {
    const OrderKept order(weeks);
    weeks.setOrder("NUMERO");
    return weeks.seek(xbase::Value::numeric(number)) ? RedoOutcome::Done : RedoOutcome::Gone;
}

}  // namespace vitaplena
