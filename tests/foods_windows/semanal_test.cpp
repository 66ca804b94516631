/*
 * Tests the SEMANAL weekly-programme window: its list and form modes, saving seven days into the
 * week tables, the rename question, the diners dialog before a print, the CSV export into the
 * Documents folder, and the refusals when a table is locked, closed, missing or damaged.
 * WeekWindowTest points HOME and XDG_CONFIG_HOME to one temporary folder, creates every table in
 * another, seeds meal times, menus and foods, then opens the window with its print hook replaced
 * so prints are recorded in prints. Message boxes are answered by BoxAnswers, and whenDinersShow
 * drives the modal diners dialog from a timer; TearDown puts the environment and the
 * deleted-record setting back.
 */
#include "foods/windows/semanal.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <QPushButton>
#include "controls/barrayserver.h"
#include "controls/browsers.h"
#include "controls/button_mnemonics.h"
#include "foods/meal_times.h"
#include "foods/weekly_programme.h"
#include "foods/windows/reportesm.h"
#include "platform/ui/command_registry.h"
#include "platform/ui/engine_error_text.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/table_order_model.h"
#include "shell/standardshellwindow.h"
#include "store/app_context.h"
#include "store/creators.h"
#include "store/shared_servers.h"

#include "tests/foods_windows/box_answers.h"
#include "tests/support/datafolder.h"
#include "tests/support/deferred_deletes.h"
#include "tests/support/food_edits.h"
#include "tests/support/leave_answers.h"
#include "tests/support/overcounted_table.h"
#include "tests/support/quick_typing.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

using testing::BoxAnswers;
using testing::openTable;

// What ends the message of a save refused before it wrote anything.
const QString kNothingSaved = QStringLiteral("\n\nNo se guardó ningún cambio.");
// Shown when the settings record that hands out numbers is locked at another station; the tests
// expect it followed by kNothingSaved.
const QString kNumberInUse =
    QStringLiteral("Otra estación está tomando un número; intente de nuevo.");
const QString kUnsaved = QStringLiteral(
    "Hay cambios sin guardar en una programación semanal nueva. ¿Desea salir sin guardarlos?");

// One call of the print hook, stored by value so the tests can read it after the window has moved
// on.
struct PrintCall {
    long number = 0;
    QString name;
    std::vector<MenuMeal> diners;
    bool preview = false;
};

// Runs act on the diners dialog once it shows.
void whenDinersShow(std::function<void(REPORTESM&)> act) {
    // The dialog is modal, so the caller blocks inside it; only a timer on the event loop can
    // reach it, polling every 5 ms.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* dialog = qobject_cast<REPORTESM*>(QApplication::activeModalWidget());
        // Ticks are ignored until a visible REPORTESM is the active modal widget.
        if (dialog == nullptr || !dialog->isVisible()) return;
        // Stopped and scheduled for deletion before act, so act runs once even if it spins the
        // event loop.
        timer->stop();
        timer->deleteLater();
        act(*dialog);
    });
    timer->start();
}

// Types diners into row's cell and leaves the editor open.
void typeDiners(REPORTESM& dialog, int row, const QString& diners) {
    BBROWSER* grid = dialog.BREPORTES();
    // Column 1 of the dialog's grid is the diners.
    const QModelIndex cell = dialog.OBREPORTES().index(row, 1);
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    auto* editor = grid->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // The text is set but not committed, so the caller decides how the edit ends.
    editor->setText(diners);
}

