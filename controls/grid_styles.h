#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>

#include "controls/browser_cell_delegate.h"

namespace vitaplena {

class BBROWSER;

// How one part of a grid is drawn: the caption row or the data cells.
struct ViewStyle {
    QColor foreground;
    QBrush background;
    QFont font;
    Qt::Alignment alignment;
};

// The two styles a family of grids shares, made once from one grid as the
// kit set it up, so that all the grids of a window look alike whatever a
// grid was given later.
struct GridStyles {
    // The captions: the font and colours of grid's caption row, centred.
    ViewStyle caption;
    // The cells: the font and colours of grid's cells, centred.
    ViewStyle data;
    // The lines between the cells.
    bool dataGrid = true;
    Qt::PenStyle dataGridStyle = Qt::SolidLine;

    // Reads both styles from grid; grid is left as it was.
    explicit GridStyles(const BBROWSER& grid);
};

// Draws grid's caption row in style: its font, colours and alignment.
void applyCaptionStyle(BBROWSER& grid, const ViewStyle& style);

// Draws grid's cells in the data style of styles: font, colours, lines and
// the alignment, which wins over the one each column's table asks for.
void applyDataStyle(BBROWSER& grid, const GridStyles& styles);

// The cells of a grid in a data style, drawn at one alignment whatever the
// table's columns ask for.
class AlignedCellDelegate : public BrowserCellDelegate {
    Q_OBJECT
  public:
    AlignedCellDelegate(Qt::Alignment alignment, BBROWSER& grid);

    // What a cell is drawn with: as the kit draws it, at this alignment.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

  private:
    Qt::Alignment alignment_;
};

}  // namespace vitaplena
