/*
 * Tests the recommendations catalogue window: its list and form views, how each way out of the
 * form writes the shown entry to the recommendations table, how "Nuevo" hands out keys from a
 * counter, and how a lock held by another station, a closed settings table or a counter at its
 * limit is reported. The CatalogueWindow fixture builds a data folder with a few entries and opens
 * the settings table as the shared server. Its helpers find controls by object name, read titles
 * from the grid's model in display order, and read stored entries straight from the table as
 * another station would. Most tests call openWindow first, because every helper dereferences
 * window. The shell tests instead take window from the shell's command instance.
 */
#include "diet/windows/recomendaciones.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/button_mnemonics.h"
#include "diet/recommendation_catalogue.h"
#include "platform/richtext/rich_text.h"
#include "platform/ui/child_window_list.h"
#include "platform/ui/engine_error_text.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/table_order_model.h"
#include "shell/standardshellwindow.h"
#include "store/app_context.h"
#include "store/creators.h"
#include "store/shared_servers.h"
#include "store/windows/maintenance_commands.h"
#include "tests/diet/recommendation_catalogue_folder.h"
#include "tests/support/deferred_deletes.h"
#include "tests/support/message_box_watcher.h"
#include "tests/support/quick_typing.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

using testing::flushDeletions;
using testing::MessageBoxWatcher;

// The catalogue window over a data folder with the settings record and a few
// entries, the settings table open as the program's shared server.
struct CatalogueWindow : ::testing::Test, testing::RecommendationCatalogueFolder {
    void SetUp() override {
        context.dataFolder = dir.path();
        // Stored in this record order, so record 1 is "Tomar agua", the one the lock tests hold.
        // Keys 0 and -1 never appear in the list: the first test expects only the keyed entries,
        // such as 3 and 4, listed in title order.
        addEntries({{3, "Tomar agua"}, {0, "Sin clave"}, {4, "Caminar diario"}, {-1, "Negativa"}});
        // NuevoWithTheSettingsTableClosed resets this server after the window opens, to show that
        // the key is taken from it only when "Nuevo" runs.
        context.servers.OBDCONTROL = open("Vitaplena.DBF");
    }

    void TearDown() override {
        // The QPointer is null if a close or the shell already deleted the window, so this delete
        // runs at most once; flushing then runs any deletion still queued, so no window outlives
        // the test.
        delete window.data();
        flushDeletions();
    }

    void openWindow() {
        window = new RECOMENDACIONES(nullptr, context,
                                     openRecommendationCatalogue(dir.path(), station()));
        window->show();
        // Waiting until exposed lets the visibility, focus and key checks act on a window that is
        // really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    QWidget* control(const char* name) const {
        return ui::require(window, QString::fromLatin1(name));
    }
    void click(const char* name) const {
        ui::require<QPushButton>(window, QString::fromLatin1(name))->click();
    }
    QString buttonText(const char* name) const {
        return ui::require<QPushButton>(window, QString::fromLatin1(name))->text();
    }
    QTableView* grid() const { return window->BRTABLA(); }
    QTextEdit* text() const { return ui::require<QTextEdit>(window, QStringLiteral("COMPLETO")); }

    // Reads column 0 of the grid's current model row by row, so the result follows the order the
    // window sorts its list in.
    std::vector<QString> listedTitles() const {
        std::vector<QString> titles;
        for (int row = 0; row < grid()->model()->rowCount(); ++row)
            titles.push_back(grid()->model()->index(row, 0).data().toString());
        return titles;
    }

    // Selects the last row whose title matches; if no row matches, the selection stays where it
    // was.
    void selectTitle(const QString& title) const {
        const std::vector<QString> titles = listedTitles();
        for (size_t row = 0; row < titles.size(); ++row) {
            if (titles[row] == title) grid()->selectRow(static_cast<int>(row));
        }
    }

