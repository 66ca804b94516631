#include "platform/ui/window_helpers.h"

#include <QAction>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "platform/ui/child_window_list.h"

namespace vitaplena::ui {
namespace {

constexpr const char* kNoClose = "vitaplenaNoClose";
constexpr const char* kCentreWhenShown = "vitaplenaCentreWhenShown";
constexpr const char* kNoMinimize = "vitaplenaNoMinimize";
constexpr const char* kNoMaximize = "vitaplenaNoMaximize";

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

void WINCENTRE2(QWidget* window) {
    QWidget* frame = window->isWindow() ? window : frameOf(window);
    QWidget* owner = frame->parentWidget();
    QRect area;
    if (owner == nullptr)
        area = QGuiApplication::primaryScreen()->availableGeometry();
    else if (frame->isWindow())
        area = owner->window()->frameGeometry();
    else
        area = QRect(QPoint(0, 0), owner->size());
    frame->move(placedInside(frame->frameGeometry().size(), area));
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
