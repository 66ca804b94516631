#include "store/windows/datosgrales_layout.h"

#include <QFrame>

namespace vitaplena {
namespace {

using ui::ControlKind;
using ui::ControlSpec;
using ui::FontSpec;

const FontSpec kBold8{QStringLiteral("Microsoft Sans Serif"), 8, true};
const FontSpec kBold10{QStringLiteral("Microsoft Sans Serif"), 10, true};

ControlSpec label(int id, const char* name, const QString& caption, QRect du, FontSpec font = {}) {
    return {id, QString::fromLatin1(name), ControlKind::FixedText, caption, du, font};
}

// The caption left of a list, centred on the list's height.
ControlSpec caption(int id, const char* name, const QString& text, QRect du) {
    ControlSpec spec = label(id, name, text, du);
    spec.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    return spec;
}

ControlSpec bound(ControlSpec spec, const char* field, const char* format) {
    spec.field = QString::fromLatin1(field);
    spec.format = QString::fromLatin1(format);
    return spec;
}

ControlSpec edit(int id, const char* name, const char* field, QRect du) {
    return bound({id, QString::fromLatin1(name), ControlKind::Edit, {}, du}, field, "CHAR70");
}

ControlSpec list(int id, const char* name, const char* field, QRect du) {
    return bound({id, QString::fromLatin1(name), ControlKind::ComboBox, {}, du}, field, "");
}

ControlSpec button(int id, const char* name, const QString& caption, QRect du) {
    return {id, QString::fromLatin1(name), ControlKind::PushButton, caption, du};
}

// The rule under the address block: a group box with no room for a caption.
ControlSpec rule(int id, QRect du) {
    ControlSpec spec{id, QStringLiteral("GroupBox1"), ControlKind::GroupBox, {}, du};
    spec.make = [](QWidget* parent) {
        auto* line = new QFrame(parent);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setEnabled(false);
        return line;
    };
    return spec;
}

}  // namespace

ui::WindowLayout datosGralesLayout() {
    return {
        QStringLiteral("DatosGrales"),
        QStringLiteral("Información General"),
        QSize(550, 327),
        {QStringLiteral("MS Shell Dlg"), 8},
        {},
        {
            label(100, "FixedText1", QStringLiteral("&Nombre u Organización"),
                  QRect(14, 12, 220, 10), kBold8),
            edit(101, "cUsuario", "USUARIO", QRect(14, 24, 522, 13)),
            label(104, "FixedText3", QStringLiteral("&Dirección y otros datos para los reportes"),
                  QRect(14, 48, 220, 10)),
            edit(105, "cDir1", "Dir1", QRect(14, 60, 522, 13)),
            edit(106, "cDir2", "Dir2", QRect(14, 76, 522, 13)),
            edit(107, "cDir3", "Dir3", QRect(14, 92, 522, 13)),
            label(108, "FixedText10", QStringLiteral("Tanita"), QRect(14, 126, 120, 12), kBold10),
            caption(109, "FixedText5", QStringLiteral("Puerto"), QRect(14, 144, 60, 13)),
            list(110, "cPuerto", "PUERTO", QRect(80, 144, 120, 13)),
            caption(111, "FixedText4", QStringLiteral("Modelo"), QRect(14, 162, 60, 13)),
            list(112, "cTanita", "Tanita", QRect(80, 162, 120, 13)),
            caption(113, "FixedText6", QStringLiteral("Velocidad"), QRect(14, 180, 60, 13)),
            list(114, "nBauds", "VELOCIDAD", QRect(80, 180, 120, 13)),
            caption(115, "FixedText7", QStringLiteral("Paridad"), QRect(240, 144, 60, 13)),
            list(116, "cParity", "PARIDAD", QRect(306, 144, 88, 13)),
            caption(117, "FixedText8", QStringLiteral("Bits de Datos"), QRect(240, 162, 60, 13)),
            list(118, "nByteSize", "BITSDATOS", QRect(306, 162, 88, 13)),
            caption(119, "FixedText9", QStringLiteral("Bits de Paro"), QRect(240, 180, 60, 13)),
            list(120, "nStopBits", "STOPBITS", QRect(306, 180, 88, 13)),
            label(121, "FixedText11", QStringLiteral("Ponderación de Recordatorios"),
                  QRect(14, 214, 220, 12), kBold10),
            list(122, "Ponderacion", "Ponderacn", QRect(14, 230, 220, 13)),
            button(123, "Guardar", QStringLiteral("&Guardar"), QRect(404, 296, 60, 16)),
            button(124, "PBCancelar", QStringLiteral("&Cancelar"), QRect(474, 296, 60, 16)),
            rule(125, QRect(0, 112, 550, 6)),
        },
        QStringLiteral("Vitaplena.DBF")};
}

}  // namespace vitaplena
