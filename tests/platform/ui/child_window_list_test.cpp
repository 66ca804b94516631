#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QWidget>

#include "platform/ui/child_window_list.h"

namespace vitaplena::ui {
namespace {

class StubbornWindow : public QWidget {
  protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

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
