/*
 * Sets up a browser grid over a nutrient summary table. It applies the shared grid styles,
 * attaches the model and opens every column the table has. Captions and widths come from the
 * shared date lists, the energy-share columns get a percentage picture, and the caption height and
 * frozen columns are fixed.
 */
#include "diet/windows/nutrient_grid.h"

#include "controls/barrayserver.h"
#include "controls/browsers.h"
#include "controls/grid_styles.h"

namespace vitaplena {
namespace {

// Caption height handed to setCaptionHeight, tall enough for multi-line nutrient captions.
constexpr int kCaptionHeight = 57;
constexpr int kFrozenColumns = 2;
// 0-based, so kFirstShare to kLastShare covers columns 2 to 7, the third to the eighth.
constexpr int kFirstShare = 2;  // 0-based: PctProtein
constexpr int kLastShare = 7;   // 0-based: PctHC

}  // namespace

void setUpNutrientGrid(BBROWSER& grid, BARRAYSERVER& table, const SharedLists& lists,
                       bool withFirst) {
    // The kit's own styles, centred, as every history grid of the record.
    const GridStyles styles(grid);
    applyCaptionStyle(grid, styles.caption);
    applyDataStyle(grid, styles);
    grid.setModel(&table);
    std::vector<int> columns;
    for (int column = 0; column < table.columnCount(); ++column)
        columns.push_back(column);
    grid.openColumns(columns);
    const int captions = static_cast<int>(lists.AENCABEZADOSFECHA.size());
    const int widths = static_cast<int>(lists.AANCHOSFECHA.size());
    // Column 0 keeps whatever caption and width it already has unless withFirst is set. If the
    // lists are shorter than the table, the remaining columns keep theirs as well.
    for (int column = withFirst ? 0 : 1; column < table.columnCount(); ++column) {
        if (column < captions) table.setCaption(column, lists.AENCABEZADOSFECHA.at(column));
        if (column < widths) grid.setColumnWidth(column, lists.AANCHOSFECHA.at(column));
    }
    // Bounded by columnCount, so a table narrower than eight columns pictures only the share
    // columns it has.
    for (int column = kFirstShare; column <= kLastShare && column < table.columnCount(); ++column)
        grid.setColumnPicture(column, QStringLiteral("999%"));
    grid.setCaptionHeight(kCaptionHeight);
    grid.setFrozenColumns(kFrozenColumns);
}

}  // namespace vitaplena
