/*
 * Checks that recipeListColumns picks forty fields of the recipe master table by their position,
 * in a fixed order, and takes each column's width, alignment and caption from the shared caption
 * lists. The test creates the master table in a temporary folder, fills the lists with
 * DEFENCABEZADOS and overrides one width, then compares the field names, widths, alignments and
 * two captions.
 */
#include "foods/windows/recipe_list_columns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/app_context.h"
#include "store/creators.h"
#include "store/shared_lists.h"
#include "tests/support/datafolder.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

// Builds field names from positions, padding those below 10 with a zero: 3 gives CAMPO03 and 71
// gives CAMPO71.
std::vector<std::string> fields(std::vector<int> positions) {
    std::vector<std::string> names;
    for (int position : positions)
        names.push_back((position < 10 ? "CAMPO0" : "CAMPO") + std::to_string(position));
    return names;
}

TEST(RecipeListColumns, FortyFieldsOfTheMasterByPositionUnderTheNutrientCaptions) {
    xbase::testing::TempDir dir;
    CREATE_VPRECETASMAST(dir.path());
    const auto master = testing::openTable(dir.path(), "VpRecetasMast.Dbf");
    SharedLists lists;
    DEFENCABEZADOS(lists);
    lists.AANCHOSFECHA[9] = 60;  // caption index 10: the meat equivalents

    // The master table and the lists are only read here, so the result depends on nothing but the
    // fields and the lists prepared above.
    const std::vector<RecipeListColumn> columns = recipeListColumns(*master, lists);

    std::vector<std::string> shown;
    for (const RecipeListColumn& column : columns)
        shown.push_back(column.column.field);
    EXPECT_EQ(shown, fields({3,  71, 23, 57, 59, 60, 61, 62, 63, 65, 67, 68, 25, 26,
                             27, 28, 29, 30, 31, 32, 33, 35, 37, 38, 39, 40, 41, 42,
                             43, 44, 45, 46, 48, 49, 50, 52, 53, 54, 55, 56}));
    // The size check guards the indexing below, which would read past the end if fewer columns
    // came back.
    ASSERT_EQ(columns.size(), 40u);
    for (size_t column = 0; column < 3; ++column)
        EXPECT_EQ(columns[column].width, 0) << column;
    EXPECT_EQ(columns[3].width, 85);
    EXPECT_EQ(columns[4].width, 60);
    EXPECT_EQ(columns[0].column.alignment, Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(columns[1].column.alignment, Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(columns[4].column.caption, QStringLiteral("Equivalentes\nCarne"));
    EXPECT_EQ(columns[12].column.caption, QStringLiteral("Proteínas\n(g)"));
}

}  // namespace
}  // namespace vitaplena
