#pragma once

#include <QList>
#include <functional>
#include <map>

#include "shell/menu_tables.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace vitaplena {

// The actions of one menu table: one QMenu per pop-up, one action per item
// carrying its command, id, status-bar text and accelerator. An item's
// accelerator works only while its menu is installed in the window's menu bar.
class ShellMenu {
  public:
    using Runner = std::function<void(const QString& command)>;

    ShellMenu(const MenuSpec& spec, QWidget* owner, const Runner& run);

    const MenuSpec& spec() const { return spec_; }
    const QList<QMenu*>& popups() const { return popups_; }

    // The action of an item, or nullptr.
    QAction* action(int itemId) const;

    // Every item's action, in menu order.
    QList<QAction*> actions() const;

    // Puts this menu's pop-ups into the bar in place of whatever it showed.
    void install(QMenuBar* bar) const;

  private:
    QMenu* buildPopup(const PopupSpec& popup, QWidget* owner, const Runner& run);

    const MenuSpec& spec_;
    QList<QMenu*> popups_;
    std::map<int, QAction*> items_;
};

// The property of an action that names its command.
inline constexpr const char* kCommandProperty = "command";

}  // namespace vitaplena
