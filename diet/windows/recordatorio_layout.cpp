/*
 * Describes a recall page's layout as data: its name and caption, its size in dialog units, its
 * dialog font, and its controls in id order 100 to 107. The date, "&Nuevo", "S&elecciona" and the
 * history grid come from the shared dated-page helpers; the date control is handed settings, which
 * it must be able to reach while the page lives.
 */
#include "diet/windows/recordatorio_layout.h"

#include "record/windows/dated_page_controls.h"

namespace vitaplena {
namespace {

using ui::ControlKind;
using ui::ControlSpec;
using ui::FontSpec;

// A default FontSpec, handed to the date control.
const FontSpec kDialogFont{};
// The font of "&Nuevo" and "S&elecciona" only.
const FontSpec kButtonFont{QStringLiteral("Microsoft Sans Serif"), 8};

}  // namespace

// The tab control fills most of the page, and the history grid at (4, 3, 450, 235) covers it, with
// the two history buttons at x 466 to its right.
ui::WindowLayout recordatorioLayout(NumberSettings& settings) {
    return {QStringLiteral("Recordatorios"),
            QStringLiteral("Recordatorios"),
            QSize(539, 242),
            {QStringLiteral("MS Shell Dlg"), 8},
            {},
            {
                {100, QStringLiteral("TRECORDET"), ControlKind::TabControl,
                 QStringLiteral("R 24 Hrs"), QRect(4, 7, 532, 207)},
                pushButton(101, "PVISTAPREVIA", "&Vista Previa", QRect(8, 217, 62, 19)),
                pushButton(102, "PIMPRIME", "&Imprimir", QRect(100, 217, 62, 19)),
                {103, QStringLiteral("FIXEDTEXT1"), ControlKind::FixedText, QStringLiteral("Fecha"),
                 QRect(404, 221, 48, 13)},
                consultationDate(104, QRect(458, 221, 66, 13), kDialogFont, settings),
                nuevoButton(105, QRect(466, 134, 66, 22), kButtonFont),
                seleccionaButton(106, QRect(466, 55, 66, 22), kButtonFont),
                historyGrid(107, QRect(4, 3, 450, 235)),
            }};
}

}  // namespace vitaplena
