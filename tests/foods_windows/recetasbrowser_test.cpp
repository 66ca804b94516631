/*
 * Tests the recipe list the shell opens for "FILEOPEN", together with the recipe editor it drives.
 * SetUp builds a data folder with the recipe tables, two foods and the five recipes of kRecipes,
 * then opens the shell over the shared servers. Each test opens the list through openList and
 * works it as a user does, with keys, clicks and buttons. It then checks the rows, the editor's
 * state and the message boxes that BoxAnswers or PrintAnswers catch. The tests share
 * context.servers, context.lists and the shell, and several of them swap or close a server to
 * stand for a table a restore or the start left unusable.
 */
#include "foods/windows/recetasbrowser.h"

#include <gtest/gtest.h>
#include <strings.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/browsers.h"
#include "controls/rightsle.h"
#include "foods/food_line.h"
#include "foods/recipe_lines.h"
#include "foods/recipe_save.h"
#include "foods/windows/food_commands.h"
#include "foods/windows/food_line_grid.h"
#include "foods/windows/pantrecetas.h"
#include "platform/ui/child_window_list.h"
#include "platform/ui/engine_error_text.h"
#include "platform/ui/layout_builder.h"
#include "shell/standardshellwindow.h"
#include "store/respaldo.h"
#include "store/shared_lists.h"
#include "store/shared_servers.h"
#include "store/windows/maintenance_commands.h"
#include "tests/foods/recipe_tables.h"
#include "tests/foods_windows/box_answers.h"
#include "tests/support/cell_typing.h"
#include "tests/support/datafolder.h"
#include "tests/support/deferred_deletes.h"
#include "tests/support/print_answers.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

using testing::BoxAnswers;

// Columns of the editor's food-line grid; only the last test uses them, to type a food and its
// quantity into the first line and read them back.
constexpr int kKey = 3, kQuantity = 4, kName = 10;
constexpr int kFileOpenItem = 22591;  // "R&ecetas" of the menu without a child window

// The stored recipes, in the order they were saved; by name (the case of
// the letters counts) they run "Arroz rojo", "Pollo en salsa", "Sopa de
// verdura", "pastel", "pozole".
const char* const kRecipes[] = {"pozole", "Sopa de verdura", "Arroz rojo", "pastel",
                                "Pollo en salsa"};

