#include "diet/centrawindow.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace vitaplena {
namespace {

struct Case {
    const char* what;
    QSize window;
    QSize area;
    QPoint origin;  // lower-left corner, y upwards
};

class Centring : public ::testing::TestWithParam<Case> {};

TEST_P(Centring, PutsTheLowerLeftCornerWhereTheRuleSays) {
    const Case& c = GetParam();
    EXPECT_EQ(printDialogOrigin(c.window, c.area), c.origin) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Centring,
    ::testing::Values(
        Case{"centred, 50 pixels low", {200, 100}, {800, 600}, {300, 200}},
        Case{"odd sizes halve down", {201, 101}, {801, 601}, {300, 200}},
        Case{"taller than the area less 100 sits on the lower edge",
             {200, 520},
             {800, 600},
             {300, 0}},
        Case{"exactly 100 less than the area also on the edge", {200, 500}, {800, 600}, {300, 0}},
        Case{"wider than the owner gets a negative x", {1000, 100}, {800, 600}, {-100, 200}}),
    [](const auto& p) { return vitaplena::testing::caseName(p.param.what); });

TEST(CENTRAWINDOW, CentresOnTheOwnerWhoseOwnPositionOnlyCarriesIt) {
    QWidget owner;
    owner.setGeometry(40, 30, 800, 600);
    QDialog dialog(&owner);
    dialog.resize(200, 100);
    CENTRAWINDOW(&dialog);
    // Qt counts from the top: the lower-left origin (300, 200) puts the top at 600 - 200 - 100.
    EXPECT_EQ(dialog.pos(), owner.mapToGlobal(QPoint(300, 300)));
}

TEST(CENTRAWINDOW, WithoutOwnerCentresOnThePrimaryScreenFiftyPixelsLow) {
    QWidget window;
    window.resize(200, 100);
    CENTRAWINDOW(&window);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(window.pos().x(), screen.left() + screen.width() / 2 - 100);
    const int centreY = window.pos().y() + 100 / 2;
    EXPECT_EQ(centreY, screen.top() + screen.height() / 2 + 50);
}

}  // namespace
}  // namespace vitaplena
