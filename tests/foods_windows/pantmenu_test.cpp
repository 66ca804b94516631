#include "foods/windows/pantmenu.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "controls/button_mnemonics.h"
#include "controls/calcsle.h"
#include "foods/recipe_lines.h"
#include "foods/recipe_save.h"
#include "foods/windows/food_commands.h"
#include "foods/windows/menu_print.h"
#include "foods/windows/menureps.h"
#include "foods/windows/resumen1.h"
#include "platform/ui/child_window_list.h"
#include "platform/ui/command_registry.h"
#include "platform/ui/engine_error_text.h"
#include "shell/standardshellwindow.h"
#include "store/shared_servers.h"
#include "tests/foods/recipe_tables.h"
#include "tests/foods_windows/menu_window_fixture.h"
#include "tests/support/food_edits.h"
#include "tests/support/leave_answers.h"
#include "tests/support/message_box_watcher.h"
#include "tests/support/overcounted_table.h"
#include "tests/support/quick_typing.h"
#include "tests/support/refused_quantities.h"
#include "tests/support/unit_columns.h"
#include "xbase/cdx_index.h"
#include "xbase/file.h"
#include "xbase/file_resolver.h"
#include "xbase/table_files.h"

namespace vitaplena {
namespace {

using testing::BoxAnswers;
using testing::flushDeletions;
using testing::kLineKey;
using testing::kLineName;
using testing::kLineNet;
using testing::kLineQuantity;
using testing::kLineUnit;
using testing::MenuWindowTest;
using testing::MessageBoxWatcher;

// What ends the message of a save refused before it wrote anything.
const QString kNothingSaved = QStringLiteral("\n\nNo se guardó ningún cambio.");
const QString kNoName = QStringLiteral("Falta el nombre del Menú") + kNothingSaved;
const QString kRename = QStringLiteral("¿Desea modificar el Nombre del Menú?");
// The question of leaving the menu of that name unsaved; a new one without a
// name when none is given.
QString unsaved(const char* menu = nullptr) {
    const QString what = menu == nullptr
                             ? QStringLiteral("un menú nuevo")
                             : QStringLiteral("el menú «%1»").arg(QString::fromUtf8(menu));
    return QStringLiteral("Hay cambios sin guardar en %1. ¿Desea salir sin guardarlos?").arg(what);
}

BARRAYSERVER::Row line(int meal, int position, double key, double quantity, const QString& unit,
                       const QString& ownUnit) {
    BARRAYSERVER::Row row = blankMenuLine(0, meal, position);
    foodline::put(row, foodline::kCveIng, key);
    foodline::put(row, foodline::kCantidad, quantity);
    foodline::put(row, foodline::kUnidad, unit);
    foodline::put(row, foodline::kUnidadb, ownUnit);
    return row;
}

std::vector<BARRAYSERVER::Row> blankMeal(int meal) {
    std::vector<BARRAYSERVER::Row> rows;
    for (int position = 1; position <= kMenuMealRows; ++position)
        rows.push_back(blankMenuLine(0, meal, position));
    return rows;
}

TEST_F(MenuWindowTest, PagesAndTitlesComeFromTheMealTimesLeftAndTheFirstKeepsItsName) {
    EXPECT_EQ(window->NTOTCOMIDAS(), 2);
    EXPECT_EQ(window->ATABSR(), QStringList({"COMIDADET", "PAGINA02", "RESUMEN", "REPORTES"}));
    EXPECT_EQ(window->ATITS(), QStringList({"Comida", "Cena", "Resumen", "Reportes"}));
    EXPECT_EQ(tabCaptions(), window->ATITS());
    ASSERT_EQ(window->ASERVIDORES().size(), 2u);
    EXPECT_EQ(window->SERVIDORUNO(), &window->meal(1)->OBRECORDAT());
    EXPECT_EQ(window->ASERVIDORES()[1], &window->meal(2)->OBRECORDAT());
    EXPECT_EQ(window->ACOMENSALES()[1].diners, 4);
    EXPECT_EQ(window->REPORTES()->objectName(), QStringLiteral("REPORTES"));
    EXPECT_EQ(window->property("helpTopic").toString(), QStringLiteral("PantMenu"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Menús"));
}

TEST_F(MenuWindowTest, OpensOnTheListWithTerminarAndTheFormHidden) {
    EXPECT_FALSE(window->LFORMA());
    for (const char* shown : {"BRTABLA", "NUEVO", "SELECCIONA", "PBCANCELAR"})
        EXPECT_FALSE(control(shown)->isHidden()) << shown;
    for (const char* hidden : {"CMENU", "TXTMENU", "TCOMIDADET", "PBSIGUIENTE", "PBANTERIOR",
                               "PBGUARDAR", "PIMPRIME", "PVISTAPREVIA"})
        EXPECT_TRUE(control(hidden)->isHidden()) << hidden;
    auto* list = control<BBROWSER>("BRTABLA");
    EXPECT_EQ(list->model()->columnCount(), 47);
    EXPECT_EQ(list->frozenColumns(), 2);
    EXPECT_EQ(list->columnWidth(1), context.lists.AANCHOSNOMBRE.at(1));
    // "Número" whole, in whatever font the caption row has.
    const QFontMetrics caption(list->horizontalHeader()->font());
    EXPECT_GE(list->columnWidth(0), caption.horizontalAdvance(QStringLiteral("Número")));
    EXPECT_EQ(list->columnWidth(0), list->captionWidth(0));
    EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(),
              context.lists.AENCABEZADOSNOMBRE.at(0));
}

TEST_F(MenuWindowTest, SelectingWithNoMenuListedStartsANewOneInTheForm) {
    window->SELECCIONA();
    EXPECT_TRUE(window->LFORMA());
    EXPECT_EQ(window->NNUMMENU(), 0u);
    EXPECT_EQ(window->NNUMCOMENSALES(), 1);
    EXPECT_FALSE(window->LMODIFICADO());
    EXPECT_EQ(grid(2).lines().rowCount(), 20);
    for (const char* hidden : {"BRTABLA", "NUEVO", "SELECCIONA"})
        EXPECT_TRUE(control(hidden)->isHidden()) << hidden;
    EXPECT_FALSE(control("CMENU")->isHidden());
    EXPECT_FALSE(control("PBANTERIOR")->isHidden());
}

// In the shell, "&Nuevo" pressed by its letter from the list, a name typed at
// once: the menu's name takes it, not the first food cell.
TEST_F(MenuWindowTest, AfterNuevoByItsLetterTheNameTakesWhatIsTyped) {
    delete window.data();
    STANDARDSHELLWINDOW shell(context);
    registerFoodWindows(shell.commands(), context);
    shell.show();
    QApplication::setActiveWindow(&shell);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shell));
    ASSERT_TRUE(shell.runCommand(QStringLiteral("PANTMENU")));
    window = qobject_cast<PANTMENU*>(shell.instance(QStringLiteral("PANTMENU")));
    ASSERT_NE(window, nullptr);
    QCoreApplication::processEvents();
    control("BRTABLA")->setFocus();
    testing::altThenType('n', QStringLiteral("Menu Uno"));
    EXPECT_TRUE(window->LFORMA());
    EXPECT_EQ(window->CMENU(), QStringLiteral("Menu Uno"));
    EXPECT_EQ(cell(1, 0, kLineName).toString().trimmed(), QString());
    BoxAnswers answerer;  // leaves without saving
    shell.runCommand(QStringLiteral("CLOSEALLCHILDREN"));
    flushDeletions();
}

TEST_F(MenuWindowTest, NavigationWrapsAndThePrintButtonsShowOnlyOnReportes) {
    window->NUEVO();
    EXPECT_EQ(window->TCOMIDADET()->currentIndex(), 0);
    EXPECT_FALSE(printButtonsShown());
    window->PBANTERIOR();
    EXPECT_EQ(window->TCOMIDADET()->currentWidget(), window->REPORTES());
    EXPECT_TRUE(printButtonsShown());
    window->PBSIGUIENTE();
    EXPECT_EQ(window->TCOMIDADET()->currentIndex(), 0);
    EXPECT_FALSE(printButtonsShown());
    for (int step = 1; step <= 3; ++step)
        window->PBSIGUIENTE();
    EXPECT_EQ(window->TCOMIDADET()->currentIndex(), 3);
    EXPECT_TRUE(printButtonsShown());
    window->PBANTERIOR();
    EXPECT_EQ(window->TCOMIDADET()->currentWidget(), window->RESUMEN());
    EXPECT_FALSE(printButtonsShown());
    window->PBSIGUIENTE();
    ASSERT_TRUE(printButtonsShown());
    MessageBoxWatcher watcher;
    window->PBCANCELAR();  // back to the list: the print buttons go with the form
    EXPECT_FALSE(window->LFORMA());
    EXPECT_FALSE(printButtonsShown());
}

TEST_F(MenuWindowTest, AnEditOpenInAMealIsEndedWhenItsTabIsLeft) {
    window->NUEVO();
    typeInto(1, 0, kLineName, QStringLiteral("Verdura"));
    ASSERT_TRUE(grid(1).editedCell().isValid());
    window->PBSIGUIENTE();
    EXPECT_EQ(window->TCOMIDADET()->currentIndex(), 1);
    EXPECT_FALSE(grid(1).editedCell().isValid());
    EXPECT_EQ(cell(1, 0, kLineKey).toDouble(), 10);
    EXPECT_TRUE(window->LMODIFICADO());

    // A click on a tab ends it as well, before the tab changes.
    typeInto(2, 1, kLineQuantity, QStringLiteral("3"));
    ASSERT_TRUE(grid(2).editedCell().isValid());
    QTabBar* bar = window->TCOMIDADET()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    EXPECT_EQ(window->TCOMIDADET()->currentIndex(), 0);
    EXPECT_EQ(cell(2, 1, kLineQuantity).toDouble(), 3);
}

TEST_F(MenuWindowTest, AMenuComposedIsSavedListedAndReopened) {
    window->NUEVO();
    typeName(QStringLiteral("Menu ligero"));
    EXPECT_TRUE(window->LMODIFICADO());
    enter(1, 0, kLineName, QStringLiteral("Verdura"));
    enter(1, 0, kLineQuantity, QStringLiteral("200"));
    enter(1, 0, kLineUnit, QStringLiteral("g"));
    window->PBSIGUIENTE();
    enter(2, 2, kLineName, QStringLiteral("Pollo"));
    enter(2, 2, kLineQuantity, QStringLiteral("1"));
    window->PBGUARDAR();
    EXPECT_EQ(window->NNUMMENU(), 1u);
    EXPECT_FALSE(window->LMODIFICADO());
    EXPECT_EQ(counter(), 1);
    EXPECT_TRUE(window->LFORMA());  // "&Guardar" stays in the form

    window->PBCANCELAR();
    EXPECT_FALSE(window->LFORMA());
    const BARRAYSERVER& list = window->BMENUSERVER();
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.value(0, 0).toDouble(), 1);
    EXPECT_EQ(list.value(0, 1).toString(), QStringLiteral("Menu ligero"));
    EXPECT_EQ(list.value(0, 2).toDouble(), 200);  // 200 g of 100 kcal per 100 g