    // Opens the listed entry of that title in the form.
    void openEntry(const QString& title) const {
        // The form opens on whatever row is selected, so a missing title opens the previously
        // selected entry instead.
        selectTitle(title);
        click("SELECCION");
    }

    // Types over the form's title and after its text, as the user does.
    void typeInForm(const QString& title, const QString& more) const {
        auto* edit = ui::require<QLineEdit>(window, QStringLiteral("CORTO"));
        // Selecting all first makes the typed title replace the old one rather than add to it.
        edit->selectAll();
        QTest::keyClicks(edit, title);
        // The cursor goes to the end so that the extra text follows any text the entry already
        // has.
        text()->moveCursor(QTextCursor::End);
        QTest::keyClicks(text(), more);
    }

    // The stored entry of key, as another station reads it.
    RecommendationEntry stored(int key) const {
        auto table = open(kRecommendationsFile);
        // Record numbers start at 1. Every record is scanned, listed or not, and the first one
        // whose CLAVE equals key is read.
        for (uint32_t recno = 1; recno <= table->recCount(); ++recno) {
            table->goTo(recno);
            if (table->getNumber("CLAVE") == key) return readRecommendation(*table, recno);
        }
        // A non-fatal failure with an empty entry lets the test go on to its later checks.
        ADD_FAILURE() << "no entry " << key;
        return {};
    }

    // The form and the list are exclusive views, so each check also requires the other view's
    // controls to be hidden.
    bool formShown() const {
        return control("CORTO")->isVisible() && control("COMPLETO")->isVisible() &&
               control("FIXEDTEXT1")->isVisible() && control("FIXEDTEXT2")->isVisible() &&
               !grid()->isVisible();
    }

    bool listShown() const {
        return grid()->isVisible() && !control("CORTO")->isVisible() &&
               !control("COMPLETO")->isVisible() && !control("FIXEDTEXT1")->isVisible() &&
               !control("FIXEDTEXT2")->isVisible();
    }

    AppContext context;
    QPointer<RECOMENDACIONES> window;
};

TEST_F(CatalogueWindow, OpensInTheListOfKeyedEntriesInTitleOrderOnTheFirst) {
    // Key 8 with an empty title is listed first, because an empty title sorts before any other.
    addEntries({{8, ""}});
    openWindow();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Catálogo de Recomendaciones"));
    EXPECT_TRUE(window->LTABLA());
    EXPECT_TRUE(listShown());
    EXPECT_EQ(buttonText("SELECCION"), QStringLiteral("&Seleccionar"));
    EXPECT_EQ(listedTitles(), (std::vector<QString>{QString(), QStringLiteral("Caminar diario"),
                                                    QStringLiteral("Tomar agua")}));
    EXPECT_EQ(grid()->model()->headerData(0, Qt::Horizontal).toString(),
              QStringLiteral("Recomendación"));
    EXPECT_EQ(grid()->columnWidth(0), 390);
    ASSERT_EQ(grid()->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(grid()->selectionModel()->selectedRows().first().row(), 0);
}

TEST_F(CatalogueWindow, TerminarAndNuevoShowInBothViews) {
    openWindow();
    // The first pass checks the list as opened; the second opens an entry and checks the form,
    // with the same three buttons visible in both views.
    for (const bool list : {true, false}) {
        SCOPED_TRACE(list ? "list" : "form");
        if (!list) openEntry(QStringLiteral("Tomar agua"));
        EXPECT_EQ(list, listShown());
        EXPECT_EQ(!list, formShown());
        for (const char* name : {"SELECCION", "NUEVO", "TERMINAR"})
            EXPECT_TRUE(control(name)->isVisible()) << name;
    }
    EXPECT_EQ(buttonText("TERMINAR"), QStringLiteral("T&erminar"));
    EXPECT_EQ(buttonText("NUEVO"), QStringLiteral("&Nuevo"));
}

// At a quick typist's pace, with no event handled between the keys:
// "&Nuevo" by its letter, a title, "&Nuevo" again, another title, "T&erminar".
// Each title is stored whole in its own entry.
TEST_F(CatalogueWindow, TitlesTypedAtOnceAfterNuevoByItsLetterAreStoredWhole) {
    const ButtonMnemonicsActAtOnce mnemonics(nullptr);
    openWindow();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    grid()->setFocus();
    // Alt+N, then the title, all without handling events; had the title's first keys landed before
    // the new form opened, the stored titles would come out cut or merged.
    testing::altThenType('n', QStringLiteral("Segunda"));
    testing::altThenType('n', QStringLiteral("tercera"));
    // Alt+E is "T&erminar", which writes the last title and hides the window.
    testing::pressNow('e', Qt::AltModifier);
    EXPECT_FALSE(window->isVisible());
    std::vector<std::string> titles;
    auto table = open(kRecommendationsFile);
    // Every record is read in record order, so the two new titles follow the four entries already
    // stored.
    for (uint32_t recno = 1; recno <= table->recCount(); ++recno) {
        table->goTo(recno);
        titles.push_back(table->getText("CORTO"));
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Tomar agua", "Sin clave", "Caminar diario",
                                                "Negativa", "Segunda", "tercera"}));
}

