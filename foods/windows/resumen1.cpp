#include "foods/windows/resumen1.h"

#include "controls/browsers.h"
#include "foods/menu_summary.h"
#include "foods/windows/nutrient_grid.h"
#include "store/app_context.h"

namespace vitaplena {
namespace {

// Column c of the summary (from 0) takes entry c + 1 of the list of the
// saved-menu grid, whose first two entries are the number and the name.
template <typename List>
List fromSecond(const List& list) {
    return list.size() < 1 ? List() : List(list.begin() + 1, list.end());
}

}  // namespace

RESUMEN1::RESUMEN1(QWidget* parent, const SharedLists& lists, NumberSettings& numbers,
                   MenuSummary& summary)
    : COMIDADET(
          parent, numbers, [](QWidget* gridParent) { return new BBROWSERPME(gridParent); },
          summary.server()) {
    BBROWSERPME& grid = *ODBALIMENTOS();
    setUpNutrientGrid(grid, summary.server(), fromSecond(lists.AENCABEZADOSNOMBRE),
                      fromSecond(lists.AANCHOSNOMBRE), 1);
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
}

}  // namespace vitaplena
