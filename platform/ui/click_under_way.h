#pragma once

#include <functional>

class QObject;

namespace vitaplena::ui {

// Runs then once the click under way is over: while a mouse button is held
// (the press moved the focus, and its release is still to come), after the
// release has reached its button and what the button ran is done; at once
// when no button is held. A box opened within the press would take the
// release, and the button under the mouse would never be clicked. Nothing
// runs once context is gone.
void onceClickIsOver(QObject* context, std::function<void()> then);

}  // namespace vitaplena::ui
