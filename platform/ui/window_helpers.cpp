#include "platform/ui/window_helpers.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "platform/ui/child_window_list.h"
#include "platform/ui/command_registry.h"

namespace vitaplena::ui {
namespace {

constexpr const char* kNoClose = "vitaplenaNoClose";
constexpr const char* kCentreWhenShown = "vitaplenaCentreWhenShown";
constexpr const char* kNoMinimize = "vitaplenaNoMinimize";
constexpr const char* kNoMaximize = "vitaplenaNoMaximize";
constexpr const char* kHookName = "vitaplenaWindowProcedure";

// The Close entry is the last of the subwindow's system menu.
void greyCloseCommand(QMdiSubWindow* frame) {
    QMenu* menu = frame->systemMenu();
    if (menu == nullptr || menu->actions().isEmpty()) return;
    menu->actions().constLast()->setEnabled(false);
}

Qt::WindowFlags frameFlags(const QWidget* frame, const QWidget* window) {
    Qt::WindowFlags flags = frame->windowFlags() & Qt::WindowType_Mask;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    const bool closable = !window->property(kNoClose).toBool();
    // A subwindow draws its close button whenever it has a system menu.
    if (closable || !qobject_cast<const QMdiSubWindow*>(frame)) flags |= Qt::WindowSystemMenuHint;
    if (closable) flags |= Qt::WindowCloseButtonHint;
    if (!window->property(kNoMinimize).toBool()) flags |= Qt::WindowMinimizeButtonHint;
    if (!window->property(kNoMaximize).toBool()) flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

// The window WINCENTRE places: a top-level window itself, a child its frame.
QWidget* placedFrame(QWidget* window) {
    return window->isWindow() ? window : frameOf(window);
}

// Runs a window's hook ahead of the window's own event handling.
class WindowProcedureHook : public QObject {
  public:
    explicit WindowProcedureHook(QWidget* window) : QObject(window) {
        setObjectName(kHookName);
        window->installEventFilter(this);
    }

    WindowProcedure replace(WindowProcedure procedure) {
        std::swap(procedure_, procedure);
        return procedure;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // A copy, so a hook that replaces itself does not destroy the code it runs.
        const WindowProcedure procedure = procedure_;
        return procedure && procedure(*static_cast<QWidget*>(watched), *event);
    }

  private:
    WindowProcedure procedure_;
};

QRect fittedGeometry(const QWidget* window, QSize wanted, const QMargins& frame) {
    return screenFittedClient(wanted, frame, openingScreen(window)->availableGeometry());
}

// Fits a window again once the window manager's frame around it is known:
// the frame shows in the events that follow the framing, its activation and
// painting among them when the client keeps its place in the frame.
class FrameRefit : public QObject {
  public:
    FrameRefit(QWidget* window, QSize wanted, const QMargins& fittedWith)
        : QObject(window), window_(window), wanted_(wanted), fittedWith_(fittedWith) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize &&
            type != QEvent::WindowActivate && type != QEvent::Paint)
            return false;
        const QMargins frame = windowFrame(window_);
        if (frame == fittedWith_) return false;
        window_->removeEventFilter(this);
        deleteLater();
        // The user's maximised window keeps its size.
        if (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return false;
        // Not from inside the window's own geometry event.
        QTimer::singleShot(0, window_, [window = window_, wanted = wanted_, frame] {
            window->setGeometry(fittedGeometry(window, wanted, frame));
        });
        return false;
    }

  private:
    QWidget* window_;
    QSize wanted_;
    QMargins fittedWith_;
};

WindowProcedureHook* hookOf(QWidget* window) {
    QObject* found = window->findChild<QObject*>(kHookName, Qt::FindDirectChildrenOnly);
    auto* hook = dynamic_cast<WindowProcedureHook*>(found);
    return hook != nullptr ? hook : new WindowProcedureHook(window);
}

}  // namespace

void CHANGEMYDIALOG(QWidget* window, bool noClose, bool noMinimize, bool noMaximize) {
    if (window == nullptr) return;
    window->setProperty(kNoClose, noClose);
    window->setProperty(kNoMinimize, noMinimize);
    window->setProperty(kNoMaximize, noMaximize);
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (frame != nullptr) {
        applyFrameWishes(window, frame);
    } else if (window->isWindow()) {
        applyFrameWishes(window, window);
    }
}

void applyFrameWishes(QWidget* window, QWidget* frame) {
    const bool visible = frame->isVisible();
    frame->setWindowFlags(frameFlags(frame, window));
    auto* subWindow = qobject_cast<QMdiSubWindow*>(frame);
    if (subWindow != nullptr && window->property(kNoClose).toBool()) greyCloseCommand(subWindow);
    if (visible) frame->show();
}

QPoint centredOrigin(QSize window, QSize area) {
    return {(area.width() >> 1) - window.width() / 2, (area.height() >> 1) - window.height() / 2};
}

QPoint placedInside(QSize window, QRect area) {
    QPoint origin = area.topLeft() + centredOrigin(window, area.size());
    origin.setX(std::max(std::min(origin.x(), area.right() + 1 - window.width()), area.left()));
    origin.setY(std::max(std::min(origin.y(), area.bottom() + 1 - window.height()), area.top()));
    return origin;
}

QPoint WINCENTRE(QWidget* window) {
    const QWidget* frame = placedFrame(window);
    const QWidget* owner = frame->parentWidget();
    QRect area;
    if (owner == nullptr)
        area = QGuiApplication::primaryScreen()->availableGeometry();
    else if (frame->isWindow())
        area = owner->window()->frameGeometry();
    else
        area = QRect(QPoint(0, 0), owner->size());
    return placedInside(frame->frameGeometry().size(), area);
}

void WINCENTRE2(QWidget* window) {
    placedFrame(window)->move(WINCENTRE(window));
}

QPoint screenCentredOrigin(QSize dialog, QRect screen) {
    const QSize room = screen.size() - dialog;
    return screen.topLeft() +
           QPoint(std::max(room.width() >> 1, 0), std::max(room.height() >> 1, 0));
}

QRect screenFittedClient(QSize wanted, const QMargins& frame, QRect screen) {
    const QSize client = wanted.boundedTo(screen.size().shrunkBy(frame));
    const QPoint origin = screenCentredOrigin(client.grownBy(frame), screen);
    return {origin + QPoint(frame.left(), frame.top()), client};
}

// A window not yet shown has no screen of its own: asked, Qt guesses one
// from wherever its geometry happens to lie.
QScreen* openingScreen(const QWidget* window) {
    if (window->isVisible()) return window->screen();
    const QWidget* owner = window->parentWidget();
    return owner != nullptr ? owner->window()->screen() : QGuiApplication::primaryScreen();
}

QMargins windowFrame(const QWidget* widget) {
    const QWindow* window = widget != nullptr ? widget->window()->windowHandle() : nullptr;
    return window != nullptr ? window->frameMargins() : QMargins();
}

void fitOnScreen(QWidget* window, QSize wanted) {
    const QMargins frame = windowFrame(window);
    window->setGeometry(fittedGeometry(window, wanted, frame));
    new FrameRefit(window, wanted, frame);
}

bool CENTER(QDialog* dialog) {
    dialog->move(
        screenCentredOrigin(dialog->frameGeometry().size(), dialog->screen()->availableGeometry()));
    return true;
}

QWidget* FORCEPAINT(QWidget* window) {
    if (window == nullptr) return nullptr;
    // The request the event loop would deliver later paints the dirty parts
    // of the whole top-level window; sending it now paints them at once.
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window->window(), &request);
    return window;
}

CommandHost* GETSHELLWINDOW(QWidget* window) {
    if (window == nullptr) return nullptr;
    for (QWidget* owner = window->parentWidget(); owner != nullptr; owner = owner->parentWidget()) {
        if (auto* host = dynamic_cast<CommandHost*>(owner)) return host;
    }
    return nullptr;
}

WindowProcedure SUBCLASSWINDOW(QWidget* window, WindowProcedure procedure) {
    if (window == nullptr) return {};
    return hookOf(window)->replace(std::move(procedure));
}

void centreWhenShown(QWidget* window) {
    window->setProperty(kCentreWhenShown, true);
}

void placeAsWished(QWidget* window) {
    if (!window->property(kCentreWhenShown).toBool()) return;
    window->setProperty(kCentreWhenShown, false);
    WINCENTRE2(window);
}

}  // namespace vitaplena::ui
