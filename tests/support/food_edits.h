#pragma once

#include <gtest/gtest.h>

#include <string>

#include "xbase/table.h"

// A food of either foods table edited or removed as another window of the
// program (the personal catalogue, a recipe's save) leaves it, so that what
// was stored with the food can be opened against the food of today.
namespace vitaplena::testing {

// Makes the food of key current; false when the table has none.
inline bool seekFood(xbase::Table& table, double key) {
    for (table.goTop(); !table.eof(); table.skip())
        if (table.get(1).number == key) return true;
    return false;
}

// The food of key measured anew: its own unit (position 6), grams per unit
// (7) and edible fraction (8) of the foods layout.
inline void remeasureFood(xbase::Table& table, double key, const std::string& unit,
                          double unitWeight, double edibleFraction) {
    ASSERT_TRUE(seekFood(table, key)) << "no food " << key;
    ASSERT_TRUE(table.lockRecord());
    table.putString(table.field(5).name, unit);
    table.put(6, xbase::Value::numeric(unitWeight));
    table.put(7, xbase::Value::numeric(edibleFraction));
    table.commit();
    table.unlockAll();
}

// The food of key under another name (position 3), its key, units and
// values as they were: what the start leaves of a food whose name a later
// version of the program changed.
inline void renameFood(xbase::Table& table, double key, const std::string& name) {
    ASSERT_TRUE(seekFood(table, key)) << "no food " << key;
    ASSERT_TRUE(table.lockRecord());
    table.putString(table.field(2).name, name);
    table.commit();
    table.unlockAll();
}

// The food of key deleted.
inline void removeFood(xbase::Table& table, double key) {
    ASSERT_TRUE(seekFood(table, key)) << "no food " << key;
    ASSERT_TRUE(table.lockRecord());
    table.deleteRecord();
    table.commit();
    table.unlockAll();
}

}  // namespace vitaplena::testing
