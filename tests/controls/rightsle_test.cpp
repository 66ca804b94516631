#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>

#include "controls/calcsle.h"
#include "controls/datesle.h"
#include "controls/dlgqdcalendar.h"
#include "controls/fieldformats.h"
#include "controls/popupcalc.h"
#include "controls/qdcalendar.h"
#include "controls/rightsle.h"
#include "tests/support/message_box_watcher.h"

namespace vitaplena {
namespace {

TEST(RightSleWidget, TypedDigitsBecomeTheValue) {
    NumberSettings settings;
    RIGHTSLE edit(settings);
    edit.setFieldSpec(std::make_unique<UNDECIMAL>());
    edit.setCursorPosition(0);
    QTest::keyClicks(&edit, QStringLiteral("172.5"));
    EXPECT_EQ(edit.text(), QStringLiteral(" 172.5"));
    EXPECT_DOUBLE_EQ(edit.number(), 172.5);
}

TEST(RightSleWidget, BackspaceAndDeleteEditTheNumber) {
    NumberSettings settings;
    RIGHTSLE edit(settings);
    edit.setFieldSpec(std::make_unique<DOSDECIM>());
    edit.setNumber(53.75);
    edit.setCursorPosition(7);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_DOUBLE_EQ(edit.number(), 53.7);
    edit.setCursorPosition(5);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_DOUBLE_EQ(edit.number(), 53.0);
}

TEST(RightSleWidget, ARefusedDigitBeepsAndKeepsTheText) {
    NumberSettings settings;
    RIGHTSLE edit(settings);
    edit.setFieldSpec(std::make_unique<ENTERO>());
    QSignalSpy beeps(&edit, &RIGHTSLE::beeped);
    edit.setCursorPosition(3);
    QTest::keyClicks(&edit, QStringLiteral("1234"));
    EXPECT_EQ(edit.text(), QStringLiteral("123"));
    EXPECT_EQ(beeps.count(), 1);
}

TEST(RightSleWidget, ACharacterTypedAtTheStartOfAPictureFieldLandsAfterTheLiteral) {
    NumberSettings settings;
    RIGHTSLE edit(settings);
    edit.setFieldSpec(std::make_unique<FIELDSPEC>(QStringLiteral("CLAVE"), u'C', 5, 0,
                                                  QStringLiteral("@R (999)")));
    edit.setTextValue(QStringLiteral("()"));
    edit.setCursorPosition(0);
    QTest::keyClick(&edit, Qt::Key_5);
    EXPECT_EQ(edit.text(), QStringLiteral("(5)"));
}

TEST(RightSleWidget, AClickThatBringsTheFocusStillGetsTheFocusPlacement) {
    NumberSettings settings;
    QWidget window;
    auto* other = new QLineEdit(&window);
    auto* edit = new RIGHTSLE(settings, &window);
    edit->setGeometry(0, 40, 120, 24);
    edit->setFieldSpec(std::make_unique<DOSDECIM>());
    edit->setNumber(53.75);
    edit->logic().FOCUSSELECT = 4;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    other->setFocus();
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(4, 12));
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->cursorPosition(), 7);
}

TEST(RightSleWidget, AFieldLeftSelectedShowsItsNextValueUnselected) {
    NumberSettings settings;
    QWidget window;
    auto* edit = new RIGHTSLE(settings, &window);
    auto* other = new QLineEdit(&window);
    other->move(0, 40);
    edit->setFieldSpec(std::make_unique<DOSDECIM>());
    edit->setNumber(53.75);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(edit->hasFocus());
    edit->selectAll();
    other->setFocus(Qt::MouseFocusReason);
    edit->setNumber(0);
    EXPECT_FALSE(edit->hasSelectedText());
}

TEST(RightSleWidget, EveryTypedChangeOfTheTextRaisesEditChangeOnce) {
    const struct {
        const char* name;
        std::function<std::unique_ptr<RIGHTSLE>(NumberSettings&)> make;
    } cases[] = {
        {"number",
         [](NumberSettings& s) {
             auto edit = std::make_unique<RIGHTSLE>(s);
             edit->setFieldSpec(std::make_unique<DOSDECIM>());
             return edit;
         }},
        {"date", [](NumberSettings& s) { return std::make_unique<DATESLE1>(s); }},
        {"text", [](NumberSettings& s) { return std::make_unique<RIGHTSLE>(s); }},
    };
    for (const auto& c : cases) {
        NumberSettings settings;
        const auto edit = c.make(settings);
        edit->setCursorPosition(0);
        QSignalSpy changes(edit.get(), &RIGHTSLE::editChange);
        QTest::keyClicks(edit.get(), QStringLiteral("12"));
        EXPECT_EQ(changes.count(), 2) << c.name;
    }
}

