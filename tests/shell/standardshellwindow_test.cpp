#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <functional>

#include "platform/help/help_viewer.h"
#include "platform/ui/long_work.h"
#include "platform/ui/window_helpers.h"
#include "shell/helpabout.h"
#include "shell/standardshellwindow.h"
#include "tests/support/deferred_deletes.h"
#include "tests/support/workspace_reach.h"

namespace vitaplena {
namespace {

using testing::inReach;

using testing::flushDeletions;

// A child window as later parts of the program build them: it carries the
// child-window menu and greys its Close command.
class RecordWindow : public QWidget {
    Q_OBJECT
  public:
    explicit RecordWindow(bool ownCommand = false) {
        setWindowTitle(QStringLiteral("Expediente"));
        useStandardShellMenu(this);
        ui::CHANGEMYDIALOG(this, true, false, false);
        if (ownCommand) setObjectName(QStringLiteral("answersWindowTile"));
    }
    int tiles = 0;
  public slots:
    void WINDOWTILE() { ++tiles; }
};

struct StandardShellWindow : ::testing::Test {
    STANDARDSHELLWINDOW shell;
    int created = 0;

    void SetUp() override {
        shell.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell));
    }
    void registerRecord(ui::Instances instances) {
        shell.commands().registerWindow(
            QStringLiteral("EXPEDIENTE"),
            [this](QWidget&) {
                ++created;
                return new RecordWindow;
            },
            instances);
    }
    QList<QMdiSubWindow*> frames() const { return shell.mdiArea()->subWindowList(); }
};

TEST_F(StandardShellWindow, StartsWithCaptionSizeAndEmptyWorkspace) {
    EXPECT_EQ(shell.windowTitle(), QStringLiteral("Vitaplena XR"));
    EXPECT_EQ(shell.size(), QSize(990, 720));
    EXPECT_TRUE(frames().isEmpty());
    EXPECT_FALSE(shell.windowIcon().isNull());
}