// The programme window over a data folder of its own, its documents folder in
// the temporary folder too: the meal times "Desayuno" (1, 2 diners) and
// "Comida" (2, 4 diners); the foods 10 "Avena \"fina\"" and 11 "Pollo"; the
// saved menus 1 "Ligero" (breakfast Avena, lunch Pollo) and 2 and 3, both
// "Doble".
class WeekWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Deleted rows are hidden for the window's reads; TearDown turns this off again for other
        // tests.
        xbase::Table::setHideDeleted(true);
        // The old values are kept so TearDown can restore them; the Documents folder then lies
        // under the temporary home.
        home_ = qgetenv("HOME");
        config_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QByteArray::fromStdString(home.path()));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home.path() + "/.config"));
        const std::string& dir = folder.path();
        context.dataFolder = dir;
        // Every table the window, its save and its export open is created empty in the data
        // folder.
        for (auto create : {CREATE_VPSEMANA, CREATE_VPSAMSEMANA, CREATE_VPSAPSEMANA,
                            CREATE_MENUMASTER, CREATE_MENUDETAIL, CREATE_VITAPLENA, CREATE_COMIDAS,
                            CREATE_VPINGREDS, CREATE_PERSONAL})
            create(dir);
        // The report definition must sit in the data folder next to the tables.
        ASSERT_TRUE(QFile::copy(QStringLiteral(VITAPLENA_REPORTS_DIR "/ExpSemanal.RPT"),
                                QString::fromStdString(dir + "/ExpSemanal.RPT")));
        // The seeds are written before openWindow, which reads the meal times when it builds the
        // window.
        addMeals();
        addMenus();
        addFoods();
        // No lock wait: a refusal comes at once.
        context.servers.OBDCONTROL = openTable(dir, "Vitaplena.DBF");
        openWindow();
    }
    void TearDown() override {
        // The print hook captures this fixture, so it is cleared before the window is deleted.
        if (window) window->setStoreOrderPrint({});
        delete window.data();
        // Pending deferred deletions run before the environment is put back.
        testing::flushDeletions();
        qputenv("HOME", home_);
        qputenv("XDG_CONFIG_HOME", config_);
        xbase::Table::setHideDeleted(false);
    }

    // The table comes with its one meal, which becomes breakfast.
    void addMeals() const {
        auto meals = openTable(folder.path(), kMealTimesFile);
        meals->goTop();
        // The first record is locked before it is overwritten; append then adds "Comida" as meal 2
        // with 4 diners.
        ASSERT_TRUE(meals->lockRecord());
        meals->putString("Comida", "Desayuno");
        meals->putNumber("Comensales", 2);
        meals->append();
        meals->putString("Comida", "Comida");
        meals->putNumber("Comensales", 4);
        meals->putNumber("Numero", 2);
        meals->commit();
        meals->close();
    }

    void addFoods() const {
        auto foods = openTable(folder.path(), "VpIngreds.Dbf");
        // The quotes in this food's name test the CSV quoting: the export doubles them.
        testing::addFood(*foods, 10, "Avena \"fina\"", "taza", 80, 1);
        testing::addFood(*foods, 11, "Pollo", "pieza", 150, 1);
        foods->close();
    }

    // A line of saved menu 1 ("Ligero"): food key at position of meal.
    void addMenuLine(double meal, double position, double key) const {
        // Each call opens, appends, commits and closes, so the line is on disk before saveFirst
        // builds the programme.
        auto detail = openTable(folder.path(), "MenuDetail.DBF");
        detail->append();
        detail->putNumber("NUMERO", 1);
        detail->putNumber("COMIDA", meal);
        detail->putNumber("ORDEN", position);
        detail->putNumber("CLAVE", key);
        detail->commit();
        detail->close();
    }

    // The exported file's rows, the heading and the mark left out.
    QStringList exportedRows(const QString& file) const {
        QFile exported(documents() + "/" + file);
        if (!exported.open(QIODevice::ReadOnly)) return {};
        // mid(3) drops the UTF-8 byte-order mark, rows are split at CRLF, and the heading is
        // removed next; a file that cannot be opened gives no rows.
        QStringList rows = QString::fromUtf8(exported.readAll().mid(3))
                               .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        if (!rows.isEmpty()) rows.removeFirst();
        return rows;
    }

    void addMenus() const {
        auto master = openTable(folder.path(), "MenuMaster.DBF");
        // Menus 2 and 3 share the name "Doble" so a test can tell which one a pick stored; each
        // menu gets a master row for meals 0 and 1.
        const std::pair<double, const char*> menus[] = {{1, "Ligero"}, {2, "Doble"}, {3, "Doble"}};
        for (const auto& [number, name] : menus)
            for (int meal : {0, 1}) {
                master->append();
                master->putNumber("Campo01", number);
                master->putString("Campo02", name);
                master->putNumber("Campo04", meal);
            }
        master->commit();
        master->close();
        auto detail = openTable(folder.path(), "MenuDetail.DBF");
        // Only menu 1 has dishes: meal 1, position 1, food 10 (Avena) and meal 2, position 1, food
        // 11 (Pollo).
        const double lines[][3] = {{1, 1, 10}, {2, 1, 11}};
        for (const auto& line : lines) {
            detail->append();
            detail->putNumber("NUMERO", 1);
            detail->putNumber("COMIDA", line[0]);
            detail->putNumber("ORDEN", line[1]);
            detail->putNumber("CLAVE", line[2]);
        }
        detail->commit();
        detail->close();
    }

    void openWindow() {
        // A reopen deletes the old window first; the QPointer becomes null once it is gone.
        delete window.data();
        // The meal times are read here, when the window is built, so the window starts from what
        // is on disk now.
        window = new SEMANAL(nullptr, context, openWeekWindowTables(context),
                             readMenuMeals(folder.path()));
        // Replaces the real print: the arguments are recorded and nothing is printed.
        window->setStoreOrderPrint([this](long number, const QString& name,
                                          const std::vector<MenuMeal>& diners, bool preview) {
            prints.push_back({number, name, diners, preview});
        });
        window->resize(700, 650);
        window->show();
        QApplication::setActiveWindow(window);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    template <typename T = QWidget>
    T* control(const char* name) const {
        return ui::require<T>(window, QString::fromLatin1(name));
    }
    // Shown means not hidden by the window itself, whether or not its parent is visible.
    bool shown(const char* name) const { return !control(name)->isHidden(); }

    // Picks entry index of the menu combo for day row.
    void pickMenu(int row, int index) {
        BBROWSER* grid = window->BRSEMANAS();
        const QModelIndex cell = window->BSEMANASERVER().index(row, 2);
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        auto* combo = grid->findChild<QComboBox*>();
        ASSERT_NE(combo, nullptr);
        // Both the index and the edit text are set, so the combo holds the pick whichever one the
        // window reads.
        combo->setCurrentIndex(index);
        combo->setEditText(combo->itemText(index));
        ASSERT_TRUE(grid->commitEdit());
        // The closed editor is deleted now, so the next findChild cannot find the old combo.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Types text as the menu of day row and accepts it.
    void typeMenu(int row, const QString& text) {
        BBROWSER* grid = window->BRSEMANAS();
        const QModelIndex cell = window->BSEMANASERVER().index(row, 2);
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        auto* combo = grid->findChild<QComboBox*>();
        ASSERT_NE(combo, nullptr);
        // Only the text is set, with no entry picked, so the window must match it against the
        // listed menus.
        combo->setEditText(text);
        // Not asserted: an unlisted text is refused and the edit may stay open.
        grid->commitEdit();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void typeName(const QString& name) {
        // A message box may have taken the activation; keys reach the name only in the active
        // window.
        if (!window->isActiveWindow()) {
            QApplication::setActiveWindow(window);
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        }
        auto* edit = control<QLineEdit>("CSEMANAL");
        edit->setFocus();
        // Selecting all makes the typed name replace the old one.
        edit->selectAll();
        QTest::keyClicks(edit, name);
    }
    // Column 1 holds the day's menu number, column 2 its name, trimmed since it comes back padded.
    double dayMenu(int row) const { return window->BSEMANASERVER().value(row, 1).toDouble(); }
    QString dayName(int row) const {
        return window->BSEMANASERVER().value(row, 2).toString().trimmed();
    }
    // The last programme number handed out, read from settings record 1 through a fresh handle so
    // it is what is on disk.
    double counter() const {
        auto settings = openTable(folder.path(), "Vitaplena.DBF");
        settings->goTo(1);
        return settings->getNumber("NUMSEMANA");
    }
    QString documents() const { return QString::fromStdString(home.path()) + "/Documents"; }

    // A programme "Semana \"A\"" saved with "Ligero" on Monday and Wednesday.
    void saveFirst() {
        window->NUEVO();
        typeName(QStringLiteral("Semana \"A\""));
        // The entries are listed Doble, Doble, Ligero, so entry 2 is menu 1, Ligero.
        pickMenu(0, 2);  // Doble, Doble, Ligero
        pickMenu(2, 2);
        window->PBGUARDAR();
        // The first programme of the empty folder gets number 1.
        ASSERT_EQ(window->NNUMSEMANA(), 1u);
    }

    xbase::testing::TempDir folder;
    xbase::testing::TempDir home;
    AppContext context;
    QPointer<SEMANAL> window;
    std::vector<PrintCall> prints;
    QByteArray home_;
    QByteArray config_;
};

TEST_F(WeekWindowTest, OpensOnTheListAndNuevoShowsTheFormWithSevenBlankDays) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Programación Semanal"));
    for (const char* name : {"BRTABLA", "NUEVO", "SELECCIONA", "PBCANCELAR"})
        EXPECT_TRUE(shown(name)) << name;
    for (const char* name :
         {"CSEMANAL", "BRSEMANAS", "PBGUARDAR", "PIMPRIME", "PVISTAPREVIA", "PEXPORTA"})
        EXPECT_FALSE(shown(name)) << name;

    // From the list, "Nuevo" switches to the form with a blank programme.
    control<QAbstractButton>("NUEVO")->click();

    EXPECT_TRUE(window->LFORMA());
    for (const char* name : {"TXTSEMANA", "CSEMANAL", "BRSEMANAS", "PBGUARDAR", "PIMPRIME",
                             "PVISTAPREVIA", "PEXPORTA", "PBCANCELAR"})
        EXPECT_TRUE(shown(name)) << name;
    for (const char* name : {"BRTABLA", "NUEVO", "SELECCIONA"})
        EXPECT_FALSE(shown(name)) << name;
    // Seven rows, numbered 1 to 7 in column 0, with no menu on any of them.
    ASSERT_EQ(window->BSEMANASERVER().rowCount(), 7);
    for (int d = 0; d < 7; ++d) {
        EXPECT_EQ(window->BSEMANASERVER().value(d, 0).toInt(), d + 1);
        EXPECT_EQ(dayMenu(d), 0);
    }
    EXPECT_EQ(window->CSEMANAL(), QString());
    EXPECT_FALSE(window->LMODIFICADO());
    // The current cell starts on the first day's menu column, ready for a pick.
    EXPECT_EQ(window->BRSEMANAS()->currentIndex(), window->BSEMANASERVER().index(0, 2));
    EXPECT_EQ(window->BRSEMANAS()->columnWidth(2), 398);
    EXPECT_EQ(control<BBROWSER>("BRTABLA")->columnWidth(1), 323);
    // The name field takes at most 60 characters.
    EXPECT_EQ(control<QLineEdit>("CSEMANAL")->maxLength(), 60);
}

// The name of a new programme is what the user types into it, clicked as
// it stands after "&Nuevo"; blanks typed around it are no part of it.
TEST_F(WeekWindowTest, ANewProgrammesNameIsWhatIsTypedStoredWithoutBlanksAround) {
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{"Semana A", "Semana A"}, {"  Semana B  ", "Semana B"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each round starts from the list, where "Nuevo" is shown.
        window->TABLA();
        control<QAbstractButton>("NUEVO")->click();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        auto* edit = control<QLineEdit>("CSEMANAL");
        // The field is clicked, as a user would, rather than given the focus by code.
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
        ASSERT_TRUE(edit->hasFocus());
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        window->PBGUARDAR();
        // A number other than 0 shows the save went through.
        ASSERT_NE(window->NNUMSEMANA(), 0u);

        EXPECT_EQ(window->CSEMANAL(), QString::fromLatin1(c.stored));
        auto weeks = openTable(folder.path(), kWeeksFile);
        weeks->goTo(window->NNUMSEMANA());
        // Each programme is new in this folder, so its record number matches its number; the
        // assert guards that before the name is read.
        ASSERT_EQ(weeks->getNumber("SEMANA"), window->NNUMSEMANA());
        EXPECT_EQ(weeks->getText("NOMBRE"), c.stored);
    }
}

// In the shell, "&Nuevo" pressed by its letter from the list, a name typed at
// once: the programme's name takes it.
TEST_F(WeekWindowTest, AfterNuevoByItsLetterTheNameTakesWhatIsTyped) {
    delete window.data();
    // The shell hosts the window through the registered command, as the application does.
    STANDARDSHELLWINDOW shell(context);
    registerWeekWindow(shell.commands(), context);
    shell.show();
    QApplication::setActiveWindow(&shell);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shell));
    ASSERT_TRUE(shell.runCommand(QStringLiteral("SEMANAL")));
    window = qobject_cast<SEMANAL*>(shell.instance(QStringLiteral("SEMANAL")));
    ASSERT_NE(window, nullptr);
    // Queued events run so the window is shown and settled before the keys are sent.
    QCoreApplication::processEvents();
    control("BRTABLA")->setFocus();
    // Alt then n presses "Nuevo" from the list, and the name is typed straight after.
    testing::altThenType('n', QStringLiteral("Semana A"));
    EXPECT_TRUE(window->LFORMA());
    EXPECT_EQ(QApplication::focusWidget(), control("CSEMANAL"));
    EXPECT_EQ(window->CSEMANAL(), QStringLiteral("Semana A"));
    BoxAnswers answerer;  // leaves without saving
    shell.runCommand(QStringLiteral("CLOSEALLCHILDREN"));
    testing::flushDeletions();
}

