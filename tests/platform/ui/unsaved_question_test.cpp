/*
 * Checks the wording of the question asked before leaving unsaved changes, and that asking brings
 * the window concerned forward. namedThing quotes a trimmed name after its prefix, cuts names
 * longer than 40 characters, and falls back to the given phrase for a blank name. Host is a
 * workspace that also acts as a CommandHost and shows a child by showing its frame and making it
 * active. answerNextQuestion queues a step that, once the modal box is open, records what the box
 * shows and presses the chosen button. leaveWithoutSaving must therefore be called right after it.
 */
#include "platform/ui/unsaved_question.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/ui/child_window_list.h"
#include "platform/ui/command_registry.h"

namespace vitaplena::ui {
namespace {

TEST(UnsavedQuestion, NamesTheThingByItsNameOrAsNewWhenItHasNone) {
    const struct {
        const char* name;
        QString typed;
        QString named;
    } cases[] = {
        {"named", QStringLiteral("Comida ligera"), QStringLiteral("el menú «Comida ligera»")},
        {"blanks around", QStringLiteral("  Cena  "), QStringLiteral("el menú «Cena»")},
        {"blank", QStringLiteral("   "), QStringLiteral("un menú nuevo")},
        {"long", QString(50, u'x'),
         QStringLiteral("el menú «") + QString(40, u'x') + QStringLiteral("…»")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The "long" case cuts 50 x's to 40 and adds the ellipsis inside the closing quote.
        EXPECT_EQ(namedThing(QStringLiteral("el menú"), c.typed, QStringLiteral("un menú nuevo")),
                  c.named);
    }
    EXPECT_EQ(unsavedQuestion(QStringLiteral("el menú «Cena»")),
              QStringLiteral("Hay cambios sin guardar en el menú «Cena». ¿Desea salir sin "
                             "guardarlos?"));
}

// A main window whose child windows are frames of its workspace, brought
// forward as the program's shell brings them.
class Host : public QMdiArea, public CommandHost {
  public:
    QWidget* hostWindow() override { return this; }
    ChildWindowList& childWindows() override { return children_; }
    // Assumes frameOf gives the QMdiSubWindow that addSubWindow wrapped around the window; showing
    // that frame undoes a hidden frame as well.
    void showChildWindow(QWidget* window) override {
        auto* frame = qobject_cast<QMdiSubWindow*>(frameOf(window));
        frame->show();
        setActiveSubWindow(frame);
    }
    bool CLOSEALLCHILDREN() override { return true; }

  private:
    ChildWindowList children_;
};

// What the question looked like when it showed, and the window then active.
struct Asked {
    // Filled in by answerNextQuestion while the box is still open, since afterwards it is gone.
    QString text;
    QString title;
    bool noByDefault = false;
    // The contained widget, not its frame, so it can be compared directly with the widget passed
    // to leaveWithoutSaving.
    QWidget* active = nullptr;
};

void answerNextQuestion(Host& host, Asked& asked, QMessageBox::ButtonRole role) {
    // A zero timer fires only once the event loop runs again, which is the modal loop of the box
    // opened next. The lambda holds host and asked by reference, so both must outlive that box.
    QTimer::singleShot(0, [&host, &asked, role] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        asked.text = box->text();
        asked.title = box->windowTitle();
        QAbstractButton* preset = box->defaultButton();
        // True only when the button pressed by Enter is the No button.
        asked.noByDefault = box->buttonRole(preset) == QMessageBox::NoRole;
        QMdiSubWindow* active = host.activeSubWindow();
        asked.active = active != nullptr ? active->widget() : nullptr;
        // Clicking the button with the wanted role closes the box and ends its modal loop, and
        // that role decides what leaveWithoutSaving returns.
        for (QAbstractButton* button : box->buttons())
            if (box->buttonRole(button) == role) button->click();
    });
}

// The window asked about comes forward first, even from hidden, under its
// own title; "No" is preset, and the answer is what the user pressed.
TEST(UnsavedQuestion, BringsTheWindowForwardAndAsksUnderItsTitle) {
    Host host;
    host.resize(600, 400);
    auto* hidden = new QWidget;
    hidden->setWindowTitle(QStringLiteral("Menús"));
    auto* other = new QWidget;
    other->setWindowTitle(QStringLiteral("Recetas"));
    host.addSubWindow(hidden);
    host.addSubWindow(other);
    host.show();
    // Only the frame of the window being asked about is hidden, so it starts neither visible nor
    // active.
    frameOf(hidden)->hide();
    other->show();
    host.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(frameOf(other)));
    for (const bool leave : {false, true}) {
        SCOPED_TRACE(leave);
        // Reactivated on each pass so the second round again starts with the other window in
        // front.
        host.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(frameOf(other)));
        Asked asked;
        answerNextQuestion(host, asked, leave ? QMessageBox::YesRole : QMessageBox::NoRole);
        EXPECT_EQ(leaveWithoutSaving(hidden, QStringLiteral("el menú «Cena»")), leave);
        EXPECT_EQ(asked.text, unsavedQuestion(QStringLiteral("el menú «Cena»")));
        EXPECT_EQ(asked.title, QStringLiteral("Menús"));
        EXPECT_TRUE(asked.noByDefault);
        EXPECT_EQ(asked.active, hidden);
        EXPECT_TRUE(frameOf(hidden)->isVisible());
    }
}

}  // namespace
}  // namespace vitaplena::ui
