#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <vector>

#include "controls/calcsle.h"
#include "controls/datesle.h"
#include "controls/dlgqdcalendar.h"
#include "controls/fieldformats.h"
#include "controls/popupcalc.h"
#include "controls/qdcalendar.h"
#include "platform/ui/date_text.h"
#include "tests/support/message_box_watcher.h"

// What a field tells its page of a value that comes without the focus
// leaving it (a pop-up's hand-back, a save from the keyboard), and the value
// a field holds at each change of its text.
namespace vitaplena {
namespace {

xbase::Date day(int y, int m, int d) {
    return *xbase::Date::fromYmd(y, m, d);
}

// The pop-up calculator of edit opened by a double-click: keys typed over
// its whole display, then "Salvar" (or "Cancelar" when save is false). Whether
// the edit said its pop-up was open while the calculator was.
bool calculateOver(RIGHTSLE* edit, const QString& keys, bool save = true) {
    bool open = false;
    QTimer::singleShot(0, [edit, &open, keys, save] {
        auto* calc = qobject_cast<POPUPCALC*>(QApplication::activeModalWidget());
        if (calc == nullptr) return;
        open = edit->popupOpen();
        calc->display()->selectAll();
        QTest::keyClicks(calc->display(), keys);
        const QString button = save ? QStringLiteral("Salvar") : QStringLiteral("Cancelar");
        QTest::mouseClick(calc->button(button), Qt::LeftButton);
    });
    QTest::mouseDClick(edit, Qt::LeftButton);
    return open;
}

// Shows the window of field and gives field the focus, as the user finds it.
void showFocused(QWidget& window, QWidget* field) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    field->setFocus();
}

class WeightField : public ::testing::Test {
  protected:
    void SetUp() override {
        weight = new INLINECALCSLE(settings, &window);
        weight->setFieldSpec(std::make_unique<FIELDSPEC>(QStringLiteral("PESO"), u'N', 6, 2));
        weight->setNumber(81.25);
        ASSERT_NO_FATAL_FAILURE(showFocused(window, weight));
    }

    NumberSettings settings;
    QWidget window;
    INLINECALCSLE* weight = nullptr;
};

// The page reads the new number when it hears of it, whatever the focus does.
TEST_F(WeightField, ACalculationSavedIsToldOnceWithTheNewNumber) {
    std::vector<double> told;
    QObject::connect(weight, &RIGHTSLE::valueEntered, [&] { told.push_back(weight->number()); });
    EXPECT_TRUE(calculateOver(weight, QStringLiteral("74")));
    EXPECT_EQ(told, std::vector<double>{74});
    EXPECT_EQ(weight->text(), QStringLiteral(" 74.00"));
    EXPECT_FALSE(weight->popupOpen());
}

TEST_F(WeightField, ACalculationGivenUpOrRefusedIsNotTold) {
    QSignalSpy told(weight, &RIGHTSLE::valueEntered);
    calculateOver(weight, QStringLiteral("74"), false);
    const testing::MessageBoxWatcher boxes;
    calculateOver(weight, QStringLiteral("8125573,5="));
    EXPECT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(told.isEmpty());
    EXPECT_DOUBLE_EQ(weight->number(), 81.25);
}

// A whole field shows the decimals typed until the value is entered, as it
// does until the focus leaves.
TEST(EnterValue, ShowsTypedDecimalsRoundedAndTellsThePageWithTheFocusKept) {
    NumberSettings settings;
    QWidget window;
    auto* height = new INLINECALCSLE(settings, &window);
    height->logic().roundsToFormat = true;
    height->setFieldSpec(std::make_unique<ENTERO>());
    ASSERT_NO_FATAL_FAILURE(showFocused(window, height));
    QTest::keyClicks(height, QStringLiteral("167,6"));
    ASSERT_TRUE(height->text().contains(u'6'));
    QSignalSpy told(height, &RIGHTSLE::valueEntered);
    height->enterValue();
    EXPECT_EQ(told.size(), 1);
    EXPECT_EQ(height->text(), QStringLiteral("168"));
    EXPECT_DOUBLE_EQ(height->number(), 168);
    EXPECT_TRUE(height->hasFocus());
}

class LastPeriodField : public ::testing::Test {
  protected:
    void SetUp() override {
        date = new DATESLE1(settings, &window);
        ASSERT_NO_FATAL_FAILURE(showFocused(window, date));
    }

    NumberSettings settings;
    QWidget window;
    DATESLE1* date = nullptr;
};

TEST_F(LastPeriodField, ADatePickedInTheCalendarIsToldWithTheDate) {
    date->setDate(day(2026, 10, 1));
    std::vector<xbase::Date> told;
    QObject::connect(date, &RIGHTSLE::valueEntered, [&] { told.push_back(date->date()); });
    bool open = false;
    QTimer::singleShot(0, [this, &open] {
        auto* calendar = qobject_cast<DLGQDCALENDAR*>(QApplication::activeModalWidget());
        if (calendar == nullptr) return;
        open = date->popupOpen();
        calendar->calendar()->setCurrentDate(day(2026, 10, 7));
        QTest::keyClick(calendar->calendar(), Qt::Key_Return);
    });
    QTest::mouseDClick(date, Qt::LeftButton);
    EXPECT_TRUE(open);
    EXPECT_EQ(told, std::vector<xbase::Date>{day(2026, 10, 7)});
    EXPECT_EQ(date->text(), QStringLiteral("07/10/2026"));
}

// Whoever hears of a change reads the date the text shows, not the one of
// the keystroke before, over a blank field and over a date alike.
TEST_F(LastPeriodField, TheDateFollowsTheTextAtEveryChange) {
    for (const xbase::Date before : {xbase::Date{}, day(2024, 3, 9)}) {
        SCOPED_TRACE(ui::dateText(before).toStdString());
        date->setDate(before);
        int changes = 0;
        const QMetaObject::Connection watching = QObject::connect(date, &RIGHTSLE::editChange, [&] {
            ++changes;
            EXPECT_EQ(date->date(), ui::readDate(date->displayText()).date)
                << date->displayText().toStdString();
        });
        date->setCursorPosition(0);
        QTest::keyClicks(date, QStringLiteral("07102026"));
        QObject::disconnect(watching);
        EXPECT_GE(changes, 8);
        EXPECT_EQ(date->date(), day(2026, 10, 7));
    }
}

}  // namespace
}  // namespace vitaplena