// The shell over a data folder with the recipe tables, two foods and the
// five recipes above, each of 2 portions of 100 g of "Verdura" (100 kcal per
// 100 g), saved as the editor saves them; the shared tables opened with no
// lock wait and the food windows' commands registered.
class RecetasBrowserTest : public ::testing::Test {
  protected:
    // Deleted records are hidden as they are while the program runs; TearDown restores the global
    // flag so other tests are not affected.
    void SetUp() override {
        xbase::Table::setHideDeleted(true);
        context.dataFolder = dir.path();
        testing::createRecipeTables(dir.path());
        testing::openRecipeServers(context.servers, dir.path());
        // Food 10 gives 100 kcal per 100 g; every stored recipe uses it, which gives the 50 kcal
        // per portion checked in the first test.
        testing::addFood(*context.servers.OBDINGREDS, 10, "Verdura", "g", 1, 1,
                         {.values = {{testing::kKcalField, 100}}});
        // Food 11 weighs 150 g a piece; the last test's 2 pieces over 3 portions give 100 g per
        // portion.
        testing::addFood(*context.servers.OBDINGREDS, 11, "Pollo", "pieza", 150, 1,
                         {.values = {{testing::kProteinField, 10}}});
        context.servers.OBDINGREDS->unlockAll();
        for (const char* name : kRecipes)
            storeRecipe(name);
        // The pick-list that offeredAsFood reads is filled here, before the shell opens; a recipe
        // saved later is only offered once the list closes.
        DEFENCABEZADOS(context.lists);
        FILLINGREDS(context);

        // The shell is built only after the data exists. It is waited on until active, so the key
        // and focus events of the tests reach its windows.
        shell = std::make_unique<STANDARDSHELLWINDOW>(context);
        registerFoodWindows(shell->commands(), context);
        shell->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(shell.get()));
    }

    void TearDown() override {
        // The shell, and with it every child window, goes first, while deleted rows are still
        // hidden.
        shell.reset();
        xbase::Table::setHideDeleted(false);
    }

    // Saves a recipe as the editor would; returns its number.
    uint32_t storeRecipe(const QString& name) {
        // Row 0 holds 100 g of food 10, and the draft has 2 portions. That gives 50 g and 50 kcal
        // per portion, as checked at the first test's net-weight and energy columns.
        SharedServers& servers = context.servers;
        std::vector<BARRAYSERVER::Row> lines = blankRecipeLines();
        lines[0] = testing::recipeRow(1, 10, 100, QStringLiteral("g"), QStringLiteral("g"), 1);
        // Weighed as the grid weighs the food it offers: 100 g of 1 g a gram.
        foodline::put(lines[0], foodline::kPesoUnit, 1.0);
        foodline::put(lines[0], foodline::kPorComes, 1.0);
        foodline::put(lines[0], foodline::kPesoNeto, 100.0);
        RecipeDraft draft{0, 0, name, 2, QStringLiteral("Crudo"), lines};
        saveRecipe({*servers.OBDRECETASMAST, *servers.OBDRECETASING, *servers.OBDPERSONAL,
                    *servers.OBDINGREDS, *servers.OBDCONTROL},
                   draft);
        // The number read back from the draft after saveRecipe is the key offeredAsFood compares
        // with the pick-list.
        return draft.number;
    }
    uint32_t storeRecipe(const char* name) { return storeRecipe(QString::fromUtf8(name)); }

    // The list as the menu's "R&ecetas" opens it.
    RECETASBROWSER* openList() {
        // Returns null when the command left no RECETASBROWSER under "FILEOPEN", because
        // qobject_cast yields null. A second run reuses the same list.
        shell->runCommand(QStringLiteral("FILEOPEN"));
        list = qobject_cast<RECETASBROWSER*>(shell->instance(QStringLiteral("FILEOPEN")));
        activate();
        return list;
    }
    void activate() {
        // Waits only when the shell is not already active, so repeated calls cost nothing.
        if (!shell->isActiveWindow()) {
            shell->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(shell.get()));
        }
    }

    BMYBROWSER& grid() const { return *list->OBROWSER(); }
    QAbstractItemModel& rows() const { return *grid().model(); }
    QString nameAt(int row) const { return rows().index(row, 0).data().toString(); }
    // With no current row the index is invalid, and the name read is empty.
    QString currentName() const { return nameAt(grid().currentIndex().row()); }
    QLineEdit* search() const { return ui::require<QLineEdit>(list, QStringLiteral("CBUSCAR")); }
    void click(const char* button) const {
        ui::require<QPushButton>(list, QString::fromLatin1(button))->click();
    }
    void typeSearch(const QString& text) {
        // The old text is cleared with a keystroke rather than setText, so the list sees the edit
        // as typed. Typing "" leaves the field empty.
        search()->selectAll();
        QTest::keyClick(search(), Qt::Key_Backspace);
        QTest::keyClicks(search(), text);
    }
    // Where a cell of the scrolling columns, or of the frozen first one, is
    // drawn, and on which view.
    QWidget* viewportOf(int column) const {
        // Column 0 is drawn by a frozen child QTableView, and every other column by the grid's own
        // viewport. cellCentre measures on the same view, so clicks land on the cell meant.
        if (column > 0) return grid().viewport();
        return grid().findChild<QTableView*>()->viewport();
    }
    QPoint cellCentre(int row, int column) const {
        const QTableView* view = column > 0 ? &grid() : grid().findChild<QTableView*>();
        return view->visualRect(rows().index(row, column)).center();
    }

    // The table of file as a start that found it gone leaves it: its files
    // away, its server closed, among the tables the start told.
    void goneAtTheStart(const char* file, std::unique_ptr<xbase::Table>& server) {
        closeServer(server);
        // "Personal.DBF" gives the stem "Personal". Every file of the folder with that stem,
        // whatever its case or extension, is removed.
        const std::string stem = std::filesystem::path(file).stem().string();
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            if (strcasecmp(entry.path().stem().c_str(), stem.c_str()) == 0)
                std::filesystem::remove(entry.path());
        }
        // Recorded as the start records a table it could not open, so the windows treat it as
        // already told.
        context.failedTables.push_back(file);
    }

    PANTRECETAS* editor() const { return list->editor(); }
    bool editorShown() const {
        // The editor is null until first opened; it counts as shown only if both it and its frame
        // are visible.
        return editor() != nullptr && editor()->isVisible() && ui::frameOf(editor())->isVisible();
    }
    bool listShown() const {
        const QWidget* frame = ui::frameOf(list);
        // Opening a recipe from the search field minimizes the list's frame, so visibility alone
        // is not enough.
        return frame->isVisible() && !frame->isMinimized();
    }
    bool listed(const QString& name) const {
        for (int row = 0; row < rows().rowCount(); ++row)
            if (nameAt(row) == name) return true;
        return false;
    }
    bool offeredAsFood(double key) const {
        const std::vector<PickFood>& foods = context.lists.AINGREDS;
        return std::any_of(foods.begin(), foods.end(),
                           [key](const PickFood& food) { return food.key == key; });
    }
    void typeIntoEditorName(const QString& text) {
        // Keys are added at the cursor, so " con leche" typed into "Arroz rojo" gives "Arroz rojo
        // con leche".
        QTest::keyClicks(ui::require<QLineEdit>(editor(), QStringLiteral("CNOMBRE")), text);
    }

    // Members are destroyed in reverse order, so the list pointer and the shell go before the
    // context and the folder they use.
    xbase::testing::TempDir dir;
    AppContext context;
    std::unique_ptr<STANDARDSHELLWINDOW> shell;
    QPointer<RECETASBROWSER> list;
};

