#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include "controls/browsers.h"

namespace vitaplena {
namespace {

// Each focus change reaches the kit's handling once, gained or lost.
template <typename Grid>
void expectFocusReachesTheKitOnce() {
    QStandardItemModel model(2, 2);
    Grid grid;
    grid.setModel(&model);
    QSignalSpy changes(&grid, &BBROWSER::focusChange);
    const struct {
        QEvent::Type type;
        bool gained;
    } cases[] = {{QEvent::FocusIn, true}, {QEvent::FocusOut, false}};
    for (const auto& c : cases) {
        changes.clear();
        QFocusEvent event(c.type, Qt::TabFocusReason);
        QCoreApplication::sendEvent(&grid, &event);
        ASSERT_EQ(changes.count(), 1) << c.gained;
        EXPECT_EQ(changes.front().front().toBool(), c.gained);
    }
}

TEST(Browsers, FocusChangesOfTheMealGridReachTheKitOnce) {
    expectFocusReachesTheKitOnce<BBROWSERPME>();
}

TEST(Browsers, TheRecipeGridBehavesLikeTheKitsGrid) {
    expectFocusReachesTheKitOnce<BMYBROWSER>();
    expectFocusReachesTheKitOnce<BBROWSER>();
}

TEST(Browsers, MovingTheFocusBetweenGridsTellsEachOnce) {
    QWidget window;
    auto* pme = new BBROWSERPME(&window);
    auto* other = new BMYBROWSER(&window);
    other->move(0, 120);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    other->setFocus();
    QSignalSpy pmeChanges(pme, &BBROWSER::focusChange);
    QSignalSpy otherChanges(other, &BBROWSER::focusChange);
    pme->setFocus();
    EXPECT_TRUE(pme->hasFocus());
    other->setFocus();
    EXPECT_TRUE(other->hasFocus());
    ASSERT_EQ(pmeChanges.count(), 2);
    EXPECT_TRUE(pmeChanges[0][0].toBool());
    EXPECT_FALSE(pmeChanges[1][0].toBool());
    EXPECT_EQ(otherChanges.count(), 2);
}

}  // namespace
}  // namespace vitaplena
