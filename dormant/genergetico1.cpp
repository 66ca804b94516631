/*
 * Builds the energy-requirement page's layout and its window. The date and the five energy fields
 * run down one column, one row apart, each with a right-aligned caption to its left and a shaded
 * multi-line message box beside them. Below them sits a six-level activity slider with its title,
 * labels at both ends and a letter under each tick. genergetico1Layout gathers every control spec
 * and returns them with the window's name, title, size and font. The constructor builds the window
 * from that layout together with the names of the date, energy and message fields.
 */
#include "dormant/genergetico1.h"

#include <QSlider>

#include "dormant/dormant_controls.h"
#include "platform/ui/colour.h"

namespace vitaplena {
namespace {

using dormant::control;
using dormant::Shade;
using ui::ControlKind;
using ui::ControlSpec;

const ui::FontSpec kFont = dormant::faceAt(12);

// The energies: each caption left of its field, one row apart.
constexpr int kCaptionX = 8;
constexpr int kCaptionWidth = 170;
constexpr int kFieldX = 184;
constexpr int kFieldWidth = 64;
constexpr int kHeight = 13;

// Row 0 stands at y 10 and each further row 22 lower, so row 5 stands at 120 and, 13 high, ends at
// 133.
constexpr int rowY(int row) {
    return 10 + 22 * row;
}

// Right-aligned in a box from x 8 to 178, so each caption ends just before its field at x 184.
ControlSpec caption(int id, const char* name, const char* text, int row) {
    ControlSpec spec = control(id, name, ControlKind::FixedText, text,
                               QRect(kCaptionX, rowY(row), kCaptionWidth, kHeight), kFont);
    spec.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return spec;
}

// An energy worked out elsewhere, in kcal.
ControlSpec energy(int id, const char* name, int row, NumberSettings& settings) {
    // Each energy sits in the field column at the height of its row, shaded and in blue text.
    ControlSpec spec =
        dormant::calculator(id, name, "ENTEROKCAL", QRect(kFieldX, rowY(row), kFieldWidth, kHeight),
                            kFont, settings, Shade::Yes);
    spec.textColour = ui::toQColor(ui::PredefinedColour::Blue);
    return spec;
}

// The activity level runs over its six marks, from sedentary to exceptional.
constexpr int kLevels = 6;
constexpr int kSliderX = 70;
constexpr int kSliderY = 182;
constexpr int kSliderWidth = 390;
// Where the slider's first and last ticks stand inside it.
constexpr int kTickInset = 6;

ControlSpec activity() {
    ControlSpec spec = control(113, "ACTIVIDAD", ControlKind::Custom, "",
                               QRect(kSliderX, kSliderY, kSliderWidth, 16), kFont);
    // Built as a custom widget: a range of 1 to kLevels with page step 1 makes each click or step
    // move exactly one level.
    spec.make = [](QWidget* parent) -> QWidget* {
        auto* slider = new QSlider(Qt::Horizontal, parent);
        slider->setRange(1, kLevels);
        slider->setPageStep(1);
        slider->setTickInterval(1);
        slider->setTickPosition(QSlider::TicksBelow);
        return slider;
    };
    return spec;
}

// A mark centred under the tick of level (0-based).
ControlSpec mark(int id, const char* name, const char* text, int level) {
    constexpr int kWidth = 24;
    // Multiplying before dividing keeps the last tick exact. Level 0 gives 70 + 6 = 76, level 1
    // gives 76 + 378 / 5 = 151 in integer arithmetic, and level 5 gives 76 + 378 = 454, which is 6
    // inside the slider's right edge. The label then starts 12 to the left of its tick.
    const int tick =
        kSliderX + kTickInset + level * (kSliderWidth - 2 * kTickInset) / (kLevels - 1);
    ControlSpec spec = control(id, name, ControlKind::FixedText, text,
                               QRect(tick - kWidth / 2, kSliderY + 18, kWidth, 11), kFont);
    spec.alignment = Qt::AlignHCenter | Qt::AlignTop;
    return spec;
}

// The end labels sit 2 below the slider's top and are 60 wide. With x 8, "Sedentaria" is
// right-aligned to end at 68, 2 short of the slider; with x 462, "Excepcional" starts 2 past its
// right edge.
ControlSpec end(int id, const char* name, const char* text, int x, Qt::Alignment alignment) {
    ControlSpec spec =
        control(id, name, ControlKind::FixedText, text, QRect(x, kSliderY + 2, 60, 11), kFont);
    spec.alignment = alignment | Qt::AlignVCenter;
    return spec;
}

}  // namespace

ui::WindowLayout genergetico1Layout(NumberSettings& settings) {
    // The message box spans the whole energy column: from rowY(0) = 10 to rowY(5) + 13 = 133, so
    // it is 123 high.
    std::vector<ControlSpec> controls{
        dormant::dateEdit(100, "DFECHA", QRect(kFieldX, rowY(0), kFieldWidth, kHeight), kFont,
                          settings),
        caption(101, "FIXEDTEXT11", "Fecha", 0),
        energy(102, "NGET", 5, settings),
        caption(103, "FIXEDTEXT17", "Gasto Energético Total", 5),
        energy(104, "NGSOBREPESO", 4, settings),
        caption(105, "FIXEDTEXT13", "Sobrepeso, Obesidad / Falta de Peso", 4),
        energy(106, "NGEMBARAZO", 3, settings),
        caption(107, "FIXEDTEXT14", "Embarazo / Lactancia", 3),
        energy(108, "NGEA", 2, settings),
        caption(109, "FIXEDTEXT15", "Gasto Energético Actividad", 2),
        energy(110, "NGEB", 1, settings),
        caption(111, "FIXEDTEXT18", "Gasto Energético Basal", 1),
        dormant::namedEdit(112, "CMENSAJE", ControlKind::MultiLineEdit, "",
                           QRect(266, rowY(0), 265, rowY(5) + kHeight - rowY(0)), kFont,
                           Shade::Yes),
        activity(),
        control(114, "FIXEDTEXT6", ControlKind::FixedText, "Nivel de Actividad",
                QRect(kCaptionX, kSliderY - 18, 160, 11), kFont),
        end(115, "FIXEDTEXT7", "Sedentaria", kSliderX - 62, Qt::AlignRight),
        end(116, "FIXEDTEXT8", "Excepcional", kSliderX + kSliderWidth + 2, Qt::AlignLeft),
        mark(117, "FIXEDTEXT9", "S", 0),
        mark(118, "FIXEDTEXT10", "ML", 1),
        mark(119, "FIXEDTEXT12", "L", 2),
        mark(120, "FIXEDTEXT16", "M", 3),
        mark(121, "FIXEDTEXT19", "I", 4),
        mark(122, "FIXEDTEXT20", "E", 5),
    };
    return {QStringLiteral("GENERGETICO1"),
            QStringLiteral("Gasto Energético"),
            QSize(539, 270),
            kFont,
            {},
            std::move(controls)};
}

GENERGETICO1::GENERGETICO1(NumberSettings& settings, QWidget* owner, int controlId,
                           xbase::Table* table, const QVariant&)
    : DataWindow(owner, controlId, table) {
    // Only these seven names go to build; the captions, the slider and its labels are left out.
    build(genergetico1Layout(settings),
          dormant::namesOf(
              {"DFECHA", "NGET", "NGSOBREPESO", "NGEMBARAZO", "NGEA", "NGEB", "CMENSAJE"}));
}

}  // namespace vitaplena