    openWindow();  // a window made afresh lists it too
    window->SELECCIONA();
    EXPECT_TRUE(window->LFORMA());
    EXPECT_EQ(window->NNUMMENU(), 1u);
    EXPECT_EQ(window->CMENU(), QStringLiteral("Menu ligero"));
    EXPECT_FALSE(window->LMODIFICADO());
    EXPECT_EQ(cell(1, 0, kLineKey).toDouble(), 10);
    EXPECT_EQ(cell(1, 0, kLineQuantity).toDouble(), 200);
    // The stored lines come first, each keeping its place in the grid.
    EXPECT_EQ(cell(2, 0, kLineName).toString().trimmed(), QStringLiteral("Pollo"));
    EXPECT_EQ(cell(2, 0, foodline::kPosicion - 1).toDouble(), 3);
    EXPECT_EQ(window->RESUMEN()->NCOMENSALES(), 1);
    window->PBANTERIOR();
    window->PBANTERIOR();  // "Resumen" computes from the grids
    const std::vector<BARRAYSERVER::Row>& summary = window->SERVIDORRESUMEN().rows();
    ASSERT_EQ(summary.size(), 3u);
    EXPECT_EQ(summary[0][0].toString(), QStringLiteral("Comida"));
    EXPECT_EQ(summary[2][0].toString(), QStringLiteral("Total"));
    EXPECT_EQ(summary[2][1].toDouble(), 200);
    EXPECT_EQ(summary[2][17].toDouble(), 35);  // 20 g + 15 g of protein
}

TEST_F(MenuWindowTest, AQuantityNegativeTooSmallTooLargeOrNonNumericIsRefusedAndTheLineKeepsIt) {
    window->NUEVO();
    enter(1, 0, kLineName, QStringLiteral("Verdura"));
    enter(1, 0, kLineQuantity, QStringLiteral("200"));
    testing::expectQuantitiesRefused(
        [this](const QString& typed) { enter(1, 0, kLineQuantity, typed); },
        [this] { EXPECT_EQ(cell(1, 0, kLineQuantity).toDouble(), 200); });
    enter(1, 0, kLineQuantity, QStringLiteral("1/2"));
    EXPECT_EQ(cell(1, 0, kLineQuantity).toDouble(), 0.5);
    enter(1, 0, kLineQuantity, testing::kLargestQuantity);
    EXPECT_DOUBLE_EQ(cell(1, 0, kLineQuantity).toDouble(), 9999.999);
}

