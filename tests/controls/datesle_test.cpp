/*
 * Tests the date edits: DATESLE1 through its context menu, typed digits, keypad plus, checks on
 * losing focus and QDate conversion, and DATESLE with the button PB placed beside it. Both
 * context-menu helpers queue a zero-delay timer and then send a context-menu event synchronously.
 * The timer's lambda runs while the menu is showing, finds it as the active popup, acts on it and
 * closes it, and only then does sendEvent return. Each test builds its own NumberSettings and
 * hands it to the edit's constructor.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <optional>

#include "controls/datesle.h"
#include "controls/slebutton.h"

namespace vitaplena {
namespace {

// Opens the edit's context menu and picks the entry with the given caption.
void pickFromContextMenu(QWidget* edit, const QString& caption) {
    // The timer is queued before sendEvent so that it fires while the menu opened by the event is
    // up, letting the lambda find that menu as the active popup.
    QTimer::singleShot(0, [caption] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // A failed assertion here ends only the lambda, and the failure is recorded for the
        // running test.
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions())
            if (action->text() == caption) action->trigger();
        // Closing the menu is what lets sendEvent, and so this helper, return.
        menu->close();
    });
    // The local point and the global point are the same spot, mapped through the edit, so the menu
    // belongs to the edit's own position.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                            edit->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(edit, &event);
}

// The entries of the edit's context menu as "caption|description".
QStringList contextMenuEntries(QWidget* edit) {
    QStringList entries;
    // entries is captured by reference and filled while sendEvent is still running, so it is
    // complete by the time it is returned.
    QTimer::singleShot(0, [&entries] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions())
            entries << action->text() + u'|' + action->statusTip();
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                            edit->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(edit, &event);
    return entries;
}

// Exactly two entries, in this order, with their mnemonic markers kept in the captions.
TEST(DateSle1Widget, ContextMenuOffersHoyAndCalendarioWithTheirDescriptions) {
    NumberSettings settings;
    DATESLE1 edit(settings);
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    EXPECT_EQ(contextMenuEntries(&edit),
              (QStringList{QStringLiteral("&Hoy|Fecha de Hoy"),
                           QStringLiteral("&Calendario...|Abre el calendario")}));
}

TEST(DateSle1Widget, StartsBlankWithAnEmptyDate) {
    NumberSettings settings;
    DATESLE1 edit(settings);
    // A blank date displays as its bare mask: two blanks for the day, two for the month and four
    // for the year, between slashes.
    EXPECT_EQ(edit.displayText(), QStringLiteral("  /  /    "));
    EXPECT_TRUE(edit.date().empty());
    // The empty date converts to an invalid QDate rather than to some default day.
    EXPECT_FALSE(edit.toQDate().isValid());
}

TEST(DateSle1Widget, HoyFromTheContextMenuWritesToday) {
    NumberSettings settings;
    DATESLE1 edit(settings);
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    // Choosing Hoy sets today both as the xbase date and, read back through toQDate, as
    // QDate::currentDate.
    pickFromContextMenu(&edit, QStringLiteral("&Hoy"));
    EXPECT_EQ(edit.date(), xbase::Date::today());
    EXPECT_EQ(edit.toQDate(), QDate::currentDate());
}

TEST(DateSle1Widget, TypedDigitsMakeTheDateAndKeypadPlusMovesIt) {
    NumberSettings settings;
    DATESLE1 edit(settings);
    // Typing from position 0 makes the eight digits fill day, month and year in that order, so
    // 31122012 gives 31/12/2012.
    edit.setCursorPosition(0);
    QTest::keyClicks(&edit, QStringLiteral("31122012"));
    EXPECT_EQ(edit.date(), *xbase::Date::fromYmd(2012, 12, 31));
    // KeypadModifier marks the plus key as the keypad's, and that key moves the date one day
    // forward, here across the year's end to 01/01/2013.
    QTest::keyClick(&edit, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(edit.displayText(), QStringLiteral("01/01/2013"));
}

// A text that is no date leaves the edit with the empty date; the user is
// told as the focus leaves, and a date or a blank says nothing. A screen's
// own rule, when given, decides instead what is told.
TEST(DateSle1Widget, LeavingWithATextThatIsNoDateTellsTheUser) {
    // The screen's rule receives the typed text, so 15121999 typed ends in 1999 and is refused;
    // nullopt means there is nothing to tell.
    const DATESLE1::FaultTeller before2000 = [](const QString& typed) -> std::optional<QString> {
        if (typed.endsWith(QStringLiteral("1999"))) return QStringLiteral("Antes de 2000.");
        return std::nullopt;
    };
    // Each case gives the digits typed from position 0, the message expected through dateRefused
    // (empty for none), and whether before2000 replaces the built-in check. The last case shows
    // the replacement is whole: 31/02/2026, refused by the built-in check, passes silently when
    // the screen's rule has nothing against it.
    const struct {
        const char* typed;
        const char* told;
        bool ownRule;
    } cases[] = {
        {"31022026", "La fecha 31/02/2026 no existe en el calendario.", false},
        {"15122026", "", false},
        {"", "", false},
        {"15121999", "Antes de 2000.", true},
        {"31022026", "", true},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh window with a second edit to take the focus, so that leaving is a
        // real change of focus.
        QWidget window;
        NumberSettings settings;
        auto* edit = new DATESLE1(settings, &window);
        if (c.ownRule) edit->setFaultTeller(before2000);
        auto* next = new QLineEdit(&window);
        next->move(0, 40);
        window.show();
        // The wait is for an active window, not just an exposed one, because focus changes only
        // reach widgets of the active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QSignalSpy refused(edit, &DATESLE1::dateRefused);
        QSignalSpy beeps(edit, &RIGHTSLE::beeped);
        edit->setFocus();
        edit->setCursorPosition(0);
        QTest::keyClicks(edit, QString::fromUtf8(c.typed));
        // Moving the focus away is what makes the edit judge its text.
        next->setFocus();
        const QString told = QString::fromUtf8(c.told);
        // At most one refusal is expected for the single loss of focus; a wrong count ends the
        // test.
        ASSERT_EQ(refused.size(), told.isEmpty() ? 0 : 1) << c.typed;
        if (told.isEmpty()) continue;
        EXPECT_EQ(refused.front().front().toString(), told);
        // A refusal also beeps once, through the beeped signal declared on RIGHTSLE.
        EXPECT_EQ(beeps.size(), 1);
        // The built-in refusal empties the date, while a refusal by the screen's own rule leaves
        // the typed date in place.
        EXPECT_EQ(edit->date().empty(), !c.ownRule);
    }
}

TEST(DateSle1Widget, QDateConversionGoesBothWays) {
    NumberSettings settings;
    DATESLE1 edit(settings);
    // 2012 is a leap year, so 29 February converts exactly; in the other direction an invalid
    // QDate becomes the empty date.
    edit.setQDate(QDate(2012, 2, 29));
    EXPECT_EQ(edit.date(), *xbase::Date::fromYmd(2012, 2, 29));
    edit.setQDate(QDate());
    EXPECT_TRUE(edit.date().empty());
}

// DATESLE splits the layout rectangle between the edit and PB. For 100 pixels from x 10, the edit
// takes 75 (10 to 84), and the button starts at 84, over the edit's last column, running 26 wide
// to 110 and one pixel taller than the edit.
TEST(DateSleWidget, ButtonSitsOverTheLastColumnAndFollowsTheEdit) {
    NumberSettings settings;
    QWidget window;
    auto* edit = new DATESLE(settings, &window);
    edit->setLayoutGeometry(QRect(10, 10, 100, 20));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_NE(edit->PB(), nullptr);
    EXPECT_EQ(edit->geometry(), QRect(10, 10, 75, 20));
    EXPECT_EQ(edit->PB()->geometry(), QRect(84, 10, 26, 21));
    EXPECT_TRUE(edit->PB()->isVisible());
    // READONLY enables and disables the button along with the edit, and hiding or showing the edit
    // does the same to the button.
    edit->READONLY(true);
    EXPECT_FALSE(edit->PB()->isEnabled());
    edit->READONLY(false);
    EXPECT_TRUE(edit->PB()->isEnabled());
    edit->hide();
    EXPECT_FALSE(edit->PB()->isVisible());
    edit->show();
    EXPECT_TRUE(edit->PB()->isVisible());
}

}  // namespace
}  // namespace vitaplena