TEST(RightSleWidget, DoubleClickThenADigitReplacesTheValue) {
    NumberSettings settings;
    RIGHTSLE edit(settings);
    edit.setFieldSpec(std::make_unique<DOSDECIM>());
    edit.setNumber(1234.56);
    QTest::mouseDClick(&edit, Qt::LeftButton);
    QTest::keyClicks(&edit, QStringLiteral("8"));
    EXPECT_DOUBLE_EQ(edit.number(), 8);
}

TEST(RightSleWidget, PasteTypesTheClipboardThroughTheEngine) {
    NumberSettings settings;
    RIGHTSLE edit(settings);
    edit.setFieldSpec(std::make_unique<DOSDECIM>());
    QGuiApplication::clipboard()->setText(QStringLiteral("$1,250.75"));
    edit.setCursorPosition(0);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(edit.number(), 1250.75);
}

TEST(RightSleWidget, EnterReleaseMovesToTheNextField) {
    NumberSettings settings;
    QWidget window;
    auto* first = new RIGHTSLE(settings, &window);
    auto* second = new RIGHTSLE(settings, &window);
    second->move(0, 40);
    first->setFieldSpec(std::make_unique<ENTEROKCAL>());
    second->setFieldSpec(std::make_unique<ENTEROKCAL>());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(second->hasFocus());
}

// Presses Enter in the next dialog the field opens (a refusal box, the
// calendar), which closes it; the key's release is left to the caller.
void pressEnterInTheNextDialog() {
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr) return;
        if (auto* calendar = qobject_cast<DLGQDCALENDAR*>(dialog))
            QTest::keyPress(calendar->calendar(), Qt::Key_Return);
        else
            QTest::keyPress(dialog, Qt::Key_Return);
    });
}

