/*
 * Describes the food guide page as a window layout, a list of control specs in dialog units that a
 * builder turns into widgets. Helper functions fill one ControlSpec each, and the widget-making
 * lambdas they set run only when the layout is built. Labels are right-aligned and vertically
 * centred. Numbers are calculator edits whose format comes from a named field format, with the
 * computed ones made read-only and shaded. The guide grid and the history grid are browser
 * controls, and the date control and buttons come from the shared dated-page helpers.
 */
#include "diet/windows/guiaalimentaria_layout.h"

#include <QPalette>

#include "controls/browsers.h"
#include "controls/calcsle.h"
#include "controls/fieldformats.h"
#include "platform/ui/colour.h"
#include "record/windows/dated_page_controls.h"

namespace vitaplena {
namespace {

using ui::ControlKind;
using ui::ControlSpec;
using ui::FontSpec;

// Left at FontSpec's defaults; it is handed to the labels, the number edits and the date control.
const FontSpec kDialogFont{};
const FontSpec kButtonFont{QStringLiteral("Microsoft Sans Serif"), 8};

ControlSpec label(int id, const char* name, const char* caption, QRect du) {
    ControlSpec spec{id,
                     QString::fromLatin1(name),
                     ControlKind::FixedText,
                     QString::fromUtf8(caption),
                     du,
                     kDialogFont};
    // Right-aligned so each caption ends against the edit placed just to its right.
    spec.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return spec;
}

// A number in a calculator edit of format; the computed ones read-only on
// the shaded ground.
ControlSpec number(int id, const char* name, const char* format, QRect du, bool computed,
                   NumberSettings& settings) {
    ControlSpec spec{id, QString::fromLatin1(name), ControlKind::Custom, {}, du, kDialogFont};
    spec.format = QString::fromLatin1(format);
    // The widget is made later, when the layout is built, so settings is captured by reference and
    // must still be alive then; format and computed are copied into the lambda, so it does not
    // depend on spec after this function returns.
    spec.make = [&settings, format = spec.format, computed](QWidget* parent) -> QWidget* {
        auto* edit = new INLINECALCSLE(settings, parent);
        edit->setFieldSpec(makeFieldSpec(format));
        edit->READONLY(computed);
        if (computed) {
            QPalette palette = edit->palette();
            palette.setColor(QPalette::Base, ui::toQColor(ui::MAKERGB(255, 255, 191)));
            edit->setPalette(palette);
        }
        return edit;
    };
    return spec;
}

ControlSpec guideGrid(int id, QRect du) {
    ControlSpec spec{id, QStringLiteral("BGUIAALIM"), ControlKind::Custom, {}, du};
    spec.make = [](QWidget* parent) -> QWidget* { return new BBROWSER(parent); };
    return spec;
}

}  // namespace

// Ids run from 100 to 116 in list order. Only 105 (carbohydrate share) and 109 (energy) are
// computed, read-only and shaded; 101 and 103 are the editable protein and lipid shares. Only
// "S&elecciona" and "&Nuevo" get kButtonFont; the two print buttons take pushButton's default
// font.
ui::WindowLayout guiaAlimentariaLayout(NumberSettings& settings) {
    return {QStringLiteral("GUIAALIMENTARIA"),
            QStringLiteral("Guía Alimentaria"),
            QSize(539, 242),
            {QStringLiteral("MS Shell Dlg"), 8},
            {},
            {
                label(100, "FIXEDTEXT2", "&Proteína", QRect(92, 5, 34, 10)),
                number(101, "NPCTPROT", "ENTERO", QRect(128, 4, 24, 12), false, settings),
                label(102, "FIXEDTEXT3", "&Lípidos", QRect(156, 5, 30, 10)),
                number(103, "NPCTLIPIDOS", "ENTERO", QRect(188, 4, 24, 12), false, settings),
                label(104, "FIXEDTEXT4", "&H. de Carbono", QRect(214, 5, 58, 10)),
                number(105, "NPCTHDEC", "ENTERO", QRect(274, 4, 24, 12), true, settings),
                guideGrid(106, QRect(4, 20, 531, 196)),
                label(107, "FIXEDTEXT1", "Distribución Deseada %:", QRect(4, 5, 84, 10)),
                label(108, "FIXEDTEXT5", "&Energía", QRect(302, 5, 32, 10)),
                number(109, "NGET", "ENTEROKCAL", QRect(336, 4, 34, 12), true, settings),
                label(110, "FIXEDTEXT6", "&Fecha", QRect(420, 5, 28, 10)),
                consultationDate(111, QRect(450, 4, 66, 12), kDialogFont, settings),
                pushButton(112, "PVISTAPREVIA", "&Vista Previa", QRect(8, 220, 62, 18)),
                pushButton(113, "PIMPRIME", "&Imprime", QRect(76, 220, 62, 18)),
                pushButton(114, "SELECCIONA", "S&elecciona", QRect(466, 55, 66, 22), kButtonFont),
                pushButton(115, "NUEVO", "&Nuevo", QRect(466, 134, 66, 22), kButtonFont),
                historyGrid(116, QRect(4, 3, 450, 235)),
            }};
}

}  // namespace vitaplena
