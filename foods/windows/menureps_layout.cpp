#include "foods/windows/menureps_layout.h"

#include <QHeaderView>

#include "controls/browsers.h"

namespace vitaplena {
namespace {

// One print per row, picked whole, never edited.
QWidget* makeReportGrid(QWidget* parent) {
    auto* grid = new BBROWSERPME(parent);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    return grid;
}

}  // namespace

ui::WindowLayout menuRepsLayout() {
    ui::ControlSpec grid{
        100, QStringLiteral("DBREPORTES"), ui::ControlKind::Custom, {}, QRect(4, 3, 516, 200)};
    grid.make = makeReportGrid;
    return {QStringLiteral("MenuReps"),
            QStringLiteral("Reportes"),
            QSize(525, 213),
            {QStringLiteral("MS Shell Dlg"), 8},
            {},
            {grid}};
}

}  // namespace vitaplena
