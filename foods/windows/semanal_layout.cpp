#include "foods/windows/semanal_layout.h"

#include <QHeaderView>

#include "controls/browsers.h"
#include "controls/whole_row_picker.h"

namespace vitaplena {
namespace {

using ui::ControlKind;
using ui::ControlSpec;

const QString kFace = QStringLiteral("Microsoft Sans Serif");

ControlSpec button(int id, const char* name, const char* caption, QRect du, bool ownFont) {
    ControlSpec spec{id, QString::fromLatin1(name), ControlKind::PushButton,
                     QString::fromUtf8(caption), du};
    if (ownFont) spec.font = {kFace, 8};
    return spec;
}

QWidget* makeDayGrid(QWidget* parent) {
    auto* grid = new BBROWSER(parent);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    return grid;
}

}  // namespace

ui::WindowLayout semanalLayout() {
    ControlSpec list{
        100, QStringLiteral("BRTABLA"), ControlKind::Custom, {}, QRect(4, 0, 252, 291)};
    list.make = makeWholeRowPicker<BBROWSER>;  // one row per saved programme
    ControlSpec label{103, QStringLiteral("TXTSEMANA"), ControlKind::FixedText,
                      QStringLiteral("Nombre del Programa Semanal"), QRect(20, 11, 284, 14)};
    label.font = {kFace, 12};
    label.alignment = Qt::AlignHCenter | Qt::AlignTop;
    ControlSpec name{104, QStringLiteral("CSEMANAL"), ControlKind::Edit, QStringLiteral("Semanal"),
                     QRect(20, 33, 284, 18)};
    name.font = {kFace, 12, true};
    ControlSpec days{
        110, QStringLiteral("BRSEMANAS"), ControlKind::Custom, {}, QRect(20, 62, 284, 222)};
    days.make = makeDayGrid;
    return {QStringLiteral("SEMANAL"),
            QStringLiteral("Programación Semanal"),
            QSize(325, 322),
            {QStringLiteral("MS Shell Dlg"), 8},
            {},
            {list, button(101, "NUEVO", "&Nuevo", QRect(260, 144, 60, 18), true),
             button(102, "SELECCIONA", "S&elecciona", QRect(260, 70, 60, 18), true), label, name,
             button(105, "PBGUARDAR", "&Guardar", QRect(4, 295, 60, 18), true),
             button(106, "PVISTAPREVIA", "&Vista Previa", QRect(132, 295, 60, 18), false),
             button(107, "PIMPRIME", "&Imprimir", QRect(68, 295, 60, 18), false),
             button(108, "PBCANCELAR", "&Terminar", QRect(260, 295, 60, 18), true),
             button(109, "PEXPORTA", "E&xporta", QRect(196, 295, 60, 18), false), days}};
}

}  // namespace vitaplena
