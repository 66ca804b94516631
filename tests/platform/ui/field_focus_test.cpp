#include "platform/ui/field_focus.h"
#include "platform/ui/field_warning.h"
#include "tests/support/message_box_watcher.h"
#include "tests/support/quick_typing.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

namespace vitaplena::ui {
namespace {

// Answers each box by a click of the mouse on its button, noting its text
// in the order of what happens.
class MouseAnswers {
  public:
    explicit MouseAnswers(QStringList& happened) : happened_(happened) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) return;
            happened_ << box->text();
            QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
        });
        timer_.start(5);
    }

  private:
    QStringList& happened_;
    QTimer timer_;
};

// A window whose field "name" warns as it loses the focus.
class FieldWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel(QStringLiteral("&Nombre")));
        layout->addWidget(new QPushButton(QStringLiteral("Antes")));
        hidden = new QLineEdit;
        layout->addWidget(hidden);
        auto* disabled = new QLineEdit;
        disabled->setEnabled(false);
        layout->addWidget(disabled);
        name = new QLineEdit;
        layout->addWidget(name);
        other = new QLineEdit;
        layout->addWidget(other);
        save = new QPushButton(QStringLiteral("&Guardar"));
        layout->addWidget(save);
        QObject::connect(save, &QPushButton::clicked, [this] {
            happened << QStringLiteral("clicked");
            dropFieldWarnings(&window, named);
            if (opensDialog) openDialog();
        });
        window.show();
        hidden->hide();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Once, as the record's fields warn once of each text typed wrong.
    void warnAsNameIsLeft() {
        struct Leaving : QObject {
            explicit Leaving(FieldWindow& test) : test_(test) {}
            bool eventFilter(QObject* watched, QEvent* event) override {
                if (event->type() != QEvent::FocusOut) return false;
                watched->removeEventFilter(this);
                warnAboutField(&test_.window, QStringLiteral("Nombre equivocado."), test_.name);
                return false;
            }
            FieldWindow& test_;
        };
        name->installEventFilter(new Leaving(*this));
    }
    // A dialog as the click's work opens one, closed once it is the window
    // that takes the keys; that is noted.
    void openDialog() {
        QDialog dialog(&window);
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [this, &dialog] {
            if (QApplication::activeModalWidget() != &dialog || !dialog.isVisible()) return;
            happened << QStringLiteral("dialog");
            dialog.accept();
        });
        closer.start(5);
        dialog.exec();
    }
    // Until what happened is `expected` and the keys are back in the field.
    void settleOn(const QStringList& expected) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return happened == expected && name->hasFocus(); }));
    }

    QWidget window;
    QLineEdit* hidden = nullptr;
    QLineEdit* name = nullptr;
    QLineEdit* other = nullptr;
    QPushButton* save = nullptr;
    QStringList happened;
    QList<QWidget*> named;  // the fields the save names in its own box
    bool opensDialog = false;
};

TEST_F(FieldWindow, TheFirstFieldShownAndEnabledTakesTheFocusPastLabelsAndButtons) {
    other->setFocus();
    EXPECT_TRUE(focusFirstField(&window));
    EXPECT_TRUE(name->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ana"));
    EXPECT_EQ(name->text(), QStringLiteral("Ana"));
}

// An edit that places its caret at the start as it takes the focus, as the
// calculator edits place theirs.
class CaretAtStart : public QLineEdit {
  protected:
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        setCursorPosition(0);
    }
};

// A preset is replaced by what is typed at once after the focus is given,
// as after Tab; a masked edit takes the keys at its first blank.
TEST(FieldFocus, WhatIsTypedAtOnceReplacesTheFirstFieldsPreset) {
    const struct {
        const char* kind;
        std::function<QLineEdit*()> make;
        const char* preset;
        const char* typed;
        const char* shown;
    } cases[] = {{"line edit", [] { return new QLineEdit; }, "15", "5", "5"},
                 {"caret of its own", [] { return new CaretAtStart; }, "15", "50", "50"},
                 {"masked",
                  [] {
                      auto* edit = new QLineEdit;
                      edit->setInputMask(QStringLiteral("99-99"));
                      return edit;
                  },
                  "", "1234", "12-34"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QPushButton(QStringLiteral("Nuevo")));
        QLineEdit* field = c.make();
        field->setText(QString::fromLatin1(c.preset));
        layout->addWidget(field);
        layout->addWidget(new QLineEdit);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ASSERT_TRUE(focusFirstField(&window));
        ASSERT_TRUE(field->hasFocus());
        testing::typeNow(QString::fromLatin1(c.typed));
        EXPECT_EQ(field->text(), QString::fromLatin1(c.shown));
    }
}

