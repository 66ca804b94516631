#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/xtabcontrol.h"

namespace vitaplena::ui {
namespace {

TEST(TabLook, DisabledWinsOverErrorAndErrorShowsOnlyOnEnabledTabs) {
    EXPECT_EQ(tabLook({true, false}), TabLook::Normal);
    EXPECT_EQ(tabLook({true, true}), TabLook::BoldRed);
    EXPECT_EQ(tabLook({false, false}), TabLook::Grey);
    EXPECT_EQ(tabLook({false, true}), TabLook::Grey);
}

struct XTabControl : ::testing::Test {
    XTABCONTROL tabs;
    void SetUp() override {
        for (const char* name : {"PERSONALES", "ANTROPOMETRICA", "FAMILIARES", "GINECOLOGICOS"}) {
            tabs.APPENDTAB(QString::fromLatin1(name), QString::fromLatin1(name),
                           new QLabel(QString::fromLatin1(name)));
        }
        tabs.resize(600, 300);
        tabs.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
    }
    void clickTab(int position) {
        QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, {},
                          tabs.tabBar()->tabRect(position).center());
    }
};

TEST_F(XTabControl, ClickOnADisabledTabLeavesTheSelectionAlone) {
    tabs.DISABTAB(3);
    clickTab(3);
    EXPECT_EQ(tabs.currentIndex(), 0);
    tabs.ENABTAB(3);
    clickTab(3);
    EXPECT_EQ(tabs.currentIndex(), 3);
}

TEST_F(XTabControl, ClickOnAnEnabledTabSelectsIt) {
    tabs.DISABTAB(3);
    clickTab(2);
    EXPECT_EQ(tabs.currentIndex(), 2);
}

TEST_F(XTabControl, KeysDoNotChangeTheTab) {
    tabs.tabBar()->setFocus();
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_End, Qt::Key_Home}) {
        QTest::keyClick(tabs.tabBar(), key);
    }
    QTest::keyClick(tabs.currentWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs.currentIndex(), 0);
}

// What the tab shown is at the moment each change is told.
struct ChangingSeen {
    int from;
    int to;
    int shown;
    bool operator==(const ChangingSeen&) const = default;
};

void watchChanging(XTABCONTROL& tabs, std::vector<ChangingSeen>& seen) {
    QObject::connect(&tabs, &XTABCONTROL::TABSELECTIONCHANGING, &tabs, [&](int from, int to) {
        seen.push_back({from, to, tabs.currentIndex()});
    });
}

TEST_F(XTabControl, AClickTellsTheChangeWhileTheOldTabIsStillShown) {
    std::vector<ChangingSeen> seen;
    watchChanging(tabs, seen);
    clickTab(2);
    clickTab(2);  // the tab shown: no change to tell
    tabs.DISABTAB(3);
    clickTab(3);  // a disabled tab: no change
    EXPECT_EQ(seen, (std::vector<ChangingSeen>{{0, 2, 0}}));
    EXPECT_EQ(tabs.currentIndex(), 2);
}

TEST_F(XTabControl, SelectTabTellsTheChangeFirstAndIgnoresTheTabShownAndOutOfRange) {
    std::vector<ChangingSeen> seen;
    watchChanging(tabs, seen);
    tabs.SELECTTAB(3);
    tabs.SELECTTAB(3);
    tabs.SELECTTAB(4);
    tabs.SELECTTAB(-1);
    tabs.SELECTTAB(0);
    EXPECT_EQ(seen, (std::vector<ChangingSeen>{{0, 3, 0}, {3, 0, 3}}));
    EXPECT_EQ(tabs.currentIndex(), 0);
}

TEST_F(XTabControl, ErrorCountsTabsFromOneWhileEnableAndDisableCountFromZero) {
    tabs.TABERROR(1, true);
    tabs.DISABTAB(1);
    const std::vector<XTABCONTROL::TabEntry> entries = tabs.TABS();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_TRUE(entries[0].error);
    EXPECT_TRUE(entries[0].enabled);
    EXPECT_FALSE(entries[1].enabled);
    EXPECT_FALSE(entries[1].error);
    EXPECT_EQ(entries[2].page, tabs.widget(2));
}