TEST_F(RecetasBrowserTest, RecetasOpensOneListOfEveryRecipeByNameInFortyColumnsTheFirstFrozen) {
    // The menu item works before any child window exists.
    ASSERT_TRUE(shell->menuAction(kFileOpenItem)->isEnabled());
    ASSERT_NE(openList(), nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Recetas - (Aporte Nutrimental por porción)"));
    // Names sort with case counting, so capitals come first: "Arroz rojo" is row 0 and "pozole"
    // row 4.
    ASSERT_EQ(rows().rowCount(), 5);
    EXPECT_EQ(nameAt(0), QStringLiteral("Arroz rojo"));
    EXPECT_EQ(nameAt(1), QStringLiteral("Pollo en salsa"));
    EXPECT_EQ(nameAt(4), QStringLiteral("pozole"));
    EXPECT_EQ(currentName(), QStringLiteral("Arroz rojo"));

    ASSERT_EQ(rows().columnCount(), 40);
    const struct {
        int column;
        const char* caption;
    } captions[] = {{0, "Receta"},
                    {1, "Peso Neto\npor Porción"},
                    {2, "Energía\nKcal"},
                    {3, "Equivalentes\nAzúcar"},
                    {11, "Equivalentes\nVerduras"},
                    {12, "Proteínas\n(g)"},
                    {21, "Vitamina A\nRetinol-mcg"},
                    {31, "Calcio\n(mg)"},
                    {32, "Hierro\n(mg)"},
                    {35, "Sodio\n(mg)"},
                    {39, "Etanol\n(g)"}};
    for (const auto& c : captions)
        EXPECT_EQ(rows().headerData(c.column, Qt::Horizontal).toString(),
                  QString::fromUtf8(c.caption))
            << c.column;
    for (int column = 3; column < 40; ++column)
        EXPECT_EQ(grid().columnWidth(column), 85) << column;
    // Two portions of 100 g of a food of 100 kcal per 100 g.
    EXPECT_EQ(rows().index(0, 1).data().toString().trimmed().toDouble(), 50);
    EXPECT_EQ(rows().index(0, 2).data().toString().trimmed().toDouble(), 50);
    EXPECT_EQ(grid().frozenColumns(), 1);
    EXPECT_GE(grid().horizontalHeader()->height(), 57);
    // Captions take the grid's caption style, centred, whatever their cells do.
    EXPECT_EQ(grid().horizontalHeader()->defaultAlignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    // No column sets its own caption alignment, so the header's centred default holds for all of
    // them.
    for (const int column : {0, 1, 39})
        EXPECT_FALSE(rows().headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).isValid())
            << column;
    EXPECT_EQ(grid().selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(grid().editTriggers(), QAbstractItemView::NoEditTriggers);

    // A second "FILEOPEN" brings back the one list instead of opening another.
    shell->runCommand(QStringLiteral("FILEOPEN"));
    EXPECT_EQ(shell->instance(QStringLiteral("FILEOPEN")), list.data());
    EXPECT_EQ(shell->findChildren<RECETASBROWSER*>().size(), 1);
}

TEST_F(RecetasBrowserTest, ASearchMakesCurrentTheFirstNameBeginningWithItOrTheNextCaseCounting) {
    openList();
    const struct {
        const char* typed;
        const char* current;
    } cases[] = {
        {"po", "pozole"},
        {"Po", "Pollo en salsa"},
        {"pb", "pozole"},  // none begins with it: the next name
        {"  Sopa ", "Sopa de verdura"},
        {"", "Arroz rojo"},  // all the text deleted: the first recipe
        {"zz", "pozole"},    // beyond every name: the last row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case starts from "po", so its result does not hang on the case before. "pb" sorts
        // before "po", so "pozole" is the next name; "zz" is past all names, so the last row is
        // current.
        typeSearch(QStringLiteral("po"));
        typeSearch(QString::fromUtf8(c.typed));
        EXPECT_EQ(currentName(), QString::fromUtf8(c.current));
        EXPECT_EQ(grid().selectionModel()->selectedRows().size(), 1);
    }
}

TEST_F(RecetasBrowserTest, EnterOpensTheRecipeFromTheSearchFieldOrTheGridUntilACellIsClicked) {
    openList();
    BoxAnswers boxes;
    typeSearch(QStringLiteral("Po"));
    // Enter in the search field opens the current recipe and minimizes the list, and the editor
    // records the list as its caller.
    QTest::keyClick(search(), Qt::Key_Return);
    ASSERT_NE(editor(), nullptr);
    EXPECT_TRUE(editorShown());
    EXPECT_EQ(editor()->CNOMBRE(), QStringLiteral("Pollo en salsa"));
    EXPECT_TRUE(ui::frameOf(list)->isMinimized());
    EXPECT_EQ(editor()->caller(), list.data());

    editor()->PBCANCEL();
    ASSERT_TRUE(listShown());
    typeSearch(QStringLiteral("Sopa"));
    QTest::keyClick(&grid(), Qt::Key_Return);
    EXPECT_EQ(editor()->CNOMBRE(), QStringLiteral("Sopa de verdura"));
    EXPECT_TRUE(editorShown());

    editor()->PBCANCEL();
    // A click on a scrolling cell of row 0 makes it current. From then on Enter on the grid opens
    // nothing, and the editor keeps "Sopa de verdura".
    QTest::mouseClick(viewportOf(3), Qt::LeftButton, {}, cellCentre(0, 3));
    EXPECT_EQ(currentName(), QStringLiteral("Arroz rojo"));
    QTest::keyClick(&grid(), Qt::Key_Return);
    EXPECT_FALSE(editorShown());
    EXPECT_TRUE(listShown());
    EXPECT_EQ(editor()->CNOMBRE(), QStringLiteral("Sopa de verdura"));
    // The search field still opens it.
    QTest::keyClick(search(), Qt::Key_Return);
    EXPECT_EQ(editor()->CNOMBRE(), QStringLiteral("Arroz rojo"));
    EXPECT_TRUE(boxes.seen().empty()) << boxes.texts().join(u'|').toStdString();
}

TEST_F(RecetasBrowserTest, ADoubleClickOnAnyColumnOpensTheRecipeOfItsRow) {
    openList();
    // Column 3 is clicked on the scrolling view (row 3) and column 0 on the frozen one (row 1).
    for (const int column : {3, 0}) {
        SCOPED_TRACE(column);
        const int row = column == 3 ? 3 : 1;
        QTest::mouseDClick(viewportOf(column), Qt::LeftButton, {}, cellCentre(row, column));
        // Lets any queued handling of the double click run before the editor is checked.
        QCoreApplication::processEvents();
        ASSERT_NE(editor(), nullptr);
        EXPECT_TRUE(editorShown());
        EXPECT_EQ(editor()->CNOMBRE(), nameAt(row));
        editor()->PBCANCEL();
    }
}

TEST_F(RecetasBrowserTest, EditarOpensTheCurrentRecipeAndHidesTheListUntilTheEditorCloses) {
    openList();
    typeSearch(QStringLiteral("pa"));
    // "&Editar" hides the list's frame, unlike Enter, which minimizes it; the current row survives
    // the round trip.
    click("VIEWFORM");
    EXPECT_EQ(editor()->CNOMBRE(), QStringLiteral("pastel"));
    EXPECT_FALSE(ui::frameOf(list)->isVisible());
    editor()->PBCANCEL();
    EXPECT_TRUE(listShown());
    EXPECT_EQ(currentName(), QStringLiteral("pastel"));
}

// The foods table left closed by a restore: "&Editar" and "&Nuevo" say which
// table and that starting the program again brings it back, open no editor,
// neither on the chosen recipe nor on an empty one, and the list stays.
TEST_F(RecetasBrowserTest, EditarOrNuevoOverAClosedFoodsTableSaysSoAndTheListStays) {
    openList();
    // Dropping the foods server stands for a table a restore left closed.
    context.servers.OBDINGREDS.reset();
    for (const char* button : {"VIEWFORM", "NUEVO"}) {
        SCOPED_TRACE(button);
        BoxAnswers boxes;
        click(button);
        ASSERT_EQ(boxes.texts().size(), 1);
        EXPECT_EQ(boxes.texts().front(), QString::fromStdString(notOpenText("VpIngreds.Dbf")) +
                                             u'\n' + ui::restartAdvice());
        EXPECT_FALSE(editorShown());
        EXPECT_TRUE(listShown());
    }
}

TEST_F(RecetasBrowserTest, NuevoTwiceReusesTheOneEditorOnANewRecipe) {
    openList();
    click("NUEVO");
    const QPointer<PANTRECETAS> first = editor();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Receta Nueva"));
    // Record number 0 marks a recipe not yet saved.
    EXPECT_EQ(first->recordNumber(), 0u);
    typeIntoEditorName(QStringLiteral("Algo"));
    {
        // NoRole answers the save question: the edits are dropped.
        BoxAnswers boxes({QMessageBox::NoRole});
        first->PBCANCEL();
        EXPECT_EQ(boxes.texts(),
                  QStringList(QStringLiteral("¿Desea guardar las Modificaciones? ")));
    }
    click("NUEVO");
    // The same editor object is reused, emptied and unmodified, and only one exists under the
    // shell.
    EXPECT_EQ(editor(), first.data());
    EXPECT_EQ(editor()->CNOMBRE(), QString());
    EXPECT_FALSE(editor()->LMODIFICADO());
    EXPECT_TRUE(editorShown());
    EXPECT_EQ(shell->findChildren<PANTRECETAS*>().size(), 1);
}

TEST_F(RecetasBrowserTest, ClosingTheListFirstClosesItsEditorAndNoKeepsBoth) {
    const struct {
        const char* how;
        std::function<void(RECETASBROWSER&, STANDARDSHELLWINDOW&)> close;
    } closers[] = {
        {"Terminar", [](RECETASBROWSER& l, STANDARDSHELLWINDOW&) { l.TERMINAR(); }},
        {"Cerrar Todas", [](RECETASBROWSER&, STANDARDSHELLWINDOW& s) { s.CLOSEALLCHILDREN(); }},
    };
    for (const auto& closer : closers) {
        SCOPED_TRACE(closer.how);
        openList();
        // Each round opens a fresh list, since the round before destroyed it.
        typeSearch(QStringLiteral("Arroz"));
        QTest::keyClick(search(), Qt::Key_Return);
        typeIntoEditorName(QStringLiteral(" con leche"));
        ASSERT_TRUE(editor()->LMODIFICADO());
        const QPointer<PANTRECETAS> edited = editor();

        {
            BoxAnswers boxes({QMessageBox::NoRole});
            // Whatever the closer, the first attempt is TERMINAR answered No; both windows stay
            // and the shell still keeps the list.
            list->TERMINAR();
            // Windows are deleted later, so pending deletions run before the pointers are checked.
            testing::flushDeletions();
            ASSERT_EQ(boxes.seen().size(), 1u);
            EXPECT_EQ(boxes.seen()[0].text,
                      QStringLiteral("Hay cambios sin guardar en la receta «Arroz rojo con "
                                     "leche». ¿Desea salir sin guardarlos?"));
            ASSERT_FALSE(list.isNull());
            ASSERT_FALSE(edited.isNull());
            EXPECT_TRUE(editorShown());
            EXPECT_EQ(shell->instance(QStringLiteral("FILEOPEN")), list.data());
        }

        BoxAnswers boxes({QMessageBox::YesRole});
        // The closer under test, answered Yes, closes the list and its editor together and clears
        // the shell's entry.
        closer.close(*list, *shell);
        testing::flushDeletions();
        EXPECT_EQ(boxes.seen().size(), 1u) << boxes.texts().join(u'|').toStdString();
        EXPECT_TRUE(list.isNull());
        EXPECT_TRUE(edited.isNull());
        EXPECT_EQ(shell->instance(QStringLiteral("FILEOPEN")), nullptr);
    }
}

// The shell's sweeps stop at the first refusal: the editor, closed with its
// list, is not asked a second time when the sweep reaches its own frame.
TEST_F(RecetasBrowserTest, NoToTheEditorsQuestionInAShellSweepIsAskedOnceAndKeepsTheProgram) {
    const struct {
        const char* how;
        std::function<void(STANDARDSHELLWINDOW&)> sweep;
    } sweeps[] = {
        {"Cerrar Todas", [](STANDARDSHELLWINDOW& s) { s.CLOSEALLCHILDREN(); }},
        {"Salida", [](STANDARDSHELLWINDOW& s) { s.FILEEXIT(); }},
        {"Alt+F4 of the window manager", [](STANDARDSHELLWINDOW& s) { s.windowHandle()->close(); }},
    };
    // The edited editor is set up once; it survives every sweep, so each sweep meets the same
    // unsaved edits.
    openList();
    typeSearch(QStringLiteral("Arroz"));
    QTest::keyClick(search(), Qt::Key_Return);
    typeIntoEditorName(QStringLiteral(" con leche"));
    for (const auto& sweep : sweeps) {
        SCOPED_TRACE(sweep.how);
        // Two No answers are queued, but only one question may be asked per sweep.
        BoxAnswers boxes({QMessageBox::NoRole, QMessageBox::NoRole});
        sweep.sweep(*shell);
        testing::flushDeletions();
        EXPECT_EQ(boxes.seen().size(), 1u) << boxes.texts().join(u'|').toStdString();
        EXPECT_FALSE(list.isNull());
        EXPECT_TRUE(editorShown());
        EXPECT_TRUE(shell->isVisible());
    }
}

// The list loading a recipe into an editor that holds edits offers them for
// saving first; No gives them up.
TEST_F(RecetasBrowserTest, OpeningARecipeOverAnEditedOneAsksToSaveTheEdits) {
    openList();
    typeSearch(QStringLiteral("Arroz"));
    QTest::keyClick(search(), Qt::Key_Return);
    typeIntoEditorName(QStringLiteral(" con leche"));
    BoxAnswers boxes({QMessageBox::NoRole});
    click("NUEVO");
    // "&Nuevo" over unsaved edits asks first; No keeps the stored name unchanged.
    EXPECT_EQ(boxes.texts(), QStringList(QStringLiteral("¿Desea guardar las Modificaciones? ")));
    EXPECT_EQ(editor()->CNOMBRE(), QString());
    EXPECT_FALSE(editor()->LMODIFICADO());
    EXPECT_TRUE(editorShown());
    EXPECT_TRUE(listed(QStringLiteral("Arroz rojo")));
    EXPECT_FALSE(listed(QStringLiteral("Arroz rojo con leche")));
}

TEST_F(RecetasBrowserTest, ARecipeSavedWhileOpenIsListedAtOnceAndOfferedAsAFoodOnceTheListCloses) {
    openList();
    // Saved behind the list's back, as another window would.
    const uint32_t number = storeRecipe("Caldo");
    // The grid gaining focus is what makes the list read the master again.
    QFocusEvent focus(QEvent::FocusIn);
    QCoreApplication::sendEvent(&grid(), &focus);
    EXPECT_TRUE(listed(QStringLiteral("Caldo")));
    typeSearch(QStringLiteral("Cal"));
    EXPECT_EQ(currentName(), QStringLiteral("Caldo"));
    // The new recipe is listed but not yet in the pick-list; closing the list adds it.
    EXPECT_FALSE(offeredAsFood(number));

    click("TERMINAR");
    testing::flushDeletions();
    EXPECT_TRUE(list.isNull());
    EXPECT_TRUE(offeredAsFood(number));
}

// A foods table damaged while the list was open: closing it tells the
// engine's words, then what brings the table back, and the list goes.
TEST_F(RecetasBrowserTest, ClosingOverADamagedFoodsTableSaysWhatBringsItBack) {
    openList();
    // The server is closed so the file can be damaged on disk.
    closeServer(context.servers.OBDINGREDS);
    // Zeroing the file's first 32 bytes makes the engine report it damaged when the list reads the
    // foods again on closing.
    std::fstream(xbase::resolvePath(dir.path(), "VpIngreds.Dbf"),
                 std::ios::in | std::ios::out | std::ios::binary)
        .write(std::string(32, '\0').data(), 32);
    BoxAnswers boxes;
    click("TERMINAR");
    testing::flushDeletions();
    ASSERT_EQ(boxes.texts().size(), 1);
    const QString told = boxes.texts().front();
    // The engine names the file as the folder spells it.
    EXPECT_TRUE(
        told.startsWith(QStringLiteral("No se pudo leer la lista de alimentos: El archivo "
                                       "VpIngreds.")))
        << told.toStdString();
    EXPECT_TRUE(told.endsWith(QStringLiteral(" está dañado.\n") + ui::restartAdvice()))
        << told.toStdString();
    EXPECT_TRUE(list.isNull());
}

// The personal foods the start found gone and told: no close of the list
// tells them again, and the pick-list keeps the foods of the foods table.
TEST_F(RecetasBrowserTest, ClosingOverPersonalFoodsTheStartFoundGoneTellsNothingMore) {
    goneAtTheStart("Personal.DBF", context.servers.OBDPERSONAL);
    // Run twice, so a second close is checked to stay silent as well.
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        openList();
        BoxAnswers boxes;
        click("TERMINAR");
        testing::flushDeletions();
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'\n').toStdString();
        EXPECT_TRUE(list.isNull());
        // Food 10 comes from the foods table, which is untouched.
        EXPECT_TRUE(offeredAsFood(10));
    }
}

