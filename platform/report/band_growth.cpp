#include "platform/report/band_growth.h"

#include <algorithm>
#include <numeric>

namespace vitaplena::report {
namespace {

// Closer than this is the same place: positions come from sums of millimetres.
constexpr double kEpsilon = 0.01;

bool spans(const QRectF& outer, const QRectF& inner) {
    return outer.top() <= inner.top() + kEpsilon && outer.bottom() >= inner.bottom() - kEpsilon;
}

// How far each element moves down, given those above it that grew.
std::vector<double> moves(const std::vector<BuiltElement>& elements) {
    std::vector<size_t> order(elements.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return elements[a].placed.top() < elements[b].placed.top();
    });
    std::vector<double> move(elements.size(), 0);
    for (size_t i = 0; i < order.size(); ++i) {
        const BuiltElement& e = elements[order[i]];
        for (size_t j = 0; j < i; ++j) {
            const BuiltElement& grown = elements[order[j]];
            if (grown.growth <= 0 || grown.placed.bottom() > e.placed.top() + kEpsilon) continue;
            move[order[i]] = std::max(move[order[i]], move[order[j]] + grown.growth);
        }
    }
    return move;
}

// Lowers the bottom of the boxes and the lower end of the lines by extra.
void stretch(Page& items, double extra) {
    for (BoxItem& box : items.boxes)
        box.rect.setBottom(box.rect.bottom() + extra);
    for (LineItem& line : items.lines)
        (line.from.y() > line.to.y() ? line.from : line.to).ry() += extra;
}

}  // namespace

Fragment arrangeGrown(std::vector<BuiltElement> elements, double bandHeight) {
    const std::vector<double> move = moves(elements);
    Fragment f;
    f.height = bandHeight;
    double largest = 0;
    for (size_t i = 0; i < elements.size(); ++i) {
        const BuiltElement& e = elements[i];
        if (e.growth <= 0) continue;
        largest = std::max(largest, move[i] + e.growth);
        f.height = std::max(f.height, e.placed.bottom() + move[i] + e.growth);
    }
    f.height = std::max(f.height, bandHeight + largest);
    for (size_t i = 0; i < elements.size(); ++i) {
        BuiltElement& e = elements[i];
        if (e.stretches) {
            double reach = move[i];
            for (size_t j = 0; j < elements.size(); ++j)
                if (j != i && elements[j].growth > 0 && spans(e.placed, elements[j].placed))
                    reach = std::max(reach, move[j] + elements[j].growth);
            stretch(e.items, reach - move[i]);
        }
        appendShifted(f.items, e.items, QPointF(0, move[i]));
    }
    return f;
}

}  // namespace vitaplena::report