// In kilograms the line's grams are too wide long before its quantity.
TEST_F(MenuWindowTest, AQuantityWhoseGramsAreTooWideIsRefusedWithTheLargestInItsUnit) {
    window->NUEVO();
    enter(1, 0, kLineName, QStringLiteral("Verdura"));
    enter(1, 0, kLineQuantity, QStringLiteral("1"));
    enter(1, 0, kLineUnit, QStringLiteral("Kg"));
    ASSERT_EQ(cell(1, 0, kLineNet).toDouble(), 1000);
    {
        MessageBoxWatcher watcher;
        enter(1, 0, kLineQuantity, QStringLiteral("5000"));
        QTest::qWait(30);
        EXPECT_EQ(watcher.texts(),
                  QStringList{FoodLineGrid::tooManyGramsMessage(
                      QStringLiteral("5000"), QStringLiteral("Kg"), QStringLiteral("999.999"))});
    }
    EXPECT_EQ(cell(1, 0, kLineQuantity).toDouble(), 1);
    EXPECT_EQ(cell(1, 0, kLineNet).toDouble(), 1000);
    enter(1, 0, kLineQuantity, QStringLiteral("999.999"));
    EXPECT_DOUBLE_EQ(cell(1, 0, kLineNet).toDouble(), 999999);
}

// "Resumen" shows a value with its column's decimals as the print does:
// halves away from zero, judged on the decimal value the vector holds
// (0.85 is stored a hair below, and still shows 0.9).
TEST_F(MenuWindowTest, ResumenRoundsHalvesAwayFromZeroAsThePrintDoes) {
    {
        auto foods = table("VpIngreds.Dbf");
        testing::addFood(*foods, 14, "Leche", "g", 1, 1,
                         {.values = {{50, 0.05}, {52, 0.15}, {53, 1.25}, {55, 2.45}, {58, 0.85}}});
        foods->close();
    }
    window->NUEVO();
    enter(1, 0, kLineName, QStringLiteral("Leche"));
    enter(1, 0, kLineQuantity, QStringLiteral("100"));
    window->PBANTERIOR();
    window->PBANTERIOR();
    ASSERT_EQ(window->TCOMIDADET()->currentWidget(), window->RESUMEN());
    const BARRAYSERVER& summary = window->SERVIDORRESUMEN().server();
    const std::pair<int, const char*> shown[] = {
        {8, "0.1"}, {9, "0.2"}, {10, "1.3"}, {12, "2.5"}, {14, "0.9"}};
    for (const auto& [column, text] : shown) {
        SCOPED_TRACE(column);
        for (const int row : {0, 2})  // "Comida" and "Total"
            EXPECT_EQ(summary.data(summary.index(row, column)).toString(),
                      QString::fromLatin1(text));
    }
}

TEST_F(MenuWindowTest, TheRenameQuestionComesOncePerOpeningAndNoRestoresTheName) {
    window->NUEVO();
    typeName(QStringLiteral("Semana 1"));
    enter(1, 0, kLineName, QStringLiteral("Verdura"));
    window->PBGUARDAR();
    ASSERT_EQ(window->NNUMMENU(), 1u);

    MessageBoxWatcher watcher;  // answers No
    typeName(QStringLiteral("Otro"));
    leaveName();
    EXPECT_EQ(watcher.texts(), QStringList({kRename}));
    EXPECT_EQ(window->CMENU(), QStringLiteral("Semana 1"));
    typeName(QStringLiteral("Otro mas"));
    leaveName();
    EXPECT_EQ(watcher.texts().size(), 1);
    EXPECT_EQ(window->CMENU(), QStringLiteral("Otro mas"));

    window->FORMA();  // opened again: asked again
    typeName(QStringLiteral("Nuevo nombre"));
    leaveName();
    EXPECT_EQ(watcher.texts().size(), 2);
}

TEST_F(MenuWindowTest, ARenameConfirmedMarksTheMenuAndIsStored) {
    window->NUEVO();
    typeName(QStringLiteral("Semana 1"));
    window->PBGUARDAR();
    BoxAnswers answerer;  // Yes to each question
    typeName(QStringLiteral("Dieta blanda"));
    leaveName();
    EXPECT_EQ(answerer.texts(), QStringList({kRename}));
    EXPECT_EQ(window->CMENUANT(), QStringLiteral("Dieta blanda"));
    EXPECT_TRUE(window->LMODIFICADO());
    window->PBGUARDAR();
    EXPECT_EQ(window->BMENUSERVER().value(0, 1).toString(), QStringLiteral("Dieta blanda"));
}