TEST_F(WeekWindowTest, SeleccionaOnAnEmptyListStartsANewProgramme) {
    // With no rows there is nothing to select, so a new programme starts, still unnumbered.
    control<QAbstractButton>("SELECCIONA")->click();
    EXPECT_TRUE(window->LFORMA());
    EXPECT_EQ(window->NNUMSEMANA(), 0u);
}

TEST_F(WeekWindowTest, SavingStoresSevenDaysAndListsTheProgramme) {
    saveFirst();

    EXPECT_FALSE(window->LMODIFICADO());
    EXPECT_EQ(counter(), 1);
    auto days = openTable(folder.path(), kWeekDaysFile);
    // One programme writes exactly seven day rows.
    EXPECT_EQ(days->recCount(), 7u);
    const std::vector<WeekDay> stored = loadWeek(*days, 1);
    // Monday holds menu 1 "Ligero", Tuesday no menu (0) and Wednesday menu 1 again.
    EXPECT_EQ(stored[0].menu, 1u);
    EXPECT_EQ(stored[0].name, QStringLiteral("Ligero"));
    EXPECT_EQ(stored[1].menu, 0u);
    EXPECT_EQ(stored[2].menu, 1u);
    EXPECT_EQ(window->listModel().rowCount(), 1);
    EXPECT_EQ(window->listModel().data(window->listModel().index(0, 1)).toString().trimmed(),
              QStringLiteral("Semana \"A\""));
}

