#include "record/windows/antropometrica_layout.h"

#include <QLineEdit>

#include "controls/calcsle.h"
#include "controls/fieldformats.h"

namespace vitaplena {
namespace {

using ui::ControlKind;
using ui::ControlSpec;
using ui::FontSpec;

const FontSpec kHeading{QStringLiteral("Microsoft Sans Serif"), 10, true};
const FontSpec kBold8{QStringLiteral("Microsoft Sans Serif"), 8, true};

// The text the three edits show until a patient is shown.
const QString kLayoutText = QStringLiteral("Peso Habitual");

// The longest text INICIOPROB keeps.
constexpr int kStartLength = 16;

QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

ControlSpec label(int id, const char* name, const char* caption, QRect du, FontSpec font = {}) {
    return {id, utf8(name), ControlKind::FixedText, utf8(caption), du, font};
}

ControlSpec radio(int id, const char* name, const char* caption, QRect du) {
    return {id, utf8(name), ControlKind::RadioButton, utf8(caption), du};
}

// A question whose number is stored: its field and the ENTERO format.
ControlSpec question(int id, const char* name, const char* caption, const char* field, QRect du) {
    ControlSpec spec = ui::radioGroupControl(id, utf8(name), utf8(caption), du);
    spec.field = QString::fromLatin1(field);
    spec.format = QStringLiteral("ENTERO");
    return spec;
}

ControlSpec change(int id, const char* name, const char* caption, const char* field, QRect du) {
    ControlSpec spec{id, utf8(name), ControlKind::CheckBox, utf8(caption), du};
    spec.field = QString::fromLatin1(field);
    return spec;
}

ControlSpec started(QRect du) {
    ControlSpec spec{117, QStringLiteral("CINICIO"), ControlKind::Edit, kLayoutText, du};
    spec.field = QStringLiteral("INICIOPROB");
    spec.make = [](QWidget* parent) {
        auto* edit = new QLineEdit(kLayoutText, parent);
        edit->setMaxLength(kStartLength);
        return edit;
    };
    return spec;
}

// A weight in kg: a calculator edit with one decimal.
ControlSpec weight(int id, const char* name, const char* field, QRect du,
                   NumberSettings& settings) {
    ControlSpec spec{id, QString::fromLatin1(name), ControlKind::Custom, kLayoutText, du};
    spec.field = QString::fromLatin1(field);
    spec.format = QStringLiteral("UNDECIMAL");
    spec.make = [&settings](QWidget* parent) {
        auto* edit = new INLINECALCSLE(settings, parent);
        edit->setFieldSpec(makeFieldSpec(u"UNDECIMAL"));
        edit->setText(kLayoutText);
        return edit;
    };
    return spec;
}

}  // namespace

ui::WindowLayout antropometricaLayout(NumberSettings& settings) {
    return {
        QStringLiteral("Antropometrica"),
        QStringLiteral("Evaluación Antropométrica"),
        QSize(538, 242),
        {QStringLiteral("MS Shell Dlg"), 8},
        {},
        {
            label(100, "FIXEDTEXT1", "Historia de Peso Corporal", QRect(8, 3, 150, 13), kHeading),
            question(101, "RGBACOSTUMBRA", "¿&Acostumbra Pesarse?", "PESARSE",
                     QRect(4, 22, 126, 27)),
            radio(102, "RBCOSTSI", "Sí", QRect(16, 33, 36, 11)),
            radio(103, "RBCOSTNO", "No", QRect(76, 33, 30, 11)),
            question(104, "RBGFRECUENCIA", "¿Con qué &frecuencia?", "FRECPESO",
                     QRect(142, 22, 378, 27)),
            radio(105, "RBDIARIO", "Diario", QRect(154, 33, 48, 11)),
            radio(106, "RBSEMANAL", "Una vez a la semana", QRect(214, 33, 108, 11)),
            radio(107, "RBMENSUAL", "Una vez al mes", QRect(334, 33, 88, 11)),
            radio(108, "RBOCASION", "Ocasionalmente", QRect(430, 33, 84, 11)),
            question(109, "RGBPROBLEMA", "¿&Problemas de peso?", "PROBPESO", QRect(4, 59, 126, 27)),
            radio(110, "RBPROBSI", "Sí", QRect(16, 70, 36, 11)),
            radio(111, "RBPROBNO", "No", QRect(76, 70, 30, 11)),
            question(112, "RBGTIPOPROB", "", "TIPOPROB", QRect(142, 60, 294, 28)),
            radio(113, "RBBAJOPESO", "Bajo Peso", QRect(154, 70, 60, 11)),
            radio(114, "RBSOBREPESO", "Sobrepeso u Obesidad", QRect(226, 70, 114, 11)),
            radio(115, "RBINESTABILIDAD", "Inestabilidad", QRect(352, 70, 78, 11)),
            label(116, "FIXEDTEXT10", "¿Cuándo inicia?", QRect(442, 59, 78, 11)),
            started(QRect(448, 70, 72, 16)),
            label(118, "FIXEDTEXT9", "Peso &Habitual (Kg):", QRect(4, 107, 66, 22), kBold8),
            weight(119, "NPESOHAB", "PESOHABIT", QRect(76, 105, 54, 16), settings),
            question(120, "RGBSEISMESES", "En los últimos &6 meses su peso:", "SEISMESES",
                     QRect(142, 99, 240, 28)),
            radio(121, "RBAUMENTÓ", "Aumentó", QRect(154, 110, 54, 12)),
            radio(122, "RBMANTUVO", "Se Mantuvo", QRect(226, 110, 72, 11)),
            radio(123, "RBDISMINUYÓ", "Disminuyó", QRect(310, 110, 60, 12)),
            label(124, "FIXEDTEXT11", "Peso &máximo alcanzado (sin embarazo)",
                  QRect(388, 103, 66, 29)),
            weight(125, "NPESOMAX", "PESOMAX", QRect(460, 110, 60, 17), settings),
            question(126, "RBGMODIFICA", "¿Ha modificado su &dieta?", "MODIFDIETA",
                     QRect(4, 136, 126, 28)),
            radio(127, "RBMODSI", "Sí", QRect(16, 147, 36, 11)),
            radio(128, "RBMODNO", "No", QRect(76, 147, 30, 11)),
            ui::radioGroupControl(129, QStringLiteral("RGBTIPOCAMBIO"),
                                  QStringLiteral("Tipo de &cambio"), QRect(142, 136, 378, 28)),
            change(130, "LHORARIO", "Horario y número de comidas", "MODHORARIO",
                   QRect(154, 147, 144, 12)),
            change(131, "LTIPOALIM", "Tipo de Alimentos", "MODTIPALIM", QRect(310, 147, 102, 12)),
            change(132, "LCANTIDADES", "Cantidades", "MODCANTID", QRect(430, 147, 80, 12)),
            question(133, "RBGAPARIENCIA", "Le Molesta su apariencia física", "APARIENCIA",
                     QRect(144, 173, 378, 28)),
            radio(134, "RBEXTREMADAMENTE", "Extremadamente", QRect(156, 184, 90, 14)),
            radio(135, "RBMODERADA", "Moderadamente", QRect(252, 184, 90, 14)),
            radio(136, "RBLIGERAMENTE", "Ligeramente", QRect(348, 184, 72, 14)),
            radio(137, "RBNOMOLESTA", "No le Molesta", QRect(432, 184, 78, 14)),
            question(138, "RGBDESEO", "Usted desea", "DESEO", QRect(144, 210, 282, 28)),
            radio(139, "RBBAJAR", "Bajar de Peso", QRect(162, 221, 84, 12)),
            radio(140, "RBSUBIR", "Subir de Peso", QRect(258, 221, 84, 12)),
            radio(141, "RBMANTENERSE", "Mantenerse", QRect(348, 221, 72, 12)),
        },
        QStringLiteral("Pacientes.DBF")};
}

const std::vector<ui::RadioGroupButtons>& antropometricaGroups() {
    static const std::vector<ui::RadioGroupButtons> groups = {
        {QStringLiteral("RGBACOSTUMBRA"), {QStringLiteral("RBCOSTSI"), QStringLiteral("RBCOSTNO")}},
        {QStringLiteral("RBGFRECUENCIA"),
         {QStringLiteral("RBDIARIO"), QStringLiteral("RBSEMANAL"), QStringLiteral("RBMENSUAL"),
          QStringLiteral("RBOCASION")}},
        {QStringLiteral("RGBPROBLEMA"), {QStringLiteral("RBPROBSI"), QStringLiteral("RBPROBNO")}},
        {QStringLiteral("RBGTIPOPROB"),
         {QStringLiteral("RBBAJOPESO"), QStringLiteral("RBSOBREPESO"),
          QStringLiteral("RBINESTABILIDAD")}},
        {QStringLiteral("RGBSEISMESES"),
         {QStringLiteral("RBAUMENTÓ"), QStringLiteral("RBMANTUVO"), QStringLiteral("RBDISMINUYÓ")}},
        {QStringLiteral("RBGMODIFICA"), {QStringLiteral("RBMODSI"), QStringLiteral("RBMODNO")}},
        {QStringLiteral("RBGAPARIENCIA"),
         {QStringLiteral("RBEXTREMADAMENTE"), QStringLiteral("RBMODERADA"),
          QStringLiteral("RBLIGERAMENTE"), QStringLiteral("RBNOMOLESTA")}},
        {QStringLiteral("RGBDESEO"),
         {QStringLiteral("RBBAJAR"), QStringLiteral("RBSUBIR"), QStringLiteral("RBMANTENERSE")}},
    };
    return groups;
}

}  // namespace vitaplena