TEST_F(CatalogueWindow, SeleccionarOpensTheChosenEntryAndTablaGoesBackToIt) {
    openWindow();
    openEntry(QStringLiteral("Tomar agua"));
    EXPECT_FALSE(window->LTABLA());
    EXPECT_TRUE(formShown());
    EXPECT_EQ(buttonText("SELECCION"), QStringLiteral("&Tabla"));
    EXPECT_EQ(window->CORTO(), QStringLiteral("Tomar agua"));
    click("SELECCION");
    EXPECT_TRUE(window->LTABLA());
    EXPECT_TRUE(listShown());
    EXPECT_EQ(buttonText("SELECCION"), QStringLiteral("&Seleccionar"));
    // Going back to the list selects the entry that the form had open.
    const QModelIndexList selected = grid()->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first().data().toString(), QStringLiteral("Tomar agua"));
}

// Every way out of the form writes what it changed, and only the entry shown.
struct FormExit {
    const char* name;
    std::function<void(CatalogueWindow&)> leave;
};

class LeavingTheForm : public CatalogueWindow, public ::testing::WithParamInterface<FormExit> {};

TEST_P(LeavingTheForm, WritesTheTitleAndTextTyped) {
    openWindow();
    openEntry(QStringLiteral("Tomar agua"));
    typeInForm(QStringLiteral("Tomar dos litros de agua"), QStringLiteral("al dia"));
    // Each instantiation leaves by a different way; checking key 4 unchanged afterwards shows that
    // only the entry shown was written.
    GetParam().leave(*this);
    const RecommendationEntry entry = stored(3);
    EXPECT_EQ(entry.title, QStringLiteral("Tomar dos litros de agua"));
    // The memo is stored as RTF, so only its plain text is compared, trimmed of the line ends RTF
    // adds.
    EXPECT_TRUE(isRtfMemo(entry.memo));
    EXPECT_EQ(memoPlainText(entry.memo).trimmed(), QStringLiteral("al dia"));
    EXPECT_EQ(stored(4).title, QStringLiteral("Caminar diario"));
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, LeavingTheForm,
    ::testing::Values(FormExit{"Tabla", [](CatalogueWindow& test) { test.click("SELECCION"); }},
                      FormExit{"Nuevo", [](CatalogueWindow& test) { test.click("NUEVO"); }},
                      FormExit{"Terminar", [](CatalogueWindow& test) { test.click("TERMINAR"); }},
                      FormExit{"WindowClose",
                               [](CatalogueWindow& test) { EXPECT_TRUE(test.window->close()); }}),
    [](const ::testing::TestParamInfo<FormExit>& exit) { return std::string(exit.param.name); });

