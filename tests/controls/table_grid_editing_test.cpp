/*
 * Exercises editTableInGrid on a real table file. The fixture creates a one-record table of a unit
 * and a weight (taza, 240) and shows it through an editable TableOrderModel in a BBROWSER. The
 * unit column edits from a two-item list and the weight column through a line edit. The owner's
 * callback records each accepted value together with what the cell showed at that moment. The
 * first test checks that committed edits reach the table in order. The second checks that a value
 * too wide for the numeric field is refused: exactly one message naming the column appears, only
 * after the editor has closed, and the record keeps its old weight.
 */
#include "controls/table_grid_editing.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "controls/combo_cell_editor.h"
#include "platform/ui/table_order_model.h"
#include "tests/support/message_box_watcher.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

using xbase::Table;

// The enumerators double as model column indexes and follow the order of the TableColumn list in
// SetUp.
enum Column { Unidad, Peso };

// A grid over a table of units and weights, the unit picked from a list;
// the owner hears each accepted cell before the table takes it.
struct TableGridEditing : ::testing::Test {
    xbase::testing::TempDir dir;
    std::unique_ptr<Table> table;
    std::unique_ptr<ui::TableOrderModel> model;
    BBROWSER grid;
    std::vector<QVariant> accepted;
    // What the cell held when its value was accepted.
    QStringList held;

    void SetUp() override {
        const std::string path = dir.path() + "/Medidas.DBF";
        // PESO is a numeric field five characters wide with one decimal, so a six-digit value like
        // 123456 cannot fit.
        Table::create(path, {{"UNIDAD", 'C', 16, 0}, {"PESO", 'N', 5, 1}});
        table = Table::open(path);
        table->append();
        table->putString("UNIDAD", "taza");
        table->putNumber("PESO", 240);
        table->commit();
        table->unlockAll();
        model = std::make_unique<ui::TableOrderModel>(
            *table, "",
            std::vector<ui::TableColumn>{
                ui::TableColumn::ofField(QStringLiteral("Unidad"), "UNIDAD"),
                ui::TableColumn::ofField(QStringLiteral("Peso"), "PESO")});
        model->setEditable();
        editTableInGrid(
            grid, *model, {{Unidad, {QStringLiteral("taza"), QStringLiteral("g")}, false}},
            [this](CellEditEvent& event) {
                accepted.push_back(event.value);
                // Trimmed so the padding of the 16-character UNIDAD field does not take part in
                // comparisons.
                held.push_back(model->index(event.row, event.column).data().toString().trimmed());
            });
        grid.resize(400, 200);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    // Makes row 0 of the column current, opens its editor and returns the widget the grid
    // installed on that cell.
    QWidget* editorOf(Column column) {
        const QModelIndex cell = model->index(0, column);
        grid.setCurrentIndex(cell);
        grid.edit(cell);
        return grid.indexWidget(cell);
    }
};

TEST_F(TableGridEditing, AListColumnEditsThroughItsListAndTheOthersThroughALine) {
    auto* combo = qobject_cast<ComboCellEditor*>(editorOf(Unidad));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 2);
    combo->setCellText(QStringLiteral("g"));
    ASSERT_TRUE(grid.commitEdit());
    // Record numbers start at 1; moving to the record re-reads what the grid committed.
    table->goTo(1);
    EXPECT_EQ(QString::fromStdString(table->getString("UNIDAD")).trimmed(), QStringLiteral("g"));

    QWidget* line = editorOf(Peso);
    ASSERT_NE(qobject_cast<QLineEdit*>(line), nullptr);
    qobject_cast<QLineEdit*>(line)->setText(QStringLiteral("30"));
    ASSERT_TRUE(grid.commitEdit());
    table->goTo(1);
    EXPECT_DOUBLE_EQ(table->getNumber("PESO"), 30);
    EXPECT_EQ(accepted, (std::vector<QVariant>{QStringLiteral("g"), QStringLiteral("30")}));
    // The first callback saw "taza" although "g" was being accepted, which shows it runs before
    // the write.
    EXPECT_EQ(held.first(), QStringLiteral("taza"));
}

TEST_F(TableGridEditing, ARefusedWriteIsToldOnceTheEditorIsGone) {
    testing::MessageBoxWatcher boxes;
    auto* line = qobject_cast<QLineEdit*>(editorOf(Peso));
    ASSERT_NE(line, nullptr);
    line->setText(QStringLiteral("123456"));
    ASSERT_TRUE(grid.commitEdit());
    // The refusal message is shown later, after the commit returns, so the test waits briefly for
    // it to appear.
    QTest::qWait(20);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts().first().contains(QStringLiteral("«Peso»")));
    // The editor is closed even though the write was refused.
    EXPECT_FALSE(grid.editedCell().isValid());
    table->goTo(1);
    EXPECT_DOUBLE_EQ(table->getNumber("PESO"), 240);
}

}  // namespace
}  // namespace vitaplena
