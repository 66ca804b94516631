/*
 * Tests the recipe editor window PANTRECETAS as a child of the standard shell. The fixture builds
 * a temporary data folder holding the recipe tables, three foods and one stored recipe, then opens
 * the editor beside a plain list window. Each test drives the editor by typed keys, button clicks
 * or direct calls to its slots. Results are read from the grid model's cells, the editor's
 * accessors, the message boxes BoxAnswers records, and the tables read back through the shared
 * servers or a second handle on the same file. Tests that leave edits call PBDESCARTA so the next
 * open in a loop asks nothing, and refusals are proved by comparing the folder's bytes before and
 * after.
 */
#include "foods/windows/pantrecetas.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/rightsle.h"
#include "foods/windows/food_line_grid.h"
#include "platform/ui/child_window_list.h"
#include "platform/ui/engine_error_text.h"
#include "platform/ui/layout_builder.h"
#include "shell/standardshellwindow.h"
#include "store/shared_lists.h"
#include "store/shared_servers.h"
#include "tests/foods/recipe_tables.h"
#include "tests/foods_windows/box_answers.h"
#include "tests/support/cell_typing.h"
#include "tests/support/datafolder.h"
#include "tests/support/food_edits.h"
#include "tests/support/message_box_watcher.h"
#include "tests/support/refused_quantities.h"
#include "tests/support/unit_columns.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

using testing::BoxAnswers;

// Logical column indices into the grid model's twelve fields. The tests read kOrden as the row's
// compacted position (1, 2, 3) and kOrden2 as the order number loaded from storage (3, 7, 9),
// which a save renumbers 1..n.
constexpr int kReceta = 0, kOrden = 2, kKey = 3, kQuantity = 4, kUnit = 5, kBaseUnit = 6, kNet = 9,
              kName = 10, kOrden2 = 11;
// It is also written as NUMINGRED in the control table, so the first new recipe saved draws
// kStored + 1 = 20002.
constexpr double kStored = 20001;  // the recipe another station stored
// What ends the message of a save refused before it wrote anything.
const QString kNothingSaved = QStringLiteral("\n\nNo se guardó ningún cambio.");

// Strips trailing spaces only, because the tables' fixed-width character fields come back padded.
// For an all-space string, find_last_not_of returns npos, npos + 1 wraps to 0, and the whole text
// is erased.
std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The shell over a data folder with the recipe tables, three foods and one
// stored recipe (number 20001, lines stored under order numbers 3, 7 and 9,
// the last of a food no table holds); the shared tables opened with no
// lock wait. The editor is a child window of the shell, opened from a
// stand-in for the recipe list.
class PantRecetasTest : public ::testing::Test {
  protected:
    // The order matters. The foods and the recipe are written and unlocked before FILLINGREDS and
    // before the editor exists, so whatever the editor reads at INICIA is already in place.
    void SetUp() override {
        // A static, process-wide setting; TearDown puts it back so other test suites see the
        // default.
        xbase::Table::setHideDeleted(true);
        context.dataFolder = dir.path();
        testing::createRecipeTables(dir.path());
        SharedServers& servers = context.servers;
        testing::openRecipeServers(servers, dir.path());
        // Verdura and Aceite weigh 1 g per gram. Pollo weighs 150 g a piece, matching the PesoUnit
        // its stored line gets, so the stored recipe opens with unchanged grams and unmodified.
        testing::addFood(*servers.OBDINGREDS, 10, "Verdura", "g", 1, 1,
                         {.values = {{testing::kKcalField, 100}}});
        testing::addFood(*servers.OBDINGREDS, 11, "Pollo", "pieza", 150, 1,
                         {.values = {{testing::kProteinField, 10}}});
        testing::addFood(*servers.OBDINGREDS, 12, "Aceite", "g", 1, 1,
                         {.values = {{testing::kKcalField, 900}}});
        // Releases the locks the appends left, so the editor and the second handles from another()
        // can lock these rows.
        servers.OBDINGREDS->unlockAll();
        storedRecno = storeRecipe();
        FILLINGREDS(context);

        // The shell must be shown and active before children are added, since the key simulation
        // in the tests needs an active window.
        shell = std::make_unique<STANDARDSHELLWINDOW>(context);
        shell->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(shell.get()));
        // This plain widget, shown as a child window titled "Lista", is what INICIA is handed;
        // Cerrar and a save reactivate its frame.
        list = new QWidget;
        list->setWindowTitle(QStringLiteral("Lista"));
        list->resize(300, 200);
        shell->showChildWindow(list);
        // Created here but neither loaded nor shown; open() does both.
        editor = new PANTRECETAS(*shell, context);
    }

    // The shell goes first, then the static hide-deleted setting is restored.
    void TearDown() override {
        shell.reset();
        xbase::Table::setHideDeleted(false);
    }

    // Writes the master record of recipe kStored: Campo03 is read back as the name, Campo07 as the
    // portions (2) and Campo22 as the cooked state. It adds three lines and sets the counter, and
    // returns the master's record number that open() takes.
    uint32_t storeRecipe() {
        xbase::Table& master = *context.servers.OBDRECETASMAST;
        master.append();
        master.putNumber("Campo01", kStored);
        master.putString("Campo03", "Sopa de verdura");
        master.putNumber("Campo07", 2);
        master.putString("Campo22", "Crudo");
        master.commit();
        // Read after the commit and before the unlock, while the table still sits on the appended
        // record.
        const uint32_t recno = master.recno();
        master.unlockAll();
        storeLine(3, 10, 200, "g", 1);
        storeLine(7, 11, 1, "pieza", 150);
        // Key 15000 has no row in the foods table, so this line opens with an empty name and keeps
        // its stored 5 g.
        storeLine(9, 15000, 5, "g", 1);
        xbase::Table& settings = *context.servers.OBDCONTROL;
        // Record 1 of the control table holds NUMINGRED; it is locked before the write and
        // unlocked after the commit, as the other writes here are.
        settings.goTo(1);
        settings.lockRecord(1);
        settings.putNumber("NUMINGRED", kStored);
        settings.commit();
        settings.unlockAll();
        return recno;
    }

    // A line weighed as the save weighs it: quantity x unitWeight grams.
    void storeLine(double orden, double key, double quantity, const std::string& unit,
                   double unitWeight) {
        // PesoNeto is worked out here: 200 g x 1 = 200 and 1 pieza x 150 = 150. With the foods
        // unchanged, the editor weighs the lines to the same grams and sees no change.
        xbase::Table& lines = *context.servers.OBDRECETASING;
        lines.append();
        lines.putNumber("RIRECETA", kStored);
        lines.putNumber("RIPROCESO", 1);
        lines.putNumber("RIORDEN", orden);
        lines.putNumber("RICVEING", key);
        lines.putNumber("RICANTIDAD", quantity);
        lines.putString("RIUNIDAD", unit);
        lines.putString("UNIDADB", unit);
        lines.putNumber("PesoUnit", unitWeight);
        lines.putNumber("PorComes", 1);
        lines.putNumber("PesoNeto", quantity * unitWeight);
        lines.commit();
        lines.unlockAll();
    }

    // The editor opened from the list, as the list opens it.
    void open(uint32_t recno) {
        // Record number 0 opens an empty "Receta Nueva"; any other record number loads that master
        // record.
        editor->INICIA(recno, list);
        shell->showChildWindow(editor);
        // The window must be active before typing, or the simulated keys reach no widget.
        activate();
    }
    void activate() {
        // Waits only when the shell is not already active, so repeated calls cost nothing.
        if (!shell->isActiveWindow()) {
            shell->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(shell.get()));
        }
    }

    // Finds one of the editor's controls by its object name through ui::require, for example
    // control<QPushButton>("PBGUARDAR").
    template <typename T = QWidget>
    T* control(const char* name) const {
        return ui::require<T>(editor, QString::fromLatin1(name));
    }
    // QAbstractButton::click() fires the button without moving the focus; the test that needs the
    // focus move uses QTest::mouseClick instead.
    void click(const char* button) { control<QPushButton>(button)->click(); }
    FoodLineGrid& grid() const { return *editor->DBINGRED(); }
    // Reads the model value directly, so it shows what a cell holds and not how it is drawn.
    QVariant cell(int row, int column) const { return grid().lines().value(row, column); }

    // Types text into a cell of the grid and accepts it.
    void typeIntoCell(int row, int column, const QString& text) {
        // The first character typed on the grid opens the cell's editor and the rest go to the
        // widget then focused. Return accepts the cell, and processEvents lets the queued handling
        // run before the caller checks cells.
        activate();
        grid().setFocus();
        grid().setCurrentIndex(grid().lines().index(row, column));
        QTest::keyClicks(&grid(), text.left(1));
        QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // Types at the line edit's cursor without clearing it, so " casera" extends a loaded name; the
    // leaving test selects all first to replace it.
    void typeName(const QString& text) { QTest::keyClicks(control<QLineEdit>("CNOMBRE"), text); }
    void typePortions(const char* text) {
        activate();
        auto* portions = control<RIGHTSLE>("NPORCION");
        portions->setFocus();
        // Selecting all first makes the typed text replace the portions rather than add digits to
        // them.
        portions->selectAll();
        QTest::keyClicks(portions, QString::fromLatin1(text));
    }
    // A new recipe of 2 portions: 300 g of "Verdura" typed in row 1.
    void composeNewRecipe(const QString& name) {
        // The new line weighs 300 g, at 1 g per gram of Verdura, which the save test checks before
        // saving.
        open(0);
        typeName(name);
        typePortions("2");
        typeIntoCell(0, kName, QStringLiteral("Verdura"));
        typeIntoCell(0, kQuantity, QStringLiteral("300"));
    }

    // Both the editor and its MDI frame must be visible, since Cerrar hides only the frame.
    bool editorShown() const { return editor->isVisible() && ui::frameOf(editor)->isVisible(); }
    // Reads the last recipe number drawn, from record 1 of the control table.
    double counter() const {
        xbase::Table& settings = *context.servers.OBDCONTROL;
        settings.goTo(1);
        return settings.getNumber("NUMINGRED");
    }
    // Opens a second handle on a file of the data folder, independent of the shared servers. Its
    // locks conflict with theirs, which is how a holder at another station is played.
    std::unique_ptr<xbase::Table> another(const std::string& file) const {
        return testing::openTable(dir.path(), file);
    }

    // Declared first, so it is destroyed last, after the context's tables have closed their files
    // in it.
    xbase::testing::TempDir dir;
    AppContext context;
    uint32_t storedRecno = 0;
    std::unique_ptr<STANDARDSHELLWINDOW> shell;
    // QPointer turns null when the widget is deleted, which lets tests check that a close deleted
    // the editor.
    QPointer<QWidget> list;
    QPointer<PANTRECETAS> editor;
};