TEST_F(CatalogueWindow, AFormLeftUntouchedWritesNothingEvenUnderAnotherStationsLock) {
    openWindow();
    openEntry(QStringLiteral("Tomar agua"));
    auto holder = open(kRecommendationsFile);
    // Record 1 is "Tomar agua". Because nothing was typed, leaving the form writes nothing and
    // never meets the lock, so no box is shown.
    ASSERT_TRUE(holder->lockRecord(1));
    MessageBoxWatcher boxes;
    click("SELECCION");
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_TRUE(window->LTABLA());
}

TEST_F(CatalogueWindow, TwoNuevoAddConsecutiveKeysEachOpenedEmptyInTheForm) {
    openWindow();
    // The first "Nuevo" stores key 101 with no title and opens it. The second writes the typed
    // text into 101, then stores 102. The counter ends at the last key handed out, 102.
    click("NUEVO");
    EXPECT_FALSE(window->LTABLA());
    EXPECT_TRUE(formShown());
    EXPECT_EQ(buttonText("SELECCION"), QStringLiteral("&Tabla"));
    EXPECT_TRUE(window->CORTO().isEmpty());
    EXPECT_TRUE(text()->toPlainText().isEmpty());
    typeInForm(QStringLiteral("Dormir ocho horas"), QStringLiteral("diario"));
    click("NUEVO");
    EXPECT_EQ(storedKeys(), (std::vector<int>{3, 0, 4, -1, 101, 102}));
    EXPECT_EQ(counter(), 102);
    EXPECT_EQ(stored(101).title, QStringLiteral("Dormir ocho horas"));
    // Typed in the text face the shipped entries have, so it prints alike.
    const QString memo = stored(101).memo;
    // A font table entry for Arial and the RTF size \fs20, which is 10 points, must appear in the
    // stored memo.
    EXPECT_TRUE(memo.contains(QStringLiteral(" Arial;}")) &&
                memo.contains(QStringLiteral("\\fs20")))
        << memo.toStdString();
    EXPECT_TRUE(window->CORTO().isEmpty());
    click("SELECCION");
    // Four rows are listed: the empty title of 102 first, then the others in title order.
    EXPECT_EQ(listedTitles(), (std::vector<QString>{QString(), QStringLiteral("Caminar diario"),
                                                    QStringLiteral("Dormir ocho horas"),
                                                    QStringLiteral("Tomar agua")}));
    EXPECT_EQ(grid()->selectionModel()->selectedRows().first().row(), 0);
}

TEST_F(CatalogueWindow, ACounterAtItsLimitTellsTheUserAndAddsNoEntry) {
    // At 9999 no further key can be handed out. The box names the limit, storedKeys and the
    // counter stay as they were, and the list still shows only keys 3 and 4.
    setCounter(9999);
    openWindow();
    MessageBoxWatcher boxes;
    click("NUEVO");
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts().first().contains(QStringLiteral("9999")));
    EXPECT_EQ(storedKeys(), (std::vector<int>{3, 0, 4, -1}));
    EXPECT_EQ(counter(), 9999);
    EXPECT_TRUE(window->LTABLA());
    EXPECT_EQ(listedTitles().size(), 2u);
}

// The settings table, which hands out the key, left closed by the start or a
// restore: "Nuevo" names it with what brings it back and adds nothing.
TEST_F(CatalogueWindow, NuevoWithTheSettingsTableClosedNamesItAndAddsNoEntry) {
    openWindow();
    // The settings table is closed after the window opened, so the window itself opens normally.
    context.servers.OBDCONTROL.reset();
    MessageBoxWatcher boxes;
    click("NUEVO");
    // The expected text is built from three parts: the not-open text for the settings file, the
    // restore advice with no detail, and a line saying that nothing was added.
    EXPECT_EQ(boxes.texts(), QStringList{QString::fromStdString(notOpenText("Vitaplena.DBF")) +
                                         u'\n' + ui::restoreAdvice(std::nullopt) +
                                         QStringLiteral("\n\nNo se agregó la recomendación.")});
    EXPECT_EQ(storedKeys(), (std::vector<int>{3, 0, 4, -1}));
    EXPECT_TRUE(window->LTABLA());
}