TEST_F(StandardShellWindow, OneInstanceCommandOpensOneWindowAndBringsItBackTheSecondTime) {
    registerRecord(ui::Instances::One);
    shell.menuAction(22590)->trigger();
    QWidget* first = shell.instance(QStringLiteral("EXPEDIENTE"));
    ASSERT_NE(first, nullptr);
    first->hide();
    shell.runCommand(QStringLiteral("EXPEDIENTE"));
    EXPECT_EQ(created, 1);
    EXPECT_EQ(frames().size(), 1);
    EXPECT_EQ(shell.instance(QStringLiteral("EXPEDIENTE")), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(shell.mdiArea()->activeSubWindow()->widget(), first);
}

TEST_F(StandardShellWindow, OneInstanceCommandBuildsANewWindowAfterTheOldOneWasClosed) {
    registerRecord(ui::Instances::One);
    shell.runCommand(QStringLiteral("EXPEDIENTE"));
    ASSERT_TRUE(ui::closeChildWindow(shell.instance(QStringLiteral("EXPEDIENTE"))));
    flushDeletions();
    EXPECT_EQ(shell.instance(QStringLiteral("EXPEDIENTE")), nullptr);
    shell.runCommand(QStringLiteral("EXPEDIENTE"));
    EXPECT_EQ(created, 2);
    EXPECT_EQ(frames().size(), 1);
}

TEST_F(StandardShellWindow, ChildWindowThatClosesItselfTakesItsFrameAlong) {
    registerRecord(ui::Instances::One);
    shell.runCommand(QStringLiteral("EXPEDIENTE"));
    shell.instance(QStringLiteral("EXPEDIENTE"))->close();
    QCoreApplication::processEvents();
    flushDeletions();
    EXPECT_TRUE(frames().isEmpty());
    EXPECT_EQ(shell.instance(QStringLiteral("EXPEDIENTE")), nullptr);
}

// A list window opens its editor through the host: the editor gets a frame of
// its own once, and each later call brings the same frame back.
TEST_F(StandardShellWindow, AWindowCreatedByAnotherBecomesAChildWindowOnceAndComesBackActive) {
    registerRecord(ui::Instances::One);
    shell.runCommand(QStringLiteral("EXPEDIENTE"));
    QWidget* list = shell.instance(QStringLiteral("EXPEDIENTE"));
    auto* editor = new RecordWindow;
    editor->setParent(list);
    ui::CommandHost& host = shell;
    host.showChildWindow(editor);
    ASSERT_EQ(frames().size(), 2);
    EXPECT_EQ(shell.mdiArea()->activeSubWindow()->widget(), editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(shell.childWindows().GETCHILDWINDOWS().contains(editor));

    shell.mdiArea()->setActiveSubWindow(frames().first());
    ui::frameOf(editor)->showMinimized();
    editor->hide();
    host.showChildWindow(editor);
    EXPECT_EQ(frames().size(), 2);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(ui::frameOf(editor)->isMinimized());
    EXPECT_EQ(shell.mdiArea()->activeSubWindow()->widget(), editor);
}

TEST_F(StandardShellWindow, NewEachTimeCommandOpensAnotherWindowEveryTime) {
    registerRecord(ui::Instances::NewEachTime);
    shell.runCommand(QStringLiteral("EXPEDIENTE"));
    shell.runCommand(QStringLiteral("EXPEDIENTE"));
    EXPECT_EQ(created, 2);
    EXPECT_EQ(frames().size(), 2);
}

// A tall window opened below another (the general data over the record)
// shows whole and centred when it asked to be, where the area alone would
// put it in the next free place, partly out of sight.
TEST_F(StandardShellWindow, AWindowThatAsksToBeCentredShowsWholeInTheArea) {
    registerRecord(ui::Instances::NewEachTime);
    shell.runCommand(QStringLiteral("EXPEDIENTE"));
    shell.commands().registerWindow(
        QStringLiteral("DATOSGRALES"),
        [](QWidget&) {
            auto* window = new QWidget;
            window->resize(400, 300);
            ui::centreWhenShown(window);
            return window;
        },
        ui::Instances::NewEachTime);
    shell.runCommand(QStringLiteral("DATOSGRALES"));
    QMdiSubWindow* frame = shell.mdiArea()->activeSubWindow();
    ASSERT_NE(frame, nullptr);
    const QRect area(QPoint(0, 0), shell.mdiArea()->viewport()->size());
    EXPECT_TRUE(area.contains(frame->geometry())) << frame->geometry().y();
    EXPECT_EQ(frame->pos(), ui::placedInside(frame->frameGeometry().size(), area));
}

// The area puts a new window where room is free, which can run off its
// edges once other windows stand there: the window comes back inside.
TEST_F(StandardShellWindow, AWindowPlacedByTheAreaShowsWholeInsideIt) {
    const QRect area(QPoint(0, 0), shell.mdiArea()->viewport()->size());
    shell.commands().registerWindow(
        QStringLiteral("EXPEDIENTE"),
        [area](QWidget&) {
            auto* window = new QWidget;
            window->resize(area.width() - 80, area.height() - 120);
            return window;
        },
        ui::Instances::NewEachTime);
    for (int opened = 0; opened < 3; ++opened) {
        shell.runCommand(QStringLiteral("EXPEDIENTE"));
        QMdiSubWindow* frame = shell.mdiArea()->activeSubWindow();
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(area.contains(frame->geometry()))
            << opened << " " << frame->geometry().x() << "," << frame->geometry().y() << " "
            << frame->width() << "x" << frame->height() << " in " << area.width() << "x"
            << area.height();
    }
}

// A window laid out as the record and the recipe list are: its closing and
// working buttons along its lower edge, at its corners.
QWidget* laidOutWindow(QSize layout) {
    auto* window = new QWidget;
    window->resize(layout);
    window->setProperty("layout", layout);
    auto* left = new QPushButton(QStringLiteral("Buscar"), window);
    left->setGeometry(8, layout.height() - 32, 80, 24);
    auto* right = new QPushButton(QStringLiteral("&Terminar"), window);
    right->setGeometry(layout.width() - 88, layout.height() - 32, 80, 24);
    return window;
}

// "&Cascada" gives each window its layout's size and only offsets it;
// "&Mosaico" shrinks none below its layout. Either way every button of every
// window is shown or the workspace scrolls to it, and a window restored
// afterwards keeps its layout's size.
TEST_F(StandardShellWindow, CascadeAndTileKeepEachWindowsLayoutAndEveryButtonInReach) {
    const QList<QSize> layouts = {QSize(760, 540), QSize(560, 420)};
    int next = 0;
    shell.commands().registerWindow(
        QStringLiteral("EXPEDIENTE"),
        [&layouts, &next](QWidget&) { return laidOutWindow(layouts.at(next++)); },
        ui::Instances::NewEachTime);
    for (int opened = 0; opened < layouts.size(); ++opened)
        shell.runCommand(QStringLiteral("EXPEDIENTE"));
    const struct {
        const char* name;
        int item;
        bool exactSize;
    } arrangements[] = {{"Cascada", 22580, true},
                        {"Mosaico", 22581, false},
                        {"Cascada after Mosaico", 22580, true}};
    for (const auto& arrangement : arrangements) {
        SCOPED_TRACE(arrangement.name);
        shell.menuAction(arrangement.item)->trigger();
        QCoreApplication::processEvents();
        QList<QPoint> origins;
        for (QMdiSubWindow* frame : frames()) {
            const QSize layout = frame->widget()->property("layout").toSize();
            if (arrangement.exactSize)
                EXPECT_EQ(frame->widget()->size(), layout);
            else
                EXPECT_TRUE(frame->widget()->width() >= layout.width() &&
                            frame->widget()->height() >= layout.height())
                    << frame->widget()->width() << "x" << frame->widget()->height();
            EXPECT_FALSE(origins.contains(frame->pos()));
            origins.append(frame->pos());
            for (const QPushButton* button : frame->widget()->findChildren<QPushButton*>())
                EXPECT_TRUE(inReach(*shell.mdiArea(), *button)) << button->text().toStdString();
        }
    }
    QMdiSubWindow* frame = frames().first();
    frame->showMaximized();
    frame->showNormal();
    EXPECT_EQ(frame->widget()->size(), layouts.first());
}

TEST_F(StandardShellWindow, AboutBoxOpensModallyAsANewBoxEachTime) {
    int boxes = 0;
    const auto closeBox = [&boxes] {
        auto* box = qobject_cast<HELPABOUT*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        ++boxes;
        box->PUSHBUTTON1();
    };
    for (int i = 0; i < 2; ++i) {
        QTimer::singleShot(0, closeBox);
        shell.menuAction(22612)->trigger();
    }
    EXPECT_EQ(boxes, 2);
    EXPECT_TRUE(frames().isEmpty());
}

TEST_F(StandardShellWindow, CommandRunsTheShellMethodOfItsName) {
    registerRecord(ui::Instances::NewEachTime);
    shell.runCommand(QStringLiteral("EXPEDIENTE"));
    shell.runCommand(QStringLiteral("EXPEDIENTE"));
    EXPECT_TRUE(shell.runCommand(QStringLiteral("CLOSEALLCHILDREN")));
    flushDeletions();
    EXPECT_TRUE(frames().isEmpty());
    EXPECT_TRUE(shell.childWindows().GETCHILDWINDOWS().isEmpty());
}

TEST_F(StandardShellWindow, ActiveChildWindowAnswersACommandOfItsOwnBeforeTheShell) {
    shell.commands().registerWindow(
        QStringLiteral("SEMANAL"), [](QWidget&) { return new RecordWindow(true); },
        ui::Instances::One);
    shell.runCommand(QStringLiteral("SEMANAL"));
    auto* child = qobject_cast<RecordWindow*>(shell.instance(QStringLiteral("SEMANAL")));
    ASSERT_NE(child, nullptr);
    shell.menuAction(22581)->trigger();  // "&Mosaico"
    EXPECT_EQ(child->tiles, 1);
}

TEST_F(StandardShellWindow, RegisteredHandlerRunsItsCommand) {
    int packs = 0;
    EXPECT_FALSE(shell.menuAction(22607)->isEnabled());
    shell.commands().registerCommand(QStringLiteral("COMPACTAR"),
                                     [&packs](ui::CommandHost&) { ++packs; });
    EXPECT_TRUE(shell.menuAction(22607)->isEnabled());
    shell.menuAction(22607)->trigger();
    EXPECT_EQ(packs, 1);
}

TEST_F(StandardShellWindow, ItemsOfCommandsNobodyAnswersAreGreyed) {
    const int greyed[] = {22590, 22591, 22592, 22593, 22594, 22595, 22596, 22597,
                          22598, 22600, 22604, 22605, 22606, 22607, 22565, 22566,
                          22567, 22568, 22569, 22570, 22571, 22573};
    const int enabled[] = {22603, 22609, 22611, 22612, 22576, 22578,
                           22580, 22581, 22582, 22584, 32031};
    for (int id : greyed)
        EXPECT_FALSE(shell.menuAction(id)->isEnabled()) << id;
    for (int id : enabled)
        EXPECT_TRUE(shell.menuAction(id)->isEnabled()) << id;
    EXPECT_FALSE(shell.runCommand(QStringLiteral("EXPORTA")));
}

TEST_F(StandardShellWindow, RegisteringAWindowClassEnablesItsItemsAndToolbarButton) {
    registerRecord(ui::Instances::One);
    EXPECT_TRUE(shell.menuAction(22590)->isEnabled());
    EXPECT_TRUE(shell.menuAction(22565)->isEnabled());
    QAction* button = shell.toolBar()->actions().at(1);
    ASSERT_EQ(button->property("command"), QStringLiteral("EXPEDIENTE"));
    EXPECT_TRUE(button->isEnabled());
    button->trigger();
    EXPECT_EQ(created, 1);
}

TEST_F(StandardShellWindow, ChildWindowMenuReplacesTheShellMenuWhileItIsActive) {
    registerRecord(ui::Instances::One);
    EXPECT_EQ(shell.currentMenu().name, QStringLiteral("EmptyShellMenu"));
    shell.runCommand(QStringLiteral("EXPEDIENTE"));
    EXPECT_EQ(shell.currentMenu().name, QStringLiteral("StandardShellMenu"));
    ui::closeChildWindow(shell.instance(QStringLiteral("EXPEDIENTE")));
    flushDeletions();
    EXPECT_EQ(shell.currentMenu().name, QStringLiteral("EmptyShellMenu"));
}

TEST_F(StandardShellWindow, ShellAcceleratorsWorkOnlyWhileTheShellMenuIsShown) {
    registerRecord(ui::Instances::NewEachTime);
    QApplication::setActiveWindow(&shell);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shell));
    QTest::keyClick(&shell, Qt::Key_E, Qt::ControlModifier);
    ASSERT_EQ(created, 1);
    ASSERT_EQ(shell.currentMenu().name, QStringLiteral("StandardShellMenu"));
    QTest::keyClick(shell.mdiArea()->activeSubWindow()->widget(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(created, 1);
}

TEST_F(StandardShellWindow, WindowMenuListsTheOpenChildWindows) {
    registerRecord(ui::Instances::NewEachTime);
    shell.runCommand(QStringLiteral("EXPEDIENTE"));
    QMenu* windows = shell.menuAction(22580)->associatedObjects().isEmpty()
                         ? nullptr
                         : qobject_cast<QMenu*>(shell.menuAction(22580)->associatedObjects()[0]);
    ASSERT_NE(windows, nullptr);
    emit windows->aboutToShow();
    const QList<QAction*> actions = windows->actions();
    ASSERT_EQ(actions.size(), 5);  // three items, a separator, one window
    EXPECT_EQ(actions.last()->text(), QStringLiteral("&1 Expediente"));
    EXPECT_TRUE(actions.last()->isChecked());
}

TEST_F(StandardShellWindow, ChildWindowThatGreysItsCloseHasNoCloseButtonOrCommand) {
    registerRecord(ui::Instances::One);
    shell.runCommand(QStringLiteral("EXPEDIENTE"));
    QMdiSubWindow* frame = frames().at(0);
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(frame->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(frame->systemMenu()->actions().constLast()->isEnabled());
}

// A window holding unsaved work that refuses to close.
class RefusingWindow : public QWidget {
  public:
    bool refuse = true;

  protected:
    void closeEvent(QCloseEvent* event) override {
        if (refuse) event->ignore();
    }
};

// The title bar's Close is greyed. A close request of the window manager,
// which takes Alt+F4 for itself and may still offer a Close, is "Sa&lida":
// a child window's refusal keeps the program, and once none refuses it ends.
TEST(StandardShellWindowExit, ACloseRequestOfTheWindowManagerRunsTheExitCommand) {
    const struct {
        const char* how;
        std::function<void(STANDARDSHELLWINDOW&)> request;
    } requests[] = {
        {"Sa&lida", [](STANDARDSHELLWINDOW& s) { s.menuAction(22609)->trigger(); }},
        {"window manager", [](STANDARDSHELLWINDOW& s) { s.windowHandle()->close(); }},
    };
    for (const auto& request : requests) {
        SCOPED_TRACE(request.how);
        STANDARDSHELLWINDOW shell;
        shell.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell));
        EXPECT_FALSE(shell.windowFlags() & Qt::WindowCloseButtonHint);
        auto* editor = new RefusingWindow;
        ui::CommandHost& host = shell;
        host.showChildWindow(editor);
        QSignalSpy exited(&shell, &STANDARDSHELLWINDOW::exited);
        request.request(shell);
        EXPECT_TRUE(shell.isVisible());
        EXPECT_EQ(exited.count(), 0);
        editor->refuse = false;
        request.request(shell);
        EXPECT_FALSE(shell.isVisible());
        EXPECT_EQ(exited.count(), 1);
    }
}

TEST_F(StandardShellWindow, AHiddenChildWindowThatRefusesToCloseKeepsTheProgramOpen) {
    auto* editor = new RefusingWindow;
    ui::CommandHost& host = shell;
    host.showChildWindow(editor);
    ui::frameOf(editor)->hide();
    QSignalSpy exited(&shell, &STANDARDSHELLWINDOW::exited);
    shell.FILEEXIT();
    EXPECT_TRUE(shell.isVisible());
    EXPECT_EQ(exited.count(), 0);
    editor->refuse = false;
    shell.FILEEXIT();
    EXPECT_EQ(exited.count(), 1);
}

// "N&uevo" in a child window and the menu bar's "Ay&uda" share Alt+U: the
// button is pressed, at once, so the keys typed next reach what it focused.
// Two buttons of one window sharing a letter only take the focus in turn, as
// in any dialog.
TEST_F(StandardShellWindow, AButtonsMnemonicInTheActiveChildWinsOverTheMenuBars) {
    auto* window = new RecordWindow;
    auto* nuevo = new QPushButton(QStringLiteral("N&uevo"), window);
    auto* guardar = new QPushButton(QStringLiteral("G&uardar"), window);
    auto* vista = new QPushButton(QStringLiteral("&Vista"), window);
    guardar->hide();
    new QPushButton(QStringLiteral("&Ver"), window);
    ui::CommandHost& host = shell;
    host.showChildWindow(window);
    QApplication::setActiveWindow(&shell);
    QSignalSpy nuevoClicks(nuevo, &QPushButton::clicked);
    QSignalSpy vistaClicks(vista, &QPushButton::clicked);
    QTest::keyClick(&shell, Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(nuevoClicks.count(), 1);
    QTest::keyClick(&shell, Qt::Key_V, Qt::AltModifier);
    QTest::qWait(150);
    EXPECT_EQ(nuevoClicks.count(), 1);
    EXPECT_EQ(vistaClicks.count(), 0);
}

// A record whose caption "&Apellidos" takes Alt+A from the menu bar's
// "&Archivo": F10 opens the bar's first menu, and the arrows go on to the
// others. An Alt chord that nothing takes types nothing in the record's fields.
TEST_F(StandardShellWindow, F10OpensTheMenuBarAndAnAltChordTypesNothing) {
    auto* window = new RecordWindow;
    auto* caption = new QLabel(QStringLiteral("&Apellidos"), window);
    auto* surname = new QLineEdit(QStringLiteral("Gomez"), window);
    auto* name = new QLineEdit(QStringLiteral("Ana"), window);
    caption->setBuddy(surname);
    surname->move(0, 30);
    name->move(0, 60);
    ui::CommandHost& host = shell;
    host.showChildWindow(window);
    QApplication::setActiveWindow(&shell);
    ASSERT_EQ(shell.currentMenu().popups.front().caption, QStringLiteral("&Archivo"));
    name->setFocus();
    QTest::keyClick(name, 'q', Qt::AltModifier);
    EXPECT_EQ(name->text(), QStringLiteral("Ana"));
    QTest::keyClick(name, 'a', Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), surname);
    EXPECT_EQ(surname->text(), QStringLiteral("Gomez"));

    QTest::keyClick(surname, Qt::Key_F10);
    QMenuBar& bar = *shell.menuBar();
    ASSERT_NE(bar.activeAction(), nullptr);
    EXPECT_EQ(bar.activeAction(), bar.actions().front());
    QMenu* open = bar.activeAction()->menu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return open->isVisible(); }, 1000));
    QTest::keyClick(open, Qt::Key_Right);
    EXPECT_EQ(bar.activeAction(), bar.actions().at(1));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
}