// The recipe lines the start found gone: "&Vista Previa" names the table
// with the way back the start gave, and shows no preview.
TEST_F(RecetasBrowserTest, VistaPreviaOverRecipeLinesTheStartFoundGoneGivesTheWayBack) {
    // The report definition is put in the data folder, so the message seen concerns the recipe
    // lines table.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VITAPLENA_REPORTS_DIR "/CompRecetas.RPT"),
                            QString::fromStdString(dir.path() + "/CompRecetas.RPT")));
    goneAtTheStart("VpRecetasIng.Dbf", context.servers.OBDRECETASING);
    openList();
    testing::PrintAnswers answers;
    click("PVISTAPREVIA");
    EXPECT_FALSE(answers.previewed());
    ASSERT_EQ(answers.texts().size(), 1);
    const QString told = answers.texts().front();
    EXPECT_TRUE(told.startsWith(QStringLiteral("No se encuentra el archivo VpRecetasIng.")))
        << told.toStdString();
    EXPECT_TRUE(told.endsWith(u'\n' + ui::missingTableAdvice(dir.path(), lastBackup(dir.path()))))
        << told.toStdString();
}

// The name column fits the names listed, those of recipes saved while the
// list stands open too.
TEST_F(RecetasBrowserTest, ALongerNameSavedWhileOpenWidensTheNameColumnToShowItWhole) {
    openList();
    const int before = grid().columnWidth(0);
    storeRecipe("Caldo de res con verduras de temporada y garbanzo");
    QFocusEvent focus(QEvent::FocusIn);
    QCoreApplication::sendEvent(&grid(), &focus);
    EXPECT_GT(grid().columnWidth(0), before);
    EXPECT_GE(grid().columnWidth(0), static_cast<QAbstractItemView&>(grid()).sizeHintForColumn(0));
}

