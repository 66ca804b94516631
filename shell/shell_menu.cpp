#include "shell/shell_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace vitaplena {

ShellMenu::ShellMenu(const MenuSpec& spec, QWidget* owner, const Runner& run) : spec_(spec) {
    for (const PopupSpec& popup : spec.popups)
        popups_.append(buildPopup(popup, owner, run));
    for (const AcceleratorSpec& accelerator : spec.accelerators) {
        items_.at(accelerator.itemId)->setShortcut(accelerator.key);
    }
}

QMenu* ShellMenu::buildPopup(const PopupSpec& popup, QWidget* owner, const Runner& run) {
    auto* menu = new QMenu(popup.caption, owner);
    menu->menuAction()->setStatusTip(popup.statusText);
    for (const MenuItemSpec& item : popup.items) {
        if (item.isSeparator()) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(item.caption);
        action->setStatusTip(item.statusText);
        action->setProperty(kCommandProperty, item.command);
        action->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(action, &QAction::triggered, owner,
                         [run, command = item.command] { run(command); });
        items_[item.id] = action;
    }
    return menu;
}

QAction* ShellMenu::action(int itemId) const {
    const auto found = items_.find(itemId);
    return found == items_.end() ? nullptr : found->second;
}

QList<QAction*> ShellMenu::actions() const {
    QList<QAction*> all;
    for (const QMenu* popup : popups_) {
        for (QAction* action : popup->actions()) {
            if (!action->property(kCommandProperty).isNull()) all.append(action);
        }
    }
    return all;
}

void ShellMenu::install(QMenuBar* bar) const {
    bar->clear();
    for (QMenu* popup : popups_)
        bar->addMenu(popup);
}

}  // namespace vitaplena
