#pragma once

#include <QStringList>
#include <vector>

namespace vitaplena {

class BARRAYSERVER;
class BBROWSER;

// Sets grid up over table, drawn in the history styles of the record (the
// kit's fonts and colours, centred), whose 46 columns are a nutrient
// summary's (a history row or a summary row): caption height 57, the first
// two columns frozen, each column from firstColumn on with the caption and
// width of its place in captions and widths (when they reach it), and the
// energy shares (columns 3-8) shown as "999%".
void setUpNutrientGrid(BBROWSER& grid, BARRAYSERVER& table, const QStringList& captions,
                       const std::vector<int>& widths, int firstColumn);

}  // namespace vitaplena
