#include "record/windows/bioquimica_layout.h"

#include <QPalette>

#include "controls/calcsle.h"
#include "controls/fieldformats.h"
#include "platform/ui/colour.h"
#include "record/windows/dated_page_controls.h"

namespace vitaplena {
namespace {

using ui::ControlKind;
using ui::ControlSpec;
using ui::FontSpec;

const FontSpec kRegular{QStringLiteral("Microsoft Sans Serif"), 8, false};
const FontSpec kBold{QStringLiteral("Microsoft Sans Serif"), 8, true};

const QColor kDateBackground = ui::toQColor(ui::PredefinedColour::White);
const QColor kDateText = ui::toQColor(ui::PredefinedColour::Black);

QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

ControlSpec label(int id, const char* name, const char* caption, QRect du, FontSpec font) {
    return {id, utf8(name), ControlKind::FixedText, utf8(caption), du, font};
}

// A reference value or their heading: fixed, centred, compared with nothing.
ControlSpec reference(int id, const char* name, const char* caption, QRect du,
                      FontSpec font = kRegular) {
    ControlSpec spec = label(id, name, caption, du, font);
    spec.alignment = Qt::AlignHCenter | Qt::AlignTop;
    return spec;
}

// A laboratory value typed into a calculator edit; picture, when given,
// replaces the format's.
ControlSpec value(int id, const char* name, const char* format, QRect du, NumberSettings& settings,
                  const char* picture = nullptr) {
    ControlSpec spec{id, utf8(name), ControlKind::Custom, {}, du, kRegular};
    spec.format = QString::fromLatin1(format);
    spec.make = [&settings, format = spec.format, picture](QWidget* parent) -> QWidget* {
        auto* edit = new INLINECALCSLE(settings, parent);
        edit->setFieldSpec(makeFieldSpec(format));
        if (picture != nullptr) edit->setPicture(QString::fromLatin1(picture));
        return edit;
    };
    return spec;
}

ControlSpec others() {
    ControlSpec spec{115, QStringLiteral("COTROS"), ControlKind::MultiLineEdit,
                     {},  QRect(288, 38, 186, 144), kRegular};
    return spec;
}

// Black on white, whatever the desktop's colours.
ControlSpec date(NumberSettings& settings) {
    ControlSpec spec = consultationDate(117, QRect(96, 16, 64, 17), kRegular, settings);
    spec.textColour = kDateText;
    spec.background = kDateBackground;
    spec.make = [make = spec.make](QWidget* parent) -> QWidget* {
        QWidget* edit = make(parent);
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, kDateBackground);
        edit->setPalette(palette);
        return edit;
    };
    return spec;
}

ControlSpec button(int id, const char* name, const char* caption, QRect du) {
    return {id, utf8(name), ControlKind::PushButton, utf8(caption), du, kRegular};
}

}  // namespace

ui::WindowLayout bioquimicaLayout(NumberSettings& settings) {
    return {QStringLiteral("Bioquimica"),
            QStringLiteral("Evaluación Bioquímica"),
            QSize(539, 241),
            {QStringLiteral("MS Shell Dlg"), 8},
            {},
            {
                label(100, "FIXEDTEXT1", "&Glucosa  mg/dl", QRect(18, 44, 66, 16), kBold),
                value(101, "NGLUCOSA", "ENTEROKCAL", QRect(96, 44, 64, 16), settings),
                label(102, "FIXEDTEXT2", "&Colesterol mg/dl", QRect(18, 72, 66, 16), kBold),
                value(103, "NCOLESTEROL", "ENTEROKCAL", QRect(96, 72, 64, 16), settings),
                label(104, "FIXEDTEXT3", "&HDL mg/dl", QRect(18, 99, 66, 17), kBold),
                value(105, "NHDL", "ENTEROKCAL", QRect(96, 99, 64, 17), settings),
                label(106, "FIXEDTEXT4", "&LDL mg/dl", QRect(18, 127, 66, 17), kBold),
                value(107, "NLDL", "ENTEROKCAL", QRect(96, 127, 64, 17), settings),
                label(108, "FIXEDTEXT5", "&Triglicéridos mg/dl", QRect(18, 155, 78, 16), kBold),
                value(109, "NTRIGLICERIDOS", "ENTEROKCAL", QRect(96, 155, 64, 16), settings),
                label(110, "FIXEDTEXT7", "H&emoglobina g/dl", QRect(18, 182, 78, 17), kRegular),
                value(111, "NHEMOGLOBINA", "NUMERO", QRect(96, 182, 64, 17), settings, "99.9"),
                label(112, "FIXEDTEXT6", "&Albúmina g/dl", QRect(18, 210, 66, 17), kRegular),
                value(113, "NALBUMINA", "NUMERO", QRect(96, 210, 64, 17), settings, "99.9"),
                label(114, "FIXEDTEXT9", "&Otros", QRect(288, 16, 54, 13), kBold),
                others(),
                label(116, "FIXEDTEXT8", "Fecha", QRect(18, 16, 66, 17), kRegular),
                date(settings),
                reference(118, "FIXEDTEXT10", "> 3.5 g/dl", QRect(200, 214, 66, 11)),
                reference(119, "FIXEDTEXT12", "< 150 mg/dl", QRect(200, 158, 66, 15)),
                reference(120, "FIXEDTEXT13", "< 160 mg/dl", QRect(200, 129, 66, 13)),
                reference(121, "FIXEDTEXT14", "Mujer > 55 mg/dl  Hombre > 45 mg/dl",
                          QRect(196, 99, 76, 19)),
                reference(122, "FIXEDTEXT15", "< 240 mg/dl Recom. < 200", QRect(204, 70, 54, 18)),
                reference(123, "FIXEDTEXT16", " < 110 mg/dl", QRect(196, 48, 66, 14)),
                reference(124, "FIXEDTEXT17", "Recomendación", QRect(198, 16, 66, 17), kBold),
                reference(125, "FIXEDTEXT11", "", QRect(200, 184, 66, 17)),
                button(126, "NUEVO", "&Nuevo", QRect(462, 139, 66, 22)),
                button(127, "SELECCIONA", "S&elecciona", QRect(462, 57, 64, 25)),
                historyGrid(128, QRect(4, 3, 450, 235)),
            },
            QStringLiteral("Consulta4.DBF")};
}

}  // namespace vitaplena
