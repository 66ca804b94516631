/*
 * Builds the specs of the twelve condition check boxes from a fixed caption table, a grid position
 * worked out from each box's index, and a check box subclass whose caption sits left of its box
 * and whose whole rectangle takes clicks.
 */
#include "record/windows/condition_boxes.h"

#include <QCheckBox>

namespace vitaplena {
namespace {

constexpr int kColumnPitch = 176;
constexpr int kRowPitch = 20;
constexpr int kBoxWidth = 150;
constexpr int kBoxHeight = 14;
constexpr int kTwoLineHeight = 18;
constexpr int kTwoLineIndex = 3;

class ConditionBox : public QCheckBox {
  public:
    ConditionBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
        // Right-to-left direction puts the caption before the box.
        setLayoutDirection(Qt::RightToLeft);
    }

  protected:
    // A click anywhere in the widget's rectangle toggles it, not only one on the box or its text.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

}  // namespace

const std::array<QString, 12>& conditionCaptions() {
    static const std::array<QString, 12> captions = {
        QStringLiteral("Sobrepeso u Obesidad"),
        QStringLiteral("Diabetes tipo 1"),
        QStringLiteral("Diabetes tipo 2"),
        QStringLiteral("Enfermedades\ncardiovasculares"),
        QStringLiteral("Hipercolesterolemia"),
        QStringLiteral("Hipertrigliceridemia"),
        QStringLiteral("Hipertensión Arterial"),
        QStringLiteral("Gota"),
        QStringLiteral("Alcoholismo"),
        QStringLiteral("Cáncer"),
        QStringLiteral("Cirrosis"),
        QStringLiteral("Insuficiencia Renal"),
    };
    return captions;
}

ui::ControlSpec conditionBox(int id, int index, const QString& name, QPoint origin,
                             const ui::FontSpec& font) {
    // at() throws std::out_of_range for an index outside 0 to 11.
    const QString caption = conditionCaptions().at(static_cast<size_t>(index));
    // Only index 3, the two-line cardiovascular caption, gets height 18 instead of 14.
    const int height = index == kTwoLineIndex ? kTwoLineHeight : kBoxHeight;
    // Index 6 falls in column 6 / 4 = 1 and row 6 % 4 = 2, so x = origin.x + 176 and y = origin.y
    // + 40.
    const QRect du(origin.x() + kColumnPitch * (index / 4), origin.y() + kRowPitch * (index % 4),
                   kBoxWidth, height);
    ui::ControlSpec spec{id, name, ui::ControlKind::CheckBox, caption, du, font};
    spec.make = [caption](QWidget* parent) { return new ConditionBox(caption, parent); };
    return spec;
}

}  // namespace vitaplena
