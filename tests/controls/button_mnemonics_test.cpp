#include "controls/button_mnemonics.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "controls/alt_chords.h"
#include "tests/support/quick_typing.h"

namespace vitaplena {
namespace {

// A list of names as the catalogues have it: "&Nuevo" adds an entry and
// gives the name field the keys; "&Terminar" and "&Todos" share a letter. The
// Alt chords no button takes type nothing, as in the program.
struct ButtonMnemonics : ::testing::Test {
    QWidget page;
    ButtonMnemonicsActAtOnce mnemonics{&page};
    AltChordsTypeNothing chords{&page};
    QLineEdit* search = new QLineEdit(&page);
    QLineEdit* name = new QLineEdit(&page);
    QPushButton* nuevo = new QPushButton(QStringLiteral("&Nuevo"), &page);
    QPushButton* terminar = new QPushButton(QStringLiteral("&Terminar"), &page);
    QPushButton* todos = new QPushButton(QStringLiteral("&Todos"), &page);
    QCheckBox* activo = new QCheckBox(QStringLiteral("&Activo"), &page);
    QStringList stored;

    void SetUp() override {
        QObject::connect(nuevo, &QPushButton::clicked, &page, [this] {
            if (!name->text().isEmpty()) stored.append(name->text());
            name->clear();
            name->setFocus();
        });
        int y = 0;
        for (QWidget* control :
             std::initializer_list<QWidget*>{search, name, nuevo, terminar, todos, activo})
            control->setGeometry(0, std::exchange(y, y + 30), 200, 26);
        page.resize(220, 200);
        page.show();
        QApplication::setActiveWindow(&page);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
        search->setFocus();
    }
};

// Typed at a quick typist's pace, with no event handled between the keys,
// each name lands whole in its own entry.
TEST_F(ButtonMnemonics, TheKeysAfterAButtonsLetterReachWhatItsActionFocused) {
    testing::altThenType('n', QStringLiteral("Segunda"));
    testing::altThenType('n', QStringLiteral("tercera"));
    testing::pressNow('n', Qt::AltModifier);
    EXPECT_EQ(stored, QStringList({QStringLiteral("Segunda"), QStringLiteral("tercera")}));
    EXPECT_EQ(search->text(), QString());
}

// A check box's letter turns it at once and gives it the focus, as a click
// does; a disabled button's letter presses nothing.
TEST_F(ButtonMnemonics, ACheckBoxTurnsAtOnceAndADisabledButtonStaysUnpressed) {
    testing::pressNow('a', Qt::AltModifier);
    EXPECT_TRUE(activo->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), activo);
    search->setFocus();
    nuevo->setEnabled(false);
    QSignalSpy clicks(nuevo, &QPushButton::clicked);
    testing::altThenType('n', QStringLiteral("x"));
    QTest::qWait(150);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(search->text(), QStringLiteral("x"));
}

// A letter two buttons share presses neither: it moves the focus between
// them, as in any dialog.
TEST_F(ButtonMnemonics, ALetterTwoButtonsShareOnlyMovesTheFocus) {
    QSignalSpy terminarClicks(terminar, &QPushButton::clicked);
    QSignalSpy todosClicks(todos, &QPushButton::clicked);
    testing::pressNow('t', Qt::AltModifier);
    const QWidget* first = QApplication::focusWidget();
    testing::pressNow('t', Qt::AltModifier);
    QTest::qWait(150);
    EXPECT_EQ(terminarClicks.count() + todosClicks.count(), 0);
    EXPECT_TRUE(first == terminar || first == todos);
    EXPECT_NE(QApplication::focusWidget(), first);
}

// A letter several controls share goes at once to the button the winner
// names, and the keys typed after it reach what that button focused.
TEST(ButtonMnemonicsWinner, ALetterSeveralControlsShareGoesToTheButtonTheWinnerNames) {
    QWidget page;
    auto* name = new QLineEdit(&page);
    auto* terminar = new QPushButton(QStringLiteral("&Terminar"), &page);
    auto* todos = new QPushButton(QStringLiteral("&Todos"), &page);
    terminar->move(0, 30);
    todos->move(0, 60);
    QObject::connect(todos, &QPushButton::clicked, name, [name] { name->setFocus(); });
    QList<QObject*> receivers;
    const ButtonMnemonicsActAtOnce mnemonics(
        &page, [&](QObject* receiver, const QKeySequence& key) -> QAbstractButton* {
            receivers << receiver;
            return key == QKeySequence(Qt::ALT | Qt::Key_T) ? todos : nullptr;
        });
    page.show();
    QApplication::setActiveWindow(&page);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    terminar->setFocus();
    QSignalSpy terminarClicks(terminar, &QPushButton::clicked);
    QSignalSpy todosClicks(todos, &QPushButton::clicked);
    testing::altThenType('t', QStringLiteral("Tercera"));
    EXPECT_EQ(todosClicks.count(), 1);
    EXPECT_EQ(terminarClicks.count(), 0);
    EXPECT_EQ(name->text(), QStringLiteral("Tercera"));
    ASSERT_EQ(receivers.size(), 1);
    EXPECT_TRUE(receivers.front() == terminar || receivers.front() == todos);
}

}  // namespace
}  // namespace vitaplena
