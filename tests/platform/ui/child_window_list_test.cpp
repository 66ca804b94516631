#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/ui/child_window_list.h"

namespace vitaplena::ui {
namespace {

class StubbornWindow : public QWidget {
  protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

struct Received {
    QString window;
    uint message;
    quint64 param;
    bool operator==(const Received&) const = default;
};

// A window that answers broadcasts, noting each in a log shared by all.
class Listener : public QWidget {
    Q_OBJECT
  public:
    Listener(QString name, std::vector<Received>& log) : name_(std::move(name)), log_(log) {}
    Q_INVOKABLE void RECEIVEBROADCASTMESSAGE(uint message, quint64 param) {
        log_.push_back({name_, message, param});
        if (onReceive) onReceive();
    }
    std::function<void()> onReceive;

  private:
    QString name_;
    std::vector<Received>& log_;
};

// Same name, other arguments: not a receiver of broadcasts.
class WrongListener : public QWidget {
    Q_OBJECT
  public:
    Q_INVOKABLE void RECEIVEBROADCASTMESSAGE(int message) { heard = message; }
    int heard = 0;
};

TEST(ChildWindowList, BroadcastReachesEveryListenerButTheSenderInListOrder) {
    std::vector<Received> log;
    Listener first(QStringLiteral("first"), log);
    QWidget deaf;
    WrongListener wrong;
    Listener second(QStringLiteral("second"), log);
    Listener third(QStringLiteral("third"), log);
    ChildWindowList list;
    for (QWidget* window : std::initializer_list<QWidget*>{&third, &deaf, &first, &wrong, &second})
        list.ADDCHILDWINDOW(window);

    const quint64 wide = Q_UINT64_C(0x1'0000'0002);
    const struct {
        QWidget* sender;
        std::vector<Received> heard;
    } cases[] = {
        {&first, {{"third", 7, wide}, {"second", 7, wide}}},
        {&deaf, {{"third", 7, wide}, {"first", 7, wide}, {"second", 7, wide}}},
        {nullptr, {{"third", 7, wide}, {"first", 7, wide}, {"second", 7, wide}}},
    };
    for (const auto& c : cases) {
        log.clear();
        list.BROADCASTMESSAGE(c.sender, 7, wide);
        EXPECT_EQ(log, c.heard);
    }
    EXPECT_EQ(wrong.heard, 0);
}

enum class Shown { Normal, Maximised, Minimised };

Shown shownState(const QWidget& frame) {
    if (frame.isMinimized()) return Shown::Minimised;
    return frame.isMaximized() ? Shown::Maximised : Shown::Normal;
}

TEST(ChildWindowList, BroadcastSkipsAWindowAnEarlierReceiverDestroyed) {
    std::vector<Received> log;
    Listener first(QStringLiteral("first"), log);
    auto* second = new Listener(QStringLiteral("second"), log);
    Listener third(QStringLiteral("third"), log);
    ChildWindowList list;
    list.ADDCHILDWINDOW(&first);
    list.ADDCHILDWINDOW(second);
    list.ADDCHILDWINDOW(&third);
    first.onReceive = [second] { delete second; };
    list.BROADCASTMESSAGE(nullptr, 1, 2);
    EXPECT_EQ(log, (std::vector<Received>{{"first", 1, 2}, {"third", 1, 2}}));
}

TEST(ChildWindowList, ShowsEveryFrameInTheAskedStateAndCountsTheWindows) {
    QMdiArea area;
    area.resize(600, 400);
    area.show();
    ChildWindowList list;
    for (int i = 0; i < 3; ++i) {
        auto* window = new QWidget;
        area.addSubWindow(window)->show();
        list.ADDCHILDWINDOW(window);
    }
    QWidget unframed;
    unframed.show();
    list.ADDCHILDWINDOW(&unframed);
    delete area.subWindowList().at(1);

    using enum Shown;
    const struct {
        int (ChildWindowList::*show)();
        std::vector<Shown> states;  // the two framed windows, then the unframed one
    } steps[] = {
        {&ChildWindowList::MAXIALLCHILDREN, {Normal, Maximised, Maximised}},
        {&ChildWindowList::MINIALLCHILDREN, {Minimised, Minimised, Minimised}},
        {&ChildWindowList::MAXIALLCHILDREN, {Normal, Maximised, Maximised}},
        {&ChildWindowList::EXPNALLCHILDREN, {Normal, Normal, Normal}},
        {&ChildWindowList::MINIALLCHILDREN, {Minimised, Minimised, Minimised}},
        {&ChildWindowList::EXPNALLCHILDREN, {Normal, Normal, Normal}},
    };
    for (const auto& step : steps) {
        EXPECT_EQ((list.*step.show)(), 3);
        std::vector<Shown> states;
        for (QWidget* window : list.GETCHILDWINDOWS())
            states.push_back(shownState(*frameOf(window)));
        EXPECT_EQ(states, step.states);
    }
    EXPECT_EQ(ChildWindowList().MAXIALLCHILDREN(), 0);
}

TEST(ChildWindowList, CloseAllOnAnEmptyListClosesNothingAndSucceeds) {
    ChildWindowList list;
    EXPECT_TRUE(list.CLOSEALLCHILDREN());
}

TEST(ChildWindowList, KeepsOrderDropsDestroyedWindowsAndIgnoresStrangers) {
    ChildWindowList list;
    QWidget first;
    QWidget stranger;
    auto* second = new QWidget;
    list.ADDCHILDWINDOW(&first);
    list.ADDCHILDWINDOW(second);
    list.DELETECHILDWINDOW(&stranger);
    EXPECT_EQ(list.GETCHILDWINDOWS(), (QList<QWidget*>{&first, second}));
    delete second;
    EXPECT_EQ(list.GETCHILDWINDOWS(), QList<QWidget*>{&first});
    list.DELETECHILDWINDOW(&first);
    EXPECT_TRUE(list.GETCHILDWINDOWS().isEmpty());
}

TEST(ChildWindowList, CloseAllReportsAWindowThatRefusedToClose) {
    ChildWindowList list;
    QWidget willing;
    StubbornWindow stubborn;
    willing.show();
    stubborn.show();
    list.ADDCHILDWINDOW(&willing);
    list.ADDCHILDWINDOW(&stubborn);
    EXPECT_FALSE(list.CLOSEALLCHILDREN());
    EXPECT_FALSE(willing.isVisible());
    EXPECT_EQ(list.GETCHILDWINDOWS(), QList<QWidget*>{&stubborn});
}

}  // namespace
}  // namespace vitaplena::ui

#include "child_window_list_test.moc"
