#include "record/windows/personales_layout.h"

#include <QLineEdit>

#include "controls/datesle.h"

namespace vitaplena {
namespace {

using ui::ControlKind;
using ui::ControlSpec;
using ui::FontSpec;

// The captions of the four facts that identify a patient stand out.
const FontSpec kBold9{QStringLiteral("Microsoft Sans Serif"), 9, true};

// Every caption sits above its field, one line of text high.
constexpr int kCaptionHeight = 10;
constexpr int kFieldHeight = 13;

ControlSpec caption(int id, const char* name, const QString& text, QPoint at, int width,
                    FontSpec font = {}) {
    return {id,
            QString::fromLatin1(name),
            ControlKind::FixedText,
            text,
            QRect(at, QSize(width, kCaptionHeight)),
            font};
}

ControlSpec field(int id, const char* name, ControlKind kind, QPoint at, int width) {
    return {id, QString::fromLatin1(name), kind, {}, QRect(at, QSize(width, kFieldHeight))};
}

ControlSpec bound(ControlSpec spec, const char* tableField) {
    spec.field = QString::fromLatin1(tableField);
    return spec;
}

// The age and the class are derived, never typed: read-only on a pale yellow
// base, so they read apart from what the user enters.
ControlSpec derived(int id, const char* name, QPoint at, int width) {
    ControlSpec spec = field(id, name, ControlKind::Edit, at, width);
    spec.background = kDerivedFieldColour;
    spec.make = [](QWidget* parent) -> QWidget* {
        auto* edit = new QLineEdit(parent);
        edit->setReadOnly(true);
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, kDerivedFieldColour);
        edit->setPalette(palette);
        return edit;
    };
    return spec;
}

// The rectangle takes in the calendar button at the field's right end.
ControlSpec birthDate(NumberSettings& settings, QPoint at, int width) {
    ControlSpec spec =
        bound(field(105, "DNACIMIENTO", ControlKind::Custom, at, width), "NACIMIENTO");
    spec.make = [&settings](QWidget* parent) -> QWidget* { return new DATESLE(settings, parent); };
    return spec;
}

// Left column from x 14, right column from x 276, each 248 wide; rows of a
// caption and its field every 34 units from y 12.
constexpr int kLeft = 14;
constexpr int kBeside = 124;  // the age and the class, right of the date and the sex
constexpr int kRight = 276;
constexpr int kColumnWidth = 248;

constexpr int captionY(int row) {
    return 12 + 34 * row;
}
constexpr int fieldY(int row) {
    return captionY(row) + kCaptionHeight + 2;
}

}  // namespace

ui::WindowLayout personalesLayout(NumberSettings& settings) {
    return {
        QStringLiteral("Personales"),
        QStringLiteral("Datos Personales"),
        QSize(538, 242),
        {QStringLiteral("MS Shell Dlg"), 8},
        {},
        {
            caption(100, "FIXEDTEXT1", QStringLiteral("&Nombre(s)"), {kLeft, captionY(0)}, 120,
                    kBold9),
            bound(field(101, "CNOMBRES", ControlKind::Edit, {kLeft, fieldY(0)}, kColumnWidth),
                  "NOMBRES"),
            caption(102, "FIXEDTEXT2", QStringLiteral("&Apellidos"), {kLeft, captionY(1)}, 120,
                    kBold9),
            bound(field(103, "CAPELLIDOS", ControlKind::Edit, {kLeft, fieldY(1)}, kColumnWidth),
                  "APELLIDOS"),
            caption(104, "FIXEDTEXT3", QStringLiteral("&Fecha de Nacimiento"), {kLeft, captionY(2)},
                    106, kBold9),
            birthDate(settings, {kLeft, fieldY(2)}, 80),
            caption(106, "FIXEDTEXT4", QStringLiteral("&Sexo"), {kLeft, captionY(3)}, 80, kBold9),
            bound(field(107, "CSEXO", ControlKind::ComboBox, {kLeft, fieldY(3)}, 80), "SEXO"),
            caption(108, "FIXEDTEXT5", QStringLiteral("&Ocupación"), {kRight, captionY(0)}, 120),
            bound(field(109, "COCUPACION", ControlKind::Edit, {kRight, fieldY(0)}, kColumnWidth),
                  "OCUPACION"),
            caption(110, "FTTELEFONOS", QStringLiteral("&Teléfonos"), {kRight, captionY(1)}, 120),
            bound(field(111, "CTELEFONOS", ControlKind::Edit, {kRight, fieldY(1)}, kColumnWidth),
                  "TELEFONOS"),
            caption(112, "FTEMAIL", QStringLiteral("&Email"), {kRight, captionY(2)}, 120),
            bound(field(113, "CEMAIL", ControlKind::Edit, {kRight, fieldY(2)}, kColumnWidth),
                  "EMAIL"),
            caption(114, "FTEDAD", QStringLiteral("Edad"), {kBeside, captionY(2)}, 60),
            derived(115, "EDAD", {kBeside, fieldY(2)}, 60),
            caption(116, "FTCLASIFICACION", QStringLiteral("Clasificación"), {kBeside, captionY(3)},
                    100),
            derived(117, "CCLASIFICACION", {kBeside, fieldY(3)}, kLeft + kColumnWidth - kBeside),
        },
        QStringLiteral("Pacientes.DBF")};
}

}  // namespace vitaplena
