/*
 * Describes the menu window's controls as data: each spec gives an id, an object name, a kind, a
 * caption and a rectangle. pantmenuLayout gathers them with the window's name, caption, size and
 * font. The PANTMENU constructor builds the window from this with ui::buildLayout and then finds
 * each control by the object name given here.
 */
#include "foods/windows/pantmenu_layout.h"

#include "controls/browsers.h"
#include "controls/whole_row_picker.h"
#include "platform/ui/xtabcontrol.h"

namespace vitaplena {
namespace {

using ui::ControlKind;
using ui::ControlSpec;
using ui::FontSpec;

const QString kFace = QStringLiteral("Microsoft Sans Serif");

ControlSpec button(int id, const char* name, const char* caption, QRect du, int points = 8) {
    ControlSpec spec{id, QString::fromLatin1(name), ControlKind::PushButton,
                     QString::fromUtf8(caption), du};
    // A points of 0, as the print buttons pass, leaves the spec's font unset.
    if (points > 0) spec.font = {kFace, points};
    return spec;
}

}  // namespace

ui::WindowLayout pantmenuLayout() {
    // The ids run from 100 to 111 with no gap. PANTMENU::collectControls walks ids upward from 100
    // and stops at the first id with no control, so a gap would drop every later control from the
    // switch of the views.
    ControlSpec grid{
        100, QStringLiteral("BRTABLA"), ControlKind::Custom, {}, QRect(4, 7, 450, 310)};
    grid.make = makeWholeRowPicker<BBROWSER>;  // one row per saved menu
    ControlSpec label{103, QStringLiteral("TXTMENU"), ControlKind::FixedText,
                      QStringLiteral("Nombre del Menú"), QRect(12, 11, 123, 12)};
    label.font = {kFace, 12};
    label.alignment = Qt::AlignRight | Qt::AlignTop;
    ControlSpec name{104, QStringLiteral("CMENU"), ControlKind::Edit, {}, QRect(140, 7, 364, 18)};
    name.font = {kFace, 12, true};
    ControlSpec tabs{105, QStringLiteral("TCOMIDADET"), ControlKind::TabControl,
                     QStringLiteral("Comida"), QRect(4, 44, 532, 240)};
    // PANTMENU requires "TCOMIDADET" to be an XTABCONTROL, whose TABSELECTIONCHANGING and
    // APPENDTAB it uses, so this factory must build that type.
    tabs.make = [](QWidget* parent) -> QWidget* { return new ui::XTABCONTROL(parent); };
    return {QStringLiteral("PantMenu"),
            QStringLiteral("Menús"),
            QSize(538, 327),
            {kFace, 8},
            {},
            {grid, button(101, "NUEVO", "&Nuevo", QRect(460, 134, 66, 22)),
             button(102, "SELECCIONA", "S&elecciona", QRect(460, 55, 66, 22)), label, name, tabs,
             button(106, "PBSIGUIENTE", "&Siguiente", QRect(12, 295, 60, 18)),
             button(107, "PBANTERIOR", "&Anterior", QRect(90, 295, 60, 18)),
             button(108, "PBGUARDAR", "&Guardar", QRect(168, 295, 62, 18)),
             button(109, "PVISTAPREVIA", "&Vista Previa", QRect(328, 295, 62, 18), 0),
             button(110, "PIMPRIME", "&Imprimir", QRect(248, 295, 62, 18), 0),
             button(111, "PBCANCELAR", "&Terminar", QRect(466, 295, 60, 18))}};
}

}  // namespace vitaplena
