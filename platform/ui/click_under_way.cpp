#include "platform/ui/click_under_way.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <utility>

namespace vitaplena::ui {
namespace {

// Waits for the release that leaves no mouse button held.
class AfterRelease : public QObject {
  public:
    AfterRelease(QObject* context, std::function<void()> then)
        : QObject(context), then_(std::move(then)) {
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease &&
            QGuiApplication::mouseButtons() == Qt::NoButton) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, parent(), std::move(then_));
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> then_;
};

}  // namespace

void onceClickIsOver(QObject* context, std::function<void()> then) {
    if (QGuiApplication::mouseButtons() == Qt::NoButton) return then();
    new AfterRelease(context, std::move(then));
}

}  // namespace vitaplena::ui