TEST_F(WeekWindowTest, TwoMenusOfOneNameStoreTheOnePicked) {
    window->NUEVO();
    // Entries 0 and 1 are both named "Doble", but they store menus 2 and 3.
    pickMenu(0, 0);
    pickMenu(1, 1);
    EXPECT_EQ(dayName(0), QStringLiteral("Doble"));
    EXPECT_EQ(dayName(1), QStringLiteral("Doble"));
    EXPECT_EQ(dayMenu(0), 2);
    EXPECT_EQ(dayMenu(1), 3);
    EXPECT_TRUE(window->LMODIFICADO());
}

TEST_F(WeekWindowTest, OnlyAListedMenuOrNothingIsAccepted) {
    window->NUEVO();
    pickMenu(0, 2);
    {
        BoxAnswers boxes;
        // An unlisted name is refused with a message and the day keeps its earlier menu.
        typeMenu(0, QStringLiteral("Inventado"));
        // The refusal may come after the commit returns, so the box is waited for.
        EXPECT_TRUE(QTest::qWaitFor([&] { return boxes.texts().size() == 1; }, 5000));
        EXPECT_TRUE(boxes.texts().front().startsWith(QStringLiteral("Escoja un menú guardado")));
    }
    EXPECT_EQ(dayName(0), QStringLiteral("Ligero"));
    EXPECT_EQ(dayMenu(0), 1);
    // An empty text is accepted and takes the menu off the day.
    typeMenu(0, QString());
    EXPECT_EQ(dayName(0), QString());
    EXPECT_EQ(dayMenu(0), 0);
}

// A key that empties a day's menu cell, and, in an open editor, the key that
// first puts the cursor where the emptying key takes a letter of "Ligero".
struct EmptyingKeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Qt::Key cursorTo;
    const char* leftInEditor;
};

// Lets googletest print a case by its name.
void PrintTo(const EmptyingKeyCase& key, std::ostream* out) {
    *out << key.name;
}

class WeekDayEmptyingKey : public WeekWindowTest,
                           public ::testing::WithParamInterface<EmptyingKeyCase> {
  protected:
    void press(QWidget* widget, Qt::Key key) const {
        // The case's modifiers go with the key, so the keypad Delete is tested apart from the main
        // one.
        QTest::keyClick(widget, key, GetParam().modifiers);
    }
};

TEST_P(WeekDayEmptyingKey, OnADaysMenuCellTakesTheMenuOffTheDay) {
    saveFirst();
    BBROWSER* grid = window->BRSEMANAS();
    grid->setFocus();
    grid->setCurrentIndex(window->BSEMANASERVER().index(2, 2));

    // On the menu column the key empties the cell at once, with no editor opened.
    press(grid, GetParam().key);

    EXPECT_FALSE(grid->editedCell().isValid());
    EXPECT_EQ(dayName(2), QString());
    EXPECT_EQ(dayMenu(2), 0);
    EXPECT_TRUE(window->LMODIFICADO());
    EXPECT_EQ(dayName(0), QStringLiteral("Ligero"));
    // The save shows the empty day reaches the table and the other days keep their menus.
    window->PBGUARDAR();
    auto days = openTable(folder.path(), kWeekDaysFile);
    const std::vector<WeekDay> stored = loadWeek(*days, 1);
    EXPECT_EQ(stored[2].menu, 0u);
    EXPECT_EQ(stored[2].name, QString());
    EXPECT_EQ(stored[0].menu, 1u);
}

TEST_P(WeekDayEmptyingKey, OnTheDaysColumnLeavesTheMenu) {
    saveFirst();
    BBROWSER* grid = window->BRSEMANAS();
    grid->setFocus();
    // Column 0 holds the day's number, where the same key leaves everything as it was.
    grid->setCurrentIndex(window->BSEMANASERVER().index(2, 0));

    press(grid, GetParam().key);

    EXPECT_EQ(dayName(2), QStringLiteral("Ligero"));
    EXPECT_EQ(dayMenu(2), 1);
    EXPECT_FALSE(window->LMODIFICADO());
}

TEST_P(WeekDayEmptyingKey, InAnOpenEditorEditsItsText) {
    saveFirst();
    BBROWSER* grid = window->BRSEMANAS();
    const QModelIndex cell = window->BSEMANASERVER().index(2, 2);
    grid->setFocus();
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    auto* combo = grid->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    QLineEdit* text = combo->lineEdit();
    ASSERT_NE(text, nullptr);

    // Home then Delete removes the "L" (leaving "igero"); End then Backspace removes the "o"
    // (leaving "Liger").
    QTest::keyClick(text, GetParam().cursorTo);
    press(text, GetParam().key);

    EXPECT_EQ(grid->editedCell(), cell);
    EXPECT_EQ(combo->currentText(), QString::fromUtf8(GetParam().leftInEditor));
    EXPECT_EQ(dayName(2), QStringLiteral("Ligero"));
    EXPECT_EQ(dayMenu(2), 1);
    EXPECT_FALSE(window->LMODIFICADO());
    // Escape ends the edit unaccepted: no refusal of the unlisted text.
    QTest::keyClick(text, Qt::Key_Escape);
    EXPECT_FALSE(grid->editedCell().isValid());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WeekDayEmptyingKey,
    ::testing::Values(
        EmptyingKeyCase{"Supr", Qt::Key_Delete, Qt::NoModifier, Qt::Key_Home, "igero"},
        EmptyingKeyCase{"Retroceso", Qt::Key_Backspace, Qt::NoModifier, Qt::Key_End, "Liger"},
        EmptyingKeyCase{"KeypadSupr", Qt::Key_Delete, Qt::KeypadModifier, Qt::Key_Home, "igero"}),
    [](const ::testing::TestParamInfo<EmptyingKeyCase>& key) {
        // Names each instance after its case, such as "Retroceso".
        return std::string(key.param.name);
    });