// Another station holds the entry: the user is told, the form stays with what
// was typed, and the next way out writes it once the entry is free.
TEST_F(CatalogueWindow, AnEntryHeldElsewhereKeepsTheFormAndItsEditsUntilItIsFree) {
    openWindow();
    openEntry(QStringLiteral("Tomar agua"));
    typeInForm(QStringLiteral("Agua natural"), QStringLiteral("sin azucar"));
    auto holder = open(kRecommendationsFile);
    ASSERT_TRUE(holder->lockRecord(1));
    {
        MessageBoxWatcher boxes;
        // Three ways out (Tabla, closing the window, Nuevo) each meet the lock and each show the
        // same message once.
        click("SELECCION");
        // A refused write makes the close return false, so the window stays open with the typed
        // edits.
        EXPECT_FALSE(window->close());
        click("NUEVO");
        EXPECT_EQ(boxes.texts(), QStringList(3, recommendationInUseMessage()));
    }
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->LTABLA());
    EXPECT_TRUE(formShown());
    EXPECT_EQ(window->CORTO(), QStringLiteral("Agua natural"));
    EXPECT_EQ(stored(3).title, QStringLiteral("Tomar agua"));
    EXPECT_EQ(storedKeys().size(), 4u);
    // Once the lock is released, the next way out writes both the title and the text that were
    // kept in the form.
    holder->unlockAll();
    click("TERMINAR");
    EXPECT_EQ(stored(3).title, QStringLiteral("Agua natural"));
    EXPECT_EQ(memoPlainText(stored(3).memo).trimmed(), QStringLiteral("sin azucar"));
}

// The shell's "Cerrar Todas", a backup and a restore all close the child
// windows this way; the catalogue closes from either view.
TEST_F(CatalogueWindow, TheShellOpensOneCatalogueAndClosesItFromEitherView) {
    STANDARDSHELLWINDOW shell(context);
    shell.show();
    registerRecommendationCatalogue(shell.commands(), context);
    const QString command = QStringLiteral("CATRECOMIENDA");
    for (const bool list : {true, false}) {
        SCOPED_TRACE(list ? "list" : "form");
        ASSERT_TRUE(shell.runCommand(command));
        window = qobject_cast<RECOMENDACIONES*>(shell.instance(command));
        ASSERT_NE(window, nullptr);
        // Running the command again brings back the same instance instead of opening a second
        // child window.
        shell.runCommand(command);
        EXPECT_EQ(shell.instance(command), window.data());
        EXPECT_EQ(shell.childWindows().GETCHILDWINDOWS().size(), 1);
        if (!list) {
            openEntry(QStringLiteral("Caminar diario"));
            typeInForm(QStringLiteral("Caminar media hora"), {});
        }
        // Closing all children writes the form first. The deletion is deferred, so it is flushed
        // before the QPointer is checked for null.
        EXPECT_TRUE(shell.runCommand(QStringLiteral("CLOSEALLCHILDREN")));
        flushDeletions();
        EXPECT_EQ(window, nullptr);
        EXPECT_EQ(shell.instance(command), nullptr);
    }
    // The title typed during the form pass was written when the shell closed the window.
    EXPECT_EQ(stored(4).title, QStringLiteral("Caminar media hora"));
}