// The calculator's refusal box or the calendar answered with Enter: the key
// went down there, and its release comes to the field once the dialog is
// gone. It moves nothing: the next digit goes into the field the dialog left.
TEST(RightSleWidget, AnEnterPressedInADialogOfTheFieldLeavesTheFocusThere) {
    const struct {
        const char* name;
        std::function<RIGHTSLE*(NumberSettings&, QWidget&)> make;
        std::function<void(RIGHTSLE*)> open;
    } cases[] = {
        {"pop-up calculator refusal",
         [](NumberSettings& s, QWidget& w) {
             auto* edit = new INLINECALCSLE(s, &w);
             edit->setFieldSpec(std::make_unique<FIELDSPEC>(QStringLiteral("PESO"), u'N', 6, 2));
             edit->setNumber(81.25);
             return edit;
         },
         [](RIGHTSLE* edit) {
             QTimer::singleShot(0, [] {
                 auto* calc = qobject_cast<POPUPCALC*>(QApplication::activeModalWidget());
                 if (calc == nullptr) return;
                 calc->display()->selectAll();
                 QTest::keyClicks(calc->display(), QStringLiteral("8125573,5="));
                 pressEnterInTheNextDialog();
                 QTest::mouseClick(calc->button(QStringLiteral("Salvar")), Qt::LeftButton);
             });
             QTest::mouseDClick(edit, Qt::LeftButton);
         }},
        {"calendar", [](NumberSettings& s, QWidget& w) { return new DATESLE1(s, &w); },
         [](RIGHTSLE* edit) {
             pressEnterInTheNextDialog();
             QTest::mouseDClick(edit, Qt::LeftButton);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NumberSettings settings;
        QWidget window;
        RIGHTSLE* edit = c.make(settings, window);
        auto* next = new RIGHTSLE(settings, &window);
        next->move(0, 40);
        next->setFieldSpec(std::make_unique<ENTEROKCAL>());
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        c.open(edit);
        ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
        ASSERT_TRUE(QTest::qWaitFor([edit] { return edit->hasFocus(); }, 1000));
        QTest::keyRelease(edit, Qt::Key_Return);
        EXPECT_TRUE(edit->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
        EXPECT_DOUBLE_EQ(next->number(), 0);
    }
}

TEST(InlineCalcWidget, TypedSumAndEnterWriteTheResult) {
    NumberSettings settings;
    INLINECALCSLE edit(settings);
    edit.setFieldSpec(std::make_unique<UNDECIMAL>());
    QTest::keyClicks(&edit, QStringLiteral("5+3"));
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(edit.number(), 8);
    EXPECT_EQ(edit.text(), QStringLiteral("   8.0"));
}

TEST(InlineCalcWidget, DivisionByZeroKeepsThePreviousValue) {
    NumberSettings settings;
    INLINECALCSLE edit(settings);
    edit.setFieldSpec(std::make_unique<UNDECIMAL>());
    QSignalSpy beeps(&edit, &RIGHTSLE::beeped);
    QTest::keyClicks(&edit, QStringLiteral("8/0="));
    EXPECT_DOUBLE_EQ(edit.number(), 8);
    EXPECT_EQ(edit.text(), QStringLiteral("   8.0"));
    EXPECT_EQ(beeps.count(), 1);
}

// Typed key by key, a comma is the point: "72,5" kilograms are 72.5, never
// 725, whatever the machine's separators; in a whole field it is what a point
// is there.
TEST(InlineCalcWidget, ACommaTypedKeyByKeyIsTheDecimalPoint) {
    const struct {
        const char* format;
        bool rounds;
        bool decimalComma;  // the machine's separators "," and "."
        const char* keys;
        const char* shown;  // after the focus left
        double value;
    } cases[] = {
        {"DOSDECIM", true, false, "72,5", "  72.50", 72.5},
        {"UNDECIMAL", true, false, "8,5", "   8.5", 8.5},
        {"DOSDECIM", true, false, "0,5", "   0.50", 0.5},
        {"DOSDECIM", true, false, "72.5", "  72.50", 72.5},
        {"DOSDECIM", true, true, "72,5", "  72,50", 72.5},
        {"DOSDECIM", true, true, "72.5", "  72,50", 72.5},
        {"DOSDECIM", true, false, "1,5+2,25=", "   3.75", 3.75},
        {"ENTERO", true, false, "17,5", " 18", 18},
        {"ENTERO", false, false, "17,5", "175", 175},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.keys + (c.decimalComma ? " comma" : ""));
        NumberSettings settings;
        if (c.decimalComma) {
            settings.decimalSep = u',';
            settings.thousandsSep = u'.';
        }
        QWidget window;
        auto* edit = new INLINECALCSLE(settings, &window);
        edit->logic().roundsToFormat = c.rounds;
        edit->setFieldSpec(makeFieldSpec(QString::fromLatin1(c.format)));
        auto* next = new RIGHTSLE(settings, &window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        edit->setFocus();
        QTest::keyClicks(edit, QString::fromLatin1(c.keys));
        next->setFocus();
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
        EXPECT_DOUBLE_EQ(edit->number(), c.value);
    }
}

// The pop-up calculator opened from the field takes a comma as its point
// too, and hands the number back to the field.
TEST(InlineCalcWidget, ThePopUpCalculatorTakesACommaAsItsPoint) {
    for (const bool decimalComma : {false, true}) {
        SCOPED_TRACE(decimalComma ? "comma" : "point");
        NumberSettings settings;
        if (decimalComma) {
            settings.decimalSep = u',';
            settings.thousandsSep = u'.';
        }
        QWidget window;
        auto* edit = new INLINECALCSLE(settings, &window);
        edit->setFieldSpec(std::make_unique<DOSDECIM>());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QString display;
        QTimer::singleShot(0, [&display] {
            auto* calc = qobject_cast<POPUPCALC*>(QApplication::activeModalWidget());
            if (calc == nullptr) return;
            QTest::mouseClick(calc->button(QStringLiteral("C")), Qt::LeftButton);
            QTest::keyClicks(calc->display(), QStringLiteral("72,5"));
            display = calc->display()->text();
            QTest::mouseClick(calc->button(QStringLiteral("Salvar")), Qt::LeftButton);
        });
        QTest::mouseDClick(edit, Qt::LeftButton);
        EXPECT_EQ(display, QStringLiteral("72.5"));
        EXPECT_DOUBLE_EQ(edit->number(), 72.5);
    }
}

// Opens the pop-up calculator of edit with a double-click, types keys (over
// the whole display when selectFirst) and saves; what the display showed
// when it opened.
QString calculate(RIGHTSLE* edit, const QString& keys, bool selectFirst) {
    QString opened;
    QTimer::singleShot(0, [&opened, keys, selectFirst] {
        auto* calc = qobject_cast<POPUPCALC*>(QApplication::activeModalWidget());
        if (calc == nullptr) return;
        opened = calc->display()->text();
        if (selectFirst) calc->display()->selectAll();
        QTest::keyClicks(calc->display(), keys);
        QTest::mouseClick(calc->button(QStringLiteral("Salvar")), Qt::LeftButton);
    });
    QTest::mouseDClick(edit, Qt::LeftButton);
    return opened;
}

// A weight of 81.25: the number typed over the selected display is the one
// handed back; a later calculator opens on every digit of its field, whatever
// the last result left; a result too wide for the field is refused in words.
TEST(InlineCalcWidget, ThePopUpCalculatorGivesTheNumberTyped) {
    NumberSettings settings;
    QWidget window;
    auto* first = new INLINECALCSLE(settings, &window);
    auto* second = new INLINECALCSLE(settings, &window);
    second->move(0, 40);
    for (INLINECALCSLE* edit : {first, second}) {
        edit->setFieldSpec(std::make_unique<FIELDSPEC>(QStringLiteral("PESO"), u'N', 6, 2));
        edit->setNumber(81.25);
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(calculate(first, QStringLiteral("72,5+1,5="), true), QStringLiteral("81.25"));
    EXPECT_DOUBLE_EQ(first->number(), 74);
    EXPECT_EQ(calculate(second, QStringLiteral("+1,5="), false), QStringLiteral("81.25"));
    EXPECT_DOUBLE_EQ(second->number(), 82.75);
    const testing::MessageBoxWatcher boxes;
    calculate(second, QStringLiteral("8125573,5="), true);
    EXPECT_EQ(boxes.texts(),
              QStringList{QStringLiteral("El resultado 8125573.5 no cabe en este campo: el mayor "
                                         "número que admite es 999.99. El campo conserva su "
                                         "valor.")});
    EXPECT_DOUBLE_EQ(second->number(), 82.75);
    EXPECT_EQ(second->text(), QStringLiteral(" 82.75"));
}

// A weight edit of 81.25 (six wide, two decimals) focused in a window shown
// offscreen, a plain edit below it to take the focus.
struct InlineCalcWeight : ::testing::Test {
    NumberSettings settings;
    QWidget window;
    INLINECALCSLE* edit = new INLINECALCSLE(settings, &window);
    RIGHTSLE* next = new RIGHTSLE(settings, &window);

    void SetUp() override {
        next->move(0, 40);
        edit->setFieldSpec(std::make_unique<FIELDSPEC>(QStringLiteral("PESO"), u'N', 6, 2));
        edit->setNumber(81.25);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        edit->setFocus();
    }
};

TEST_F(InlineCalcWeight, AnEqualsTooWideForTheFieldIsRefusedInABox) {
    const testing::MessageBoxWatcher boxes;
    QTest::keyClicks(edit, QStringLiteral("*100="));
    EXPECT_EQ(boxes.texts(),
              QStringList{QStringLiteral("El resultado 8125 no cabe en este campo: el mayor "
                                         "número que admite es 999.99. El campo conserva su "
                                         "valor.")});
    EXPECT_DOUBLE_EQ(edit->number(), 81.25);
    EXPECT_EQ(edit->text(), QStringLiteral(" 81.25"));
}

TEST_F(InlineCalcWeight, LeavingOnARunningTotalTooWideForTheFieldIsRefusedInABox) {
    const testing::MessageBoxWatcher boxes;
    QTest::keyClicks(edit, QStringLiteral("*100*"));
    next->setFocus();
    EXPECT_EQ(boxes.texts().size(), 1);
    EXPECT_DOUBLE_EQ(edit->number(), 81.25);
    EXPECT_EQ(edit->text(), QStringLiteral(" 81.25"));
}

TEST(InlineCalcWidget, DeleteClearsToZero) {
    NumberSettings settings;
    INLINECALCSLE edit(settings);
    edit.setFieldSpec(std::make_unique<ENTEROKCAL>());
    edit.setNumber(2150);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_DOUBLE_EQ(edit.number(), 0);
}

}  // namespace
}  // namespace vitaplena