TEST_F(RecetasBrowserTest, AfterAPackOrAReindexTheListReadsTheMasterAsReopened) {
    openList();
    BoxAnswers boxes;
    // Answers every question with yes, so the pack and the reindex run without stopping.
    const UserDialog user{[](const QString&) { return true; }, [](const QString&) {},
                          [](const QString&) { return true; }, shell.get()};
    const struct {
        const char* what;
        std::function<void()> run;
    } works[] = {
        {"pack", [&] { packTables(context, user); }},
        {"reindex", [&] { rebuildIndexes(context, user); }},
    };
    for (const auto& work : works) {
        SCOPED_TRACE(work.what);
        const QAbstractItemModel* before = grid().model();
        work.run();
        // Repainting and processing events gives the list the chance to notice the reopened tables
        // and take a new model.
        grid().viewport()->repaint();
        QCoreApplication::processEvents();
        EXPECT_NE(grid().model(), before);

        // A recipe saved after the reopening must be found and opened, which shows that the list
        // reads the new master.
        storeRecipe(QStringLiteral("Guiso ") + QString::fromLatin1(work.what));
        typeSearch(QStringLiteral("Guiso ") + QString::fromLatin1(work.what));
        EXPECT_EQ(currentName(), QStringLiteral("Guiso ") + QString::fromLatin1(work.what));
        QTest::keyClick(search(), Qt::Key_Return);
        EXPECT_EQ(editor()->CNOMBRE(), QStringLiteral("Guiso ") + QString::fromLatin1(work.what));
        editor()->PBCANCEL();
    }
}

