#pragma once

#include <QObject>

namespace vitaplena::ui {

// The context of a window's connections whose signals can fire while its
// QWidget base destroys the children: focus moves from a child going away to
// the next one, and a focus signal would reach a window whose own part is
// already gone. Declared as the window's last member, it ends first, and those
// connections with it.
class OwnPartContext : public QObject {};

}  // namespace vitaplena::ui