TEST_F(WeekWindowTest, DaysLoadByTheirDayNumber) {
    auto days = openTable(folder.path(), kWeekDaysFile);
    auto weeks = openTable(folder.path(), kWeeksFile);
    weeks->append();
    weeks->putNumber("SEMANA", 5);
    weeks->putString("NOMBRE", "Guardada");
    weeks->commit();
    // Each record is unlocked after its commit, so the window can read and lock it later.
    weeks->unlockAll();
    // DIA is the day's number and the window shows day d on row d - 1: DIA 6 goes to row 5, DIA 2
    // to row 1, and DIA 0 matches no row.
    const std::pair<double, double> rows[] = {{6, 1}, {0, 2}, {2, 3}};
    for (const auto& [day, menu] : rows) {
        days->append();
        days->putNumber("SEMANA", 5);
        days->putNumber("DIA", day);
        days->putNumber("MENU", menu);
        days->putString("NOMBRE", "M" + std::to_string(int(menu)));
        days->commit();
        days->unlockAll();
    }
    // The list is read again so the programme written above shows as row 0.
    window->listModel().refresh();
    control<BBROWSER>("BRTABLA")->setCurrentIndex(window->listModel().index(0, 0));

    control<QAbstractButton>("SELECCIONA")->click();

    EXPECT_EQ(window->NNUMSEMANA(), 5u);
    EXPECT_EQ(window->CSEMANAL(), QStringLiteral("Guardada"));
    EXPECT_EQ(dayMenu(5), 1);
    EXPECT_EQ(dayMenu(1), 3);
    EXPECT_EQ(dayName(1), QStringLiteral("M3"));
    for (int row : {0, 2, 3, 4, 6})
        EXPECT_EQ(dayMenu(row), 0) << row;
    EXPECT_FALSE(window->LMODIFICADO());
}

// The first programme of a fresh folder, saved and left, is the list's
// current row: "S&elecciona" opens it, not a new one.
TEST_F(WeekWindowTest, TheFirstProgrammeSavedIsTheCurrentRowSeleccionaOpens) {
    saveFirst();
    // In the form "Terminar" saves and goes back to the list, with the saved programme as its
    // current row.
    control<QAbstractButton>("PBCANCELAR")->click();
    ASSERT_FALSE(window->LFORMA());
    control<QAbstractButton>("SELECCIONA")->click();
    EXPECT_EQ(window->NNUMSEMANA(), 1u);
    EXPECT_EQ(window->CSEMANAL(), QStringLiteral("Semana \"A\""));
    // Still 1: opening the programme drew no new number.
    EXPECT_EQ(counter(), 1);
}

TEST_F(WeekWindowTest, RenamingAStoredProgrammeIsAskedOnceAndNoRestoresTheName) {
    saveFirst();
    BoxAnswers boxes({QMessageBox::NoRole});
    typeName(QStringLiteral("Otra"));
    // Leaving the name field is what asks the question.
    window->BRSEMANAS()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.seen().size() == size_t(1); }, 5000));
    EXPECT_EQ(boxes.seen()[0].title, QStringLiteral("Nombre del Programa"));
    EXPECT_EQ(boxes.seen()[0].text, QStringLiteral("¿Desea modificar el Nombre del Programa?"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window->CSEMANAL() == QStringLiteral("Semana \"A\""); }, 5000));
    typeName(QStringLiteral("Tercera"));
    window->BRSEMANAS()->setFocus();
    // Within one visit to the form the question comes once: nothing else is asked for 200 ms.
    EXPECT_FALSE(QTest::qWaitFor([&] { return boxes.seen().size() > size_t(1); }, 200));
    EXPECT_EQ(boxes.seen().size(), size_t(1));
}

// "Guardar" pressed by its letter takes no focus, so the name is never left:
// the save asks what leaving it asks. A click takes the focus from the name
// and is asked once all the same, and saves: its release comes while any box
// its press opened is open, as a person's does.
TEST_F(WeekWindowTest, ARenameSavedByTheLetterOrByAClickIsAskedOnce) {
    const ButtonMnemonicsActAtOnce mnemonics(nullptr);
    saveFirst();
    const struct {
        bool byLetter;
        QMessageBox::ButtonRole answer;
        const char* typed;
        const char* stored;
    } cases[] = {{true, QMessageBox::YesRole, "Otra", "Otra"},
                 {true, QMessageBox::NoRole, "Tercera", "Otra"},
                 {false, QMessageBox::YesRole, "Cuarta", "Cuarta"},
                 {false, QMessageBox::NoRole, "Quinta", "Cuarta"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        window->FORMA();  // entered again: the question may come again
        BoxAnswers boxes({c.answer});
        typeName(QString::fromLatin1(c.typed));
        if (c.byLetter)
            testing::pressNow('g', Qt::AltModifier);
        else
            testing::clickAsAPerson(control<QPushButton>("PBGUARDAR"), boxes);
        EXPECT_EQ(boxes.texts(),
                  QStringList({QStringLiteral("¿Desea modificar el Nombre del Programa?")}));
        EXPECT_FALSE(window->LMODIFICADO());
        auto weeks = openTable(folder.path(), kWeeksFile);
        weeks->goTo(1);
        // Programme 1 is record 1, where the name answered for is stored.
        EXPECT_EQ(weeks->getText("NOMBRE"), c.stored);
    }
}

// Escape would put the name typed back as "No" does: the question stays
// until "Sí" or "No".
TEST_F(WeekWindowTest, EscapeLeavesTheRenameQuestionOpen) {
    saveFirst();
    // Escape is tried before the answer, and the box must stay open through it.
    BoxAnswers boxes({QMessageBox::YesRole}, BoxAnswers::Escape::TriedFirst);
    typeName(QStringLiteral("Otra"));
    window->BRSEMANAS()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.seen().size() == size_t(1); }, 5000));
    EXPECT_EQ(boxes.seen()[0].text, QStringLiteral("¿Desea modificar el Nombre del Programa?"));
    EXPECT_TRUE(boxes.seen()[0].stayedOnEscape);
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
    // "Sí" keeps the name typed.
    EXPECT_EQ(window->CSEMANAL(), QStringLiteral("Otra"));
}

TEST_F(WeekWindowTest, TerminarSavesAndListsInTheFormAndClosesInTheList) {
    window->NUEVO();
    pickMenu(0, 2);
    // The day picked makes the form modified, so "Terminar" saves it (number 1) and returns to the
    // list.
    control<QAbstractButton>("PBCANCELAR")->click();
    EXPECT_FALSE(window->LFORMA());
    EXPECT_EQ(counter(), 1);
    EXPECT_TRUE(shown("BRTABLA"));

    // In the list "Terminar" closes the window.
    control<QAbstractButton>("PBCANCELAR")->click();
    // The window may be deleted on closing, which leaves the QPointer null.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull() || !window->isVisible(); }, 5000));
}

