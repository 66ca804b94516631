#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <vector>

#include "controls/barrayserver.h"
#include "controls/browsers.h"
#include "controls/combo_cell_editor.h"
#include "tests/support/message_box_watcher.h"

namespace vitaplena {
namespace {

// One stage the handler heard: which, and for which cell.
struct Heard {
    CellEditStage stage;
    int row, column;
    QString value;
};

// A grid over an in-memory table of three rows: a name and a quantity the
// user edits, a note only the handler writes.
class BrowserEditingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        table.USE({{QStringLiteral("arroz"), 1.0, QString()},
                   {QStringLiteral("frijol"), 2.0, QString()},
                   {QStringLiteral("huevo"), 3.0, QString()}});
        table.setEditable(0, true);
        table.setEditable(1, true);
        grid.setModel(&table);
        grid.setAutoEdit(AutoEdit::SENSITIVE);
        grid.setCellEditHandler([this](CellEditEvent& event) {
            heard.push_back({event.stage, event.row, event.column, event.value.toString()});
            if (onEvent) onEvent(event);
        });
        grid.resize(400, 200);
        grid.show();
        QApplication::setActiveWindow(&grid);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
        grid.setFocus();
    }

    // Types text into the cell at (row, column): the first key opens its
    // editor, the rest go to the editor.
    void typeInto(int row, int column, const QString& text) {
        grid.setCurrentIndex(table.index(row, column));
        QTest::keyClick(&grid, text.front().toLatin1());
        QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
    }

    // Enter in an editor: the grid ends the edit once the key is handled.
    static void pressEnter() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    QString cell(int row, int column) const { return table.value(row, column).toString(); }

    std::vector<Heard> stagesHeard(CellEditStage stage) const {
        std::vector<Heard> of;
        for (const Heard& h : heard)
            if (h.stage == stage) of.push_back(h);
        return of;
    }

    BARRAYSERVER table{{{QStringLiteral("Nombre"), 'C', 20, 0},
                        {QStringLiteral("Cantidad"), 'N', 8, 3},
                        {QStringLiteral("Nota"), 'C', 10, 0}}};
    BBROWSER grid;
    std::vector<Heard> heard;
    std::function<void(CellEditEvent&)> onEvent;
};

TEST_F(BrowserEditingTest, TypingOpensTheCellsEditorAndTheKeyReplacesWhatItHeld) {
    typeInto(1, 0, QStringLiteral("lenteja"));
    ASSERT_EQ(grid.editedCell(), table.index(1, 0));
    const auto created = stagesHeard(CellEditStage::CreateEditor);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created.front().row, 1);
    EXPECT_EQ(created.front().column, 0);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("lenteja"));
    EXPECT_EQ(cell(1, 0), QStringLiteral("frijol"));  // not stored before the edit ends
}

TEST_F(BrowserEditingTest, AColumnNotEditableOpensNoEditor) {
    typeInto(0, 2, QStringLiteral("x"));
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(grid.editedCell().isValid());
    EXPECT_FALSE(grid.commitEdit());
}

TEST_F(BrowserEditingTest, TheHandlerMayMakeADropDownComboAsTheEditor) {
    onEvent = [](CellEditEvent& event) {
        if (event.stage == CellEditStage::CreateEditor)
            event.editor = new ComboCellEditor(
                event.editorParent, {QStringLiteral("taza"), QStringLiteral("copa")}, true);
    };
    typeInto(0, 0, QStringLiteral("v"));
    auto* combo = qobject_cast<ComboCellEditor*>(grid.indexWidget(table.index(0, 0)));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("copa"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("taza"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("v"));  // the key replaced "arroz"
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("aso"));
    pressEnter();
    EXPECT_EQ(cell(0, 0), QStringLiteral("vaso"));
}

TEST_F(BrowserEditingTest, AtAcceptTheHandlerWritesTheRowsOtherFieldsBeforeTheCellIsStored) {
    QString cellWhenAccepted;
    onEvent = [&](CellEditEvent& event) {
        if (event.stage != CellEditStage::Accept) return;
        cellWhenAccepted = cell(event.row, event.column);
        event.grid.model()->setData(table.index(event.row, 2), QStringLiteral("revisado"));
        event.value = event.value.toString().toUpper();
    };
    typeInto(2, 0, QStringLiteral("queso"));
    pressEnter();

    const auto accepted = stagesHeard(CellEditStage::Accept);
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(accepted.front().value, QStringLiteral("queso"));
    EXPECT_EQ(cellWhenAccepted, QStringLiteral("huevo"));
    EXPECT_EQ(cell(2, 0), QStringLiteral("QUESO"));
    EXPECT_EQ(cell(2, 2), QStringLiteral("revisado"));
}

TEST_F(BrowserEditingTest, ARefusedValueLeavesTheCellAndTellsTheUserOnce) {
    onEvent = [](CellEditEvent& event) {
        if (event.stage == CellEditStage::Accept) event.refuse(QStringLiteral("No se acepta."));
    };
    testing::MessageBoxWatcher boxes;
    typeInto(0, 0, QStringLiteral("piedra"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // would go on to the next cell
    QTest::qWait(50);

    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("No se acepta.")});
    EXPECT_EQ(cell(0, 0), QStringLiteral("arroz"));
    EXPECT_EQ(stagesHeard(CellEditStage::Accept).size(), 1u);
    EXPECT_EQ(stagesHeard(CellEditStage::CreateEditor).size(), 1u);  // no editor on the next cell
    EXPECT_FALSE(grid.editedCell().isValid());
}

TEST_F(BrowserEditingTest, AMoveToTheLastOrFirstRowEndsTheEditKeepingItsValue) {
    const struct {
        const char* name;
        void (BBROWSER::*move)();
        int row;
    } moves[] = {{"GOBOTTOM", &BBROWSER::GOBOTTOM, 2}, {"GOTOP", &BBROWSER::GOTOP, 0}};
    for (const auto& m : moves) {
        SCOPED_TRACE(m.name);
        typeInto(1, 1, QStringLiteral("4.5"));
        (grid.*m.move)();
        EXPECT_FALSE(grid.editedCell().isValid());
        EXPECT_EQ(table.value(1, 1).toDouble(), 4.5);
        EXPECT_EQ(grid.currentIndex(), table.index(m.row, 1));
        table.FIELDPUT(1, 1, 2.0);
    }
}

TEST_F(BrowserEditingTest, CommitEditEndsTheEditAsAcceptingItWould) {
    typeInto(0, 1, QStringLiteral("dos"));
    EXPECT_TRUE(grid.commitEdit());
    EXPECT_EQ(stagesHeard(CellEditStage::Accept).size(), 1u);
    EXPECT_EQ(table.value(0, 1).toDouble(), 0.0);  // a text that is no number reads 0
    EXPECT_EQ(grid.currentIndex(), table.index(0, 1));
    EXPECT_FALSE(grid.commitEdit());
}

}  // namespace
}  // namespace vitaplena
