/*
 * Describes the recommendations page as a window layout. The opening and closing rich-text edits,
 * the chosen list, the print buttons, the date and the history grid are each a ControlSpec whose
 * widget-making lambda runs when the layout is built. The object names are the ones RECOMENDACION
 * looks its controls up by.
 */
#include "diet/windows/recomendacion_layout.h"

#include <QTextEdit>

#include "controls/browsers.h"
#include "record/windows/dated_page_controls.h"

namespace vitaplena {
namespace {

using ui::ControlKind;
using ui::ControlSpec;
using ui::FontSpec;

// Left at FontSpec's defaults; only the date control receives it.
const FontSpec kDialogFont{};
const FontSpec kButtonFont{QStringLiteral("Microsoft Sans Serif"), 8};
// The rich texts' font, so a new text starts in Arial 12.
const FontSpec kTextFont{QStringLiteral("Arial"), 12};

ControlSpec label(int id, const char* name, const char* caption, QRect du) {
    // Unlike the food guide's labels, these keep ControlSpec's default font and alignment.
    return {id, QString::fromLatin1(name), ControlKind::FixedText, QString::fromUtf8(caption), du};
}

// The rich-edit control of a text the patient is handed.
ControlSpec richText(int id, const char* name, QRect du) {
    ControlSpec spec{id, QString::fromLatin1(name), ControlKind::Custom, {}, du, kTextFont};
    spec.make = [](QWidget* parent) -> QWidget* {
        auto* edit = new QTextEdit(parent);
        // Pasted formatting is kept, and writeMemo then stores it in the memo.
        edit->setAcceptRichText(true);
        return edit;
    };
    return spec;
}

ControlSpec chosenList(int id, QRect du) {
    ControlSpec spec{id, QStringLiteral("BRECOMS"), ControlKind::Custom, {}, du};
    spec.make = [](QWidget* parent) -> QWidget* { return new BBROWSERPME(parent); };
    return spec;
}

}  // namespace

// The names RECINICIAL, RECFINAL, BRECOMS, VPREVIA, IMPRIMIR and FIXEDTEXT1 to FIXEDTEXT4 must
// match RECOMENDACION's lookups. "&Nuevo" and "S&elecciona" sit at the same places as on the food
// guide page. settings reaches only consultationDate.
ui::WindowLayout recomendacionLayout(NumberSettings& settings) {
    return {QStringLiteral("RECOMENDACION"),
            QStringLiteral("Recomendaciones"),
            QSize(538, 242),
            {QStringLiteral("MS Shell Dlg"), 8},
            {},
            {
                label(100, "FIXEDTEXT1", "Recomendación &Inicial", QRect(6, 4, 150, 9)),
                richText(101, "RECINICIAL", QRect(6, 14, 262, 92)),
                label(102, "FIXEDTEXT3", "&Recomendaciones", QRect(274, 4, 150, 9)),
                chosenList(103, QRect(274, 14, 258, 196)),
                label(104, "FIXEDTEXT2", "Recomendación &Final", QRect(6, 110, 150, 9)),
                richText(105, "RECFINAL", QRect(6, 120, 262, 90)),
                pushButton(106, "VPREVIA", "&Vista Previa", QRect(6, 217, 62, 19)),
                pushButton(107, "IMPRIMIR", "Im&primir", QRect(74, 217, 62, 19)),
                nuevoButton(108, QRect(466, 134, 66, 22), kButtonFont),
                seleccionaButton(109, QRect(466, 55, 66, 22), kButtonFont),
                label(110, "FIXEDTEXT4", "F&echa", QRect(404, 221, 48, 13)),
                consultationDate(111, QRect(458, 221, 66, 13), kDialogFont, settings),
                historyGrid(112, QRect(4, 3, 450, 235)),
            }};
}

}  // namespace vitaplena
