#include "platform/ui/child_window_list.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QTimer>

namespace vitaplena::ui {
namespace {

constexpr const char* kReceiver = "RECEIVEBROADCASTMESSAGE";

bool receivesBroadcasts(const QObject& window) {
    static const QByteArray signature =
        QMetaObject::normalizedSignature("RECEIVEBROADCASTMESSAGE(uint,quint64)");
    return window.metaObject()->indexOfMethod(signature.constData()) >= 0;
}

// Watches a window for its close; whether the close was accepted is known only
// after the window handled the event, so the frame looks once control returns.
class FrameCloser : public QObject {
  public:
    FrameCloser(QWidget* window, QWidget* frame) : QObject(frame), window_(window), frame_(frame) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Close) {
            QTimer::singleShot(0, this, [this] {
                if (!window_ || !window_->isVisible()) frame_->close();
            });
        }
        return false;
    }

  private:
    QPointer<QWidget> window_;
    QWidget* frame_;
};

}  // namespace

void ChildWindowList::ADDCHILDWINDOW(QWidget* window) {
    windows_.append(window);
}

void ChildWindowList::DELETECHILDWINDOW(QWidget* window) {
    const qsizetype index = windows_.indexOf(window);
    if (index >= 0) windows_.removeAt(index);
}

QList<QWidget*> ChildWindowList::GETCHILDWINDOWS() const {
    QList<QWidget*> alive;
    for (const QPointer<QWidget>& window : windows_) {
        if (window) alive.append(window);
    }
    return alive;
}

bool ChildWindowList::CLOSEALLCHILDREN() {
    // The first refusal ends the sweep: the user has answered, and a window
    // closed with another one is not asked a second time.
    const QList<QPointer<QWidget>> sweep = windows_;
    for (const QPointer<QWidget>& window : sweep) {
        if (!window) continue;
        if (!closeChildWindow(window)) return false;
        DELETECHILDWINDOW(window);
    }
    return GETCHILDWINDOWS().isEmpty();
}

void ChildWindowList::BROADCASTMESSAGE(QWidget* sender, uint message, quint64 param) {
    const QList<QPointer<QWidget>> listeners = windows_;
    for (const QPointer<QWidget>& window : listeners) {
        if (!window || window == sender || !receivesBroadcasts(*window)) continue;
        QMetaObject::invokeMethod(window, kReceiver, Qt::DirectConnection, Q_ARG(uint, message),
                                  Q_ARG(quint64, param));
    }
}

int ChildWindowList::EXPNALLCHILDREN() {
    return showAll(&QWidget::showNormal);
}

int ChildWindowList::MAXIALLCHILDREN() {
    return showAll(&QWidget::showMaximized);
}

// An MDI area maximises whichever frame becomes active while one is maximised,
// so a maximised frame would come back as its neighbours are minimised.
int ChildWindowList::MINIALLCHILDREN() {
    const QList<QWidget*> windows = GETCHILDWINDOWS();
    for (QWidget* window : windows) {
        if (frameOf(window)->isMaximized()) frameOf(window)->showNormal();
    }
    return showAll(&QWidget::showMinimized);
}

int ChildWindowList::showAll(void (QWidget::*show)()) {
    const QList<QPointer<QWidget>> windows = windows_;
    for (const QPointer<QWidget>& window : windows) {
        if (window) (frameOf(window)->*show)();
    }
    return static_cast<int>(GETCHILDWINDOWS().size());
}

QWidget* frameOf(QWidget* window) {
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    return frame != nullptr ? frame : window;
}

void closeFrameWithWindow(QWidget* window, QWidget* frame) {
    new FrameCloser(window, frame);
}

bool closeChildWindow(QWidget* window) {
    return frameOf(window)->close();
}

}  // namespace vitaplena::ui
