#pragma once

#include <functional>

class QEvent;
class QObject;

namespace vitaplena::ui {

// Runs then on the next turn of the event loop after the first event that
// watched receives and fires accepts, once; nothing runs once context is gone.
// What the event itself brings (a release's click, an activation's focus) is
// done by then.
void afterEvent(QObject* watched, QObject* context, std::function<bool(const QEvent*)> fires,
                std::function<void()> then);

}  // namespace vitaplena::ui