TEST_F(StandardShellWindow, WhileLongWorkRunsCommandsAndTheExitAreRefusedWithAMessage) {
    int runs = 0;
    shell.commands().registerCommand(QStringLiteral("PRUEBA"),
                                     [&runs](ui::CommandHost&) { ++runs; });
    QSignalSpy exited(&shell, &STANDARDSHELLWINDOW::exited);
    QStringList told;
    const auto closeTheBox = [&told] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        told.append(box->text());
        box->buttons().constFirst()->click();
    };
    {
        ui::LongWork work(&shell, QStringLiteral("Respaldo de la Información"), true);
        QTimer::singleShot(0, closeTheBox);
        EXPECT_TRUE(shell.runCommand(QStringLiteral("PRUEBA")));
        QTimer::singleShot(0, closeTheBox);
        shell.FILEEXIT();
    }
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(told.size(), 2);
    EXPECT_TRUE(shell.isVisible());
    EXPECT_EQ(exited.count(), 0);
    shell.runCommand(QStringLiteral("PRUEBA"));
    EXPECT_EQ(runs, 1);
}

TEST_F(StandardShellWindow, PrinterSetupOpensThePageSetupDialog) {
    bool seen = false;
    QTimer::singleShot(0, [&seen] {
        auto* dialog = qobject_cast<QPageSetupDialog*>(QApplication::activeModalWidget());
        seen = dialog != nullptr;
        if (dialog != nullptr) dialog->reject();
    });
    shell.menuAction(22603)->trigger();
    EXPECT_TRUE(seen);
}

