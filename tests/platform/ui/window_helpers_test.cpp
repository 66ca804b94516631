/*
 * Checks window-placement and window-plumbing helpers against worked sizes and real widgets. Pure
 * functions (centredOrigin, placedInside, screenCentredOrigin, screenFittedClient) compute origins
 * from sizes and rects. WINCENTRE, WINCENTRE2 and CENTER are checked against those results, and
 * WINCENTRE must agree with the position WINCENTRE2 then sets. The rest covers window-flag
 * changes, immediate painting, finding the nearest CommandHost among owners, and swapping an event
 * hook that can swallow events.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "platform/ui/child_window_list.h"
#include "platform/ui/command_registry.h"
#include "platform/ui/window_helpers.h"

namespace vitaplena::ui {
namespace {

// centredOrigin returns half of area minus window on each axis, so a window larger than the area
// gets a negative origin.
TEST(WindowHelpers, CentredOriginHalvesBothSizesAndMayGoNegative) {
    const struct {
        QSize window;
        QSize area;
        QPoint origin;
    } cases[] = {
        {{100, 50}, {400, 300}, {150, 125}},
        {{101, 51}, {401, 301}, {150, 125}},  // fractions dropped on both halves
        {{500, 400}, {300, 200}, {-100, -100}},
        {{300, 200}, {300, 200}, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(centredOrigin(c.window, c.area), c.origin);
}

TEST(WindowHelpers, WindowWithoutOwnerIsCentredOnTheScreensAvailableArea) {
    QWidget window;
    window.resize(200, 100);
    WINCENTRE2(&window);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The frame size is centred rather than the client size, and the result is offset by the
    // available area's top-left.
    EXPECT_EQ(window.pos(),
              screen.topLeft() + centredOrigin(window.frameGeometry().size(), screen.size()));
}

// The whole window lies inside the area; one larger than the area starts at
// its top-left corner.
struct PlacedCase {
    const char* name;
    QSize window;
    QRect area;
    QPoint origin;
};

TEST(WindowHelpers, PlacedInsideKeepsTheWholeWindowInTheArea) {
    // An axis that does not fit starts at the area's edge. "wider": x = 100, the area's left,
    // while y = 50 + (600 - 100) / 2 = 300 is still centred.
    const PlacedCase cases[] = {
        {"centred", {200, 100}, {0, 0, 800, 600}, {300, 250}},
        {"centred in an offset area", {200, 100}, {100, 50, 800, 600}, {400, 300}},
        {"exactly as large", {800, 600}, {100, 50, 800, 600}, {100, 50}},
        {"wider", {900, 100}, {100, 50, 800, 600}, {100, 300}},
        {"taller", {200, 700}, {100, 50, 800, 600}, {400, 50}},
        {"larger both ways", {1000, 900}, {100, 50, 800, 600}, {100, 50}},
    };
    for (const PlacedCase& c : cases)
        EXPECT_EQ(placedInside(c.window, c.area), c.origin) << c.name;
}

TEST(WindowHelpers, ChildLargerThanItsOwnerStartsAtTheOwnersTopLeft) {
    QWidget owner;
    owner.resize(300, 200);
    auto* child = new QWidget(&owner);
    child->resize(500, 150);
    WINCENTRE2(child);
    // Child coordinates are relative to the owner: 500 > 300 gives x = 0, and (200 - 150) / 2 =
    // 25.
    EXPECT_EQ(child->pos(), QPoint(0, 25));
}

TEST(WindowHelpers, GreyedCloseKeepsMinimiseAndMaximise) {
    QWidget window;
    // The test expects a first flag of true to clear only the close hint, and true for the next
    // two to clear the minimise and maximise hints.
    CHANGEMYDIALOG(&window, true, false, false);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    CHANGEMYDIALOG(&window, false, true, true);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    // A call with a null window and only one flag must simply return.
    CHANGEMYDIALOG(nullptr, true);  // no window: nothing happens
}

// WINCENTRE gives the origin WINCENTRE2 then sets, also for owners that
// start left of or above the screen's origin and for odd sizes.
struct CentreCase {
    const char* name;
    QRect owner;
    bool ownedTopLevel;  // else a child inside the owner
    QSize window;
    QPoint origin;
};

TEST(WindowHelpers, WincentreGivesTheOriginThatWincentre2Sets) {
    // Top-level windows owned by another get screen coordinates, so an owner at (-300, -200)
    // shifts (100, 75) to (-200, -125). Children get coordinates within their owner, whatever the
    // owner's position.
    const CentreCase cases[] = {
        {"odd sizes in an odd owner", {0, 0, 301, 201}, true, {101, 51}, {100, 75}},
        {"owner at a negative origin", {-300, -200, 301, 201}, true, {101, 51}, {-200, -125}},
        {"larger than an owner at a negative origin",
         {-300, -200, 301, 201},
         true,
         {401, 251},
         {-300, -200}},
        {"child in an odd owner", {-300, -200, 301, 201}, false, {101, 51}, {100, 75}},
        {"child wider than its owner", {50, 50, 301, 201}, false, {401, 51}, {0, 75}},
    };
    for (const CentreCase& c : cases) {
        QWidget owner;
        owner.setGeometry(c.owner);
        auto* window = new QWidget(&owner, c.ownedTopLevel ? Qt::Window : Qt::Widget);
        window->resize(c.window);
        const QPoint before = window->pos();
        EXPECT_EQ(WINCENTRE(window), c.origin) << c.name;
        // WINCENTRE only computes the origin; the window must not move until WINCENTRE2 is called.
        EXPECT_EQ(window->pos(), before) << c.name << ": WINCENTRE only computes";
        WINCENTRE2(window);
        EXPECT_EQ(window->pos(), c.origin) << c.name;
    }
}

struct ScreenCase {
    const char* name;
    QSize dialog;
    QRect screen;
    QPoint origin;
};

TEST(WindowHelpers, ScreenCentredOriginHalvesTheRoomLeftOver) {
    // Centring happens inside the screen rect. For the negative origin: -1280 + (1280 - 301) / 2 =
    // -791 and -24 + (1024 - 201) / 2 = 387, with halves truncated.
    const ScreenCase cases[] = {
        {"even sizes", {200, 100}, {0, 0, 800, 600}, {300, 250}},
        {"odd dialog: the fraction dropped", {201, 101}, {0, 0, 800, 600}, {299, 249}},
        {"odd screen", {200, 100}, {0, 0, 801, 601}, {300, 250}},
        {"screen at a negative origin", {301, 201}, {-1280, -24, 1280, 1024}, {-791, 387}},
        {"exactly as large", {800, 600}, {-10, 0, 800, 600}, {-10, 0}},
        {"wider than the screen", {900, 100}, {-1280, 0, 800, 600}, {-1280, 250}},
        {"taller than the screen", {200, 700}, {0, 0, 800, 600}, {300, 0}},
    };
    for (const ScreenCase& c : cases)
        EXPECT_EQ(screenCentredOrigin(c.dialog, c.screen), c.origin) << c.name;
}

// A print preview that would like 900 x 1000 on a screen of 1440 x 900: the
// title bar and borders count, so the bottom never runs off the screen.
TEST(WindowHelpers, AWindowFittedToTheScreenHasItsFrameOnItToo) {
    const struct {
        const char* name;
        QSize wanted;
        QMargins frame;
        QRect screen;
        QRect client;
    } cases[] = {
        {"taller than the screen, framed",
         {900, 1000},
         {4, 24, 4, 4},
         {0, 0, 1440, 900},
         {270, 24, 900, 872}},
        {"taller than the screen, no frame",
         {900, 1000},
         {},
         {0, 0, 1440, 900},
         {270, 0, 900, 900}},
        {"below a panel", {900, 1000}, {4, 24, 4, 4}, {0, 32, 1440, 868}, {270, 56, 900, 840}},
        {"fits: centred", {600, 400}, {2, 20, 2, 2}, {0, 0, 1000, 800}, {200, 209, 600, 400}},
        {"wider than the screen",
         {1200, 400},
         {2, 20, 2, 2},
         {-800, 0, 800, 600},
         {-798, 109, 796, 400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect client = screenFittedClient(c.wanted, c.frame, c.screen);
        EXPECT_EQ(client, c.client);
        // Whatever the case, the framed rect must stay on the screen.
        EXPECT_TRUE(c.screen.contains(client.marginsAdded(c.frame)));
    }
}

TEST(WindowHelpers, CenterPlacesADialogOnItsScreenWhateverItsOwner) {
    QWidget owner;
    // The owner lies far off-screen, yet the dialog is expected on its own screen's available
    // area.
    owner.setGeometry(-400, -300, 100, 100);
    QDialog dialog(&owner);
    dialog.resize(201, 101);
    EXPECT_TRUE(CENTER(&dialog));
    EXPECT_EQ(dialog.pos(), screenCentredOrigin(dialog.frameGeometry().size(),
                                                dialog.screen()->availableGeometry()));
}

class PaintCounter : public QWidget {
  public:
    using QWidget::QWidget;
    int paints = 0;

  protected:
    // Counts paints without drawing anything.
    void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(WindowHelpers, ForcepaintPaintsPendingUpdatesAtOnce) {
    PaintCounter window;
    auto* child = new PaintCounter(&window);
    child->setGeometry(10, 10, 50, 50);
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Drains the paints from showing, so the count before each update is stable.
    QCoreApplication::processEvents();
    for (PaintCounter* target : {&window, child}) {
        const int before = target->paints;
        target->update();
        EXPECT_EQ(target->paints, before) << "update alone waits for the event loop";
        // Returns its argument after painting the pending update right away; a null argument comes
        // back as null.
        EXPECT_EQ(FORCEPAINT(target), target);
        EXPECT_EQ(target->paints, before + 1);
    }
    EXPECT_EQ(FORCEPAINT(nullptr), nullptr);
}

// A minimal CommandHost whose only job is to be found by GETSHELLWINDOW.
class HostWindow : public QWidget, public CommandHost {
  public:
    using QWidget::QWidget;
    QWidget* hostWindow() override { return this; }
    ChildWindowList& childWindows() override { return children_; }
    void showChildWindow(QWidget*) override {}
    bool CLOSEALLCHILDREN() override { return true; }

  private:
    ChildWindowList children_;
};

TEST(WindowHelpers, GetshellwindowFindsTheNearestOwnerThatCarriesOutCommands) {
    HostWindow outer;
    auto* panel = new QWidget(&outer);
    auto* inner = new HostWindow(panel);
    auto* field = new QWidget(inner);
    auto* area = new QMdiArea(&outer);
    auto* child = new QWidget;
    area->addSubWindow(child);
    auto* dialog = new QDialog(panel);
    QWidget loose;
    auto* looseChild = new QWidget(&loose);
    const struct {
        const char* name;
        QWidget* window;
        CommandHost* host;
    } cases[] = {
        {"a field of the inner host", field, inner},
        {"the inner host, owned by the outer one", inner, &outer},
        {"a panel of the outer host", panel, &outer},
        {"an MDI child", child, &outer},
        {"a dialog owned by a panel", dialog, &outer},
        {"the outer host: no owner", &outer, nullptr},
        {"a window among no hosts", looseChild, nullptr},
        {"no window", nullptr, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GETSHELLWINDOW(c.window), c.host) << c.name;
}

class EventCounter : public QWidget {
  public:
    int userEvents = 0;

  protected:
    // Counts only QEvent::User and passes every event on, so a count that stays put shows a hook
    // swallowed the event.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) ++userEvents;
        return QWidget::event(event);
    }
};

TEST(WindowHelpers, SubclasswindowReturnsTheHookItReplaces) {
    EventCounter window;
    QEvent user(QEvent::User);
    int firstSaw = 0;
    QWidget* firstTarget = nullptr;
    int secondSaw = 0;
    // Records that it was called and with which target, and returns false so the window still
    // handles the event.
    const WindowProcedure first = [&](QWidget& target, QEvent& event) {
        if (event.type() != QEvent::User) return false;
        ++firstSaw;
        firstTarget = &target;
        return false;
    };
    // The first hook has no predecessor, so an empty procedure comes back.
    EXPECT_FALSE(SUBCLASSWINDOW(&window, first)) << "no hook before the first";
    QCoreApplication::sendEvent(&window, &user);
    EXPECT_EQ(firstSaw, 1);
    EXPECT_EQ(firstTarget, &window);
    EXPECT_EQ(window.userEvents, 1) << "a hook answering false lets the window see the event";

    const WindowProcedure second = [&](QWidget&, QEvent& event) {
        if (event.type() != QEvent::User) return false;
        ++secondSaw;
        return true;
    };
    const WindowProcedure replaced = SUBCLASSWINDOW(&window, second);
    ASSERT_TRUE(replaced);
    QWidget other;
    // Calling the returned procedure directly proves it is the first hook: firstSaw goes from 1 to
    // 2 without any event reaching the window.
    replaced(other, user);
    EXPECT_EQ(firstSaw, 2) << "the hook returned is the first one";
    QCoreApplication::sendEvent(&window, &user);
    EXPECT_EQ(secondSaw, 1);
    EXPECT_EQ(firstSaw, 2) << "a replaced hook sees no more events";
    EXPECT_EQ(window.userEvents, 1) << "a hook answering true keeps the event from the window";

    // Installing an empty hook still returns the one it replaces, here the second, which is
    // non-empty.
    EXPECT_TRUE(SUBCLASSWINDOW(&window, {}));
    QCoreApplication::sendEvent(&window, &user);
    EXPECT_EQ(secondSaw, 1);
    EXPECT_EQ(window.userEvents, 2) << "an empty hook lets every event through";
    // A null window installs nothing and gives back an empty procedure.
    EXPECT_FALSE(SUBCLASSWINDOW(nullptr, first));
}

}  // namespace
}  // namespace vitaplena::ui