// The unit columns take at least their widths, as wide as the widest unit
// needs; the others take theirs.
TEST_F(PantRecetasTest, TheGridShowsTheRecipesFiveColumnsWithTheirCaptionsAndWidths) {
    // One row per visual position of the grid's header, in the order the columns are shown.
    const struct {
        int field;
        const char* caption;
        int width;
        bool unit;
    } columns[] = {{kName, "Ingrediente", 300, false},
                   {kQuantity, "Cantidad", 60, false},
                   {kUnit, "Unidad", 60, true},
                   {kBaseUnit, "Unidad Base", 70, true},
                   {kNet, "Peso Neto (g)", 70, false}};
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Recetas"));
    open(0);  // laid out in its window
    const QHeaderView& header = *grid().horizontalHeader();
    // Only the first five visual positions are checked; they must map to these logical fields.
    for (int visual = 0; visual < 5; ++visual) {
        SCOPED_TRACE(visual);
        EXPECT_EQ(header.logicalIndex(visual), columns[visual].field);
        EXPECT_EQ(grid().lines().headerData(columns[visual].field, Qt::Horizontal).toString(),
                  QString::fromUtf8(columns[visual].caption));
        // The unit columns grow to fit the widest unit text, so only their minimum width is fixed.
        if (columns[visual].unit)
            EXPECT_GE(grid().columnWidth(columns[visual].field), columns[visual].width);
        else
            EXPECT_EQ(grid().columnWidth(columns[visual].field), columns[visual].width);
    }
    // Masked to the horizontal bits so any vertical alignment flag does not affect the comparison.
    EXPECT_EQ(*grid().columnAlignment(kQuantity) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const std::vector<ArrayField>& fields = grid().lines().fields();
    // Twelve fields, 0 to 11, the last being kOrden2. Receta is 7 wide, the width of the padded
    // key "  20001" seen in the seeks below.
    ASSERT_EQ(fields.size(), 12u);
    EXPECT_EQ(fields[kReceta].name, QStringLiteral("Receta"));
    EXPECT_EQ(fields[kReceta].length, 7);
    EXPECT_EQ(fields[kOrden].name, QStringLiteral("Orden"));
    EXPECT_EQ(fields[kOrden2].name, QStringLiteral("Orden2"));
}

TEST_F(PantRecetasTest, AStoredRecipeLoadsItsLinesCompactedWithTheirStoredOrder) {
    BoxAnswers boxes;
    open(storedRecno);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Sopa de verdura"));
    EXPECT_EQ(editor->CNOMBRE(), QStringLiteral("Sopa de verdura"));
    EXPECT_EQ(editor->NPORCION(), 2);
    EXPECT_EQ(editor->COCINADO(), QStringLiteral("Crudo"));
    EXPECT_EQ(editor->recipeNumber(), kStored);
    const struct {
        double orden2, key;
        const char* name;
    } rows[] = {{3, 10, "Verdura"}, {7, 11, "Pollo"}, {9, 15000, ""}};
    // Orden is compacted to 1, 2 and 3 while Orden2 keeps the stored 3, 7 and 9, which Descartar
    // restores and a save renumbers.
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(cell(row, kReceta).toDouble(), kStored);
        EXPECT_EQ(cell(row, kOrden).toDouble(), row + 1);
        EXPECT_EQ(cell(row, kOrden2).toDouble(), rows[row].orden2);
        EXPECT_EQ(cell(row, kKey).toDouble(), rows[row].key);
        EXPECT_EQ(cell(row, kName).toString().trimmed(), QString::fromUtf8(rows[row].name));
    }
    // The first empty row has key 0 and Orden2 4, its own position, not the next after the stored
    // 9.
    EXPECT_EQ(cell(3, kKey).toDouble(), 0);
    EXPECT_EQ(cell(3, kOrden2).toDouble(), 4);
    // The grid keeps 20 rows whatever the number of lines loaded.
    EXPECT_EQ(grid().lines().rowCount(), 20);
    EXPECT_FALSE(editor->LMODIFICADO());
    // Loading unchanged grams shows no box at all.
    EXPECT_TRUE(boxes.seen().empty());
}