// A page of tabs as the recall has them: the bar takes no typed keys, the
// shown page's first field takes them.
TEST(FieldFocus, ATabBarIsPassedOverForTheShownPagesFirstField) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* tabs = new QTabWidget;
    auto* breakfast = new QLineEdit;
    tabs->addTab(breakfast, QStringLiteral("Desayuno"));
    tabs->addTab(new QLineEdit, QStringLiteral("Comida"));
    layout->addWidget(tabs);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(focusFirstField(&window));
    EXPECT_EQ(QApplication::focusWidget(), breakfast);
}

TEST_F(FieldWindow, AHiddenWindowKeepsTheFocusWhereItIs) {
    QWidget hiddenWindow;
    auto* field = new QLineEdit(&hiddenWindow);
    other->setFocus();
    EXPECT_FALSE(focusFirstField(&hiddenWindow));
    EXPECT_FALSE(field->hasFocus());
    EXPECT_TRUE(other->hasFocus());
}

TEST_F(FieldWindow, AWarningAnsweredByMouseGivesTheFocusBackToTheField) {
    warnAsNameIsLeft();
    name->setFocus();
    const MouseAnswers answers(happened);
    QTest::keyClick(name, Qt::Key_Tab);
    settleOn({QStringLiteral("Nombre equivocado.")});
    EXPECT_EQ(happened, QStringList{QStringLiteral("Nombre equivocado.")});
    EXPECT_TRUE(name->hasFocus());
}

// The press moves the focus to the button, as a click does; the warning
// waits for the click, which runs what it is for first.
TEST_F(FieldWindow, AClickThatTookTheFocusReachesItsButtonBeforeTheWarning) {
    warnAsNameIsLeft();
    name->setFocus();
    const MouseAnswers answers(happened);
    QTest::mouseClick(save, Qt::LeftButton);
    settleOn({QStringLiteral("clicked"), QStringLiteral("Nombre equivocado.")});
    EXPECT_EQ(happened,
              (QStringList{QStringLiteral("clicked"), QStringLiteral("Nombre equivocado.")}));
    EXPECT_FALSE(save->isDown());
    EXPECT_TRUE(name->hasFocus());
}

TEST_F(FieldWindow, WhatTheClickRunsMayDropTheWarningWaiting) {
    warnAsNameIsLeft();
    named = {other, name};
    name->setFocus();
    const MouseAnswers answers(happened);
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_FALSE(QTest::qWaitFor([&] { return happened.size() > 1; }, 200));
    EXPECT_EQ(happened, QStringList{QStringLiteral("clicked")});
    EXPECT_FALSE(save->isDown());
}

// A save whose box names other fields leaves the warning to be shown.
TEST_F(FieldWindow, AWarningAboutAFieldTheClickDoesNotNameIsShownOnceItIsOver) {
    warnAsNameIsLeft();
    named = {other};
    name->setFocus();
    const MouseAnswers answers(happened);
    QTest::mouseClick(save, Qt::LeftButton);
    settleOn({QStringLiteral("clicked"), QStringLiteral("Nombre equivocado.")});
    EXPECT_EQ(happened,
              (QStringList{QStringLiteral("clicked"), QStringLiteral("Nombre equivocado.")}));
    EXPECT_TRUE(name->hasFocus());
}

