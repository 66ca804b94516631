#pragma once

#include <utility>

#include "platform/report/report_page.h"

namespace vitaplena::report {

// A band printed for the current row: its items placed from the band's top-left
// corner, and its height once growing elements have grown.
struct Fragment {
    Page items;
    double height = 0;
};

// dst gains src's items moved by offset (millimetres).
void appendShifted(Page& dst, const Page& src, QPointF offset);

// True when the page holds nothing to draw.
bool isBlank(const Page& page);

// The lowest place at or above room (mm from the fragment's top) where the
// fragment can be cut without cutting a line of text or a picture in two; 0 when
// there is none.
double breakBefore(const Page& items, double room);

// The space a cut leaves between a frame cut in two and the text it holds:
// below the last line before the cut and above the first line after it.
inline constexpr double kSeam = 1.0;

// The fragment cut at cut, with a seam on either side: what lies above, which
// takes cut + kSeam, and the rest moved up to start kSeam below the top. Boxes,
// slanted or upright lines and memos that cross the cut are cut in two; a text
// or a picture goes with the part its top lies in.
std::pair<Fragment, Fragment> splitAt(const Fragment& fragment, double cut);

}  // namespace vitaplena::report