// "&Terminar" whose save is refused asks, after the refusal, whether to
// leave without saving, "No" preset: "Sí" goes back to the list with the
// edits given up, so that nothing asks again at the close; "No" keeps the
// form with its edits.
TEST_F(WeekWindowTest, TerminarAfterARefusedSaveAsksWhetherToLeaveTheEditsBehind) {
    for (const testing::LeaveAnswer& c : testing::kLeaveAnswers) {
        SCOPED_TRACE(c.what);
        openWindow();
        window->NUEVO();
        pickMenu(0, 2);
        // Another handle holding the settings record makes the save's numbering refused.
        auto other = openTable(folder.path(), "Vitaplena.DBF");
        other->goTop();
        ASSERT_TRUE(other->lockRecord());
        {
            // The refusal is accepted, then the leave question gets the case's answer.
            BoxAnswers boxes({QMessageBox::AcceptRole, c.answer});
            control<QAbstractButton>("PBCANCELAR")->click();
            EXPECT_EQ(boxes.texts(), QStringList({kNumberInUse + kNothingSaved, kUnsaved}));
            ASSERT_EQ(boxes.seen().size(), size_t(2));
            EXPECT_TRUE(boxes.seen()[1].noByDefault);
        }
        other->unlockAll();
        // Leaving returns to the list, unmodified, with the day emptied; staying keeps the form
        // and its edits.
        EXPECT_EQ(window->LFORMA(), !c.leaves);
        EXPECT_EQ(window->LMODIFICADO(), !c.leaves);
        EXPECT_EQ(dayName(0).isEmpty(), c.leaves);
        // No number was drawn either way.
        EXPECT_EQ(counter(), 0);
        if (!c.leaves) continue;
        // After leaving, closing the window asks nothing more.
        BoxAnswers none;
        EXPECT_TRUE(window->close());
        EXPECT_TRUE(none.texts().isEmpty()) << none.texts().join(u'|').toStdString();
    }
}

// A save the engine stops once it has begun to write (the programme's number
// drawn) tells the engine's failure and claims nothing about what was kept.
TEST_F(WeekWindowTest, ASaveTheEngineStopsHalfWaySaysNothingOfWhatWasSaved) {
    window->NUEVO();
    typeName(QStringLiteral("Sin terminar"));
    pickMenu(0, 2);
    BoxAnswers boxes;
    {
        const testing::OvercountedTable days(xbase::resolvePath(folder.path(), kWeekDaysFile));
        window->PBGUARDAR();
    }
    ASSERT_EQ(boxes.texts().size(), 1);
    // The message must not claim that nothing was saved, since the write had begun.
    EXPECT_FALSE(boxes.texts()[0].contains(QStringLiteral("No se guardó")))
        << boxes.texts()[0].toStdString();
    EXPECT_EQ(counter(), 1);  // the number was drawn before the engine stopped
    // The programme stays modified after the stopped save.
    EXPECT_TRUE(window->LMODIFICADO());
}

TEST_F(WeekWindowTest, ARefusedSaveKeepsTheProgrammeModifiedAndOutputsNothing) {
    window->NUEVO();
    pickMenu(0, 2);
    auto other = openTable(folder.path(), "Vitaplena.DBF");
    other->goTop();
    ASSERT_TRUE(other->lockRecord());
    BoxAnswers boxes;

    // The print and the export each save first; both are refused, so two boxes come, the refusal
    // first.
    window->PIMPRIME();
    window->PEXPORTA();

    EXPECT_TRUE(QTest::qWaitFor([&] { return boxes.texts().size() == 2; }, 5000));
    EXPECT_EQ(boxes.texts()[0], kNumberInUse + kNothingSaved);
    EXPECT_TRUE(window->LMODIFICADO());
    EXPECT_EQ(window->NNUMSEMANA(), 0u);
    EXPECT_TRUE(prints.empty());
    // No print reached the hook and no file was written into Documents.
    EXPECT_TRUE(QDir(documents()).entryList(QDir::Files).isEmpty());
}

// The settings table, which hands out the programme's number, left closed by
// the start or a restore: the save names it with what brings it back.
TEST_F(WeekWindowTest, ASaveWithTheSettingsTableClosedNamesItAndSavesNothing) {
    window->NUEVO();
    typeName(QStringLiteral("Sin ajustes"));
    pickMenu(0, 2);
    // Closing the settings table leaves the save no way to draw a number.
    context.servers.OBDCONTROL.reset();
    BoxAnswers boxes;
    window->PBGUARDAR();
    // The not-open text, a newline, the restore advice, then the nothing-saved ending.
    EXPECT_EQ(boxes.texts(), QStringList{QString::fromStdString(notOpenText("Vitaplena.DBF")) +
                                         u'\n' + ui::restoreAdvice(std::nullopt) + kNothingSaved});
    EXPECT_TRUE(window->LMODIFICADO());
    EXPECT_EQ(window->NNUMSEMANA(), 0u);
}

TEST_F(WeekWindowTest, ANewUnchangedProgrammeIsToldItHasNoSavedMenus) {
    window->NUEVO();
    BoxAnswers boxes;
    // An untouched new programme is not saved before a print: the message says so and no number is
    // drawn.
    window->PIMPRIME();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return boxes.texts() == QStringList{weekNotSavedMessage()}; }, 5000));
    EXPECT_TRUE(prints.empty());
    EXPECT_EQ(counter(), 0);
}

TEST_F(WeekWindowTest, DinersEditsReachTheListTheTableAndThePrint) {
    saveFirst();
    // Set up before the click, since the preview blocks inside the modal diners dialog.
    whenDinersShow([](REPORTESM& dialog) {
        typeDiners(dialog, 1, QStringLiteral("12"));
        // "&Continuar" ends the edit itself, keeping what was typed.
        ui::require<QAbstractButton>(&dialog, QStringLiteral("PCONTINUAR"))->click();
    });

    control<QAbstractButton>("PVISTAPREVIA")->click();

    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].number, 1);
    EXPECT_TRUE(prints[0].preview);
    // Row 1 is "Comida", now 12; "Desayuno" keeps its 2.
    EXPECT_EQ(prints[0].diners.at(1).diners, 12);
    EXPECT_EQ(prints[0].diners.at(0).diners, 2);
    // The same count reaches the window's list and meal-times record 2 on disk.
    EXPECT_EQ(window->ACOMENSALES().at(1).diners, 12);
    auto meals = openTable(folder.path(), kMealTimesFile);
    meals->goTo(2);
    EXPECT_EQ(meals->getNumber("Comensales"), 12);
    meals->goTo(1);
    EXPECT_EQ(meals->getNumber("Comensales"), 2);
}

