/*
 * Runs a callback once, on the next event-loop turn after a watched object receives an event that
 * a predicate accepts. The filter, a child of context, dies with it; on the first match it removes
 * itself, queues the callback with context as the timer's receiver and deletes itself later.
 */
#include "platform/ui/after_event.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <utility>

namespace vitaplena::ui {
namespace {

class OneShotFilter : public QObject {
  public:
    OneShotFilter(QObject* watched, QObject* context, std::function<bool(const QEvent*)> fires,
                  std::function<void()> then)
        : QObject(context), watched_(watched), fires_(std::move(fires)), then_(std::move(then)) {
        watched->installEventFilter(this);
    }

  protected:
    // Installed on the application, the filter sees every object's events.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (fires_(event)) {
            if (watched_ != nullptr) watched_->removeEventFilter(this);
            QTimer::singleShot(0, parent(), std::move(then_));
            deleteLater();
        }
        // The base result is false, so the event still reaches its target and its own effect
        // happens before the callback runs.
        return QObject::eventFilter(watched, event);
    }

  private:
    QPointer<QObject> watched_;
    std::function<bool(const QEvent*)> fires_;
    std::function<void()> then_;
};

}  // namespace

void afterEvent(QObject* watched, QObject* context, std::function<bool(const QEvent*)> fires,
                std::function<void()> then) {
    new OneShotFilter(watched, context, std::move(fires), std::move(then));
}

}  // namespace vitaplena::ui