TEST_F(PantRecetasTest, OnlyTheUsersTypingChoicesAndAcceptedCellsMarkTheRecipeModified) {
    open(storedRecno);
    // The portions edit passed through by the focus rewrites its text only.
    control<RIGHTSLE>("NPORCION")->setFocus();
    control<QLineEdit>("CNOMBRE")->setFocus();
    EXPECT_FALSE(editor->LMODIFICADO());

    // One user edit per control: name, portions, cooked choice and an accepted grid cell. Each
    // runs on a freshly opened recipe.
    const std::function<void()> edits[] = {
        [&] { typeName(QStringLiteral(" casera")); },
        [&] { typePortions("4"); },
        [&] {
            auto* cooked = control<QComboBox>("COCINADO");
            // setCurrentIndex alone does not emit activated, so the signal a user's choice would
            // send is emitted here.
            cooked->setCurrentIndex(0);
            emit cooked->activated(0);
        },
        [&] { typeIntoCell(1, kQuantity, QStringLiteral("2")); },
    };
    for (size_t i = 0; i < std::size(edits); ++i) {
        SCOPED_TRACE(i);
        open(storedRecno);
        EXPECT_FALSE(editor->LMODIFICADO());
        edits[i]();
        EXPECT_TRUE(editor->LMODIFICADO());
        editor->LIMPIO();  // the program's writing leaves the flag as it was
        EXPECT_TRUE(editor->LMODIFICADO());
        editor->PBDESCARTA();  // nothing to offer for saving at the next opening
    }
    // A new recipe starts unmodified, and LIMPIO leaves it so.
    open(0);
    EXPECT_FALSE(editor->LMODIFICADO());
    editor->LIMPIO();
    EXPECT_FALSE(editor->LMODIFICADO());
}

TEST_F(PantRecetasTest, TheWidestUnitReadsWholeInBothUnitColumns) {
    open(0);
    testing::expectUnitColumnsHoldTheWidestUnit(grid(), kUnit, kBaseUnit);
}

// The grams of the stored line of food key.
double storedGrams(xbase::Table& lines, double key) {
    for (lines.goTop(); !lines.eof(); lines.skip())
        if (lines.getNumber("RICVEING") == key) return lines.getNumber("PesoNeto");
    ADD_FAILURE() << "no stored line of " << key;
    return -1;
}