// "Guardar" pressed by its letter takes no focus, so the name is never left:
// the save asks what leaving it asks. A click takes the focus from the name
// and is asked once all the same, and saves: its release comes while any box
// its press opened is open, as a person's does.
TEST_F(MenuWindowTest, ARenameSavedByTheLetterOrByAClickIsAskedOnce) {
    const ButtonMnemonicsActAtOnce mnemonics(nullptr);
    window->NUEVO();
    typeName(QStringLiteral("Semana 1"));
    window->PBGUARDAR();
    ASSERT_EQ(window->NNUMMENU(), 1u);
    const struct {
        bool byLetter;
        QMessageBox::ButtonRole answer;
        const char* typed;
        const char* stored;
    } cases[] = {{true, QMessageBox::YesRole, "Dieta blanda", "Dieta blanda"},
                 {true, QMessageBox::NoRole, "Caldo", "Dieta blanda"},
                 {false, QMessageBox::YesRole, "Ayuno", "Ayuno"},
                 {false, QMessageBox::NoRole, "Caldo", "Ayuno"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        window->FORMA();  // opened again: the question may come again
        BoxAnswers answerer({c.answer});
        typeName(QString::fromLatin1(c.typed));
        if (c.byLetter)
            testing::pressNow('g', Qt::AltModifier);
        else
            testing::clickAsAPerson(control<QPushButton>("PBGUARDAR"), answerer);
        EXPECT_EQ(answerer.texts(), QStringList({kRename}));
        EXPECT_FALSE(window->LMODIFICADO());
        auto master = table("MenuMaster.DBF");
        master->goTo(1);
        EXPECT_EQ(master->getText("Campo02"), c.stored);
    }
}

// Escape on the rename question would put the name typed back as "No"
// does: the question stays until "Sí" or "No". On the question of leaving
// the edits behind Escape is "No", which keeps them.
TEST_F(MenuWindowTest, EscapeLeavesTheRenameQuestionOpenAndAnswersNoElsewhere) {
    window->NUEVO();
    typeName(QStringLiteral("Semana 1"));
    window->PBGUARDAR();
    {
        BoxAnswers answerer({QMessageBox::YesRole}, BoxAnswers::Escape::TriedFirst);
        typeName(QStringLiteral("Dieta blanda"));
        leaveName();
        ASSERT_EQ(answerer.texts(), QStringList({kRename}));
        EXPECT_TRUE(answerer.seen()[0].stayedOnEscape);
        EXPECT_EQ(window->CMENUANT(), QStringLiteral("Dieta blanda"));
    }
    window->NUEVO();
    enter(1, 0, kLineName, QStringLiteral("Verdura"));
    BoxAnswers boxes({QMessageBox::AcceptRole}, BoxAnswers::Escape::TriedFirst);
    window->PBCANCELAR();
    EXPECT_EQ(boxes.texts(), QStringList({kNoName, unsaved()}));
    ASSERT_EQ(boxes.seen().size(), 2u);
    EXPECT_FALSE(boxes.seen()[1].stayedOnEscape);
    EXPECT_TRUE(window->LFORMA());
    EXPECT_EQ(cell(1, 0, kLineName).toString().trimmed(), QStringLiteral("Verdura"));
}

TEST_F(MenuWindowTest, AnEmptyNameKeepsAModifiedMenuInTheFormAndLetsAnUntouchedOneGo) {
    MessageBoxWatcher watcher;  // answers No to the question
    window->NUEVO();
    window->PBCANCELAR();  // nothing to lose: back to the list
    EXPECT_FALSE(window->LFORMA());
    window->NUEVO();
    enter(1, 0, kLineName, QStringLiteral("Verdura"));
    window->PBCANCELAR();
    EXPECT_TRUE(window->LFORMA());
    EXPECT_TRUE(window->LMODIFICADO());
    EXPECT_EQ(watcher.texts(), QStringList({kNoName, kNoName, unsaved()}));
    EXPECT_EQ(table("MenuMaster.DBF")->recCount(), 0u);
}

// "&Terminar" whose save is refused asks, after the refusal, whether to
// leave without saving, "No" preset: "Sí" goes back to the list with the
// edits given up, so that nothing asks again at the close; "No" keeps the
// form with its edits.
TEST_F(MenuWindowTest, TerminarAfterARefusedSaveAsksWhetherToLeaveTheEditsBehind) {
    for (const testing::LeaveAnswer& c : testing::kLeaveAnswers) {
        SCOPED_TRACE(c.what);
        openWindow();
        window->NUEVO();
        enter(1, 0, kLineName, QStringLiteral("Verdura"));
        enter(1, 0, kLineQuantity, QStringLiteral("200"));
        {
            BoxAnswers boxes({QMessageBox::AcceptRole, c.answer});
            window->PBCANCELAR();
            EXPECT_EQ(boxes.texts(), QStringList({kNoName, unsaved()}));
            ASSERT_EQ(boxes.seen().size(), 2u);
            EXPECT_TRUE(boxes.seen()[1].noByDefault);
        }
        EXPECT_EQ(window->LFORMA(), !c.leaves);
        EXPECT_EQ(window->LMODIFICADO(), !c.leaves);
        EXPECT_EQ(cell(1, 0, kLineName).toString().trimmed(),
                  c.leaves ? QString() : QStringLiteral("Verdura"));
        EXPECT_EQ(table("MenuMaster.DBF")->recCount(), 0u);
        EXPECT_EQ(counter(), 0);
        if (!c.leaves) continue;
        MessageBoxWatcher watcher;
        EXPECT_TRUE(window->close());
        EXPECT_TRUE(watcher.texts().isEmpty()) << watcher.texts().join(u'|').toStdString();
    }
}

// A save the engine stops once it has begun to write (the menu's number
// drawn) tells the engine's failure and claims nothing about what was kept.
TEST_F(MenuWindowTest, ASaveTheEngineStopsHalfWaySaysNothingOfWhatWasSaved) {
    window->NUEVO();
    typeName(QStringLiteral("Sin terminar"));
    enter(1, 0, kLineName, QStringLiteral("Verdura"));
    enter(1, 0, kLineQuantity, QStringLiteral("200"));
    MessageBoxWatcher watcher;
    {
        const testing::OvercountedTable detail(xbase::resolvePath(folder.path(), "MenuDetail.DBF"));
        window->PBGUARDAR();
    }
    ASSERT_EQ(watcher.texts().size(), 1);
    EXPECT_FALSE(watcher.texts()[0].contains(QStringLiteral("No se guardó")))
        << watcher.texts()[0].toStdString();
    EXPECT_EQ(counter(), 1);  // the number was drawn before the engine stopped
    EXPECT_TRUE(window->LMODIFICADO());
}

TEST_F(MenuWindowTest, TheWidestUnitReadsWholeInBothUnitColumnsOfEveryMeal) {
    window->NUEVO();
    for (const int meal : {1, 2}) {
        SCOPED_TRACE(meal);
        window->TCOMIDADET()->setCurrentIndex(meal - 1);
        testing::expectUnitColumnsHoldTheWidestUnit(grid(meal), kLineUnit, foodline::kUnidadb - 1);
    }
}

// Whoever asks for the store of a modified menu: the buttons of the form,
// and the prints of "Reportes", which store the menu first.
struct RefusedSaveCase {
    const char* name;
    bool onReports;  // asked with "Reportes" shown
    void (PANTMENU::*ask)();
    bool asksToLeave;  // the refusal is followed by the question whether to leave
};

class MenuWindowRefusedSave : public MenuWindowTest,
                              public ::testing::WithParamInterface<RefusedSaveCase> {
  protected:
    // The settings' menu counter at its last number: none is left to draw.
    void useUpTheCounter() const {
        auto settings = table("Vitaplena.DBF");
        settings->goTo(1);
        ASSERT_TRUE(settings->lockRecord());
        settings->putNumber("NUMMENU", 999999);
        settings->commit();
        settings->close();
    }
};

// The refusal is told once and nothing goes on: the form stays with its
// changes, no print starts, the counter and the tables keep what they held.
TEST_P(MenuWindowRefusedSave, KeepsTheFormTheChangesAndTheCounter) {
    useUpTheCounter();
    window->NUEVO();
    if (GetParam().onReports) {
        window->PBANTERIOR();
        ASSERT_EQ(window->TCOMIDADET()->currentWidget(), window->REPORTES());
    }
    typeName(QStringLiteral("Sin numero"));
    MessageBoxWatcher watcher;  // answers No to the question
    (window.data()->*GetParam().ask)();
    ASSERT_EQ(watcher.texts().size(), GetParam().asksToLeave ? 2 : 1);
    EXPECT_TRUE(watcher.texts().front().contains(QStringLiteral("Ya no hay números")))
        << watcher.texts().front().toStdString();
    EXPECT_TRUE(watcher.texts().front().endsWith(kNothingSaved))
        << watcher.texts().front().toStdString();
    if (GetParam().asksToLeave) {
        EXPECT_EQ(watcher.texts().back(), unsaved("Sin numero"));
    }
    EXPECT_TRUE(window->LFORMA());
    EXPECT_TRUE(window->LMODIFICADO());
    EXPECT_EQ(window->NNUMMENU(), 0u);
    EXPECT_EQ(counter(), 999999);
    EXPECT_EQ(table("MenuMaster.DBF")->recCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Asks, MenuWindowRefusedSave,
    ::testing::Values(RefusedSaveCase{"Terminar", false, &PANTMENU::PBCANCELAR, true},
                      RefusedSaveCase{"Guardar", false, &PANTMENU::PBGUARDAR, false},
                      RefusedSaveCase{"Imprimir", true, &PANTMENU::PIMPRIME, false},
                      RefusedSaveCase{"VistaPrevia", true, &PANTMENU::PVISTAPREVIA, false}),
    [](const ::testing::TestParamInfo<RefusedSaveCase>& asked) {
        return std::string(asked.param.name);
    });

// The settings table, which hands out the menu's number, left closed by the
// start or a restore: the save names it with what brings it back.
TEST_F(MenuWindowTest, ASaveWithTheSettingsTableClosedNamesItAndSavesNothing) {
    window->NUEVO();
    typeName(QStringLiteral("Sin ajustes"));
    context.servers.OBDCONTROL.reset();
    MessageBoxWatcher watcher;
    window->PBGUARDAR();
    EXPECT_EQ(watcher.texts(),
              QStringList{QString::fromStdString(notOpenText("Vitaplena.DBF")) + u'\n' +
                          ui::restoreAdvice(std::nullopt) + kNothingSaved});
    EXPECT_TRUE(window->LMODIFICADO());
    EXPECT_EQ(table("MenuMaster.DBF")->recCount(), 0u);
}

// The prints of "Reportes" of a menu never stored say so and print nothing.
TEST_F(MenuWindowTest, APrintOfAMenuNeverStoredSaysSo) {
    window->NUEVO();
    window->PBANTERIOR();
    ASSERT_EQ(window->TCOMIDADET()->currentWidget(), window->REPORTES());
    MessageBoxWatcher watcher;
    window->PVISTAPREVIA();
    EXPECT_EQ(watcher.texts(), QStringList({menuNotSavedMessage()}));
}

TEST_F(MenuWindowTest, AMealWithoutTotalsRefusesTheSaveAndIsToldOnceByTheSummary) {
    window->NUEVO();
    typeName(QStringLiteral("Con rebanadas"));
    std::vector<BARRAYSERVER::Row> meal = blankMeal(2);
    meal[0] = line(2, 1, 11, 1, QStringLiteral("rebanada"), QStringLiteral("pieza"));
    window->INICIAPLATILLOS({window->meal(1)->OBRECORDAT().rows(), meal});
    MessageBoxWatcher watcher;
    window->PBANTERIOR();
    window->PBANTERIOR();  // "Resumen"
    window->PBSIGUIENTE();
    window->PBANTERIOR();  // shown again, the same failure
    ASSERT_EQ(watcher.texts().size(), 1);
    const std::vector<BARRAYSERVER::Row>& summary = window->SERVIDORRESUMEN().rows();
    EXPECT_EQ(summary[0][1].toDouble(), 0);
    EXPECT_EQ(summary[1][1].toString(), QString());  // the failing meal shows its title only
    EXPECT_EQ(summary[2][0].toString(), QStringLiteral("Total"));
    window->PBGUARDAR();
    ASSERT_EQ(watcher.texts().size(), 2);
    EXPECT_TRUE(watcher.texts().back().contains(QStringLiteral("Cena")))
        << watcher.texts().back().toStdString();
    EXPECT_TRUE(watcher.texts().back().endsWith(kNothingSaved))
        << watcher.texts().back().toStdString();
    EXPECT_TRUE(window->LMODIFICADO());
    EXPECT_EQ(counter(), 0);
}

TEST_F(MenuWindowTest, DinersTypedOnTheSummaryRaiseTheMenusAndMarkIt) {
    window->NUEVO();
    window->PBANTERIOR();
    window->PBANTERIOR();
    ASSERT_EQ(window->TCOMIDADET()->currentWidget(), window->RESUMEN());
    CALCSLE* diners = window->RESUMEN()->dinersEdit();
    EXPECT_FALSE(diners->isHidden());
    EXPECT_TRUE(window->meal(1)->dinersEdit()->isHidden());
    EXPECT_EQ(window->RESUMEN()->NCOMENSALES(), 1);
    EXPECT_FALSE(window->LMODIFICADO());
    window->RESUMEN()->setNCOMENSALES(0);  // the program's writes mark nothing
    EXPECT_FALSE(window->LMODIFICADO());
    diners->setFocus();
    diners->selectAll();
    QTest::keyClicks(diners, QStringLiteral("30"));
    EXPECT_EQ(window->NNUMCOMENSALES(), 30);
    EXPECT_TRUE(window->LMODIFICADO());
    diners->selectAll();
    QTest::keyClicks(diners, QStringLiteral("5"));
    EXPECT_EQ(window->NNUMCOMENSALES(), 30);  // never lowered
}

TEST_F(MenuWindowTest, EveryLoadAndNewMenuPutsItsDinersOnTheSummary) {
    window->NUEVO();
    typeName(QStringLiteral("Para treinta"));
    window->PBANTERIOR();
    window->PBANTERIOR();
    CALCSLE* diners = window->RESUMEN()->dinersEdit();
    diners->setFocus();
    diners->selectAll();
    QTest::keyClicks(diners, QStringLiteral("30"));
    window->PBGUARDAR();
    ASSERT_EQ(window->NNUMMENU(), 1u);
    window->NUEVO();
    EXPECT_EQ(window->RESUMEN()->NCOMENSALES(), 1);
    window->TABLA();
    window->SELECCIONA();
    EXPECT_EQ(window->NNUMCOMENSALES(), 30);
    EXPECT_EQ(window->RESUMEN()->NCOMENSALES(), 30);
    EXPECT_FALSE(window->LMODIFICADO());
}

TEST_F(MenuWindowTest, ClosingWithUnsavedChangesAsksAndNoKeepsTheWindow) {
    window->NUEVO();
    typeName(QStringLiteral("A medias"));
    {
        MessageBoxWatcher watcher;  // answers No
        EXPECT_FALSE(window->close());
        EXPECT_EQ(watcher.texts(), QStringList({unsaved("A medias")}));
    }
    EXPECT_TRUE(window->isVisible());
    BoxAnswers answerer;  // Yes to each question
    EXPECT_TRUE(window->close());
    EXPECT_EQ(answerer.texts(), QStringList({unsaved("A medias")}));
}

TEST_F(MenuWindowTest, ClosingAnUntouchedMenuAsksNothing) {
    window->NUEVO();
    MessageBoxWatcher watcher;
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(watcher.texts().isEmpty());
}

TEST_F(MenuWindowTest, TheCommandTellsTheMealTimesHeldByTheListAndOpensNoWindow) {
    ui::CommandRegistry commands;
    registerMenuWindow(commands, context);
    const ui::WindowClass* menus = commands.windowClass(QStringLiteral("PANTMENU"));
    ASSERT_NE(menus, nullptr);
    EXPECT_EQ(menus->instances, ui::Instances::One);
    QWidget owner;
    auto held = openMealTimes(folder.path());
    MessageBoxWatcher watcher;
    EXPECT_EQ(menus->create(owner), nullptr);
    ASSERT_EQ(watcher.texts().size(), 1);
    EXPECT_EQ(watcher.texts().front(), MealTimesInUse().message());
    held->close();
    QWidget* opened = menus->create(owner);
    ASSERT_NE(opened, nullptr);
    EXPECT_NE(qobject_cast<PANTMENU*>(opened), nullptr);
    delete opened;
}

TEST_F(MenuWindowTest, TheCommandTellsATableThatCannotBeOpenedAndOpensNoWindow) {
    ui::CommandRegistry commands;
    registerMenuWindow(commands, context);
    ASSERT_TRUE(std::filesystem::remove(xbase::resolvePath(folder.path(), "MenuDetail.DBF")));
    QWidget owner;
    MessageBoxWatcher watcher;
    EXPECT_EQ(commands.windowClass(QStringLiteral("PANTMENU"))->create(owner), nullptr);
    ASSERT_EQ(watcher.texts().size(), 1);
    EXPECT_TRUE(watcher.texts().front().startsWith(
        QStringLiteral("No se pudieron abrir las tablas de los menús: ")))
        << watcher.texts().front().toStdString();
}

// The foods table damaged while the program ran: left closed by a restore
// (the shared server empty), or still open in the shared server while the
// window's own open finds it damaged. Either way the command names the table
// and says that starting the program again brings it back; no window opens.
TEST_F(MenuWindowTest, TheCommandOverADamagedFoodsTableSaysWhatBringsItBack) {
    ui::CommandRegistry commands;
    registerMenuWindow(commands, context);
    const std::string foods = xbase::resolvePath(folder.path(), "VpIngreds.Dbf");
    std::fstream(foods, std::ios::in | std::ios::out | std::ios::binary)
        .write(std::string(32, '\0').data(), 32);
    const QString file = QString::fromStdString(std::filesystem::path(foods).filename().string());
    const struct {
        const char* what;
        bool sharedClosed;
        QString says;
    } cases[] = {
        {"still open in the shared server", false,
         QStringLiteral("No se pudieron abrir las tablas de los menús: El archivo %1 está "
                        "dañado.\n")
                 .arg(file) +
             ui::restartAdvice()},
        {"left closed by a restore", true,
         QString::fromStdString(notOpenText("VpIngreds.Dbf")) + u'\n' + ui::restartAdvice()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.sharedClosed) context.servers.OBDINGREDS.reset();
        QWidget owner;
        MessageBoxWatcher watcher;
        EXPECT_EQ(commands.windowClass(QStringLiteral("PANTMENU"))->create(owner), nullptr);
        EXPECT_EQ(watcher.texts(), QStringList{c.says});
    }
}

// A save at another station holds the index of the menu lines while it
// writes: the window is refused in Spanish, never in the engine's words.
TEST_F(MenuWindowTest, TheCommandTellsInSpanishAnIndexAnotherHolderKeepsLocked) {
    ui::CommandRegistry commands;
    registerMenuWindow(commands, context);
    const std::string index = xbase::findCompanion(
        xbase::resolvePath(folder.path(), "MenuDetail.DBF"), xbase::Companion::Index);
    xbase::CdxIndex holder =
        xbase::CdxIndex::open(xbase::File::open(index, xbase::OpenMode::Shared, false));
    ASSERT_TRUE(holder.lockWrite(0));
    QWidget owner;
    MessageBoxWatcher watcher;
    EXPECT_EQ(commands.windowClass(QStringLiteral("PANTMENU"))->create(owner), nullptr);
    holder.unlock();
    ASSERT_EQ(watcher.texts().size(), 1);
    EXPECT_EQ(watcher.texts().front(),
              QStringLiteral("No se pudieron abrir las tablas de los menús: Otra estación está "
                             "usando el archivo %1 y no se pudo bloquear.")
                  .arg(QString::fromStdString(std::filesystem::path(index).filename().string())));
}

// "Cerrar Todas", "Salida", a backup and a restore close the child windows
// this way.
TEST_F(MenuWindowTest, TheShellKeepsOneMenuWindowAndClosesItOnlyWhenNothingIsLost) {
    delete window.data();
    STANDARDSHELLWINDOW shell(context);
    shell.show();
    registerFoodWindows(shell.commands(), context);
    const QString command = QStringLiteral("PANTMENU");
    ASSERT_TRUE(shell.runCommand(command));
    window = qobject_cast<PANTMENU*>(shell.instance(command));
    ASSERT_NE(window, nullptr);
    shell.runCommand(command);
    EXPECT_EQ(shell.instance(command), window.data());
    window->NUEVO();
    typeName(QStringLiteral("Sin guardar"));
    {
        MessageBoxWatcher watcher;  // answers No
        EXPECT_FALSE(shell.runCommand(QStringLiteral("CLOSEALLCHILDREN")) &&
                     shell.childWindows().GETCHILDWINDOWS().isEmpty());
        EXPECT_EQ(watcher.texts(), QStringList({unsaved("Sin guardar")}));
    }
    flushDeletions();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(shell.instance(command), window.data());
    {
        BoxAnswers answerer;  // Yes to each question
        shell.runCommand(QStringLiteral("CLOSEALLCHILDREN"));
        EXPECT_EQ(answerer.texts(), QStringList({unsaved("Sin guardar")}));
    }
    flushDeletions();
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(shell.instance(command), nullptr);

    // "&Terminar" in the list closes it too.
    ASSERT_TRUE(shell.runCommand(command));
    window = qobject_cast<PANTMENU*>(shell.instance(command));
    ASSERT_NE(window, nullptr);
    window->PBCANCELAR();
    flushDeletions();
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(shell.instance(command), nullptr);
}

// The grams of the first stored line of food key.
double storedGrams(const std::string& dir, double key) {
    auto detail = testing::openTable(dir, "MenuDetail.DBF");
    for (detail->goTop(); !detail->eof(); detail->skip())
        if (detail->getNumber("CLAVE") == key) return detail->getNumber("PesoNeto");
    ADD_FAILURE() << "no stored line of " << key;
    return -1;
}

// The unit cell reached with Tab from the quantity opens on the line's unit,
// and Enter keeps it: the line is weighed and stored in it, not in the first
// unit of the list.
TEST_F(MenuWindowTest, EnterInTheUnitCellReachedWithTabKeepsTheUnitShown) {
    window->NUEVO();
    typeName(QStringLiteral("Pollo para dos"));
    enter(1, 0, kLineName, QStringLiteral("Pollo"));
    typeInto(1, 0, kLineQuantity, QStringLiteral("2"));
    EXPECT_EQ(testing::tabToNextCell(), QStringLiteral("pieza"));
    testing::acceptTypedCell();
    EXPECT_EQ(cell(1, 0, kLineUnit).toString().trimmed(), QStringLiteral("pieza"));
    EXPECT_EQ(cell(1, 0, kLineNet).toDouble(), 300);
    window->PBGUARDAR();
    ASSERT_EQ(window->NNUMMENU(), 1u);
    EXPECT_EQ(storedGrams(folder.path(), 11), 300);
    auto detail = table("MenuDetail.DBF");
    detail->goTop();
    EXPECT_EQ(QString::fromStdString(detail->getString("UNIDAD")).trimmed(),
              QStringLiteral("pieza"));
}

// A menu open here while another station measures its Pollo anew (a pieza
// of 200 g, no longer 150 g) through a table handle of its own: the next
// save weighs the line as the totals do, stores those grams and shows them.
TEST_F(MenuWindowTest, ASaveStoresAndShowsTheGramsOfAFoodAnotherStationMeasuredAnew) {
    window->NUEVO();
    typeName(QStringLiteral("Pollo y verdura"));
    enter(1, 0, kLineName, QStringLiteral("Pollo"));
    enter(1, 0, kLineQuantity, QStringLiteral("1"));
    window->PBGUARDAR();
    ASSERT_EQ(storedGrams(folder.path(), 11), 150);

    testing::remeasureFood(*table("VpIngreds.Dbf"), 11, "pieza", 200, 1);
    enter(1, 1, kLineName, QStringLiteral("Verdura"));
    enter(1, 1, kLineQuantity, QStringLiteral("100"));
    ASSERT_EQ(cell(1, 0, kLineNet).toDouble(), 150);
    window->PBGUARDAR();

    ASSERT_FALSE(window->LMODIFICADO());
    EXPECT_EQ(storedGrams(folder.path(), 11), 200);
    EXPECT_EQ(cell(1, 0, kLineNet).toDouble(), 200);
    auto detail = table("MenuDetail.DBF");
    for (detail->goTop(); !detail->eof(); detail->skip()) {
        if (detail->getNumber("CLAVE") == 11) {
            EXPECT_EQ(detail->getNumber("PesoUnit"), 200);
        }
    }
}

// The pick-list's food of key given another unit weight, as a list not
// rebuilt since another station or window edited the food holds it.
void outdatedInPickList(std::vector<PickFood>& foods, double key, double unitWeight) {
    for (PickFood& food : foods)
        if (food.key == key) food.unitWeight = unitWeight;
}

// A menu of a cup of the personal Salsa (200 g) and a Pollo (150 g) stored;
// then, case after case, the pick-list left out of date or a food edited in
// its table without the pick-list built again, and the menu opened. Its lines
// show the grams their foods' rows weigh now, named from those rows; a menu
// whose grams changed asks to be saved, and its print stores them first.
TEST_F(MenuWindowTest, AStoredMenuOpensWithTheGramsOfItsFoodsRowsAndModifiedWhenTheyChanged) {
    window->NUEVO();
    typeName(QStringLiteral("Con salsa"));
    enter(1, 0, kLineName, QStringLiteral("Salsa"));
    enter(1, 0, kLineQuantity, QStringLiteral("1"));
    enter(1, 1, kLineName, QStringLiteral("Pollo"));
    enter(1, 1, kLineQuantity, QStringLiteral("1"));
    window->PBGUARDAR();
    ASSERT_EQ(window->NNUMMENU(), 1u);
    ASSERT_EQ(storedGrams(folder.path(), 20500), 200);
    const auto remeasure = [this](const char* file, double key, const char* unit, double weight,
                                  double fraction) {
        return [=, this] { testing::remeasureFood(*table(file), key, unit, weight, fraction); };
    };
    const struct {
        const char* what;
        std::function<void()> edit;
        double salsa, pollo;
        const char* salsaName;
        bool modified;
    } cases[] = {
        {"foods as stored", [] {}, 200, 150, "Salsa", false},
        {"the pick-list out of date, without the Salsa",
         [this] {
             std::vector<PickFood>& foods = context.lists.AINGREDS;
             outdatedInPickList(foods, 11, 90);
             std::erase_if(foods, [](const PickFood& food) { return food.key == 20500; });
         },
         200, 150, "Salsa", false},
        {"the Salsa's cup now 180 g", remeasure("Personal.DBF", 20500, "taza", 180, 1), 180, 150,
         "Salsa", true},
        {"half a Pollo edible", remeasure("VpIngreds.Dbf", 11, "pieza", 150, 0.5), 180, 75, "Salsa",
         true},
        {"the Salsa removed: its line keeps its grams",
         [this] { testing::removeFood(*table("Personal.DBF"), 20500); }, 180, 75, "No Encontrado",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.edit();
        window->TABLA();
        window->SELECCIONA();
        EXPECT_EQ(cell(1, 0, foodline::kPesoNeto - 1).toDouble(), c.salsa);
        EXPECT_EQ(cell(1, 1, foodline::kPesoNeto - 1).toDouble(), c.pollo);
        EXPECT_EQ(cell(1, 0, kLineName).toString().trimmed(), QString::fromUtf8(c.salsaName));
        EXPECT_EQ(cell(1, 0, kLineQuantity).toDouble(), 1);
        EXPECT_EQ(cell(1, 0, kLineUnit).toString().trimmed(), QStringLiteral("taza"));
        ASSERT_EQ(window->LMODIFICADO(), c.modified);
        if (!c.modified) continue;
        {
            MessageBoxWatcher watcher;  // answers No
            EXPECT_FALSE(window->close());
            EXPECT_EQ(watcher.texts(), QStringList({unsaved("Con salsa")}));
        }
        // The print saves before it reads the stored rows (no report
        // definition here: it stops there and says so).
        MessageBoxWatcher watcher;
        window->PVISTAPREVIA();
        EXPECT_FALSE(window->LMODIFICADO());
        EXPECT_EQ(storedGrams(folder.path(), 20500), c.salsa);
        EXPECT_EQ(storedGrams(folder.path(), 11), c.pollo);
    }
}

// "Recetas" left open rebuilds no pick-list: the recipe it saved is chosen
// by its name all the same, as its food copy holds it.
TEST_F(MenuWindowTest, ARecipeSavedSinceThePickListWasBuiltIsChosenByItsName) {
    CREATE_VPRECETASMAST(folder.path());
    CREATE_VPRECETASING(folder.path());
    const QStringList listed = context.lists.ANOMBRESINGREDS;
    RecipeDraft recipe{
        0, 0, QStringLiteral("Pollo en salsa"), 1, QStringLiteral("Crudo"), blankRecipeLines()};
    recipe.lines[0] =
        testing::recipeRow(1, 11, 1, QStringLiteral("pieza"), QStringLiteral("pieza"), 1);
    recipe.lines[1] =
        testing::recipeRow(2, 20500, 1, QStringLiteral("taza"), QStringLiteral("taza"), 2);
    saveRecipe(
        {*table("VpRecetasMast.Dbf"), *table("VpRecetasIng.Dbf"), *context.servers.OBDPERSONAL,
         *context.servers.OBDINGREDS, *context.servers.OBDCONTROL},
        recipe);
    ASSERT_EQ(context.lists.ANOMBRESINGREDS, listed);
    window->NUEVO();
    enter(1, 0, kLineName, QStringLiteral("Pollo en salsa"));
    EXPECT_EQ(cell(1, 0, kLineKey).toDouble(), recipe.number);
    EXPECT_EQ(cell(1, 0, kLineName).toString(), QStringLiteral("Pollo en salsa"));
    EXPECT_EQ(cell(1, 0, foodline::kPesoNeto - 1).toDouble(), 350) << "its one portion";
    EXPECT_TRUE(window->LMODIFICADO());
}

TEST_F(MenuWindowTest, AListedFoodDeletedFromTheTablesSinceIsRefusedWithAMessage) {
    window->NUEVO();
    testing::removeFood(*table("Personal.DBF"), 20500);
    MessageBoxWatcher boxes;
    enter(1, 0, kLineName, QStringLiteral("Salsa"));
    QTest::qWait(30);
    EXPECT_EQ(boxes.texts(), QStringList{FoodLineGrid::goneFoodMessage(QStringLiteral("Salsa"))});
    EXPECT_EQ(cell(1, 0, kLineKey).toDouble(), 0);
    EXPECT_FALSE(window->LMODIFICADO());
}

TEST_F(MenuWindowTest, AMealTakesAnyNumberOfLines) {
    std::vector<BARRAYSERVER::Row> lines = blankMeal(1);
    for (int position = 21; position <= 25; ++position)
        lines.push_back(blankMenuLine(0, 1, position));
    window->INICIAPLATILLOS({lines});
    EXPECT_EQ(grid(1).lines().rowCount(), 25);
    EXPECT_EQ(grid(2).lines().rowCount(), 20);
}

TEST_F(MenuWindowTest, MealTimesWithoutMealsGiveOneBreakfastPage) {
    {
        auto meals = openMealTimes(folder.path());
        for (uint32_t recno = 1; recno <= meals->recCount(); ++recno) {
            meals->goTo(recno);
            if (!meals->deleted()) deleteMeal(*meals, recno);
        }
        meals->close();
    }
    openWindow();
    EXPECT_EQ(window->NTOTCOMIDAS(), 1);
    EXPECT_EQ(window->ATITS(), QStringList({"Desayuno", "Resumen", "Reportes"}));
    EXPECT_EQ(tabCaptions(), window->ATITS());
}

// The menu's list scales each stored line by the diners of its meal ("Comida",
// 20 diners) and is kept while the menu is not stored again.
TEST_F(MenuWindowTest, TheMenusShoppingListIsBuiltOnceForTheStoredMenu) {
    const std::string& dir = folder.path();
    CREATE_MENUINGS(dir);
    CREATE_MENUINGCTL(dir);
    CREATE_VPRECETASMAST(dir);
    CREATE_VPRECETASING(dir);
    window->NUEVO();
    typeName(QStringLiteral("Semana 1"));
    enter(1, 0, kLineName, QStringLiteral("Verdura"));
    enter(1, 0, kLineQuantity, QStringLiteral("200"));
    window->PBGUARDAR();
    ASSERT_EQ(window->NNUMMENU(), 1u);
    auto detail = testing::openTable(dir, "MenuDetail.DBF");
    detail->goTop();
    ASSERT_EQ(detail->getNumber("CANTIDAD"), 200);
    detail->close();

    EXPECT_EQ(window->CREAINGDB(), ShoppingListOutcome::Built);
    EXPECT_EQ(window->CREAINGDB(), ShoppingListOutcome::Current);
    auto list = testing::openTable(dir, "MenuIngs.DBF");
    ASSERT_EQ(list->recCount(), 1u);
    list->goTop();
    EXPECT_EQ(list->getNumber("Menu"), 1);
    EXPECT_EQ(list->getText("Descrip"), "Verdura");
    EXPECT_DOUBLE_EQ(list->getNumber("Cantidad"), 200 * 20);

    list->setOrder("Producto");
    auto foods = testing::openTable(dir, "VpIngreds.Dbf");
    auto personal = testing::openTable(dir, "Personal.DBF");
    foods->setOrder("CLAVE");
    personal->setOrder("CLAVE");
    EXPECT_EQ(&window->ADDINGRED(11, 2, QStringLiteral("pieza"), *list, *foods, *personal),
              window.data());
    list->commit();
    ASSERT_TRUE(list->seek(xbase::Value::character("      1     11")));
    EXPECT_DOUBLE_EQ(list->getNumber("CantKg"), 0.3);
}

}  // namespace
}  // namespace vitaplena
