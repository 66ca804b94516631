#include "controls/whole_row_picker.h"

#include <gtest/gtest.h>

#include <QHeaderView>

#include "controls/browsers.h"

namespace vitaplena {
namespace {

void expectPicksWholeRowsOnly(const QTableView& grid) {
    EXPECT_EQ(grid.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(grid.selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(grid.verticalHeader()->isHidden());
}

TEST(WholeRowPicker, AGridPicksOneWholeRowNeverEditsAndHidesRowNumbers) {
    QTableView grid;
    pickWholeRows(grid);
    expectPicksWholeRowsOnly(grid);
}

TEST(WholeRowPicker, TheMakerGivesTheGridOfItsClassOverTheParent) {
    QWidget parent;
    QWidget* made = makeWholeRowPicker<BBROWSER>(&parent);
    ASSERT_NE(qobject_cast<BBROWSER*>(made), nullptr);
    EXPECT_EQ(made->parentWidget(), &parent);
    expectPicksWholeRowsOnly(*qobject_cast<BBROWSER*>(made));
    auto* meal = qobject_cast<BBROWSERPME*>(makeWholeRowPicker<BBROWSERPME>(&parent));
    ASSERT_NE(meal, nullptr);
    expectPicksWholeRowsOnly(*meal);
}

}  // namespace
}  // namespace vitaplena
