/*
 * Builds one meal page of a recall: a FoodLineGrid set up with the recall's line fields, a fresh
 * set of blank lines, five captioned column widths, the net-weight rule and the owner's modified
 * callback, laid out to fill the page with small margins. The grid is created once and kept for
 * the page's life.
 */
#include "diet/windows/recordet.h"

#include <QVBoxLayout>

#include "diet/recall_section.h"
#include "foods/food_line.h"
#include "foods/windows/food_line_grid.h"
#include "foods/windows/net_weight_rule.h"

namespace vitaplena {
namespace {

// kRecallLines blank lines, numbered from 1 and each dated today; 20 lines give positions 1 to 20.
std::vector<BARRAYSERVER::Row> blankLines() {
    std::vector<BARRAYSERVER::Row> rows;
    for (int position = 1; position <= kRecallLines; ++position)
        rows.push_back(blankRecallLine(xbase::Date::today(), position));
    return rows;
}

}  // namespace

RECORDET::RECORDET(QWidget* parent, const AppContext& context, int meal,
                   std::function<void()> modified)
    : QWidget(parent), meal_(meal) {
    // For example meal 3 is named "RECORDET3"; RECORDATORIO1 renames the page after building it.
    setObjectName(QStringLiteral("RECORDET%1").arg(meal));
    FoodLineGridSetUp setUp{foodline::recallLineFields(),
                            blankLines(),
                            {{{QStringLiteral("Platillo o Ingrediente"), 300},
                              {QStringLiteral("Cantidad"), 60},
                              {QStringLiteral("Unidad"), 90},
                              {QStringLiteral("Unidad Base"), 90},
                              {QStringLiteral("Peso Neto (g)"), 90}}},
                            netWeightRule(),
                            std::move(modified)};
    grid_ = new FoodLineGrid(context, std::move(setUp), this);
    // Found by this name among the page's children.
    grid_->setObjectName(QStringLiteral("DBALIMENTOS"));
    auto* layout = new QVBoxLayout(this);
    // Thin margins leave the grid the whole tab.
    layout->setContentsMargins(4, 3, 4, 3);
    layout->addWidget(grid_);
}

}  // namespace vitaplena
