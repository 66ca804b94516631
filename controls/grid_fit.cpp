#include "controls/grid_fit.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <algorithm>

#include "controls/widest_text.h"

namespace vitaplena {
namespace {

// The size a header takes in its view, as the view lays it out.
int headerWidth(const QHeaderView& header) {
    if (header.isHidden()) return 0;
    return std::min(std::max(header.minimumWidth(), header.sizeHint().width()),
                    header.maximumWidth());
}

int headerHeight(const QHeaderView& header) {
    if (header.isHidden()) return 0;
    return std::min(std::max(header.minimumHeight(), header.sizeHint().height()),
                    header.maximumHeight());
}

}  // namespace

QSize gridSizeShowing(const QTableView& grid, int rows) {
    const QHeaderView& columns = *grid.horizontalHeader();
    const QHeaderView& rowCaptions = *grid.verticalHeader();
    const int frame = 2 * grid.frameWidth();
    int width = frame + headerWidth(rowCaptions) + columns.length();
    if (grid.model() != nullptr && grid.model()->rowCount(grid.rootIndex()) > rows)
        width += grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                           grid.verticalScrollBar());
    const int height = frame + headerHeight(columns) + rows * rowCaptions.defaultSectionSize();
    return {width, height};
}

int cellWidthShowing(const QTableView& grid, const QString& text) {
    QStyleOptionViewItem option;
    option.initFrom(&grid);
    option.widget = &grid;
    option.font = grid.font();
    option.fontMetrics = QFontMetrics(option.font);
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = text;
    option.textElideMode = grid.textElideMode();
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    // The style's size of a cell holds the text and its margins; the grid
    // draws its line inside the column, over the cell's last pixel.
    const QSize cell =
        grid.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &grid);
    return cell.width() + (grid.showGrid() ? 1 : 0);
}

int widestCellWidth(const QTableView& grid, const QStringList& texts) {
    const int place = widestTextPlace(QFontMetrics(grid.font()), int(texts.size()),
                                      [&texts](int at) { return texts.at(at); });
    return place < 0 ? 0 : cellWidthShowing(grid, texts.at(place));
}

int columnsRoom(const QTableView& grid) {
    // The viewport's size with no scroll bar, the frame and the captions'
    // margins already taken off.
    const QSize inside = grid.maximumViewportSize();
    const bool scrollsDown = grid.verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded &&
                             grid.verticalHeader()->length() > inside.height();
    if (!scrollsDown) return inside.width();
    return inside.width() -
           grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid.verticalScrollBar());
}

}  // namespace vitaplena