// Boxes never stack: the warning is answered before the dialog opens, and
// the dialog closed hands the keys back to the field.
TEST_F(FieldWindow, ADialogTheClickOpensOpensOnceTheWarningIsAnswered) {
    warnAsNameIsLeft();
    opensDialog = true;
    name->setFocus();
    const MouseAnswers answers(happened);
    QTest::mouseClick(save, Qt::LeftButton);
    settleOn({QStringLiteral("clicked"), QStringLiteral("Nombre equivocado."),
              QStringLiteral("dialog")});
    EXPECT_EQ(happened,
              (QStringList{QStringLiteral("clicked"), QStringLiteral("Nombre equivocado."),
                           QStringLiteral("dialog")}));
    EXPECT_TRUE(name->hasFocus());
}

// A click on a button that closes the window, or the child window within
// the main window's area, leaves no field to mend: its warning is dropped.
TEST(FieldWarning, AWarningIsDroppedWhenTheClickClosedItsWindow) {
    for (const bool child : {false, true}) {
        SCOPED_TRACE(child ? "child window" : "window");
        QWidget main;
        auto* area = new QMdiArea;
        (new QVBoxLayout(&main))->addWidget(area);
        auto* window = new QWidget;
        auto* layout = new QVBoxLayout(window);
        auto* field = new QLineEdit;
        auto* close = new QPushButton(QStringLiteral("&Terminar"));
        layout->addWidget(field);
        layout->addWidget(close);
        QObject::connect(close, &QPushButton::clicked, window, [window] { window->close(); });
        QWidget* shown = child ? static_cast<QWidget*>(&main) : window;
        if (child) area->addSubWindow(window);
        shown->show();
        QApplication::setActiveWindow(shown);
        ASSERT_TRUE(QTest::qWaitForWindowActive(shown));
        field->setFocus();
        bool warned = false;
        QObject::connect(qApp, &QApplication::focusChanged, field, [&](QWidget* old, QWidget*) {
            if (old != field || warned) return;
            warned = true;
            warnAboutField(window, QStringLiteral("Fecha equivocada."), field);
        });
        testing::MessageBoxWatcher answer(testing::MessageBoxWatcher::Answer::Click);
        QTest::mouseClick(close, Qt::LeftButton);
        // The warning shows its box, if at all, in the turn after the click's;
        // a turn asked for after the click comes once that one is over.
        bool warningsTurnOver = false;
        QTimer::singleShot(0, [&warningsTurnOver] { warningsTurnOver = true; });
        QTRY_VERIFY(warningsTurnOver);
        EXPECT_TRUE(warned);
        EXPECT_EQ(answer.texts(), QStringList());
        EXPECT_FALSE(window->isVisible());
        if (!child) delete window;
    }
}

// A click on another page's tab leaves the field: the warning's answer shows
// the field's page again, with the keys in the field.
TEST(FieldWarning, AFieldLeftByAClickOnAnotherTabGetsItsPageAndTheKeysBack) {
    for (const bool byMouse : {true, false}) {
        SCOPED_TRACE(byMouse ? "mouse" : "Enter");
        QTabWidget tabs;
        auto* first = new QWidget;
        auto* field = new QLineEdit(first);
        auto* second = new QWidget;
        auto* elsewhere = new QLineEdit(second);
        tabs.addTab(first, QStringLiteral("Uno"));
        tabs.addTab(second, QStringLiteral("Dos"));
        tabs.show();
        QApplication::setActiveWindow(&tabs);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&tabs));
        field->setFocus();
        // Once, as the record's fields warn once of each text typed wrong.
        bool warned = false;
        QObject::connect(&tabs, &QTabWidget::currentChanged, &tabs, [&] {
            if (warned) return;
            warned = true;
            warnAboutField(&tabs, QStringLiteral("Fecha equivocada."), field);
        });
        testing::MessageBoxWatcher answer(byMouse ? testing::MessageBoxWatcher::Answer::Click
                                                  : testing::MessageBoxWatcher::Answer::Enter);
        const QStringList& told = answer.texts();
        QTabBar* bar = tabs.tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty() && field->hasFocus(); }));
        EXPECT_EQ(told, QStringList{QStringLiteral("Fecha equivocada.")});
        EXPECT_EQ(tabs.currentWidget(), first);
        ASSERT_TRUE(field->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
        EXPECT_EQ(field->text(), QStringLiteral("7"));
        EXPECT_EQ(elsewhere->text(), QString());
    }
}

}  // namespace
}  // namespace vitaplena::ui
