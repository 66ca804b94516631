#pragma once

#include <functional>

#include "platform/ui/window_layout.h"

class QWidget;

namespace vitaplena {

class BBROWSERPME;
struct NumberSettings;

// "ComidaDet": a page of the menu window, its grid DBALIMENTOS made by
// makeGrid, the diners edit NCOMENSALES (a CALCSLE over numbers) and its
// label TXTCOMENSALES.
ui::WindowLayout comidadetLayout(std::function<BBROWSERPME*(QWidget*)> makeGrid,
                                 NumberSettings& numbers);

}  // namespace vitaplena
