/*
 * Describes the "Reportes de Menús" dialog: the diners grid (id 100) over the top, then
 * "&Continuar" (101, the default button) and "C&ancelar" (102) side by side beneath it, within a
 * 168 by 122 window.
 */
#include "foods/windows/reportesm_layout.h"

#include <QHeaderView>

#include "controls/browsers.h"

namespace vitaplena {

ui::WindowLayout reportesmLayout() {
    ui::ControlSpec grid{
        100, QStringLiteral("BREPORTES"), ui::ControlKind::Custom, {}, QRect(4, 3, 160, 88)};
    // A Custom control gets its widget from make: here a browser allowing one selected cell at a
    // time, with no row header.
    grid.make = [](QWidget* parent) -> QWidget* {
        auto* browser = new BBROWSER(parent);
        browser->setSelectionMode(QAbstractItemView::SingleSelection);
        browser->verticalHeader()->hide();
        return browser;
    };
    return {QStringLiteral("ReportesM"),
            QStringLiteral("Reportes de Menús"),
            QSize(168, 122),
            {QStringLiteral("MS Shell Dlg"), 8},
            {},
            {grid,
             {101, QStringLiteral("PCONTINUAR"), ui::ControlKind::DefaultButton,
              QStringLiteral("&Continuar"), QRect(4, 96, 62, 18)},
             {102, QStringLiteral("PCANCELAR"), ui::ControlKind::PushButton,
              QStringLiteral("C&ancelar"), QRect(94, 96, 62, 18)}}};
}

}  // namespace vitaplena
