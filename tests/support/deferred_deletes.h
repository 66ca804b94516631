#pragma once

#include <QCoreApplication>
#include <QEvent>

namespace vitaplena::testing {

// Destroys the widgets that deleteLater has queued, as the event loop would.
inline void flushDeletions() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace vitaplena::testing
