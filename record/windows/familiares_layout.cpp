#include "record/windows/familiares_layout.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace vitaplena {
namespace {

using ui::ControlKind;
using ui::ControlSpec;
using ui::FontSpec;

// Every control the page makes itself; the three texts of the layout keep
// the dialog's font.
const FontSpec kPageFont{QStringLiteral("Microsoft Sans Serif"), 8, false};

const QString kHistoryHint = QStringLiteral(
    "Cirugías, Hospitalizaciones previas, Medicamentos Actuales, Suplementos y Complementos");

// Three columns of four conditions from x 14, every 176 units; rows every
// 20 units from y 22.
constexpr int kLeft = 14;
constexpr int kColumnPitch = 176;
constexpr int kBoxWidth = 150;
constexpr int kBoxHeight = 14;
constexpr int kTwoLineHeight = 18;
constexpr int kRowPitch = 20;
constexpr int kFullWidth = 511;

// A condition's whole rectangle answers a click, not only its box and text:
// the texts stand right-aligned in columns wider than most of them.
class ConditionBox : public QCheckBox {
  public:
    ConditionBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
        setLayoutDirection(Qt::RightToLeft);
    }

  protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

ControlSpec text(int id, const char* name, const QString& caption, QRect du) {
    return {id, QString::fromLatin1(name), ControlKind::FixedText, caption, du};
}

// The text stands left of its box.
ControlSpec condition(int id, const char* name, const char* field, const QString& caption,
                      int height = kBoxHeight) {
    const int index = id - 101;
    const QRect du(kLeft + kColumnPitch * (index / 4), 22 + kRowPitch * (index % 4), kBoxWidth,
                   height);
    ControlSpec spec{id, QString::fromLatin1(name), ControlKind::CheckBox, caption, du, kPageFont};
    spec.field = QString::fromLatin1(field);
    spec.make = [caption](QWidget* parent) { return new ConditionBox(caption, parent); };
    return spec;
}

// Enter starts a new line and Tab leaves the field; lines never wrap.
ControlSpec history() {
    ControlSpec spec{114,          QStringLiteral("CPPATOLOGICOS"),   ControlKind::MultiLineEdit,
                     kHistoryHint, QRect(kLeft, 152, kFullWidth, 82), kPageFont};
    spec.field = QStringLiteral("APERSPAT");
    spec.make = [](QWidget* parent) {
        auto* edit = new QPlainTextEdit(kHistoryHint, parent);
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        edit->setTabChangesFocus(true);
        return edit;
    };
    return spec;
}

ControlSpec advice() {
    ControlSpec spec{115, QStringLiteral("FTSOLICITUD"), ControlKind::Edit,
                     {},  QRect(kLeft, 106, 340, 13),    kPageFont};
    spec.textColour = kAdviceText;
    spec.background = kAdviceBackground;
    spec.make = [](QWidget* parent) {
        auto* edit = new QLineEdit(parent);
        edit->setReadOnly(true);
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, kAdviceBackground);
        edit->setPalette(palette);
        return edit;
    };
    return spec;
}

}  // namespace

ui::WindowLayout familiaresLayout() {
    return {
        QStringLiteral("Familiares"),
        QStringLiteral("Antecedentes Familiares"),
        QSize(539, 242),
        {QStringLiteral("MS Shell Dlg"), 8},
        {},
        {
            text(100, "FIXEDTEXT1", QStringLiteral("Antecedentes Familiares"),
                 QRect(8, 3, 150, 13)),
            condition(101, "LOBESIDAD", "AFOBESIDAD", QStringLiteral("Sobrepeso u Obesidad")),
            condition(102, "LDIABETES1", "AFDIABETE1", QStringLiteral("Diabetes tipo 1")),
            condition(103, "LDIABETES2", "AFDIABETE2", QStringLiteral("Diabetes tipo 2")),
            condition(104, "LCARDIOVASCULAR", "AFCARDIOV",
                      QStringLiteral("Enfermedades\ncardiovasculares"), kTwoLineHeight),
            condition(105, "LCOLESTEROL", "AFCOLESTER", QStringLiteral("Hipercolesterolemia")),
            condition(106, "LTRIGLICERIDO", "AFTRIGLICE", QStringLiteral("Hipertrigliceridemia")),
            condition(107, "LARTERIAL", "AFARTERIAL", QStringLiteral("Hipertensión Arterial")),
            condition(108, "LGOTA", "AFGOTA", QStringLiteral("Gota")),
            condition(109, "LALCOHOL", "AFALCOHOL", QStringLiteral("Alcoholismo")),
            condition(110, "LCANCER", "AFCANCER", QStringLiteral("Cáncer")),
            condition(111, "LCIRROSIS", "AFCIRROSIS", QStringLiteral("Cirrosis")),
            condition(112, "LRENAL", "AFRENAL", QStringLiteral("Insuficiencia Renal")),
            text(113, "FIXEDTEXT2", QStringLiteral("Antecedentes Personales Patológicos:     "),
                 QRect(kLeft, 128, 200, 10)),
            history(),
            advice(),
            text(116, "FIXEDTEXT3", kHistoryHint, QRect(kLeft, 140, kFullWidth, 10)),
        },
        QStringLiteral("Pacientes.DBF")};
}

}  // namespace vitaplena
