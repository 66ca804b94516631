#pragma once

namespace vitaplena::ui {

// Which button of a question Enter presses.
enum class DefaultAnswer { Yes, No };

}  // namespace vitaplena::ui
