/*
 * Checks the menu list. TABLAMENU builds one row per menu, in number order, from that menu's
 * whole-day master row (meal 0). A list row is the menu number followed by the nutrient summary
 * row of the stored vector, with the menu name in place of its first cell. menuListFields
 * describes the kMenuListColumns columns.
 */
#include "foods/menu_rows.h"

#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "foods/nutrient_summary.h"
#include "tests/foods/menu_test_tables.h"

namespace vitaplena {
namespace {

using testing::storedVector;
using MenuRows = testing::MenuTablesTest;

TEST_F(MenuRows, TheListHasARowPerMenuFromItsWholeDayRowInNumberOrder) {
    // Rows for meals 1 and 2 are stored too, some before their day row, to check that they are
    // skipped and that the list's order does not follow insertion.
    storeMaster(12, 1, "Martes", 300, 5);
    storeMaster(12, 0, "Martes", 500, 25);
    storeMaster(3, 0, "Lunes", 0, 10);
    storeMaster(3, 2, "Lunes", 700, 1);

    const std::vector<BARRAYSERVER::Row> rows = TABLAMENU(*master);

    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].at(0).toDouble(), 3);
    EXPECT_EQ(rows[0].at(1).toString(), QStringLiteral("Lunes"));
    EXPECT_EQ(rows[0].at(2).toDouble(), 0);
    EXPECT_EQ(rows[0].at(3).toDouble(), 4000) << "400 x 10 g over an energy taken as 1";
    BARRAYSERVER::Row expected = nutrientSummaryRow(QString(), storedVector(500, 25));
    expected[0] = QStringLiteral("Martes");
    // The number goes in front, so every summary column shifts one place to the right.
    expected.prepend(12.0);
    EXPECT_EQ(rows[1], expected);
    EXPECT_EQ(rows[1].size(), kMenuListColumns);
}

TEST_F(MenuRows, TheListsFieldsNameItsFortySevenColumns) {
    const std::vector<ArrayField> fields = menuListFields();

    ASSERT_EQ(fields.size(), size_t(kMenuListColumns));
    EXPECT_EQ(fields[0].name, QStringLiteral("Número"));
    EXPECT_EQ(fields[1].type, 'C');
    EXPECT_EQ(fields[1].length, 70);
    EXPECT_EQ(fields[2].name, QStringLiteral("Energia"));
    EXPECT_EQ(fields[27].name, QStringLiteral("Liquidos"));
    EXPECT_EQ(fields[27].length, 5);
    EXPECT_EQ(fields[46].name, QStringLiteral("ETANOL"));
    EXPECT_EQ(fields[46].decimals, 1);
}

}  // namespace
}  // namespace vitaplena
