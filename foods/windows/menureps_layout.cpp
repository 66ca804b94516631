/*
 * Describes the "Reportes" page as a single custom grid, id 100, almost filling its 525 × 213
 * window, made as a whole-row picker.
 */
#include "foods/windows/menureps_layout.h"

#include "controls/browsers.h"
#include "controls/whole_row_picker.h"

namespace vitaplena {

ui::WindowLayout menuRepsLayout() {
    ui::ControlSpec grid{
        100, QStringLiteral("DBREPORTES"), ui::ControlKind::Custom, {}, QRect(4, 3, 516, 200)};
    grid.make = makeWholeRowPicker<BBROWSERPME>;  // one print per row
    return {QStringLiteral("MenuReps"),
            QStringLiteral("Reportes"),
            QSize(525, 213),
            {QStringLiteral("MS Shell Dlg"), 8},
            {},
            {grid}};
}

}  // namespace vitaplena
