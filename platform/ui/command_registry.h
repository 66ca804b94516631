#pragma once

#include <QString>
#include <functional>
#include <map>

class QWidget;

namespace vitaplena::ui {

class ChildWindowList;

// The main window as the commands see it: the owner of the windows they open
// and of the child windows that must close before the tables change hands.
class CommandHost {
  public:
    virtual ~CommandHost() = default;
    // The main window: owner of new windows and of the messages commands show.
    virtual QWidget* hostWindow() = 0;
    virtual ChildWindowList& childWindows() = 0;
    // Makes window, which another window created, a child window of the
    // host's (once: a window already framed keeps its frame) and shows it
    // active, brought back when it was hidden or minimised.
    virtual void showChildWindow(QWidget* window) = 0;
    // Closes every child window; false when one refused.
    virtual bool CLOSEALLCHILDREN() = 0;
};

// How many windows of a class the shell keeps open.
enum class Instances {
    One,         // created on first use, shown again afterwards until it is destroyed
    NewEachTime  // a new window per command
};

// Creates a window with `owner` (the main window) as its parent. A QDialog is
// run modally; any other widget becomes a child window of the shell.
using WindowFactory = std::function<QWidget*(QWidget& owner)>;

// Carries out a command that opens no window.
using CommandHandler = std::function<void(CommandHost& host)>;

struct WindowClass {
    WindowFactory create;
    Instances instances = Instances::NewEachTime;
};

// The commands of the menus that the subsystems provide: each name maps to a
// window class or to a handler. A name registered again replaces the earlier
// entry. The shell listens for changes to grey or enable its menu items.
class CommandRegistry {
  public:
    void registerWindow(const QString& command, WindowFactory create, Instances instances);
    void registerCommand(const QString& command, CommandHandler handler);

    // The window class of a command, or nullptr.
    const WindowClass* windowClass(const QString& command) const;
    // The handler of a command, or nullptr.
    const CommandHandler* handler(const QString& command) const;

    bool contains(const QString& command) const;

    // Called after every registration.
    void onChange(std::function<void()> listener) { listener_ = std::move(listener); }

  private:
    void changed() const;

    std::map<QString, WindowClass> windows_;
    std::map<QString, CommandHandler> handlers_;
    std::function<void()> listener_;
};

}  // namespace vitaplena::ui
