#include "platform/ui/window_styles.h"

#include <QWidget>

#include "platform/ui/child_window_list.h"
#include "platform/ui/window_helpers.h"

namespace vitaplena::ui {
namespace {

// Writes the frame's flags, keeping it on screen when it was; returns the
// flags it had.
Qt::WindowFlags writeFlags(QWidget* frame, Qt::WindowFlags flags) {
    const Qt::WindowFlags previous = frame->windowFlags();
    if (flags == previous) return previous;
    const bool visible = frame->isVisible();
    frame->setWindowFlags(flags);
    if (visible) frame->show();
    return previous;
}

}  // namespace

Qt::WindowFlags GETSTYLE(QWidget* window) {
    if (window == nullptr) return {};
    return frameOf(window)->windowFlags();
}

Qt::WindowFlags ADDSTYLE(QWidget* window, Qt::WindowFlags style) {
    if (window == nullptr) return {};
    QWidget* frame = frameOf(window);
    writeFlags(frame, frame->windowFlags() | style);
    FORCEPAINT(frame);
    return frame->windowFlags();
}

Qt::WindowFlags DELETESTYLE(QWidget* window, Qt::WindowFlags style) {
    if (window == nullptr) return {};
    QWidget* frame = frameOf(window);
    return writeFlags(frame, frame->windowFlags() & ~style);
}

Qt::WindowFlags SETSTYLE(QWidget* window, Qt::WindowFlags style) {
    if (window == nullptr) return {};
    QWidget* frame = frameOf(window);
    return writeFlags(frame, frame->windowFlags() | style);
}

}  // namespace vitaplena::ui
