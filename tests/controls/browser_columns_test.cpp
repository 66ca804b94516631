#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

#include "controls/barrayserver.h"
#include "controls/browser_cell_delegate.h"
#include "controls/browsers.h"

namespace vitaplena {
namespace {

// A summary as the nutrient grids show one: a row name, then numbers.
std::vector<ArrayField> summaryFields(int numbers) {
    std::vector<ArrayField> fields{{QStringLiteral("Comida"), 'C', 22, 0}};
    for (int n = 1; n <= numbers; ++n)
        fields.push_back({QStringLiteral("N%1").arg(n), 'N', 7, 1});
    return fields;
}

// What the grid's delegate draws in a cell.
QStyleOptionViewItem drawn(const BBROWSER& grid, const QModelIndex& index) {
    QStyleOptionViewItem option;
    option.widget = &grid;
    static_cast<BrowserCellDelegate*>(grid.itemDelegate())->initStyleOption(&option, index);
    return option;
}

TEST(BrowserColumns, TheGridShowsTheOpenedFieldsInTheirOrder) {
    BARRAYSERVER table(summaryFields(4));
    BBROWSER grid;
    grid.setModel(&table);
    grid.openColumns({3, 0, 1});
    const QHeaderView& header = *grid.horizontalHeader();
    EXPECT_EQ(header.logicalIndex(0), 3);
    EXPECT_EQ(header.logicalIndex(1), 0);
    EXPECT_EQ(header.logicalIndex(2), 1);
    for (int column = 0; column < table.columnCount(); ++column)
        EXPECT_EQ(grid.isColumnHidden(column), column == 2 || column == 4) << column;
}

TEST(BrowserColumns, APictureLaysOutNumbersAndLeavesTextsAsTheyStand) {
    BARRAYSERVER table(summaryFields(2));
    table.USE({{QStringLiteral("Total"), 25.3, 7.0},
               {QStringLiteral("% IDR"), QStringLiteral("25%"), 3.0}});
    BBROWSER grid;
    grid.setModel(&table);
    grid.setColumnPicture(1, QStringLiteral("999%"));
    const struct {
        int row, column;
        const char* text;
    } cells[] = {{0, 1, " 25%"}, {1, 1, "25%"}, {0, 2, "7.0"}, {0, 0, "Total"}};
    for (const auto& c : cells) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(drawn(grid, table.index(c.row, c.column)).text, QString::fromUtf8(c.text));
    }
    EXPECT_EQ(grid.columnPicture(1), QStringLiteral("999%"));
    grid.setColumnPicture(1, QString());
    EXPECT_EQ(drawn(grid, table.index(0, 1)).text, QStringLiteral("25.3"));
}

TEST(BrowserColumns, APictureWithZShowsAZeroAsABlankCell) {
    BARRAYSERVER table(summaryFields(1));
    table.USE({{QStringLiteral("Frutas"), 0.0}, {QStringLiteral("Leche"), 2.6}});
    BBROWSER grid;
    grid.setModel(&table);
    grid.setColumnPicture(1, QStringLiteral("@Z 99.9"));
    EXPECT_EQ(drawn(grid, table.index(0, 1)).text, QString());
    EXPECT_EQ(drawn(grid, table.index(1, 1)).text, QStringLiteral(" 2.6"));
}

TEST(BrowserColumns, AColumnsAlignmentWinsOverTheDataStylesAndTheTables) {
    BARRAYSERVER table(summaryFields(2));
    table.USE({{QStringLiteral("Total"), 1.0, 2.0}});
    BBROWSER grid;
    grid.setModel(&table);
    const auto side = [&](int column) {
        return drawn(grid, table.index(0, column)).displayAlignment & Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(side(1), Qt::AlignRight);  // the table's: numbers on the right
    grid.setDataAlignment(Qt::AlignCenter);
    grid.setColumnAlignment(2, Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(side(0), Qt::AlignHCenter);
    EXPECT_EQ(side(1), Qt::AlignHCenter);
    EXPECT_EQ(side(2), Qt::AlignLeft);
}

TEST(BrowserColumns, TheCaptionRowTakesItsHeightButNeverLessThanItsLinesNeed) {
    BARRAYSERVER table(summaryFields(1));
    table.setCaption(1, QStringLiteral("Vitamina B2\r\nRiboflavina\r\n(mg)"));
    BBROWSER grid;
    grid.setModel(&table);
    QHeaderView& header = *grid.horizontalHeader();
    const int needed = header.sizeHint().height();
    grid.setCaptionHeight(needed + 20);
    EXPECT_EQ(header.height(), needed + 20);
    grid.setCaptionHeight(needed / 2);
    EXPECT_EQ(header.height(), needed);
}

TEST(BrowserColumns, ACaptionsWidthHoldsEachOfItsLinesInTheCaptionFont) {
    BARRAYSERVER table(summaryFields(2));
    table.setCaption(1, QStringLiteral("Número"));
    table.setCaption(2, QStringLiteral("Vitamina B2\r\nRiboflavina\r\n(mg)"));
    BBROWSER grid;
    grid.setModel(&table);
    const QFontMetrics font(grid.horizontalHeader()->font());
    EXPECT_GE(grid.captionWidth(1), font.horizontalAdvance(QStringLiteral("Número")));
    for (const char* line : {"Vitamina B2", "Riboflavina"})
        EXPECT_GE(grid.captionWidth(2), font.horizontalAdvance(QString::fromUtf8(line))) << line;
    // The lines stand one under another, not side by side.
    EXPECT_LT(grid.captionWidth(2),
              font.horizontalAdvance(QStringLiteral("Vitamina B2 Riboflavina (mg)")));
}

// A grid of 2 frozen columns and 12 that scroll, too narrow to show them all.
class FrozenColumnsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::vector<BARRAYSERVER::Row> rows;
        for (const char* name : {"Desayuno", "Comida", "Cena", "Total"}) {
            BARRAYSERVER::Row row{QString::fromUtf8(name)};
            for (int n = 1; n <= 13; ++n)
                row.append(n * 10.0);
            rows.push_back(row);
        }
        table.USE(rows);
        grid.setModel(&table);
        for (int column = 0; column < table.columnCount(); ++column)
            grid.setColumnWidth(column, column == 0 ? 120 : 85);
        grid.setFrozenColumns(2);
        grid.resize(500, 200);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    QTableView* frozenView() const {
        for (QTableView* view : grid.findChildren<QTableView*>(Qt::FindDirectChildrenOnly))
            if (view != &grid) return view;
        return nullptr;
    }

    BARRAYSERVER table{summaryFields(13)};
    BBROWSER grid;
};

TEST_F(FrozenColumnsTest, TheFrozenColumnsStayInViewWhileTheOthersScrollUnderThem) {
    EXPECT_EQ(grid.frozenColumns(), 2);
    EXPECT_EQ(grid.frozenWidth(), 205);
    QTableView* frozen = frozenView();
    ASSERT_NE(frozen, nullptr);
    ASSERT_TRUE(frozen->isVisible());
    EXPECT_EQ(frozen->width(), 205);
    for (int column = 0; column < table.columnCount(); ++column)
        EXPECT_EQ(frozen->isColumnHidden(column), column >= 2) << column;

    grid.setCurrentIndex(table.index(3, 13));  // the last column scrolls into view
    ASSERT_GT(grid.horizontalScrollBar()->value(), 0);
    EXPECT_TRUE(frozen->isVisible());
    EXPECT_EQ(frozen->columnViewportPosition(0), 0);
    EXPECT_EQ(frozen->horizontalHeader()->height(), grid.horizontalHeader()->height());

    const int scrolled = grid.horizontalScrollBar()->value();
    grid.setCurrentIndex(table.index(2, 0));  // a frozen cell: nothing scrolls sideways
    EXPECT_EQ(grid.horizontalScrollBar()->value(), scrolled);

    grid.setCurrentIndex(table.index(0, 3));  // back left: it shows beside the frozen ones
    EXPECT_GE(grid.columnViewportPosition(3), grid.frozenWidth());
    EXPECT_LT(grid.columnViewportPosition(3), grid.frozenWidth() + 85);
}

TEST_F(FrozenColumnsTest, TheFrozenColumnsScrollUpAndDownWithTheGrid) {
    grid.resize(500, 90);
    QTest::qWait(10);
    grid.setCurrentIndex(table.index(3, 5));
    ASSERT_GT(grid.verticalScrollBar()->value(), 0);
    EXPECT_EQ(frozenView()->verticalScrollBar()->value(), grid.verticalScrollBar()->value());
}

TEST(FrozenColumns, ARowTheOwnerChoosesOnANewTableStaysCurrent) {
    BARRAYSERVER table{summaryFields(13)};
    BBROWSER grid;
    grid.setModel(&table);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    // The owner listens to the table before the grid freezes columns, as a
    // page does that chooses the first row of each new history.
    QObject::connect(&table, &QAbstractItemModel::modelReset, &grid,
                     [&grid] { grid.selectRow(2); });
    grid.setFrozenColumns(2);
    std::vector<BARRAYSERVER::Row> rows;
    for (const char* name : {"Desayuno", "Comida", "Cena"})
        rows.push_back(BARRAYSERVER::Row{QString::fromUtf8(name)} + BARRAYSERVER::Row(13, 5.0));
    table.USE(rows);
    EXPECT_EQ(grid.currentIndex().row(), 2);
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(2));
}

// An editor of a frozen cell opens in the grid's own column, which the
// frozen view would cover: the grid scrolls fully left and the frozen view
// stands aside until the edit ends.
TEST_F(FrozenColumnsTest, AFrozenCellIsEditedInSight) {
    table.setEditable(0, true);
    grid.setCurrentIndex(table.index(1, 13));
    ASSERT_GT(grid.horizontalScrollBar()->value(), 0);
    grid.setCurrentIndex(table.index(1, 0));
    grid.edit(table.index(1, 0));
    QCoreApplication::processEvents();
    QWidget* editor = grid.indexWidget(table.index(1, 0));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(grid.horizontalScrollBar()->value(), 0);
    EXPECT_FALSE(frozenView()->isVisible());
    EXPECT_EQ(editor->geometry().left(), grid.columnViewportPosition(0));
    EXPECT_TRUE(grid.commitEdit());
    EXPECT_TRUE(frozenView()->isVisible());
}

TEST_F(FrozenColumnsTest, NoFrozenColumnsHidesTheFrozenView) {
    grid.setFrozenColumns(0);
    EXPECT_EQ(grid.frozenWidth(), 0);
    EXPECT_FALSE(frozenView()->isVisible());
}

}  // namespace
}  // namespace vitaplena
