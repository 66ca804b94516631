#pragma once

#include <QString>
#include <optional>
#include <string_view>
#include <vector>

namespace vitaplena {

class BARRAYSERVER;
class BBROWSER;
struct GridStyles;

// One column of a history grid: its caption (two lines joined by CR LF) and
// its width in pixels, none when the width is fitted to the caption and to the
// display width of the column's field once the caption is set.
struct HistoryColumn {
    QString caption;
    std::optional<int> width;
};

// How the history grid of one dated page is set up.
struct HistoryGrid {
    const char* page;                    // the page's class name
    bool dataStyle;                      // the cells take the shared data style
    std::optional<int> captionHeight;    // pixels; none keeps the kit's height
    std::vector<HistoryColumn> columns;  // in the order of the history's fields
};

// Every history grid the record window sets up itself, in the order it does
// so. The recall pages are not among them: their pages set up their grids.
const std::vector<HistoryGrid>& historyGrids();

// The set-up of page's history grid; nullptr for a page not in historyGrids().
const HistoryGrid* historyGrid(std::string_view page);

// Sets up the history grid of page: binds grid to table, draws its captions
// in the caption style of styles and, where the page's set-up says so, its
// cells in the data style; gives the caption row its height (never less than
// its captions' lines need) and each column its caption and width. A page not
// in historyGrids() leaves grid and table as they are.
// REQUIRES: table has at least as many fields as the page's grid has columns.
void setUpHistoryGrid(BBROWSER& grid, BARRAYSERVER& table, std::string_view page,
                      const GridStyles& styles);

}  // namespace vitaplena
