/*
 * Dresses a BBROWSER over a nutrient summary table in a fixed order: styles first, then the model,
 * then every column opened. After that come captions and widths from firstColumn on and the
 * percent picture on the energy shares, and last the caption height and the frozen columns.
 */
#include "foods/windows/nutrient_grid.h"

#include "controls/barrayserver.h"
#include "controls/browsers.h"
#include "controls/grid_styles.h"

namespace vitaplena {
namespace {

constexpr int kCaptionHeight = 57;
constexpr int kFrozenColumns = 2;
constexpr int kFirstShare = 2;  // 0-based: PctProtein
constexpr int kLastShare = 7;   // 0-based: PctHC

}  // namespace

void setUpNutrientGrid(BBROWSER& grid, BARRAYSERVER& table, const QStringList& captions,
                       const std::vector<int>& widths, int firstColumn) {
    // The kit's own styles, centred, as every history grid of the record.
    const GridStyles styles(grid);
    applyCaptionStyle(grid, styles.caption);
    applyDataStyle(grid, styles);
    grid.setModel(&table);
    std::vector<int> columns;
    for (int column = 0; column < table.columnCount(); ++column)
        columns.push_back(column);
    grid.openColumns(columns);
    // Lists shorter than the table leave the later columns as they are: with firstColumn 2 and 10
    // captions, only columns 2 to 9 get captions.
    const int captionCount = static_cast<int>(captions.size());
    const int widthCount = static_cast<int>(widths.size());
    for (int column = firstColumn; column < table.columnCount(); ++column) {
        if (column < captionCount) table.setCaption(column, captions.at(column));
        if (column < widthCount) grid.setColumnWidth(column, widths.at(size_t(column)));
    }
    // Zero-based columns 2 to 7 are the six energy shares; the loop stops early when the table is
    // narrower.
    for (int column = kFirstShare; column <= kLastShare && column < table.columnCount(); ++column)
        grid.setColumnPicture(column, QStringLiteral("999%"));
    grid.setCaptionHeight(kCaptionHeight);
    grid.setFrozenColumns(kFrozenColumns);
}

}  // namespace vitaplena
