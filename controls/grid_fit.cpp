#include "controls/grid_fit.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <algorithm>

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

}  // namespace vitaplena