// Opened by its key, the catalogue takes the keys that follow at once: the
// arrows walk its list, and its buttons answer their Alt keys.
TEST_F(CatalogueWindow, OpenedByCtrlGItTakesItsKeysAtOnce) {
    STANDARDSHELLWINDOW shell(context);
    shell.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shell));
    registerRecommendationCatalogue(shell.commands(), context);
    const QString command = QStringLiteral("CATRECOMIENDA");
    const struct {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::function<bool(CatalogueWindow&)> done;
    } cases[] = {
        {"Down", Qt::Key_Down, Qt::NoModifier,
         [](CatalogueWindow& test) {
             const QModelIndexList rows = test.grid()->selectionModel()->selectedRows();
             // Down moves the selection from the first row, selected at opening, to row 1.
             return rows.size() == 1 && rows.first().row() == 1;
         }},
        {"Alt+N", Qt::Key_N, Qt::AltModifier,
         [](CatalogueWindow& test) { return !test.window->LTABLA(); }},
        {"Alt+E", Qt::Key_E, Qt::AltModifier,
         [](CatalogueWindow& test) { return test.window == nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Ctrl+G opens the catalogue. Each case opens a new one, because the previous case ends by
        // closing all children.
        QTest::keyClick(&shell, Qt::Key_G, Qt::ControlModifier);
        // What the window posts as it opens comes before the keys that follow.
        QCoreApplication::processEvents();
        window = qobject_cast<RECOMENDACIONES*>(shell.instance(command));
        ASSERT_NE(window, nullptr);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        // The grid must already hold the focus, so that the key below reaches the list without a
        // click.
        EXPECT_EQ(QApplication::focusWidget(), grid());
        QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
        // A button's mnemonic clicks it as the key does, with its animation.
        bool done = false;
        // Polls for up to about half a second, 50 waits of 10 ms, flushing deletions each time so
        // that the Alt+E case can see the window gone.
        for (int i = 0; i < 50 && !done; ++i) {
            QTest::qWait(10);
            flushDeletions();
            done = c.done(*this);
        }
        EXPECT_TRUE(done);
        shell.runCommand(QStringLiteral("CLOSEALLCHILDREN"));
        flushDeletions();
    }
}

// A backup or a restore first closes the child windows: the catalogue's form
// is written then, and an entry held elsewhere keeps the window and stops them.
TEST_F(CatalogueWindow, ABackupOrRestoreWritesTheFormOrWaitsForAnEntryHeldElsewhere) {
    STANDARDSHELLWINDOW shell(context);
    shell.show();
    registerRecommendationCatalogue(shell.commands(), context);
    ASSERT_TRUE(shell.runCommand(QStringLiteral("CATRECOMIENDA")));
    window = qobject_cast<RECOMENDACIONES*>(shell.instance(QStringLiteral("CATRECOMIENDA")));
    ASSERT_NE(window, nullptr);
    openEntry(QStringLiteral("Tomar agua"));
    typeInForm(QStringLiteral("Agua natural"), QStringLiteral("sin azucar"));
    QStringList told;
    // The second callback collects what the user is told; the first and third answer true.
    const UserDialog user{[](const QString&) { return true; },
                          [&told](const QString& text) { told.append(text); },
                          [](const QString&) { return true; }, &shell};
    auto holder = open(kRecommendationsFile);
    ASSERT_TRUE(holder->lockRecord(1));
    {
        MessageBoxWatcher boxes;
        // With record 1 held, the window refuses to close: the backup is stopped, one box shows
        // the in-use message, and the user is told once.
        EXPECT_FALSE(closeWindowsFor(shell, QStringLiteral("respaldar"), user));
        EXPECT_EQ(boxes.texts(), QStringList{recommendationInUseMessage()});
    }
    EXPECT_EQ(told.size(), 1);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->CORTO(), QStringLiteral("Agua natural"));
    EXPECT_EQ(stored(3).title, QStringLiteral("Tomar agua"));
    holder->unlockAll();
    // With the lock released, closing for the backup succeeds, the window is gone, and the kept
    // edits are stored.
    EXPECT_TRUE(closeWindowsFor(shell, QStringLiteral("respaldar"), user));
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(stored(3).title, QStringLiteral("Agua natural"));
    EXPECT_EQ(memoPlainText(stored(3).memo).trimmed(), QStringLiteral("sin azucar"));
}

}  // namespace
}  // namespace vitaplena
