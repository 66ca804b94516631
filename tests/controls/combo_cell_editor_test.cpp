#include "controls/combo_cell_editor.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include "controls/barrayserver.h"
#include "controls/browsers.h"
#include "tests/support/cell_typing.h"

namespace vitaplena {
namespace {

constexpr int kCellWidth = 60;

// A drop-down in a cell too narrow for its items, in a window of its own.
struct ComboCellEditorPopup : ::testing::Test {
    QWidget host;
    ComboCellEditor* editor = nullptr;

    void make(const QStringList& items) {
        editor = new ComboCellEditor(&host, items, false);
        editor->setGeometry(10, 10, kCellWidth, 20);
    }
    void drop() {
        host.resize(300, 200);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        editor->showPopup();
        ASSERT_TRUE(popup()->isVisible());
    }
    QAbstractItemView* list() const { return editor->view(); }
    QWidget* popup() const { return list()->window(); }
    QRect screenArea() const { return editor->screen()->availableGeometry(); }
};

TEST_F(ComboCellEditorPopup, TheListOpensAsWideAsItsWidestItemAndTheEditorStaysInItsCell) {
    QStringList many;
    for (int n = 1; n <= 30; ++n)
        many.append(QStringLiteral("porción número %1").arg(n));
    const struct {
        const char* what;
        QStringList items;
        QString widest;
    } cases[] = {
        {"a few units",
         {QStringLiteral("copa"), QStringLiteral("cucharada cafetera"), QStringLiteral("g")},
         QStringLiteral("cucharada cafetera")},
        {"a list that scrolls", many, QStringLiteral("porción número 30")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        make(c.items);
        drop();
        const int viewport = list()->viewport()->width();
        EXPECT_GE(viewport, list()->fontMetrics().horizontalAdvance(c.widest));
        for (int row = 0; row < editor->count(); ++row)
            EXPECT_GE(viewport, list()->sizeHintForIndex(list()->model()->index(row, 0)).width());
        EXPECT_TRUE(screenArea().contains(popup()->geometry()));
        EXPECT_EQ(editor->width(), kCellWidth);
        editor->hidePopup();
        delete editor;
    }
}

TEST_F(ComboCellEditorPopup, AnItemWiderThanTheScreenGetsTheScreensWholeWidth) {
    make({QStringLiteral("copa")});
    QString wide = QStringLiteral("ancho");
    while (list()->fontMetrics().horizontalAdvance(wide) <= screenArea().width())
        wide += QStringLiteral(" ancho");
    editor->addItem(wide);
    drop();
    EXPECT_EQ(popup()->width(), screenArea().width());
    EXPECT_TRUE(screenArea().contains(popup()->geometry()));
}

// How the user leaves a unit cell's editor.
enum class Leave { Enter, Tab, ClickElsewhere };

// A grid of lines of a quantity and a unit, the unit edited through a list of
// units, as the food lines are: the user types a quantity and goes on with Tab
// to the unit, whose editor opens on the unit the line holds.
struct ComboCellInAGrid : ::testing::Test {
    BARRAYSERVER lines{
        {{QStringLiteral("Cantidad"), 'N', 8, 3}, {QStringLiteral("Unidad"), 'C', 16, 0}}};
    BBROWSER grid;
    static constexpr int kQuantity = 0, kUnit = 1;

    void SetUp() override {
        lines.setEditable(kQuantity, true);
        lines.setEditable(kUnit, true);
        grid.setModel(&lines);
        grid.setAutoEdit(AutoEdit::SENSITIVE);
        grid.setCellEditHandler([](CellEditEvent& event) {
            if (event.stage == CellEditStage::CreateEditor && event.column == kUnit)
                event.editor = new ComboCellEditor(
                    event.editorParent,
                    {QStringLiteral("taza"), QStringLiteral("pieza"), QStringLiteral("copa")},
                    true);
        });
        grid.resize(400, 200);
        grid.show();
        QApplication::setActiveWindow(&grid);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    }
    // One line holding unit; the user types its quantity and tabs to the unit.
    ComboCellEditor* tabToUnitOf(const QString& unit) {
        grid.toTopLeft();  // Tab left the next cell's editor open
        lines.USE({{1.0, unit}, {2.0, QStringLiteral("taza")}});
        testing::typeIntoCell(grid, lines.index(0, kQuantity), QStringLiteral("3"));
        testing::tabToNextCell();
        return qobject_cast<ComboCellEditor*>(grid.indexWidget(lines.index(0, kUnit)));
    }
    void leave(Leave how) {
        switch (how) {
            case Leave::Enter:
                testing::acceptTypedCell();
                break;
            case Leave::Tab:
                testing::tabToNextCell();
                break;
            case Leave::ClickElsewhere: {
                const QRect other = grid.visualRect(lines.index(1, kQuantity));
                QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, other.center());
                break;
            }
        }
        QCoreApplication::processEvents();
    }
    QString unit() const { return lines.value(0, kUnit).toString(); }
};

// The editor opens on the unit shown, all of it selected, the list standing
// on it; left untouched it keeps that unit, however it is left. A unit the
// list lacks (even the beginning of one it has) and a blank one stay as they
// stand.
TEST_F(ComboCellInAGrid, TheUnitShownIsKeptWhenTheEditorIsLeftUntouched) {
    const struct {
        const char* unit;
        int listed;  // its place in the list shown; -1 for none
    } units[] = {{"pieza", 1}, {"taz", -1}, {"", -1}, {"vaso", -1}};
    for (const Leave how : {Leave::Enter, Leave::Tab, Leave::ClickElsewhere}) {
        for (const auto& c : units) {
            SCOPED_TRACE(::testing::Message() << c.unit << " left by " << int(how));
            const QString shown = QString::fromUtf8(c.unit);
            ComboCellEditor* editor = tabToUnitOf(shown);
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->lineEdit()->text(), shown);
            EXPECT_EQ(editor->lineEdit()->selectedText(), shown);
            EXPECT_EQ(editor->currentIndex(), c.listed);
            leave(how);
            EXPECT_NE(grid.editedCell(), lines.index(0, kUnit));
            EXPECT_NE(QApplication::focusWidget(), editor);
            EXPECT_EQ(unit(), shown);
            EXPECT_EQ(lines.value(0, kQuantity).toDouble(), 3);
        }
    }
}

// What the user chose from the list, or typed as the list completed it, is
// what Enter keeps.
TEST_F(ComboCellInAGrid, EnterKeepsTheUnitChosenFromTheListOrTypedAsCompleted) {
    ComboCellEditor* editor = tabToUnitOf(QStringLiteral("pieza"));
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(editor->currentText(), QStringLiteral("taza"));
    leave(Leave::Enter);
    EXPECT_EQ(unit(), QStringLiteral("taza"));

    editor = tabToUnitOf(QStringLiteral("pieza"));
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("co"));
    EXPECT_EQ(editor->currentText(), QStringLiteral("copa"));
    leave(Leave::Enter);
    EXPECT_EQ(unit(), QStringLiteral("copa"));
}

}  // namespace
}  // namespace vitaplena
