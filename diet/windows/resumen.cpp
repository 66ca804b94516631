/*
 * Shows summary rows computed elsewhere, read-only. The constructor ties a BARRAYSERVER over the
 * summary fields to a BBROWSER, and showRows swaps in new rows.
 */
#include "diet/windows/resumen.h"

#include <QVBoxLayout>

#include "controls/browsers.h"
#include "foods/nutrient_summary.h"
#include "foods/windows/nutrient_grid.h"
#include "store/app_context.h"

namespace vitaplena {

RESUMEN::RESUMEN(QWidget* parent, const SharedLists& lists)
    : QWidget(parent),
      table_(new BARRAYSERVER(nutrientSummaryFields(), this)),
      grid_(new BBROWSER(this)) {
    setObjectName(QStringLiteral("RESUMEN"));
    grid_->setObjectName(QStringLiteral("DBALIMENTOS"));
    setUpNutrientGrid(*grid_, *table_, lists.AENCABEZADOSFECHA, lists.AANCHOSFECHA, 1);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 3, 4, 3);
    layout->addWidget(grid_);
}

void RESUMEN::showRows(std::vector<BARRAYSERVER::Row> rows) {
    // The rows are moved into the server, leaving the caller's vector moved-from.
    table_->USE(std::move(rows));
}

}  // namespace vitaplena
