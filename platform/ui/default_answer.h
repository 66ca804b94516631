#pragma once

namespace vitaplena::ui {

// Which button of a question Enter presses.
enum class DefaultAnswer { Yes, No };

// What Escape (and the box's close button) does on a question: answers "No",
// or nothing where "No" throws away what the user typed, so that the box
// stays until "Sí" or "No" is chosen.
enum class EscapeAnswer { No, Nothing };

}  // namespace vitaplena::ui
