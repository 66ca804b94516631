#include "record/windows/familiares_layout.h"

#include "record/windows/condition_boxes.h"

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

constexpr int kLeft = 14;
constexpr int kFullWidth = 511;
// The conditions' columns start here.
constexpr QPoint kConditions{kLeft, 22};

ControlSpec text(int id, const char* name, const QString& caption, QRect du) {
    return {id, QString::fromLatin1(name), ControlKind::FixedText, caption, du};
}

ControlSpec condition(int id, const char* name, const char* field) {
    ControlSpec spec =
        conditionBox(id, id - 101, QString::fromLatin1(name), kConditions, kPageFont);
    spec.field = QString::fromLatin1(field);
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
    return {QStringLiteral("Familiares"),
            QStringLiteral("Antecedentes Familiares"),
            QSize(539, 242),
            {QStringLiteral("MS Shell Dlg"), 8},
            {},
            {
                text(100, "FIXEDTEXT1", QStringLiteral("Antecedentes Familiares"),
                     QRect(8, 3, 150, 13)),
                condition(101, "LOBESIDAD", "AFOBESIDAD"),
                condition(102, "LDIABETES1", "AFDIABETE1"),
                condition(103, "LDIABETES2", "AFDIABETE2"),
                condition(104, "LCARDIOVASCULAR", "AFCARDIOV"),
                condition(105, "LCOLESTEROL", "AFCOLESTER"),
                condition(106, "LTRIGLICERIDO", "AFTRIGLICE"),
                condition(107, "LARTERIAL", "AFARTERIAL"),
                condition(108, "LGOTA", "AFGOTA"),
                condition(109, "LALCOHOL", "AFALCOHOL"),
                condition(110, "LCANCER", "AFCANCER"),
                condition(111, "LCIRROSIS", "AFCIRROSIS"),
                condition(112, "LRENAL", "AFRENAL"),
                text(113, "FIXEDTEXT2", QStringLiteral("Antecedentes Personales Patológicos:     "),
                     QRect(kLeft, 128, 200, 10)),
                history(),
                advice(),
                text(116, "FIXEDTEXT3", kHistoryHint, QRect(kLeft, 140, kFullWidth, 10)),
            },
            QStringLiteral("Pacientes.DBF")};
}

}  // namespace vitaplena