// The stored recipe opened after each edit of its Pollo in the foods table,
// the pick-list not built again and out of date from the start: its lines
// show the grams their foods' rows weigh now; a recipe whose grams changed is
// modified, "Descartar" opens it so again, and its print stores those grams
// first.
TEST_F(PantRecetasTest, AStoredRecipeOpensWithTheGramsOfItsFoodsRowsAndModifiedWhenTheyChanged) {
    // The pick-list's Pollo is set to 90 g, a value no case uses, so every pass shows the grams
    // come from the foods table's row and not from the pick-list.
    for (PickFood& food : context.lists.AINGREDS)
        if (food.key == 11) food.unitWeight = 90;
    // The expected grams are quantity x unit weight x edible fraction, e.g. 1 pieza x 120 g x 0.5
    // = 60; the first case leaves the row as stored.
    const struct {
        const char* what;
        double unitWeight, fraction;
        double pollo;
        bool modified;
    } cases[] = {
        {"foods as stored", 150, 1, 150, false},
        {"the Pollo's piece now 120 g", 120, 1, 120, true},
        {"half a Pollo edible", 120, 0.5, 60, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case writes both the weight and the fraction, so the cases do not depend on the
        // order they run in.
        testing::remeasureFood(*another("VpIngreds.Dbf"), 11, "pieza", c.unitWeight, c.fraction);
        BoxAnswers boxes;
        open(storedRecno);
        EXPECT_EQ(cell(1, kNet).toDouble(), c.pollo);
        EXPECT_EQ(cell(1, kQuantity).toDouble(), 1);
        EXPECT_EQ(cell(0, kNet).toDouble(), 200);
        // Key 15000 has no row to weigh it by, so its stored 5 g stand.
        EXPECT_EQ(cell(2, kNet).toDouble(), 5) << "a food gone keeps its grams";
        ASSERT_EQ(editor->LMODIFICADO(), c.modified);
        EXPECT_TRUE(boxes.seen().empty()) << boxes.texts().join(u'|').toStdString();
        // The unchanged recipe has nothing to discard or save.
        if (!c.modified) continue;
        // Descartar reloads from storage and weighs the lines again, so the new grams and the
        // modified flag come back.
        editor->PBDESCARTA();
        EXPECT_EQ(cell(1, kNet).toDouble(), c.pollo);
        EXPECT_TRUE(editor->LMODIFICADO());
        click("PVISTAPREVIA");  // no report definition here: it stops after the save
        EXPECT_FALSE(editor->LMODIFICADO());
        // The second handle sees the new grams on disk after the save the print triggered.
        EXPECT_EQ(storedGrams(*another("VpRecetasIng.Dbf"), 11), c.pollo);
    }
}

// The unit cell reached with Tab from the quantity opens on the line's unit,
// and Enter keeps it: the line is weighed and stored in it, not in the first
// unit of the list.
TEST_F(PantRecetasTest, EnterInTheUnitCellReachedWithTabKeepsTheUnitShown) {
    open(storedRecno);
    // Uses the shared helper on an explicit model index; the cell stays open so Tab can move on
    // from it.
    testing::typeIntoCell(grid(), grid().lines().index(1, kQuantity), QStringLiteral("2"));
    // tabToNextCell returns the text the next cell's editor opens with, here the line's own unit.
    EXPECT_EQ(testing::tabToNextCell(), QStringLiteral("pieza"));
    testing::acceptTypedCell();
    EXPECT_EQ(cell(1, kUnit).toString().trimmed(), QStringLiteral("pieza"));
    // 2 pieza x 150 g = 300 g.
    EXPECT_EQ(cell(1, kNet).toDouble(), 300);
    click("PBGUARDAR");
    EXPECT_FALSE(editor->LMODIFICADO());
    std::unique_ptr<xbase::Table> lines = another("VpRecetasIng.Dbf");
    EXPECT_EQ(storedGrams(*lines, 11), 300);
    EXPECT_EQ(trimmed(lines->getString("RIUNIDAD")), "pieza");  // the line found
}

TEST_F(PantRecetasTest, AQuantityNegativeTooSmallTooLargeOrNonNumericIsRefusedAndTheLineKeepsIt) {
    open(storedRecno);
    // Taken before any refused typing, to show that each refusal leaves the line as it was.
    const double quantity = cell(0, kQuantity).toDouble();
    const double net = cell(0, kNet).toDouble();
    testing::expectQuantitiesRefused(
        [this](const QString& typed) { typeIntoCell(0, kQuantity, typed); },
        [&] {
            EXPECT_EQ(cell(0, kQuantity).toDouble(), quantity);
            EXPECT_EQ(cell(0, kNet).toDouble(), net);
            EXPECT_FALSE(editor->LMODIFICADO());
        });
    // kLargestQuantity is accepted at 9999.999, and at 1 g per gram of Verdura the net is the same
    // number.
    typeIntoCell(0, kQuantity, testing::kLargestQuantity);
    EXPECT_DOUBLE_EQ(cell(0, kQuantity).toDouble(), 9999.999);
    EXPECT_DOUBLE_EQ(cell(0, kNet).toDouble(), 9999.999);
}

// In kilograms the line's grams are too wide long before its quantity.
TEST_F(PantRecetasTest, AQuantityWhoseGramsAreTooWideIsRefusedWithTheLargestInItsUnit) {
    open(storedRecno);
    // 1 Kg of Verdura weighs 1000 g, which the assertion below checks before the refused entry.
    typeIntoCell(0, kQuantity, QStringLiteral("1"));
    typeIntoCell(0, kUnit, QStringLiteral("Kg"));
    ASSERT_EQ(cell(0, kNet).toDouble(), 1000);
    {
        testing::MessageBoxWatcher boxes;
        // 5000 Kg would be 5000000 g. The message gives 999.999 as the largest quantity in Kg,
        // which weighs 999999 g, as the last line of this test shows.
        typeIntoCell(0, kQuantity, QStringLiteral("5000"));
        // Gives the watcher time to catch the message box before its texts are read.
        QTest::qWait(30);
        EXPECT_EQ(boxes.texts(),
                  QStringList{FoodLineGrid::tooManyGramsMessage(
                      QStringLiteral("5000"), QStringLiteral("Kg"), QStringLiteral("999.999"))});
    }
    EXPECT_EQ(cell(0, kQuantity).toDouble(), 1);
    EXPECT_EQ(cell(0, kNet).toDouble(), 1000);
    typeIntoCell(0, kQuantity, QStringLiteral("999.999"));
    EXPECT_DOUBLE_EQ(cell(0, kNet).toDouble(), 999999);
}

TEST_F(PantRecetasTest, NuevaAsksToSaveEditsAndNoClearsTheEditorWithoutSaving) {
    open(storedRecno);
    typeName(QStringLiteral(" casera"));
    // Taken before the question so that answering No can be shown to write nothing.
    const auto before = testing::folderBytes(dir.path());
    BoxAnswers boxes({QMessageBox::NoRole});
    click("INSERTA");
    ASSERT_EQ(boxes.seen().size(), 1u);
    // The question's text ends with a space and must match exactly.
    EXPECT_EQ(boxes.seen()[0].text, QStringLiteral("¿Desea guardar las Modificaciones? "));
    EXPECT_EQ(boxes.seen()[0].title, QStringLiteral("Recetas"));
    // After No the editor holds a new empty recipe: no name, 0 portions, the cooked state
    // "Cocinado" and recipe number 0.
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Receta Nueva"));
    EXPECT_EQ(editor->CNOMBRE(), QString());
    EXPECT_EQ(editor->NPORCION(), 0);
    EXPECT_EQ(editor->COCINADO(), QStringLiteral("Cocinado"));
    EXPECT_EQ(editor->recipeNumber(), 0u);
    EXPECT_EQ(cell(0, kKey).toDouble(), 0);
    EXPECT_FALSE(editor->LMODIFICADO());
    EXPECT_EQ(testing::folderBytes(dir.path()), before);

    click("INSERTA");  // nothing to save: nothing asked
    EXPECT_EQ(boxes.seen().size(), 1u);
}

// The button clicked by mouse takes the focus, then hides nothing: what is
// typed at once goes to the new recipe's name, not to the button.
TEST_F(PantRecetasTest, NuevaClickedLetsTheNameBeTypedAtOnce) {
    open(storedRecno);
    QTest::mouseClick(control<QPushButton>("INSERTA"), Qt::LeftButton);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Caldo"));
    EXPECT_EQ(editor->CNOMBRE(), QStringLiteral("Caldo"));
    EXPECT_TRUE(editor->LMODIFICADO());
}

TEST_F(PantRecetasTest, NuevaAcceptsACellStillBeingEditedAndAsks) {
    open(storedRecno);
    activate();
    grid().setFocus();
    grid().setCurrentIndex(grid().lines().index(0, kQuantity));
    // A typed digit opens the cell's editor; the cell is not yet accepted when Nueva runs.
    QTest::keyClicks(&grid(), QStringLiteral("5"));
    ASSERT_TRUE(grid().editedCell().isValid());
    BoxAnswers boxes({QMessageBox::NoRole});
    editor->INSERTA();  // as by its key: the cell keeps the focus
    EXPECT_EQ(boxes.texts(), QStringList(QStringLiteral("¿Desea guardar las Modificaciones? ")));
    EXPECT_FALSE(grid().editedCell().isValid());
    // The typed 5 was accepted first, which is why the question came, and then thrown away by No
    // along with the recipe.
    EXPECT_EQ(cell(0, kQuantity).toDouble(), 0);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Receta Nueva"));
}

TEST_F(PantRecetasTest, NuevaWhoseSaveIsRefusedKeepsTheRecipeAndItsEdits) {
    open(storedRecno);
    typeName(QStringLiteral(" casera"));
    // With 0 portions any save is refused, so Yes leads to the refusal message that follows the
    // question.
    typePortions("0");
    BoxAnswers boxes({QMessageBox::YesRole});
    click("INSERTA");
    EXPECT_EQ(
        boxes.texts(),
        QStringList({QStringLiteral("¿Desea guardar las Modificaciones? "),
                     QStringLiteral("El número de Porciones debe ser mayor a 0") + kNothingSaved}));
    // The refused save keeps the recipe, its number and its edits.
    EXPECT_EQ(editor->CNOMBRE(), QStringLiteral("Sopa de verdura casera"));
    EXPECT_EQ(cell(0, kKey).toDouble(), 10);
    EXPECT_EQ(editor->recipeNumber(), kStored);
    EXPECT_TRUE(editor->LMODIFICADO());
    EXPECT_TRUE(editorShown());
}

TEST_F(PantRecetasTest, NuevaWhoseYesSavesStoresTheRecipeThenStartsANewOne) {
    open(storedRecno);
    typeName(QStringLiteral(" casera"));
    BoxAnswers boxes({QMessageBox::YesRole});
    click("INSERTA");
    EXPECT_EQ(boxes.seen().size(), 1u);
    // Read through the shared server, which the editor wrote through.
    xbase::Table& master = *context.servers.OBDRECETASMAST;
    master.goTo(storedRecno);
    EXPECT_EQ(trimmed(master.getString("Campo03")), "Sopa de verdura casera");
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Receta Nueva"));
    EXPECT_EQ(editor->recipeNumber(), 0u);
    EXPECT_FALSE(editor->LMODIFICADO());
    EXPECT_TRUE(editorShown());
}

TEST_F(PantRecetasTest, CerrarWithoutEditsHidesTheEditorsFrameAndShowsTheListWithoutAsking) {
    open(storedRecno);
    BoxAnswers boxes;
    click("PBCANCEL");
    EXPECT_TRUE(boxes.seen().empty());
    EXPECT_FALSE(ui::frameOf(editor)->isVisible());
    // The editor sits in its own MDI frame, and Cerrar hides that frame rather than the editor
    // alone.
    EXPECT_NE(ui::frameOf(editor), editor.data());
    EXPECT_TRUE(ui::frameOf(list)->isVisible());
    EXPECT_EQ(shell->mdiArea()->activeSubWindow(), ui::frameOf(list));
    // The editor is hidden, not deleted, so the next open reuses it.
    EXPECT_FALSE(editor.isNull());
}

// Leaving an edited recipe, by "Cerrar" or by the list loading a recipe
// into the editor, asks what "Nue&va" asks: Yes saves, No gives the edits
// up, and a save refused keeps the editor with its recipe and edits.
TEST_F(PantRecetasTest, LeavingEditsAsksToSaveThemAsNuevaDoes) {
    enum class Leave { Cerrar, LoadStored, LoadNew };
    const struct {
        const char* name;
        Leave leave;
        QMessageBox::ButtonRole answer;
        bool refused;  // the portions are 0, so a save is refused
    } cases[] = {
        {"Cerrar, No", Leave::Cerrar, QMessageBox::NoRole, false},
        {"Cerrar, Yes", Leave::Cerrar, QMessageBox::YesRole, false},
        {"Cerrar, Yes refused", Leave::Cerrar, QMessageBox::YesRole, true},
        {"load stored, No", Leave::LoadStored, QMessageBox::NoRole, false},
        {"load stored, Yes", Leave::LoadStored, QMessageBox::YesRole, false},
        {"load stored, Yes refused", Leave::LoadStored, QMessageBox::YesRole, true},
        {"load new, No", Leave::LoadNew, QMessageBox::NoRole, false},
        {"load new, Yes", Leave::LoadNew, QMessageBox::YesRole, false},
        {"load new, Yes refused", Leave::LoadNew, QMessageBox::YesRole, true},
    };
    const QString question = QStringLiteral("¿Desea guardar las Modificaciones? ");
    const QString refusal =
        QStringLiteral("El número de Porciones debe ser mayor a 0") + kNothingSaved;
    xbase::Table& master = *context.servers.OBDRECETASMAST;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only Yes with portions above 0 writes the edited name.
        const bool saved = c.answer == QMessageBox::YesRole && !c.refused;
        open(storedRecno);
        const QString before = editor->CNOMBRE();
        // The case's name becomes the recipe's name, so every case writes a different text.
        const QString edited = QString::fromLatin1(c.name);
        control<QLineEdit>("CNOMBRE")->selectAll();
        typeName(edited);
        if (c.refused) typePortions("0");
        BoxAnswers boxes({c.answer});
        if (c.leave == Leave::Cerrar) click("PBCANCEL");
        // Loading the same stored recipe again is also a way of leaving the current edits.
        if (c.leave == Leave::LoadStored) open(storedRecno);
        if (c.leave == Leave::LoadNew) open(0);
        EXPECT_EQ(boxes.texts(),
                  c.refused ? QStringList({question, refusal}) : QStringList(question));
        ASSERT_FALSE(boxes.seen().empty());
        EXPECT_EQ(boxes.seen()[0].title, QStringLiteral("Recetas"));
        // The stored name shows whether the answer saved; a refusal or No leaves the name read at
        // the open.
        master.goTo(storedRecno);
        EXPECT_EQ(QString::fromStdString(trimmed(master.getString("Campo03"))),
                  saved ? edited : before);
        if (c.refused) {
            EXPECT_EQ(editor->CNOMBRE(), edited);
            EXPECT_EQ(editor->recipeNumber(), kStored);
            EXPECT_TRUE(editor->LMODIFICADO());
            EXPECT_TRUE(editorShown());
            // Clears the refused edits so the next case's open asks nothing first.
            editor->PBDESCARTA();
            continue;
        }
        EXPECT_FALSE(editor->LMODIFICADO());
        if (c.leave == Leave::Cerrar) {
            EXPECT_FALSE(ui::frameOf(editor)->isVisible());
            EXPECT_EQ(shell->mdiArea()->activeSubWindow(), ui::frameOf(list));
        }
        if (c.leave == Leave::LoadStored) {
            EXPECT_EQ(editor->CNOMBRE(), saved ? edited : before);
        }
        if (c.leave == Leave::LoadNew) {
            EXPECT_EQ(editor->windowTitle(), QStringLiteral("Receta Nueva"));
        }
    }
}