TEST_F(RecetasBrowserTest, AMasterReopenedWithoutItsNameOrderIsToldOnceAndTheListWaitsForAGoodOne) {
    openList();
    // The table and its memos, without its index file.
    for (const char* extension : {".Dbf", ".fpt"})
        std::filesystem::copy_file(
            xbase::resolvePath(dir.path(), std::string("VpRecetasMast") + extension),
            std::filesystem::path(dir.path()) / (std::string("SinIndice") + extension));
    // A copy of the master without its index file stands for a master reopened without its name
    // order.
    SharedServers& servers = context.servers;
    servers.OBDRECETASMAST = testing::openTable(dir.path(), "SinIndice.Dbf");
    // Bumping the generation tells the list the servers changed.
    ++servers.generation;
    BoxAnswers boxes;
    // Three repaints, yet the failure is told only once.
    for (int paint = 0; paint < 3; ++paint) {
        grid().viewport()->repaint();
        QCoreApplication::processEvents();
    }
    typeSearch(QStringLiteral("po"));
    ASSERT_EQ(boxes.seen().size(), 1u);
    EXPECT_TRUE(boxes.texts().front().startsWith(QStringLiteral("No se pudo leer la lista")))
        << boxes.texts().front().toStdString();
    // With the master unreadable the grid has no model at all.
    EXPECT_EQ(grid().model(), nullptr);  // no rows of the unread master

    servers.OBDRECETASMAST = testing::openTable(dir.path(), "VpRecetasMast.Dbf");
    ++servers.generation;
    // With the good master back and the generation bumped, the search works again and no new box
    // appears.
    typeSearch(QStringLiteral("po"));
    EXPECT_EQ(currentName(), QStringLiteral("pozole"));
    EXPECT_EQ(boxes.seen().size(), 1u);
}

