// Every window the menus open, with the main window on a screen of 800 × 600
// and on one of 1280 × 1024: the cases run in a program of their own, once on
// each screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <vector>

#include "foods/windows/pantrecetas.h"
#include "foods/windows/recetasbrowser.h"
#include "platform/ui/child_window_list.h"
#include "platform/ui/command_registry.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/xtabcontrol.h"
#include "record/windows/expediente.h"
#include "record/windows/pagina2.h"
#include "record/windows/record_page_view.h"
#include "shell/standardshellwindow.h"
#include "tests/shell/program_shell.h"
#include "tests/support/offscreen_screens.h"

namespace vitaplena {
namespace {

// The windows of the menus, by their commands.
const char* const kCommands[] = {"EXPEDIENTE",  "FILEOPEN", "INGREDIENTES",  "MODIFICAINGRED",
                                 "PANTMENU",    "SEMANAL",  "CATRECOMIENDA", "PCOMIDAS",
                                 "DATOSGRALES", "HELPABOUT"};

bool smallScreen() {
    return QGuiApplication::primaryScreen()->size() == QSize(800, 600);
}

// A window as its class made it, before anything fitted it anywhere.
struct LaidOut {
    QSize size;
    std::map<QWidget*, QRect> places;
};

// Whether the window shows a horizontal scroll bar of its own.
bool scrollsSideways(const QWidget* window) {
    for (const QScrollBar* bar : window->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
        if (bar->orientation() == Qt::Horizontal && bar->isVisible()) return true;
    return false;
}

LaidOut laidOutOf(const QWidget* window) {
    LaidOut laidOut{window->size(), {}};
    for (QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        laidOut.places[control] = control->geometry();
    return laidOut;
}

// A first run's data folder with the program's main window over it, the
// windows of every command noted as they are made.
class EveryWindow : public testing::ProgramShellTest {
  protected:
    void SetUp() override {
        ProgramShellTest::SetUp();
        if (HasFatalFailure()) return;
        ui::CommandRegistry& commands = shell->commands();
        for (const char* command : kCommands) {
            const ui::WindowClass* windowClass = commands.windowClass(QString::fromLatin1(command));
            if (windowClass == nullptr) continue;
            commands.registerWindow(
                QString::fromLatin1(command),
                [this, create = windowClass->create](QWidget& owner) {
                    QWidget* window = create(owner);
                    if (window != nullptr) laidOut[window] = laidOutOf(window);
                    return window;
                },
                windowClass->instances);
        }
    }

    // Runs the command; a dialog it runs is checked while it shows, then
    // closed. The child window it opened, if any.
    QWidget* openChecked(const QString& command) {
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible()) return;
            checkFits(dialog);
            dialog->reject();
        });
        watch.start(10);
        return open(command);
    }

    // The window within the workspace in view, or a dialog within the
    // screen, and each of its push buttons shown whole as it opens.
    void checkFits(QWidget* window) {
        SCOPED_TRACE(window->objectName().toStdString());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window->window()));
        if (auto* frame = qobject_cast<QMdiSubWindow*>(ui::frameOf(window))) {
            const QRect view(QPoint(0, 0), shell->mdiArea()->viewport()->size());
            EXPECT_TRUE(view.contains(frame->geometry()))
                << frame->width() << "x" << frame->height();
        } else {
            const QRect screen = window->screen()->availableGeometry();
            EXPECT_TRUE(screen.contains(window->frameGeometry()));
        }
        for (QPushButton* button : window->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
            if (!button->isVisible()) continue;
            EXPECT_EQ(button->visibleRegion(), QRegion(button->rect()))
                << button->objectName().toStdString();
        }
    }

    // On the large screen, the window as its class laid it out.
    void checkAsLaidOut(QWidget* window) {
        SCOPED_TRACE(window->objectName().toStdString());
        const LaidOut& noted = laidOut.at(window);
        EXPECT_EQ(window->size(), noted.size);
        for (const auto& [control, place] : noted.places)
            EXPECT_EQ(control->geometry(), place) << control->objectName().toStdString();
        for (const QScrollBar* bar : window->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
            EXPECT_FALSE(bar->isVisible());
    }

    std::map<QWidget*, LaidOut> laidOut;
};