// A new recipe composed and closed is stored by Yes, and the list's
// "&Nuevo" then finds an empty editor with nothing to ask.
TEST_F(PantRecetasTest, ANewRecipeClosedWithYesIsStoredAndTheNextNewOneAsksNothing) {
    composeNewRecipe(QStringLiteral("Ensalada de nopales"));
    {
        BoxAnswers boxes({QMessageBox::YesRole});
        click("PBCANCEL");
        EXPECT_EQ(boxes.texts(),
                  QStringList(QStringLiteral("¿Desea guardar las Modificaciones? ")));
    }
    // The first number drawn after the counter's 20001.
    EXPECT_EQ(editor->recipeNumber(), kStored + 1);
    xbase::Table& master = *context.servers.OBDRECETASMAST;
    // recordNumber is the master's record number, while recipeNumber is the recipe's number stored
    // in Campo01.
    master.goTo(editor->recordNumber());
    EXPECT_EQ(trimmed(master.getString("Campo03")), "Ensalada de nopales");
    EXPECT_EQ(master.getNumber("Campo07"), 2);
    EXPECT_FALSE(ui::frameOf(editor)->isVisible());

    BoxAnswers boxes;
    open(0);
    EXPECT_TRUE(boxes.seen().empty()) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(editor->CNOMBRE(), QString());
    EXPECT_TRUE(editorShown());
}