TEST_F(XTabControl, FlagsStayWithTheirTabWhenTabsAreInsertedAndRemoved) {
    tabs.DISABTAB(3);
    tabs.TABERROR(3, true);
    tabs.insertTab(1, new QLabel(QStringLiteral("RECORDATORIO1")), QStringLiteral("Recordatorio"));
    EXPECT_TRUE(tabs.TABS()[1].enabled);
    EXPECT_FALSE(tabs.TABS()[4].enabled);
    EXPECT_TRUE(tabs.TABS()[3].error);
    tabs.removeTab(1);
    EXPECT_FALSE(tabs.TABS()[3].enabled);
    EXPECT_EQ(tabs.tabPosition(QStringLiteral("GINECOLOGICOS")), 3);
    EXPECT_EQ(tabs.tabPosition(QStringLiteral("NINGUNA")), -1);
}

TEST_F(XTabControl, TabInErrorIsWidenedForItsBoldCaption) {
    const int before = tabs.tabBar()->tabRect(2).width();
    tabs.TABERROR(3, true);
    EXPECT_GE(tabs.tabBar()->tabRect(2).width(), before);
    EXPECT_FALSE(tabs.grab().isNull());
}

// A tab as the owner sees it: its page's name and its two flags.
struct TabState {
    QString name;
    bool enabled;
    bool error;
    bool operator==(const TabState&) const = default;
};

void PrintTo(const TabState& tab, std::ostream* out) {
    *out << tab.name.toStdString() << (tab.enabled ? "" : " disabled")
         << (tab.error ? " in error" : "");
}

std::vector<TabState> tabStates(const XTABCONTROL& tabs) {
    std::vector<TabState> states;
    for (const XTABCONTROL::TabEntry& entry : tabs.TABS())
        states.push_back({entry.page->objectName(), entry.enabled, entry.error});
    return states;
}

// Tabs flagged apart from one another, the third one selected.
struct InsertNewTab : XTabControl {
    void SetUp() override {
        XTabControl::SetUp();
        tabs.TABERROR(2, true);
        tabs.DISABTAB(3);
        tabs.TABERROR(4, true);
        tabs.setCurrentIndex(2);
    }
};

struct InsertNewTabAt : InsertNewTab, ::testing::WithParamInterface<int> {};

TEST_P(InsertNewTabAt, TheNewTabIsEnabledAndTheOthersKeepTheirFlagsAndTheSelection) {
    const int position = GetParam();
    std::vector<TabState> expected = tabStates(tabs);
    QWidget* const selected = tabs.currentWidget();
    expected.insert(expected.begin() + position, {QStringLiteral("RECORDATORIO1"), true, false});

    EXPECT_TRUE(tabs.INSERTNEWTAB(position, QStringLiteral("RECORDATORIO1"),
                                  QStringLiteral("Recordatorio Día 1"), new QLabel));

    EXPECT_EQ(tabStates(tabs), expected);
    EXPECT_EQ(tabs.tabText(position), QStringLiteral("Recordatorio Día 1"));
    EXPECT_EQ(tabs.currentWidget(), selected);
}

INSTANTIATE_TEST_SUITE_P(EveryPlace, InsertNewTabAt, ::testing::Values(0, 1, 2, 3, 4),
                         [](const auto& place) {
                             return place.param == 4 ? std::string("AtTheEnd")
                                                     : "Before" + std::to_string(place.param);
                         });

TEST_F(InsertNewTab, APositionOutOfRangeInsertsNothing) {
    const std::vector<TabState> before = tabStates(tabs);
    for (int position : {-1, 5, 40}) {
        QLabel page;
        EXPECT_FALSE(tabs.INSERTNEWTAB(position, QStringLiteral("RECORDATORIO1"),
                                       QStringLiteral("Recordatorio"), &page))
            << position;
        EXPECT_EQ(page.parent(), nullptr);
        EXPECT_TRUE(page.objectName().isEmpty());
    }
    EXPECT_EQ(tabStates(tabs), before);
    EXPECT_EQ(tabs.currentIndex(), 2);
}

TEST(InsertNewTabIntoEmptyControl, TheOnlyTabIsSelected) {
    XTABCONTROL tabs;
    EXPECT_TRUE(tabs.INSERTNEWTAB(0, QStringLiteral("PERSONALES"), QStringLiteral("Personales"),
                                  new QLabel));
    EXPECT_EQ(tabs.currentIndex(), 0);
    EXPECT_EQ(tabStates(tabs),
              (std::vector<TabState>{{QStringLiteral("PERSONALES"), true, false}}));
}

}  // namespace
}  // namespace vitaplena::ui