TEST_F(StandardShellWindow, HelpOpensTheContentsPage) {
    shell.menuAction(22611)->trigger();
    help::HelpViewer* viewer = shell.helpViewer();
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->browser()->source(), help::topicUrl(QStringLiteral("Contenido")));
    EXPECT_TRUE(viewer->browser()->toPlainText().contains(QStringLiteral("Cómo empezar")));
}

TEST_F(StandardShellWindow, ShowsEveryOpenChildWindowMaximisedMinimisedOrNormal) {
    registerRecord(ui::Instances::NewEachTime);
    shell.runCommand(QStringLiteral("EXPEDIENTE"));
    shell.runCommand(QStringLiteral("EXPEDIENTE"));
    EXPECT_EQ(shell.MAXIALLCHILDREN(), 2);
    EXPECT_TRUE(frames().last()->isMaximized());
    EXPECT_EQ(shell.MINIALLCHILDREN(), 2);
    for (QMdiSubWindow* frame : frames())
        EXPECT_TRUE(frame->isMinimized());
    EXPECT_EQ(shell.EXPNALLCHILDREN(), 2);
    for (QMdiSubWindow* frame : frames()) {
        EXPECT_FALSE(frame->isMinimized());
        EXPECT_FALSE(frame->isMaximized());
    }
}