TEST_F(RecetasBrowserTest, RecetasBOpensAFurtherListTheShellDoesNotKeep) {
    openList();
    ASSERT_TRUE(shell->runCommand(QStringLiteral("RECETASB")));
    EXPECT_EQ(shell->findChildren<RECETASBROWSER*>().size(), 2);
    // The further list is not the one the shell keeps under "FILEOPEN".
    EXPECT_EQ(shell->instance(QStringLiteral("FILEOPEN")), list.data());
}

// Through the program: the menu's list, "&Nuevo", a recipe composed and
// saved in the editor, listed and current when the list comes back, and
// opened again with its line.
TEST_F(RecetasBrowserTest, ARecipeComposedFromTheListIsListedAndOpensAgain) {
    BoxAnswers boxes;
    openList();
    click("NUEVO");
    typeIntoEditorName(QStringLiteral("Ensalada de pollo"));
    auto* portions = ui::require<RIGHTSLE>(editor(), QStringLiteral("NPORCION"));
    activate();
    portions->setFocus();
    // Selecting all before typing replaces the portions field's value with 3. Moving focus to the
    // name afterwards ends that edit.
    portions->selectAll();
    QTest::keyClicks(portions, QStringLiteral("3"));
    ui::require<QLineEdit>(editor(), QStringLiteral("CNOMBRE"))->setFocus();
    FoodLineGrid& lines = *editor()->DBINGRED();
    const auto enterInFirstRow = [&](int column, const QString& text) {
        testing::typeIntoCell(lines, lines.lines().index(0, column), text);
        testing::acceptTypedCell();
    };
    // The name column picks the food "Pollo" (key 11); the quantity column then takes 2 pieces.
    enterInFirstRow(kName, QStringLiteral("Pollo"));
    enterInFirstRow(kQuantity, QStringLiteral("2"));
    ui::require<QPushButton>(editor(), QStringLiteral("PBGUARDAR"))->click();
    EXPECT_TRUE(boxes.seen().empty()) << boxes.texts().join(u'|').toStdString();

    EXPECT_FALSE(editorShown());
    EXPECT_TRUE(listShown());
    // Saving brings the list back with the new recipe among six and makes it current.
    EXPECT_EQ(rows().rowCount(), 6);
    EXPECT_EQ(currentName(), QStringLiteral("Ensalada de pollo"));
    // 2 pieces of 150 g over 3 portions.
    EXPECT_EQ(rows().index(grid().currentIndex().row(), 1).data().toString().trimmed().toDouble(),
              100);

    click("VIEWFORM");
    EXPECT_EQ(editor()->CNOMBRE(), QStringLiteral("Ensalada de pollo"));
    EXPECT_EQ(editor()->NPORCION(), 3);
    // The line stored the key of "Pollo", not only its name.
    EXPECT_EQ(lines.lines().value(0, kKey).toDouble(), 11);
    EXPECT_EQ(lines.lines().value(0, kQuantity).toDouble(), 2);
    EXPECT_EQ(lines.lines().value(0, kName).toString().trimmed(), QStringLiteral("Pollo"));
}

}  // namespace
}  // namespace vitaplena