TEST_F(WeekWindowTest, MealTimesHeldElsewhereAreToldAndThePrintGoesOnWithTheDinersTyped) {
    saveFirst();
    // Meal times held at another station make writing the diners fail.
    auto other = openTable(folder.path(), kMealTimesFile);
    other->goTop();
    ASSERT_TRUE(other->lockRecord());
    BoxAnswers boxes;
    whenDinersShow([](REPORTESM& dialog) {
        typeDiners(dialog, 1, QStringLiteral("30"));
        ui::require<QAbstractButton>(&dialog, QStringLiteral("PCONTINUAR"))->click();
    });

    window->PIMPRIME();

    ASSERT_EQ(prints.size(), 1u);
    // The print still gets the 30 typed, although it was not stored.
    EXPECT_EQ(prints[0].diners.at(1).diners, 30);
    ASSERT_EQ(boxes.texts().size(), 1) << boxes.texts().join('|').toStdString();
    EXPECT_TRUE(boxes.texts()[0].startsWith(QStringLiteral("Las comidas están en uso")));
    other->unlockAll();
    auto meals = openTable(folder.path(), kMealTimesFile);
    meals->goTo(2);
    // The table keeps its 4.
    EXPECT_EQ(meals->getNumber("Comensales"), 4);
}

TEST_F(WeekWindowTest, ClosingWithUnsavedChangesAsksAndNoKeepsTheWindow) {
    window->NUEVO();
    pickMenu(0, 2);
    {
        BoxAnswers boxes({QMessageBox::NoRole});
        // "No" makes close return false and keeps the window open; "No" is the preset answer.
        EXPECT_FALSE(window->close());
        ASSERT_EQ(boxes.seen().size(), size_t(1));
        EXPECT_TRUE(boxes.seen()[0].noByDefault);
    }
    EXPECT_TRUE(window->isVisible());
    BoxAnswers boxes({QMessageBox::YesRole});
    // "Sí" closes without saving: no number is drawn.
    EXPECT_TRUE(window->close());
    EXPECT_EQ(counter(), 0);
}

TEST_F(WeekWindowTest, DinersOutsideOneTo999999AreRefused) {
    // Refused: zero, a negative, above 999999, a fraction, a word and an empty text; accepted: 1,
    // 12 with blanks around, and 999999.
    for (const char* text : {"0", "-3", "1000000", "2.5", "doce", ""})
        EXPECT_FALSE(dinersFromText(QString::fromLatin1(text))) << text;
    for (const char* text : {"1", " 12 ", "999999"})
        EXPECT_TRUE(dinersFromText(QString::fromLatin1(text))) << text;
    // Four hundred nines and a fraction written with four hundred zeros are refused too.
    EXPECT_FALSE(dinersFromText(QString(400, u'9')));
    EXPECT_FALSE(dinersFromText(QStringLiteral("0.") + QString(400, u'0') + u'1'));
}

TEST_F(WeekWindowTest, CancellingTheDinersEndsThePrintWithNothingWritten) {
    saveFirst();
    // Reads Comida's diners from disk each time it is called.
    const auto before = [this] {
        auto meals = openTable(folder.path(), kMealTimesFile);
        meals->goTo(2);
        return meals->getNumber("Comensales");
    };
    for (const char* how : {"cancel", "escape"}) {
        SCOPED_TRACE(how);
        whenDinersShow([how](REPORTESM& dialog) {
            // The diners cell gets 30 directly before the dialog is left, so nothing may be
            // printed or stored.
            dialog.OBREPORTES().FIELDPUT(1, 1, 30.0);
            if (std::string(how) == "cancel")
                ui::require<QAbstractButton>(&dialog, QStringLiteral("PCANCELAR"))->click();
            else
                QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        window->PIMPRIME();
        EXPECT_TRUE(prints.empty());
        EXPECT_EQ(before(), 4);
    }
}

TEST_F(WeekWindowTest, TheExportWritesTheWeekAsCsvInTheDocumentsFolderAndSaysWhere) {
    saveFirst();
    BoxAnswers boxes;
    window->PEXPORTA();

    // The file is named after the programme with its quotes dropped: Semana "A" gives "Semana
    // A.csv".
    const QString path = documents() + "/Semana A.csv";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << boxes.texts().join('\n').toStdString();
    QByteArray bytes = file.readAll();
    // The byte-order mark first, by which spreadsheets read "Día" right.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(bytes.mid(3));
    // Text cells are quoted with inner quotes doubled, the order is a bare number, and days 1 and
    // 3, which hold "Ligero", show its dish while the others stay empty.
    EXPECT_EQ(text,
              QStringLiteral("\"Semana \"\"A\"\"\",\"Comida\",\"Orden\",\"Día 1\",\"Día 2\",\"Día "
                             "3\",\"Día 4\",\"Día 5\",\"Día 6\",\"Día 7\"\r\n"
                             "\"Semana \"\"A\"\"\",\"Desayuno\",1,\"Avena \"\"fina\"\"\",\"\","
                             "\"Avena \"\"fina\"\"\",\"\",\"\",\"\",\"\"\r\n"
                             "\"Semana \"\"A\"\"\",\"Comida\",1,\"Pollo\",\"\",\"Pollo\",\"\","
                             "\"\",\"\",\"\"\r\n"));
    ASSERT_EQ(boxes.seen().size(), 1u) << boxes.texts().join('\n').toStdString();
    // The message names the full path written to.
    EXPECT_EQ(boxes.seen()[0].text, QStringLiteral("Se exportó el programa a %1.").arg(path));
    EXPECT_EQ(boxes.seen()[0].title, QStringLiteral("Vitaplena XR"));
}

// Each dish is named by its row as the foods tables hold it at the export:
// a recipe's copy saved since the pick-list was built by its name, a
// personal food deleted at another station as "No Encontrado".
TEST_F(WeekWindowTest, TheExportNamesEachDishByItsRowInTheFoodsTablesNow) {
    {
        auto personal = openTable(folder.path(), "Personal.DBF");
        // Two personal foods, 20700 and 20701, become second dishes of menu 1's breakfast and
        // lunch below.
        testing::addFood(*personal, 20700, "Tamal de Elote", "porción", 110, 1);
        testing::addFood(*personal, 20701, "Atole", "taza", 240, 1);
        personal->close();
    }
    addMenuLine(1, 2, 20700);
    addMenuLine(2, 2, 20701);
    saveFirst();
    {
        auto other = openTable(folder.path(), "Personal.DBF");
        // Removed after the save and before the export, as another station would.
        testing::removeFood(*other, 20701);
        other->close();
    }
    BoxAnswers boxes;
    window->PEXPORTA();

    const QString week = QStringLiteral("\"Semana \"\"A\"\"\",");
    // One CSV row: the dish on days 1 and 3, where "Ligero" is, and the other five days empty.
    const auto row = [&](const char* meal, int position, const char* dish) {
        const QString name = QStringLiteral("\"%1\"").arg(QString::fromUtf8(dish));
        return week + QStringLiteral("\"%1\",%2,%3,\"\",%3,\"\",\"\",\"\",\"\"")
                          .arg(QString::fromUtf8(meal))
                          .arg(position)
                          .arg(name);
    };
    EXPECT_EQ(
        exportedRows(QStringLiteral("Semana A.csv")),
        QStringList({row("Desayuno", 1, "Avena \"\"fina\"\""), row("Desayuno", 2, "Tamal de Elote"),
                     row("Comida", 1, "Pollo"), row("Comida", 2, "No Encontrado")}))
        << boxes.texts().join('\n').toStdString();
}

TEST_F(WeekWindowTest, AFoodsTableThatCannotBeOpenedIsToldAndNothingIsExported) {
    saveFirst();
    // Without the personal foods table the export cannot look up dish names and writes nothing.
    ASSERT_TRUE(
        QFile::remove(QString::fromStdString(xbase::resolvePath(folder.path(), "Personal.DBF"))));
    BoxAnswers boxes;
    window->PEXPORTA();
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].startsWith(QStringLiteral("No se pudo exportar el programa.\n")))
        << boxes.texts()[0].toStdString();
    EXPECT_TRUE(boxes.texts()[0].contains(QStringLiteral("Personal.DBF")))
        << boxes.texts()[0].toStdString();
    EXPECT_TRUE(QDir(documents()).entryList(QDir::Files).isEmpty());
}

