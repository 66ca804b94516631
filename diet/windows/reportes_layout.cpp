/*
 * Builds the declarative layouts of the reports page and of the sub-page shown on its tabs. Each
 * function returns a WindowLayout: window name, title, size in dialog units, dialog font and the
 * ControlSpec list the window is built from. reportesLayout adds to the tab control the date
 * caption and edit, and the select and new buttons and history grid shared with other dated pages.
 * The date edit keeps settings by reference. ranalisisDietaLayout gives the two picture buttons
 * and the centred name line.
 */
#include "diet/windows/reportes_layout.h"

#include "platform/ui/xtabcontrol.h"
#include "record/windows/dated_page_controls.h"

namespace vitaplena {
namespace {

using ui::ControlKind;
using ui::ControlSpec;
using ui::FontSpec;

// A default-constructed FontSpec, handed to the consultation date; the buttons get an explicit
// face and size instead.
const FontSpec kDialogFont{};
const FontSpec kButtonFont{QStringLiteral("Microsoft Sans Serif"), 8};

// The caption becomes only the tool tip (read as UTF-8); the button's own text stays empty.
ControlSpec pictureButton(int id, const char* name, const char* caption, QRect du) {
    ControlSpec spec{id, QString::fromLatin1(name), ControlKind::PushButton, {}, du};
    spec.toolTip = QString::fromUtf8(caption);
    return spec;
}

}  // namespace

ui::WindowLayout reportesLayout(NumberSettings& settings) {
    ControlSpec tabs{100, QStringLiteral("TANALISISDIETA"), ControlKind::TabControl,
                     QStringLiteral("Análisis de Dieta"), QRect(6, 3, 528, 213)};
    // The factory makes the widget an XTABCONTROL, the type the page's tab accessor returns.
    tabs.make = [](QWidget* parent) { return new ui::XTABCONTROL(parent); };
    return {QStringLiteral("Reportes"),
            QStringLiteral("Reportes"),
            QSize(538, 242),
            {QStringLiteral("MS Shell Dlg"), 8},
            {},
            {
                tabs,
                {101, QStringLiteral("FTXTFECHA"), ControlKind::FixedText, QStringLiteral("Fecha"),
                 QRect(390, 221, 48, 13)},
                consultationDate(102, QRect(444, 221, 66, 13), kDialogFont, settings),
                seleccionaButton(103, QRect(462, 60, 66, 22), kButtonFont),
                nuevoButton(104, QRect(462, 139, 66, 22), kButtonFont),
                historyGrid(105, QRect(0, 0, 450, 238)),
            }};
}

ui::WindowLayout ranalisisDietaLayout() {
    ControlSpec name{
        102, QStringLiteral("NOMBRE"), ControlKind::FixedText,
        {},  QRect(8, 11, 504, 22),    FontSpec{QStringLiteral("Microsoft Sans Serif"), 14, true}};
    // NOMBRE is the one control here with its own alignment and a 14-point bold font.
    name.alignment = Qt::AlignCenter;
    return {QStringLiteral("RAnalisisDieta"),
            QStringLiteral("Reporte de Análisis de Dieta"),
            QSize(522, 193),
            {QStringLiteral("MS Shell Dlg"), 8},
            {},
            {
                pictureButton(100, "VISTAPREVIA", "Vista Previa", QRect(111, 74, 47, 43)),
                pictureButton(101, "IMPRIMIR", "Imprimir", QRect(363, 76, 47, 43)),
                name,
            }};
}

}  // namespace vitaplena
