#include "platform/ui/window_fitting.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegion>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <map>
#include <memory>

namespace vitaplena::ui {
namespace {

// A window of 600 × 400 laid out at fixed places: fields above, one far down
// and one far right, and a last row of a caption and two buttons.
class Laid : public ::testing::Test {
  protected:
    void SetUp() override {
        window->resize(600, 400);
        add<QLineEdit>("top", {10, 10, 200, 20});
        add<QLineEdit>("low", {10, 300, 200, 20});
        add<QLineEdit>("wide", {400, 100, 150, 20});
        add<QLabel>("note", {10, 362, 100, 20});
        add<QPushButton>("ok", {380, 360, 90, 25});
        add<QPushButton>("cancel", {490, 360, 90, 25});
    }

    template <typename T>
    T* add(const char* name, QRect place) {
        auto* control = new T(window.get());
        control->setObjectName(QString::fromLatin1(name));
        control->setGeometry(place);
        places[control] = place;
        return control;
    }

    QWidget* named(const char* name) const {
        return window->findChild<QWidget*>(QString::fromLatin1(name));
    }

    void show() {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Shown whole: inside the window, nothing over it.
    static bool wholeInView(const QWidget* control) {
        return control->visibleRegion() == QRegion(control->rect());
    }

    int barsShown() const {
        int shown = 0;
        for (const QScrollBar* bar : window->findChildren<QScrollBar*>())
            shown += bar->isVisible() ? 1 : 0;
        return shown;
    }

    void expectAsLaidOut() const {
        for (const auto& [control, place] : places)
            EXPECT_EQ(control->geometry(), place) << control->objectName().toStdString();
        EXPECT_EQ(barsShown(), 0);
    }

    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    std::map<QWidget*, QRect> places;
};

TEST_F(Laid, AtItsSizeOrLargerEveryControlStandsAsLaidOut) {
    scrollWhenSmaller(window.get());
    show();
    for (const QSize size : {QSize(600, 400), QSize(800, 600), QSize(400, 250), QSize(600, 400)}) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        if (size.width() >= 600) expectAsLaidOut();
    }
}

// The last row keeps to the bottom edge, shown whole; the rest scrolls to
// whatever it holds.
TEST_F(Laid, SmallerTheLastRowStaysInViewAndTheRestScrolls) {
    scrollWhenSmaller(window.get());
    show();
    const struct {
        QSize size;
        int bars;
    } cases[] = {{{600, 300}, 1}, {{450, 400}, 1}, {{400, 250}, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size.width() * 1000 + c.size.height());
        window->resize(c.size);
        for (const char* name : {"ok", "cancel", "note"})
            EXPECT_TRUE(wholeInView(named(name))) << name;
        EXPECT_EQ(barsShown(), c.bars);
        EXPECT_TRUE(wholeInView(named("top")));
        // Each bar at its far end shows the field there.
        for (QScrollBar* bar : window->findChildren<QScrollBar*>()) {
            if (!bar->isVisible()) continue;
            bar->setValue(bar->maximum());
            const char* far = bar->orientation() == Qt::Vertical ? "low" : "wide";
            EXPECT_TRUE(wholeInView(named(far))) << far;
            bar->setValue(0);
        }
    }
}

TEST_F(Laid, AFieldThatTakesTheFocusComesIntoView) {
    scrollWhenSmaller(window.get());
    show();
    window->resize(400, 250);
    for (const char* name : {"low", "wide", "top"}) {
        SCOPED_TRACE(name);
        named(name)->setFocus();
        EXPECT_TRUE(wholeInView(named(name)));
    }
}

// A grid reaching the bottom and right of the contents scrolls its own rows:
// it gives up the room, and the window needs no scroll bar.
TEST_F(Laid, AGridAtTheFarEdgesGivesUpTheRoomItLacks) {
    delete named("low");
    delete named("wide");
    places.clear();
    add<QTableView>("grid", {10, 40, 580, 300});
    for (const char* name : {"top", "note", "ok", "cancel"})
        places[named(name)] = named(name)->geometry();
    scrollWhenSmaller(window.get());
    show();
    window->resize(500, 300);
    EXPECT_EQ(barsShown(), 0);
    // What the row below leaves, the margin above the grid kept below it too.
    EXPECT_EQ(named("grid")->size(), QSize(480, 202));
    for (const char* name : {"ok", "cancel"})
        EXPECT_TRUE(wholeInView(named(name))) << name;
    EXPECT_TRUE(window->rect().contains(named("grid")->geometry()));
    window->resize(600, 400);
    expectAsLaidOut();
}

// The width is given up first, the vertical scroll bar's too: the
// stretching field narrows and the window scrolls only down.
TEST_F(Laid, WidthGivenUpBeforeTheContentsScroll) {
    giveUpWidthWhenNarrower(window.get(), {named("wide")}, {});
    scrollWhenSmaller(window.get());
    show();
    window->resize(550, 300);
    const int barWidth =
        window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window.get());
    EXPECT_EQ(named("wide")->width(), 100 - barWidth);
    ASSERT_EQ(barsShown(), 1);
    for (const QScrollBar* bar : window->findChildren<QScrollBar*>())
        if (bar->isVisible()) {
            EXPECT_EQ(bar->orientation(), Qt::Vertical);
        }
    window->resize(600, 400);
    expectAsLaidOut();
}

}  // namespace
}  // namespace vitaplena::ui