// A damaged personal foods table: that nothing was exported, its words, then
// what brings it back.
TEST_F(WeekWindowTest, AnExportOverADamagedFoodsTableSaysWhatBringsItBack) {
    saveFirst();
    // Zero bytes over the first 32 bytes leave the table's header unreadable, so opening it
    // reports damage.
    std::fstream(xbase::resolvePath(folder.path(), "Personal.DBF"),
                 std::ios::in | std::ios::out | std::ios::binary)
        .write(std::string(32, '\0').data(), 32);
    BoxAnswers boxes;
    window->PEXPORTA();
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("No se pudo exportar el programa.\nEl "
                                                        "archivo Personal.DBF está dañado.\n") +
                                         ui::restoreAdvice(std::nullopt)});
    EXPECT_TRUE(QDir(documents()).entryList(QDir::Files).isEmpty());
}

TEST_F(WeekWindowTest, HostileNamesExportToSafeFilesInTheDocumentsFolder) {
    saveFirst();
    const std::pair<const char*, const char*> cases[] = {
        {"../../fuera", "fuera.csv"}, {"a/b:c*?", "abc.csv"}, {"   ", "Semanal.csv"}};
    for (const auto& [name, file] : cases) {
        SCOPED_TRACE(name);
        // "Sí" answers the rename question each new name raises.
        BoxAnswers boxes({QMessageBox::YesRole});
        typeName(QString::fromLatin1(name));
        window->PEXPORTA();
        EXPECT_TRUE(QFile::exists(documents() + "/" + file));
        EXPECT_TRUE(boxes.texts().contains(
            QStringLiteral("Se exportó el programa a %1/%2.").arg(documents(), file)))
            << boxes.texts().join('\n').toStdString();
    }
    // Exactly the three files, and none outside the Documents folder.
    EXPECT_EQ(QDir(documents()).entryList(QDir::Files).size(), 3);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(home.path()) + "/../fuera.csv"));
}

TEST_F(WeekWindowTest, AFailedWriteIsTold) {
    saveFirst();
    // A folder where the file should go: nothing can be written there.
    ASSERT_TRUE(QDir().mkpath(documents() + "/Semana A.csv"));
    BoxAnswers boxes;
    window->PEXPORTA();
    EXPECT_TRUE(QTest::qWaitFor([&] { return boxes.texts().size() == 1; }, 5000));
    EXPECT_TRUE(boxes.texts()[0].startsWith(QStringLiteral("No se pudo exportar el programa")))
        << boxes.texts()[0].toStdString();
    // No success message follows the failure.
    EXPECT_FALSE(boxes.texts().join('\n').contains(QStringLiteral("Se exportó")));
}

TEST_F(WeekWindowTest, ANewModifiedProgrammeIsSavedBeforeItsExport) {
    window->NUEVO();
    typeName(QStringLiteral("Nueva"));
    pickMenu(0, 2);
    BoxAnswers boxes;
    window->PEXPORTA();
    // The export saved the programme first, as number 1, and left it unmodified.
    EXPECT_EQ(window->NNUMSEMANA(), 1u);
    EXPECT_FALSE(window->LMODIFICADO());
    EXPECT_TRUE(QFile::exists(documents() + "/Nueva.csv"));
}

// One programme window at a time; while the meal-time list holds the meal
// times, or a table cannot be opened, a message says so and none opens.
TEST_F(WeekWindowTest, TheCommandOpensOneWindowOrTellsWhyItCannot) {
    delete window.data();  // it holds the meal times open
    ui::CommandRegistry commands;
    registerWeekWindow(commands, context);
    const ui::WindowClass* weeks = commands.windowClass(QStringLiteral("SEMANAL"));
    ASSERT_NE(weeks, nullptr);
    // The command allows one window at a time.
    EXPECT_EQ(weeks->instances, ui::Instances::One);
    QWidget owner;
    QWidget* opened = weeks->create(owner);
    ASSERT_NE(opened, nullptr);
    EXPECT_NE(qobject_cast<SEMANAL*>(opened), nullptr);
    delete opened;
    {
        // The meal times held open here make the window refuse to open, with the in-use message.
        auto held = openMealTimes(folder.path());
        BoxAnswers boxes;
        EXPECT_EQ(weeks->create(owner), nullptr);
        EXPECT_EQ(boxes.texts(), QStringList({MealTimesInUse().message()}));
    }
    // Removing the days table makes opening the programme tables fail.
    ASSERT_TRUE(std::filesystem::remove(xbase::resolvePath(folder.path(), kWeekDaysFile)));
    BoxAnswers boxes;
    EXPECT_EQ(weeks->create(owner), nullptr);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts().front().startsWith(
        QStringLiteral("No se pudieron abrir las tablas de los programas semanales: ")))
        << boxes.texts().front().toStdString();
}

}  // namespace
}  // namespace vitaplena
