/*
 * Describes the symptoms page's layout: a wrapped caption with one edit for the intolerances, 22
 * symptom boxes, the dated-page controls and the history grid. Every spec goes through control,
 * which gives it the page font; symptom adds a maker that builds a LeftTextCheckBox with the
 * spec's caption. Each rectangle is a fixed position in dialog units rather than a computed grid,
 * so each control moves on its own.
 */
#include "record/windows/habitos2_layout.h"

#include <QLineEdit>

#include "record/windows/dated_page_controls.h"
#include "record/windows/left_text_check_box.h"

namespace vitaplena {
namespace {

using ui::ControlKind;
using ui::ControlSpec;

// Every control but the grid.
const ui::FontSpec kPageFont{QStringLiteral("Microsoft Sans Serif"), 8, false};

// The name is read as Latin-1 and the caption as UTF-8, so accented captions such as "Náusea" keep
// their characters.
ControlSpec control(int id, const char* name, ControlKind kind, const char* caption, QRect du) {
    return {id, QString::fromLatin1(name), kind, QString::fromUtf8(caption), du, kPageFont};
}

ControlSpec symptom(int id, const char* name, const char* caption, QRect du) {
    ControlSpec spec = control(id, name, ControlKind::CheckBox, caption, du);
    // The caption is copied into the lambda, so the box shows the spec's text even after the spec
    // is gone.
    spec.make = [text = spec.caption](QWidget* parent) {
        return new LeftTextCheckBox(text, parent);
    };
    return spec;
}

// The line scrolls sideways as the user types past its end.
ControlSpec intolerance() {
    // Empty caption and no maker of its own; 396 wide from x 132, so it ends at x 528, on the top
    // row beside its two-line caption (114 by 28 at x 12).
    ControlSpec spec = control(101, "CINTOLERANCIA", ControlKind::Edit, "", QRect(132, 5, 396, 17));
    return spec;
}

}  // namespace

// Title, size 538 by 242 and dialog font, then ids 100 to 128 without gaps and the table
// "Consulta3.DBF". The symptoms are ids 102 to 123; the first three columns start at x 18, 160/162
// and 300, while the fourth, at x 416, starts lower (y 77), so its boxes do not line up with the
// rows on their left.
ui::WindowLayout habitos2Layout(NumberSettings& settings) {
    return {
        QStringLiteral("Habitos2"),
        QStringLiteral("Síntomas"),
        QSize(538, 242),
        {QStringLiteral("MS Shell Dlg"), 8},
        {},
        {
            control(100, "FIXEDTEXT9", ControlKind::FixedText,
                    "Alimentos que le ocasionan intolerancia o malestar", QRect(12, 5, 114, 28)),
            intolerance(),
            symptom(102, "CMASTICACION", "Problemas de Masticación", QRect(18, 38, 106, 28)),
            symptom(103, "CSALIVACION", "Problemas de Salivación", QRect(160, 38, 106, 28)),
            symptom(104, "CDEGLUCION", "Problemas de Deglución", QRect(300, 38, 106, 28)),
            symptom(105, "CSABOR", "Alteraciones en la percepción del sabor",
                    QRect(416, 77, 106, 28)),
            symptom(106, "CNAUSEA", "Náusea", QRect(18, 67, 106, 28)),
            symptom(107, "CASCO", "Sensación de asco", QRect(162, 72, 106, 27)),
            symptom(108, "CVOMITO", "Vómito", QRect(300, 72, 106, 27)),
            symptom(109, "CMAREOS", "Mareos", QRect(416, 110, 106, 28)),
            symptom(110, "CREFLUJO", "Reflujo", QRect(18, 102, 106, 27)),
            symptom(111, "CGASTRITIS", "Gastritis", QRect(162, 105, 106, 27)),
            symptom(112, "CCOLITIS", "Colitis", QRect(300, 105, 106, 27)),
            symptom(113, "CESTRENIMIENTO", "Estreñimiento", QRect(18, 136, 106, 28)),
            symptom(114, "CDIARREA", "Diarrea", QRect(162, 138, 106, 28)),
            symptom(115, "CFLATULENCIA", "Flatulencia", QRect(300, 138, 106, 28)),
            symptom(116, "CALERGIAS", "Alergias Alimentarias", QRect(18, 171, 106, 27)),
            symptom(117, "CGLUCOSA", "Intolerancia a la lactosa", QRect(162, 171, 106, 28)),
            symptom(118, "CGLUTEN", "Intolerancia al gluten", QRect(300, 171, 106, 28)),
            symptom(119, "COINTOLERANCIAS", "Otras Intolerancias", QRect(416, 169, 106, 28)),
            symptom(120, "CPOLIFAGIA", "Polifagia", QRect(18, 204, 106, 28)),
            symptom(121, "CPOLIDIPSIA", "Polidipsia", QRect(162, 204, 106, 28)),
            symptom(122, "CPOLIURIA", "Poliuria", QRect(300, 204, 106, 28)),
            symptom(123, "CNINGUNA", "Ninguna", QRect(416, 203, 106, 27)),
            consultationDate(124, QRect(456, 44, 66, 16), kPageFont, settings),
            control(125, "FTXTFECHA", ControlKind::FixedText, "Fecha", QRect(416, 44, 34, 16)),
            control(126, "NUEVO", ControlKind::PushButton, "&Nuevo", QRect(462, 136, 66, 22)),
            control(127, "SELECCIONA", ControlKind::PushButton, "S&elecciona",
                    QRect(462, 57, 66, 22)),
            historyGrid(128, QRect(4, 7, 450, 227)),
        },
        QStringLiteral("Consulta3.DBF")};
}

}  // namespace vitaplena
