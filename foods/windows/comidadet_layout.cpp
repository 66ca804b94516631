/*
 * Builds the layout of the "ComidaDet" page at 525 by 213 in an 8-point "MS Shell Dlg" font. Its
 * two custom controls get their widgets from factories: the grid from the caller's makeGrid, and
 * the diners edit as a CALCSLE over numbers. A fixed "Comensales" label sits to the left of the
 * diners edit.
 */
#include "foods/windows/comidadet_layout.h"

#include "controls/browsers.h"
#include "controls/calcsle.h"

namespace vitaplena {

ui::WindowLayout comidadetLayout(std::function<BBROWSERPME*(QWidget*)> makeGrid,
                                 NumberSettings& numbers) {
    using ui::ControlKind;
    ui::ControlSpec grid{
        100, QStringLiteral("DBALIMENTOS"), ControlKind::Custom, {}, QRect(4, 3, 516, 181)};
    // makeGrid is moved into the lambda, so the layout owns the factory from here on.
    grid.make = [makeGrid = std::move(makeGrid)](QWidget* parent) -> QWidget* {
        return makeGrid(parent);
    };
    ui::ControlSpec diners{
        101, QStringLiteral("NCOMENSALES"), ControlKind::Custom, {}, QRect(68, 192, 54, 12)};
    // The lambda holds numbers by reference, so the settings must stay alive as long as the layout
    // may still make this control.
    diners.make = [&numbers](QWidget* parent) -> QWidget* { return new CALCSLE(numbers, parent); };
    return {QStringLiteral("ComidaDet"),
            QStringLiteral("Comida"),
            QSize(525, 213),
            {QStringLiteral("MS Shell Dlg"), 8},
            {},
            {grid,
             diners,
             {102, QStringLiteral("TXTCOMENSALES"), ControlKind::FixedText,
              QStringLiteral("Comensales"), QRect(4, 192, 53, 12)}}};
}

}  // namespace vitaplena