TEST(HelpTopics, UnknownTopicFallsBackToTheContents) {
    help::HelpViewer viewer;
    EXPECT_TRUE(help::hasTopic(QStringLiteral("Contenido")));
    EXPECT_FALSE(help::hasTopic(QStringLiteral("NoExiste")));
    viewer.showTopic(QStringLiteral("NoExiste"));
    EXPECT_EQ(viewer.browser()->source(), help::topicUrl(QStringLiteral("Contenido")));
}

// The record's assessment pages, the analyser's dialog, the food catalogues
// and the menu pages name topics the program ships, and the contents lead to
// each of them.
TEST(HelpTopics, EveryPageTopicShipsAndTheContentsLinkIt) {
    help::HelpViewer viewer;
    viewer.showTopic(QStringLiteral("Contenido"));
    const QString contents = viewer.browser()->toHtml();
    for (const char* topic : {"EvAntropometrica", "GEnergetico", "RecibeDatos", "Ingredientes",
                              "IngredientesP", "PantMenu", "Recordatorio", "Semanal"}) {
        EXPECT_TRUE(help::hasTopic(QString::fromLatin1(topic))) << topic;
        EXPECT_TRUE(contents.contains(QString::fromLatin1(topic) + QStringLiteral(".html")))
            << topic;
    }
}

}  // namespace
}  // namespace vitaplena

#include "standardshellwindow_test.moc"
