/*
 * Re-weighs a stored food line by its food's current row and tells whether the net grams, as the
 * table can store them, changed.
 */
#include "foods/stored_line_weight.h"

#include <stdexcept>

#include "controls/valor.h"
#include "foods/food_line.h"
#include "foods/net_weight.h"
#include "xbase/expr/number_format.h"
#include "xbase/table.h"

namespace vitaplena {

int netWeightDecimals(const xbase::Table& lines) {
    const std::optional<size_t> field = lines.fieldIndex("PesoNeto");
    if (!field) throw std::invalid_argument("a table of food lines needs the field PesoNeto");
    return lines.field(*field).decimals;
}

bool reweighStoredLine(BARRAYSERVER::Row& row, const PickFood& food, int decimals) {
    const auto grams = [&] {
        return xbase::expr::roundHalfAway(VALORF(foodline::at(row, foodline::kPesoNeto)), decimals);
    };
    // Both readings are rounded to the field's decimals: at 2 decimals, 100.001 and 100.004 both
    // read 100.00, so re-weighing does not count as a change.
    const double stored = grams();
    weighWithFood(row, food);
    return grams() != stored;
}

}  // namespace vitaplena
