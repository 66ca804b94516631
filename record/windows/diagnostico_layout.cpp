/*
 * Lays out the diagnosis page: twelve condition boxes from (14, 12), the diagnostic text under its
 * bold label, the date and its label at the foot, and the history grid with its two buttons.
 * Control ids run from 100 to 118 in the order the controls are pushed.
 */
#include "record/windows/diagnostico_layout.h"

#include <QPlainTextEdit>
#include <array>

#include "record/windows/condition_boxes.h"
#include "record/windows/dated_page_controls.h"

namespace vitaplena {
namespace {

using ui::ControlKind;
using ui::ControlSpec;
using ui::FontSpec;

// The boxes, the text, the date and the buttons use this font; only the label uses the bold one.
const FontSpec kPageFont{QStringLiteral("Microsoft Sans Serif"), 8, false};
const FontSpec kBoldFont{QStringLiteral("Microsoft Sans Serif"), 8, true};

// Top-left of the first box column; the last column starts at x 14 + 2 × 176 = 366 and the last
// row at y 12 + 3 × 20 = 72, above the label at 98.
constexpr QPoint kConditions{14, 12};

// The conditions' names, in box order.
constexpr std::array<const char*, 12> kConditionNames = {
    "LDOBESIDAD",   "LDDIABETES1",    "LDDIABETES2", "LDCARDIOVASCULAR",
    "LDCOLESTEROL", "LDTRIGLICERIDO", "LDARTERIAL",  "LDGOTA",
    "LDALCOHOL",    "LDCANCER",       "LDCIRROSIS",  "LDRENAL"};

// Enter starts a new line; lines never wrap.
ControlSpec diagnosticText() {
    // Id 112 follows the twelve box ids 100 to 111.
    ControlSpec spec{112, QStringLiteral("CDIAGNOSTICO"), ControlKind::MultiLineEdit,
                     {},  QRect(14, 110, 511, 100),       kPageFont};
    spec.make = [](QWidget* parent) {
        auto* edit = new QPlainTextEdit(parent);
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        // Tab moves the focus to the next control instead of typing a tab into the text.
        edit->setTabChangesFocus(true);
        return edit;
    };
    return spec;
}

}  // namespace

ui::WindowLayout diagnosticoLayout(NumberSettings& settings) {
    // The last member names the table the page's values are kept in.
    ui::WindowLayout layout{QStringLiteral("Diagnostico"),
                            QStringLiteral("Diagnóstico"),
                            QSize(539, 242),
                            {QStringLiteral("MS Shell Dlg"), 8},
                            {},
                            {},
                            QStringLiteral("Consulta7.DBF")};
    for (int index = 0; index < 12; ++index) {
        // Box index i gets id 100 + i and the i-th name, so names, captions and positions follow
        // the same order.
        layout.controls.push_back(conditionBox(
            100 + index, index, QString::fromLatin1(kConditionNames[static_cast<size_t>(index)]),
            kConditions, kPageFont));
    }
    layout.controls.push_back(diagnosticText());
    layout.controls.push_back({113, QStringLiteral("FIXEDTEXT1"), ControlKind::FixedText,
                               QStringLiteral("&Diagnóstico"), QRect(14, 98, 100, 10), kBoldFont});
    layout.controls.push_back(consultationDate(114, QRect(456, 218, 66, 16), kPageFont, settings));
    layout.controls.push_back({115, QStringLiteral("FTXTFECHA"), ControlKind::FixedText,
                               QStringLiteral("Fecha"), QRect(416, 218, 34, 16), kPageFont});
    layout.controls.push_back(seleccionaButton(116, QRect(462, 57, 66, 22), kPageFont));
    layout.controls.push_back(nuevoButton(117, QRect(462, 136, 66, 22), kPageFont));
    // The grid spans x 4 to 454 and y 7 to 234, so the buttons at x 462 and the date at x 456
    // stand right of it.
    layout.controls.push_back(historyGrid(118, QRect(4, 7, 450, 227)));
    return layout;
}

}  // namespace vitaplena
