#include "controls/grid_styles.h"

#include <QHeaderView>
#include <QPalette>

#include "controls/browsers.h"

namespace vitaplena {
namespace {

// The look of one part of a grid, read from the roles it is drawn with, centred.
ViewStyle centred(const QWidget& part, QPalette::ColorRole foreground,
                  QPalette::ColorRole background) {
    const QPalette& palette = part.palette();
    return {palette.color(foreground), palette.brush(background), part.font(), Qt::AlignCenter};
}

// A palette of widget's with style's colours in every colour group.
QPalette recoloured(const QWidget& widget, QPalette::ColorRole foreground,
                    QPalette::ColorRole background, const ViewStyle& style) {
    QPalette palette = widget.palette();
    palette.setColor(foreground, style.foreground);
    palette.setBrush(background, style.background);
    return palette;
}

}  // namespace

GridStyles::GridStyles(const BBROWSER& grid)
    : caption(centred(*grid.horizontalHeader(), QPalette::ButtonText, QPalette::Button)),
      data(centred(grid, QPalette::Text, QPalette::Base)),
      dataGrid(grid.showGrid()),
      dataGridStyle(grid.gridStyle()) {}

void applyCaptionStyle(BBROWSER& grid, const ViewStyle& style) {
    QHeaderView& header = *grid.horizontalHeader();
    header.setFont(style.font);
    header.setPalette(recoloured(header, QPalette::ButtonText, QPalette::Button, style));
    header.setDefaultAlignment(style.alignment);
}

void applyDataStyle(BBROWSER& grid, const GridStyles& styles) {
    const ViewStyle& style = styles.data;
    // The caption row would take the cells' font along; it keeps its own.
    const QFont captionFont = grid.horizontalHeader()->font();
    grid.setFont(style.font);
    grid.horizontalHeader()->setFont(captionFont);
    grid.setPalette(recoloured(grid, QPalette::Text, QPalette::Base, style));
    grid.setShowGrid(styles.dataGrid);
    grid.setGridStyle(styles.dataGridStyle);
    grid.setItemDelegate(new AlignedCellDelegate(style.alignment, grid));
}

AlignedCellDelegate::AlignedCellDelegate(Qt::Alignment alignment, BBROWSER& grid)
    : BrowserCellDelegate(grid), alignment_(alignment) {}

void AlignedCellDelegate::initStyleOption(QStyleOptionViewItem* option,
                                          const QModelIndex& index) const {
    BrowserCellDelegate::initStyleOption(option, index);
    option->displayAlignment = alignment_;
}

}  // namespace vitaplena