TEST_F(EveryWindow, OpensWithinTheWorkspaceItsButtonsWholeOnASmallScreenAsLaidOutOnALargeOne) {
    for (const char* command : kCommands) {
        SCOPED_TRACE(command);
        ASSERT_TRUE(shell->commands().contains(QString::fromLatin1(command)));
        QWidget* window = openChecked(QString::fromLatin1(command));
        if (window == nullptr) continue;
        checkFits(window);
        if (!smallScreen()) checkAsLaidOut(window);
    }
}

// The record and the menu with a new patient's and a new menu's pages shown,
// and the recipe a new recipe opens in, from the recipes' list.
TEST_F(EveryWindow, TheFormsOfNewItemsOpenWithinTheWorkspaceTheirButtonsWhole) {
    for (const char* command : {"EXPEDIENTE", "PANTMENU"}) {
        SCOPED_TRACE(command);
        QWidget* window = openChecked(QString::fromLatin1(command));
        ASSERT_NE(window, nullptr);
        ui::require<QPushButton>(window, QStringLiteral("NUEVO"))->click();
        checkFits(window);
        QApplication::processEvents();
        EXPECT_FALSE(scrollsSideways(window));
    }
    auto* list = qobject_cast<RECETASBROWSER*>(openChecked(QStringLiteral("FILEOPEN")));
    ASSERT_NE(list, nullptr);
    ui::require<QPushButton>(list, QStringLiteral("NUEVO"))->click();
    ASSERT_NE(list->editor(), nullptr);
    checkFits(list->editor());
}

// Every page of the record, and of a dated page both its history and its
// form: across, it fits the window as it shows; its push buttons show whole
// unscrolled. On the large screen, each page as laid out.
TEST_F(EveryWindow, EveryRecordPageFitsAcrossItsButtonsWholeWithoutScrolling) {
    QWidget* window = open(QStringLiteral("EXPEDIENTE"));
    ASSERT_NE(window, nullptr);
    ui::require<QPushButton>(window, QStringLiteral("NUEVO"))->click();
    auto* tabs = ui::require<ui::XTABCONTROL>(window, QStringLiteral("TABDATOS"));
    // A page's form may tell something in a box first (the guide, of a
    // patient without energy): the box goes unanswered.
    QTimer boxes;
    QObject::connect(&boxes, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) box->reject();
    });
    boxes.start(10);
    std::map<QWidget*, LaidOut> pagesLaidOut;
    for (int position = 0; position < tabs->count(); ++position)
        pagesLaidOut[tabs->widget(position)] = laidOutOf(tabs->widget(position));
    const auto check = [&](QWidget* page) {
        SCOPED_TRACE(page->objectName().toStdString());
        QApplication::processEvents();
        EXPECT_FALSE(scrollsSideways(window));
        for (QPushButton* button : page->findChildren<QPushButton*>()) {
            // The guide's print buttons stay under the history grid, which
            // hides them from the history view.
            const QPoint centre = button->mapTo(page, button->rect().center());
            if (!button->isVisible() || page->childAt(centre) != button) continue;
            EXPECT_EQ(button->visibleRegion(), QRegion(button->rect()))
                << button->objectName().toStdString();
        }
        if (smallScreen()) return;
        for (const auto& [control, place] : pagesLaidOut.at(page).places)
            EXPECT_EQ(control->geometry(), place) << control->objectName().toStdString();
    };
    for (int position = 0; position < tabs->count(); ++position) {
        tabs->setCurrentIndex(position);
        QWidget* page = tabs->widget(position);
        auto* dated = qobject_cast<PAGINA2*>(page);
        if (dated != nullptr) dated->TABLA();
        check(page);
        if (dated == nullptr) continue;
        // A new consultation's form, as "&Nuevo" opens it; a page that
        // refuses it (the guide, of a patient without energy) stays as it is.
        ui::require<QPushButton>(page, QStringLiteral("NUEVO"))->click();
        check(page);
    }
}

}  // namespace
}  // namespace vitaplena

// The small screen alone unless VITAPLENA_SCREENS names another file.
int main(int argc, char** argv) {
    return vitaplena::testing::runOnScreens(argc, argv, VITAPLENA_SCREENS);
}
