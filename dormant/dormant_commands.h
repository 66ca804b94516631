#pragma once

namespace vitaplena {

struct AppContext;

namespace ui {
class CommandRegistry;
}

// Makes the older data windows open by their class names, each a new window
// over no table; no menu reaches them. context must outlive the registry.
void registerDormantWindows(ui::CommandRegistry& commands, AppContext& context);

}  // namespace vitaplena
