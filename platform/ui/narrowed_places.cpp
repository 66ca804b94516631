#include "platform/ui/narrowed_places.h"

#include <algorithm>
#include <cstddef>

namespace vitaplena::ui {
namespace {

// Neighbours, and a frame and its contents, keep at least this much apart
// where the layout put them further apart.
constexpr int kLeastGap = 4;
// The room's right margin is kept up to this much.
constexpr int kEdgeMargin = 8;

// What keeps a control's right edge left of another's left or right edge.
struct Bound {
    std::size_t other;
    bool byRight;  // a frame holding the control, else a neighbour right of it
    int gap;
};

bool sideBySide(const QRect& a, const QRect& b) {
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

bool holdsWithin(const Narrowable& frame, const QRect& place) {
    return frame.holds && frame.place != place && frame.place.contains(place);
}

std::vector<std::vector<Bound>> boundsOf(const std::vector<Narrowable>& controls) {
    std::vector<std::vector<Bound>> bounds(controls.size());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const QRect& place = controls[i].place;
        for (std::size_t j = 0; j < controls.size(); ++j) {
            const QRect& other = controls[j].place;
            if (i == j) continue;
            if (holdsWithin(controls[j], place)) {
                bounds[i].push_back({j, true, std::min(other.right() - place.right(), kLeastGap)});
            } else if (sideBySide(place, other) && other.left() > place.right() &&
                       !holdsWithin(controls[i], other)) {
                bounds[i].push_back(
                    {j, false, std::min(other.left() - place.right() - 1, kLeastGap)});
            }
        }
    }
    return bounds;
}

}  // namespace

std::vector<QRect> narrowedPlaces(const std::vector<Narrowable>& controls, int laidOutWidth,
                                  int width) {
    std::vector<QRect> places;
    int farEdge = 0;
    for (const Narrowable& control : controls) {
        places.push_back(control.place);
        farEdge = std::max(farEdge, control.place.right() + 1);
    }
    if (width >= laidOutWidth) return places;
    const int edge = width - std::clamp(laidOutWidth - farEdge, 0, kEdgeMargin);
    const std::vector<std::vector<Bound>> bounds = boundsOf(controls);
    // Each pass only moves right edges left, so the passes come to rest.
    for (bool moved = true; moved;) {
        moved = false;
        for (std::size_t i = 0; i < controls.size(); ++i) {
            int right = std::min(places[i].right(), edge - 1);
            for (const Bound& bound : bounds[i]) {
                const QRect& other = places[bound.other];
                right =
                    std::min(right, (bound.byRight ? other.right() : other.left() - 1) - bound.gap);
            }
            if (right >= places[i].right()) continue;
            const int least = std::min(controls[i].least, controls[i].place.width());
            const int left = std::max(0, std::min(places[i].left(), right + 1 - least));
            const QRect place(QPoint(left, places[i].top()),
                              QPoint(std::max(right, left), places[i].bottom()));
            moved = moved || place != places[i];
            places[i] = place;
        }
    }
    return places;
}

}  // namespace vitaplena::ui
