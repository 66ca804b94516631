#pragma once

#include <QKeySequence>
#include <QString>
#include <vector>

namespace vitaplena {

// One entry of a pop-up menu: an item with its command, or a separator.
struct MenuItemSpec {
    int id = 0;  // 0 for a separator
    QString caption;
    QString command;
    QString statusText{};

    bool isSeparator() const { return id == 0; }
};

struct PopupSpec {
    int id = 0;
    QString caption;
    QString command;
    QString statusText;
    std::vector<MenuItemSpec> items;
};

// A key bound to a menu item by id.
struct AcceleratorSpec {
    QKeySequence key;
    int itemId = 0;
};

struct MenuSpec {
    QString name;
    std::vector<PopupSpec> popups;
    std::vector<AcceleratorSpec> accelerators;
    int windowListPopup = -1;  // pop-up that lists the open child windows, or -1
};

// One position of the toolbar: a button that sends a menu item's command, or a gap.
struct ToolButtonSpec {
    int picture = 0;  // 1..7 in the toolbar picture strip; 0 for a gap
    int itemId = 0;
    QString title{};
    QString tip{};

    bool isSeparator() const { return picture == 0; }
};

// The shell's own menu, shown while no child window with a menu is active.
const MenuSpec& EMPTYSHELLMENU();

// The menu of the child windows.
const MenuSpec& STANDARDSHELLMENU();

// An alternative main menu that no window carries: the file and help items of
// EMPTYSHELLMENU under ids of their own, with MENUALTERNO_ACCELERATOR's keys.
const MenuSpec& MENUALTERNO();

// The keys of MENUALTERNO, each bound to one of its items.
const std::vector<AcceleratorSpec>& MENUALTERNO_ACCELERATOR();

// The toolbar of EMPTYSHELLMENU, left to right.
const std::vector<ToolButtonSpec>& emptyShellToolbar();

// The item of a menu with that id, or nullptr.
const MenuItemSpec* findItem(const MenuSpec& menu, int id);

}  // namespace vitaplena
