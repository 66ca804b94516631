#pragma once

#include <QString>
#include <functional>
#include <map>

class QWidget;

namespace vitaplena {

class STANDARDSHELLWINDOW;

// How many windows of a class the shell keeps open.
enum class Instances {
    One,         // created on first use, shown again afterwards until it is destroyed
    NewEachTime  // a new window per command
};

// Creates a window with the shell as its owner. A QDialog is run modally; any
// other widget becomes a child window of the shell.
using WindowFactory = std::function<QWidget*(STANDARDSHELLWINDOW& shell)>;

// Carries out a command that opens no window.
using CommandHandler = std::function<void(STANDARDSHELLWINDOW& shell)>;

struct WindowClass {
    WindowFactory create;
    Instances instances = Instances::NewEachTime;
};

// The commands of the menus that later parts of the program provide: each name
// maps to a window class or to a handler. A name registered again replaces the
// earlier entry.
class CommandRegistry {
  public:
    void registerWindow(const QString& command, WindowFactory create, Instances instances);
    void registerCommand(const QString& command, CommandHandler handler);

    // The window class of a command, or nullptr.
    const WindowClass* windowClass(const QString& command) const;
    // The handler of a command, or nullptr.
    const CommandHandler* handler(const QString& command) const;

    bool contains(const QString& command) const;

  private:
    std::map<QString, WindowClass> windows_;
    std::map<QString, CommandHandler> handlers_;
};

}  // namespace vitaplena
