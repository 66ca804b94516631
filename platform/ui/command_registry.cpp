#include "platform/ui/command_registry.h"

namespace vitaplena::ui {

void CommandRegistry::registerWindow(const QString& command, WindowFactory create,
                                     Instances instances) {
    handlers_.erase(command);
    windows_[command] = {std::move(create), instances};
    changed();
}

void CommandRegistry::registerCommand(const QString& command, CommandHandler handler) {
    windows_.erase(command);
    handlers_[command] = std::move(handler);
    changed();
}

const WindowClass* CommandRegistry::windowClass(const QString& command) const {
    const auto found = windows_.find(command);
    return found == windows_.end() ? nullptr : &found->second;
}

const CommandHandler* CommandRegistry::handler(const QString& command) const {
    const auto found = handlers_.find(command);
    return found == handlers_.end() ? nullptr : &found->second;
}

bool CommandRegistry::contains(const QString& command) const {
    return windows_.count(command) > 0 || handlers_.count(command) > 0;
}

void CommandRegistry::changed() const {
    if (listener_) listener_();
}

}  // namespace vitaplena::ui
