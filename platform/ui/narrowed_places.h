#pragma once

#include <QRect>
#include <vector>

namespace vitaplena::ui {

// A control standing at a fixed place, as a narrower room sees it.
struct Narrowable {
    QRect place;
    // The narrowest it may be made; past that it moves left instead.
    int least = 0;
    // A frame around the controls placed within it (a group box): they keep
    // inside it.
    bool holds = false;
};

// Where controls laid out in a room `laidOutWidth` wide stand in one `width`
// wide, as a layout would place them: whatever reaches past the room's new
// right edge gives up width down to its least, then moves left, and so
// does what stands left of it in its row, as far as it must to keep clear
// of it; a frame's contents keep inside the frame. The gaps between
// neighbours close up to a few pixels before a neighbour moves. At the
// width laid out or wider, every control keeps its place.
std::vector<QRect> narrowedPlaces(const std::vector<Narrowable>& controls, int laidOutWidth,
                                  int width);

}  // namespace vitaplena::ui