// Escape on the question of a new recipe closed would throw it away as "No"
// does: the question stays until "Sí" or "No".
TEST_F(PantRecetasTest, EscapeLeavesTheQuestionOfANewRecipeClosedOpen) {
    composeNewRecipe(QStringLiteral("Ensalada de nopales"));
    {
        // Escape is tried on the question before Yes is given, and the box records whether it
        // stayed open.
        BoxAnswers boxes({QMessageBox::YesRole}, BoxAnswers::Escape::TriedFirst);
        click("PBCANCEL");
        ASSERT_EQ(boxes.texts(),
                  QStringList(QStringLiteral("¿Desea guardar las Modificaciones? ")));
        EXPECT_TRUE(boxes.seen()[0].stayedOnEscape);
    }
    xbase::Table& master = *context.servers.OBDRECETASMAST;
    master.goTo(editor->recordNumber());
    // The Yes given after Escape saved the new recipe.
    EXPECT_EQ(trimmed(master.getString("Campo03")), "Ensalada de nopales");
}

TEST_F(PantRecetasTest, DescartarReloadsTheStoredRecipeOrClearsANewOneWithoutAsking) {
    open(storedRecno);
    typeName(QStringLiteral(" casera"));
    typeIntoCell(0, kQuantity, QStringLiteral("50"));
    BoxAnswers boxes;
    click("PBDESCARTA");
    EXPECT_EQ(editor->CNOMBRE(), QStringLiteral("Sopa de verdura"));
    // Descartar brings back the stored 200 and the stored Orden2 9 of the third line.
    EXPECT_EQ(cell(0, kQuantity).toDouble(), 200);
    EXPECT_EQ(cell(2, kOrden2).toDouble(), 9);
    EXPECT_EQ(editor->recordNumber(), storedRecno);
    EXPECT_FALSE(editor->LMODIFICADO());

    open(0);
    typeName(QStringLiteral("Ensalada"));
    typeIntoCell(0, kName, QStringLiteral("Aceite"));
    click("PBDESCARTA");
    EXPECT_EQ(editor->CNOMBRE(), QString());
    EXPECT_EQ(cell(0, kKey).toDouble(), 0);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Receta Nueva"));
    EXPECT_FALSE(editor->LMODIFICADO());
    EXPECT_TRUE(boxes.seen().empty());
}

TEST_F(PantRecetasTest, SavingANewRecipeDrawsItsNumberAndGoesBackToTheList) {
    BoxAnswers boxes;
    composeNewRecipe(QStringLiteral("Verduras al vapor"));
    // 300 g of Verdura at 1 g per gram.
    EXPECT_EQ(cell(0, kNet).toDouble(), 300);
    ASSERT_TRUE(editor->LMODIFICADO());
    click("PBGUARDAR");
    EXPECT_TRUE(boxes.seen().empty()) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(editor->recipeNumber(), kStored + 1);
    // The counter advances to the drawn number, so the next new recipe draws 20003.
    EXPECT_EQ(counter(), kStored + 1);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Verduras al vapor"));
    EXPECT_FALSE(editor->LMODIFICADO());
    EXPECT_FALSE(ui::frameOf(editor)->isVisible());
    EXPECT_TRUE(ui::frameOf(list)->isVisible());

    xbase::Table& master = *context.servers.OBDRECETASMAST;
    master.goTo(editor->recordNumber());
    EXPECT_EQ(master.getNumber("Campo01"), kStored + 1);
    EXPECT_EQ(trimmed(master.getString("Campo03")), "Verduras al vapor");
    EXPECT_EQ(master.getNumber("Campo07"), 2);
    // 150 equals the line's 300 g divided by the 2 portions; the 3 portions of the next test give
    // 100.
    EXPECT_EQ(master.getNumber("Campo71"), 150);
    xbase::Table& personal = *context.servers.OBDPERSONAL;
    // The save also writes a row keyed by the recipe number in the personal table, and it is found
    // there.
    personal.setOrder("CLAVE");
    EXPECT_TRUE(personal.seek(xbase::Value::numeric(kStored + 1)));
    xbase::Table& lines = *context.servers.OBDRECETASING;
    lines.setOrder("RECETA");
    // The first line of recipe 20002 is found through the RECETA order with this key.
    ASSERT_TRUE(lines.seek(xbase::Value::character("  20002 1")));
    EXPECT_EQ(lines.getNumber("RICVEING"), 10);
    EXPECT_EQ(lines.getNumber("RICANTIDAD"), 300);

    // Saved again from the same content: the same rows, no new ones.
    const uint32_t masters = master.recCount();
    const uint32_t mirrors = personal.recCount();
    // The first save hid the editor's frame, so it is shown again before typing.
    shell->showChildWindow(editor);
    typeName(QStringLiteral(" y aceite"));
    click("PBGUARDAR");
    EXPECT_EQ(master.recCount(), masters);
    EXPECT_EQ(personal.recCount(), mirrors);
    EXPECT_EQ(counter(), kStored + 1);
    // The new recipe was the last record appended, so its record number equals the count.
    master.goTo(masters);
    EXPECT_EQ(trimmed(master.getString("Campo03")), "Verduras al vapor y aceite");
}

