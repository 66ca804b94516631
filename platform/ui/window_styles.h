#pragma once

#include <Qt>

class QWidget;

namespace vitaplena::ui {

// The flags of a window's frame: what its title bar shows and how it sits
// among the other windows. A child window's flags are those of the MDI
// subwindow around it, so each function here works on frameOf(window). Qt
// hides a window whose flags change; a frame that was visible is shown again.
// A null window has no flags and changes nothing.

// The flags of the window's frame.
Qt::WindowFlags GETSTYLE(QWidget* window);

// Sets the bits of `style` and repaints the frame at once; returns the new flags.
Qt::WindowFlags ADDSTYLE(QWidget* window, Qt::WindowFlags style);

// Clears the bits of `style`; returns the flags as they were before.
Qt::WindowFlags DELETESTYLE(QWidget* window, Qt::WindowFlags style);

// Sets the bits of `style` without repainting; returns the flags as they were before.
Qt::WindowFlags SETSTYLE(QWidget* window, Qt::WindowFlags style);

}  // namespace vitaplena::ui
