#include "record/windows/expediente_layout.h"

#include "controls/browsers.h"
#include "controls/whole_row_picker.h"
#include "platform/ui/xtabcontrol.h"

namespace vitaplena {
namespace {

using ui::ControlKind;
using ui::ControlSpec;
using ui::FontSpec;

const FontSpec kControlFont{QStringLiteral("Microsoft Sans Serif"), 8};

ControlSpec control(int id, const char* name, ControlKind kind, const QString& caption, QRect du) {
    return {id, QString::fromLatin1(name), kind, caption, du, kControlFont};
}

// One row per patient, picked whole, read-only: the list is for finding a
// patient, the record for changing one.
QWidget* makePatientGrid(QWidget* parent) {
    auto* grid = new BBROWSER(parent);
    pickWholeRows(*grid);
    // Unlike the other lists of saved items, this one never scrolls sideways.
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return grid;
}

}  // namespace

ui::WindowLayout expedienteLayout() {
    ui::WindowLayout layout;
    layout.name = QStringLiteral("EXPEDIENTE");
    layout.caption = QStringLiteral("Expediente");
    layout.du = QSize(550, 327);
    layout.font = {QStringLiteral("MS Shell Dlg"), 8};

    ControlSpec grid = control(100, "BRPACIENTES", ControlKind::Custom, {}, {0, 0, 366, 295});
    grid.make = makePatientGrid;
    ControlSpec nuevo = control(107, "NUEVO", ControlKind::PushButton, QStringLiteral("N&uevo"),
                                {426, 193, 60, 19});
    nuevo.toolTip = QStringLiteral("Crea Nuevo Paciente");

    ControlSpec tabs = control(108, "TABDATOS", ControlKind::TabControl, {}, {0, 0, 546, 295});
    tabs.make = [](QWidget* parent) { return new ui::XTABCONTROL(parent); };

    layout.controls = {
        grid,
        control(101, "FTBUSCAR", ControlKind::FixedText, QStringLiteral("&Buscar"),
                {384, 22, 108, 16}),
        control(102, "BUSCAR", ControlKind::Edit, {}, {384, 44, 132, 16}),
        control(103, "ORDEN", ControlKind::GroupBox, QStringLiteral("&Orden"), {384, 72, 132, 110}),
        control(104, "APELLIDOS", ControlKind::RadioButton, QStringLiteral("&Apellidos"),
                {402, 94, 80, 16}),
        control(105, "NOMBRES", ControlKind::RadioButton, QStringLiteral("&Nombres"),
                {402, 116, 80, 16}),
        control(106, "EXPEDIENTEN", ControlKind::RadioButton, QStringLiteral("No. &Expediente"),
                {402, 144, 80, 16}),
        nuevo,
        tabs,
        control(109, "PBSIGUIENTE", ControlKind::PushButton, QStringLiteral("&Siguiente"),
                {54, 299, 60, 18}),
        control(110, "PBGUARDAR", ControlKind::PushButton, QStringLiteral("&Guardar"),
                {171, 299, 63, 18}),
        control(111, "PBCANCELAR", ControlKind::PushButton, QStringLiteral("&Terminar"),
                {408, 299, 60, 18}),
        control(112, "TABLA", ControlKind::PushButton, QStringLiteral("Tab&la"),
                {294, 299, 60, 18}),
        control(113, "ELIMINAR", ControlKind::PushButton, QStringLiteral("Eli&minar"),
                {428, 236, 60, 18}),
    };
    return layout;
}

}  // namespace vitaplena