TEST_F(PantRecetasTest, ASaveByItsKeyTakesWhatIsStillBeingTyped) {
    BoxAnswers boxes;
    open(0);
    typeName(QStringLiteral("Verduras"));
    typeIntoCell(0, kName, QStringLiteral("Verdura"));
    typeIntoCell(0, kQuantity, QStringLiteral("300"));
    typePortions("3");
    // As by its key: the focus stays in the edit.
    ASSERT_EQ(QApplication::focusWidget(), control<QLineEdit>("NPORCION"));
    // Called directly, as its key would call it; it returns true when the recipe was stored.
    EXPECT_TRUE(editor->PBGUARDAR());
    EXPECT_TRUE(boxes.seen().empty()) << boxes.texts().join(u'|').toStdString();
    ASSERT_EQ(editor->recipeNumber(), kStored + 1);
    xbase::Table& master = *context.servers.OBDRECETASMAST;
    master.goTo(editor->recordNumber());
    // The 3 still being typed was stored, and the 300 g over 3 portions give 100.
    EXPECT_EQ(master.getNumber("Campo07"), 3);
    EXPECT_EQ(master.getNumber("Campo71"), 100);
}

TEST_F(PantRecetasTest, SavingAStoredRecipeRenumbersItsLinesUnderItsOwnNumber) {
    BoxAnswers boxes;
    open(storedRecno);
    typeIntoCell(2, kQuantity, QStringLiteral("0"));  // no weight: the line goes
    // After the 0-quantity line went, row 3 takes a new food.
    typeIntoCell(2, kName, QStringLiteral("Aceite"));
    typeIntoCell(2, kQuantity, QStringLiteral("10"));
    click("PBGUARDAR");
    EXPECT_TRUE(boxes.seen().empty()) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(editor->recipeNumber(), kStored);
    EXPECT_EQ(counter(), kStored);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(cell(row, kOrden2).toDouble(), row + 1);
    xbase::Table& lines = *context.servers.OBDRECETASING;
    lines.setOrder("RECETA");
    std::vector<std::pair<double, double>> stored;  // (RIORDEN, RICVEING)
    // A soft seek to the first line at or after the recipe's key; the loop stops at the first line
    // of another recipe.
    lines.seek(xbase::Value::character("  20001"), true);
    for (; !lines.eof() && lines.getNumber("RIRECETA") == kStored; lines.skip())
        stored.push_back({lines.getNumber("RIORDEN"), lines.getNumber("RICVEING")});
    // The stored orders 3 and 7 became 1 and 2, and Aceite's new line became 3, all under 20001.
    EXPECT_EQ(stored, (std::vector<std::pair<double, double>>{{1, 10}, {2, 11}, {3, 12}}));
    EXPECT_FALSE(ui::frameOf(editor)->isVisible());
}

TEST_F(PantRecetasTest, ASaveWithoutPortionsOrIngredientsIsToldAndWritesNothing) {
    const struct {
        const char* portions;
        bool ingredient;
        const char* message;
    } cases[] = {
        {"0", true, "El número de Porciones debe ser mayor a 0"},
        {"2", false, "Debe de anotar al menos un ingrediente"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        open(0);
        typeName(QStringLiteral("Sin nada"));
        typePortions(c.portions);
        // With 0 portions the portions message is the one shown, even with Pollo typed in the
        // first row.
        if (c.ingredient) typeIntoCell(0, kName, QStringLiteral("Pollo"));
        typeIntoCell(1, kName, QStringLiteral("Aceite"));  // a food without a quantity
        // Taken after the typing, since only the save attempt must write nothing.
        const auto before = testing::folderBytes(dir.path());
        BoxAnswers boxes;
        click("PBGUARDAR");
        EXPECT_EQ(boxes.texts(), QStringList(QString::fromUtf8(c.message) + kNothingSaved));
        EXPECT_EQ(testing::folderBytes(dir.path()), before);
        EXPECT_TRUE(editor->LMODIFICADO());
        EXPECT_EQ(editor->recipeNumber(), 0u);
        EXPECT_TRUE(editorShown());
        editor->PBDESCARTA();
    }
}

TEST_F(PantRecetasTest, ASaveAnotherHolderRefusesLeavesEveryTableAndTheEditsAsTheyWere) {
    const struct {
        const char* holder;
        bool stored;  // the stored recipe, else a new one
        const char* says;
    } cases[] = {
        {"VpRecetasIng.Dbf", false, "VpRecetasIng.Dbf"},
        {"VpRecetasIng.Dbf", true, "VpRecetasIng.Dbf"},
        {"Vitaplena.DBF", false, "Otra estación está tomando un número"},
        {"VpRecetasMast.Dbf", true, "VpRecetasMast.Dbf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.holder) + (c.stored ? " stored" : " new"));
        if (c.stored) {
            open(storedRecno);
            typeName(QStringLiteral(" casera"));
        } else {
            composeNewRecipe(QStringLiteral("Verduras"));
        }
        const uint32_t number = editor->recipeNumber();
        std::unique_ptr<xbase::Table> holder = another(c.holder);
        // The lines table is held by a file lock. The other files are held by one record: the
        // stored recipe's master record, or record 1 when the recipe is new.
        if (std::string(c.holder) == "VpRecetasIng.Dbf")
            ASSERT_TRUE(holder->lockFile());
        else
            ASSERT_TRUE(holder->lockRecord(c.stored ? storedRecno : 1));
        // Snapshot after taking the lock, so that only the refused save's writes would count.
        const auto before = testing::folderBytes(dir.path());
        BoxAnswers boxes;
        click("PIMPRIME");  // a refused save prints nothing
        ASSERT_EQ(boxes.seen().size(), 1u);
        // The message names the file being held, or says that another station is taking a number.
        EXPECT_TRUE(boxes.seen()[0].text.contains(QString::fromUtf8(c.says)))
            << boxes.seen()[0].text.toStdString();
        EXPECT_TRUE(boxes.seen()[0].text.endsWith(kNothingSaved))
            << boxes.seen()[0].text.toStdString();
        EXPECT_EQ(testing::folderBytes(dir.path()), before);
        EXPECT_TRUE(editor->LMODIFICADO());
        EXPECT_EQ(editor->recipeNumber(), number);
        EXPECT_TRUE(editorShown());
        // Released before Descartar so the next case starts with nothing locked.
        holder->unlockAll();
        editor->PBDESCARTA();
    }
}

// The first words of the message of a shared table left closed by the start
// or by a restore; what brings the table back follows.
QString notOpen(const char* table) {
    // The advice text is appended after the newline by each caller.
    return QString::fromStdString(notOpenText(table)) + u'\n';
}

// A shared table a recipe is read from, left closed by the start or a
// restore, and what the editor says of it.
struct ClosedTable {
    const char* name;
    // A member pointer into SharedServers, so the test can take that table out of whichever
    // context it runs in.
    std::unique_ptr<xbase::Table> SharedServers::*server;
    QString says;
};

std::vector<ClosedTable> closedTables() {
    // Each table pairs with its advice: the foods table with the restart advice and the recipe
    // lines with the restore advice.
    return {{"shipped foods", &SharedServers::OBDINGREDS,
             notOpen("VpIngreds.Dbf") + ui::restartAdvice()},
            {"recipe lines", &SharedServers::OBDRECETASING,
             notOpen("VpRecetasIng.Dbf") + ui::restoreAdvice(std::nullopt)}};
}

// Neither the chosen recipe nor an empty one opens: the editor stays as it
// was, not shown, and the message names the table and what brings it back,
// never that waiting helps.
TEST_F(PantRecetasTest, OverAClosedTableTheEditorSaysWhichAndOpensNothing) {
    for (const ClosedTable& closed : closedTables()) {
        SCOPED_TRACE(closed.name);
        open(storedRecno);
        // Hides the editor so that editorShown() proves INICIA did not show it again.
        editor->PBCANCEL();
        auto& server = context.servers.*closed.server;
        // Moving the table out leaves the server's pointer empty, as a table closed by the start
        // or a restore would be.
        std::unique_ptr<xbase::Table> kept = std::move(server);
        // Both the stored recipe and an empty new one must be refused over the closed table.
        for (const uint32_t recno : {storedRecno, 0u}) {
            SCOPED_TRACE(recno);
            BoxAnswers boxes;
            EXPECT_FALSE(editor->INICIA(recno, list));
            EXPECT_EQ(boxes.texts(), QStringList{closed.says});
            EXPECT_FALSE(editorShown());
            // The recipe loaded before the table closed is still what the editor holds.
            EXPECT_EQ(editor->CNOMBRE(), QStringLiteral("Sopa de verdura"));
            EXPECT_EQ(editor->recordNumber(), storedRecno);
        }
        // Puts the table back for the next iteration and for the fixture's teardown.
        server = std::move(kept);
    }
}

// With a table closed after the recipe opened, a save and "Descartar" are
// told which table and what brings it back, and the edits stay.
TEST_F(PantRecetasTest, ASaveOrDescartarOverAClosedTableIsToldAndKeepsTheEdits) {
    open(storedRecno);
    typeName(QStringLiteral(" casera"));
    // Closes the personal table, which a save writes to, after the recipe is already open.
    context.servers.OBDPERSONAL.reset();
    const QString says = notOpen("Personal.DBF") + ui::restoreAdvice(std::nullopt);
    for (const char* button : {"PBGUARDAR", "PBDESCARTA"}) {
        SCOPED_TRACE(button);
        BoxAnswers boxes;
        click(button);
        EXPECT_EQ(boxes.texts(), QStringList{says});
        EXPECT_EQ(editor->CNOMBRE(), QStringLiteral("Sopa de verdura casera"));
        EXPECT_TRUE(editor->LMODIFICADO());
        EXPECT_TRUE(editorShown());
    }
    // Reopened through a second handle, so the last Descartar runs over open tables.
    context.servers.OBDPERSONAL = another("Personal.DBF");
    // Catches any box the last Descartar might show.
    BoxAnswers boxes;
    editor->PBDESCARTA();
}

TEST_F(PantRecetasTest, TheOperationsNoControlCallsKeepTheirWord) {
    BoxAnswers boxes;
    open(storedRecno);
    EXPECT_FALSE(editor->VALUECHANGED());
    typeName(QStringLiteral(" casera"));
    EXPECT_TRUE(editor->VALUECHANGED());
    // The flag can be cleared from outside without touching LMODIFICADO.
    editor->setVALUECHANGED(false);
    EXPECT_FALSE(editor->VALUECHANGED());
    EXPECT_TRUE(editor->VERIFICA());

    // Stores and keeps the editor shown, unlike PBPEND below.
    editor->PBOK();  // stores, and the editor stays
    xbase::Table& master = *context.servers.OBDRECETASMAST;
    master.goTo(storedRecno);
    EXPECT_EQ(trimmed(master.getString("Campo03")), "Sopa de verdura casera");
    EXPECT_FALSE(editor->LMODIFICADO());
    EXPECT_TRUE(editorShown());

    typeName(QStringLiteral(" roja"));
    editor->PBPEND();  // stores, and the editor closes
    master.goTo(storedRecno);
    EXPECT_EQ(trimmed(master.getString("Campo03")), "Sopa de verdura casera roja");
    // The stored recipe's Campo04 reads false after PBPEND.
    EXPECT_FALSE(master.getLogical("Campo04"));
    EXPECT_TRUE(boxes.seen().empty()) << boxes.texts().join(u'|').toStdString();
    // Delivers the posted deletion so the QPointer can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull());
}

TEST_F(PantRecetasTest, ClosingWithoutEditsAsksNothing) {
    open(storedRecno);
    BoxAnswers boxes;
    // Returns true because nothing was edited and so nothing was asked.
    EXPECT_TRUE(ui::closeChildWindow(editor));
    EXPECT_TRUE(boxes.seen().empty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull());
}

TEST_F(PantRecetasTest, ClosingWithEditsAsksAndNoKeepsTheEditorOpenAndShown) {
    const struct {
        const char* command;
        std::function<void(STANDARDSHELLWINDOW&)> run;
    } closings[] = {
        {"Cerrar Todas", [](STANDARDSHELLWINDOW& window) { window.CLOSEALLCHILDREN(); }},
        {"Salida", [](STANDARDSHELLWINDOW& window) { window.FILEEXIT(); }},
    };
    open(storedRecno);
    typeName(QStringLiteral(" casera"));
    // Each close command asks once; the No given leaves the editor, its edits and the shell as
    // they were.
    for (const auto& closing : closings) {
        SCOPED_TRACE(closing.command);
        BoxAnswers boxes({QMessageBox::NoRole});
        closing.run(*shell);
        ASSERT_EQ(boxes.seen().size(), 1u);
        EXPECT_EQ(boxes.seen()[0].text,
                  QStringLiteral("Hay cambios sin guardar en la receta «Sopa de verdura "
                                 "casera». ¿Desea salir sin guardarlos?"));
        // The box's title is the recipe's name as loaded, since typing in the name field does not
        // change the window's title.
        EXPECT_EQ(boxes.seen()[0].title, QStringLiteral("Sopa de verdura"));
        // No is the default button, so pressing Enter keeps the edits.
        EXPECT_TRUE(boxes.seen()[0].noByDefault);
        ASSERT_FALSE(editor.isNull());
        EXPECT_TRUE(editorShown());
        EXPECT_TRUE(editor->LMODIFICADO());
        EXPECT_TRUE(shell->isVisible());
    }
    // Yes here means leaving without saving, so the close goes ahead and deletes the editor.
    BoxAnswers boxes({QMessageBox::YesRole});
    EXPECT_TRUE(ui::closeChildWindow(editor));
    EXPECT_EQ(boxes.seen().size(), 1u);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull());
}

}  // namespace
}  // namespace vitaplena
