#include "platform/report/fragment.h"

#include <algorithm>

namespace vitaplena::report {
namespace {

// Closer than this is the same place: positions come from sums of millimetres.
constexpr double kEpsilon = 0.01;

bool above(double bottom, double cut) {
    return bottom <= cut + kEpsilon;
}
bool below(double top, double cut) {
    return top >= cut - kEpsilon;
}

// Where a fragment is cut: what lies below at moves up by lift, which leaves
// the seam between the tail's top and its first line.
struct Cut {
    double at;
    double lift;
};

template <typename Item>
Item lifted(Item item, const Cut& cut) {
    item.rect.translate(0, -cut.lift);
    return item;
}

template <typename Item>
void splitWhole(const std::vector<Item>& items, const Cut& cut, std::vector<Item>& head,
                std::vector<Item>& tail) {
    for (const Item& item : items) {
        if (item.rect.top() < cut.at - kEpsilon)
            head.push_back(item);
        else
            tail.push_back(lifted(item, cut));
    }
}

// The point of the line at height y, or its end nearest to it.
QPointF pointAt(const LineItem& line, double y) {
    const double t = std::clamp((y - line.from.y()) / (line.to.y() - line.from.y()), 0.0, 1.0);
    return line.from + t * (line.to - line.from);
}

void splitLine(const LineItem& line, const Cut& cut, Page& head, Page& tail) {
    const bool fromAbove = line.from.y() < line.to.y();
    const QPointF upper = fromAbove ? line.from : line.to;
    const QPointF lower = fromAbove ? line.to : line.from;
    if (above(lower.y(), cut.at)) {
        head.lines.push_back(line);
        return;
    }
    const QPointF up(0, cut.lift);
    if (below(upper.y(), cut.at)) {
        tail.lines.push_back(LineItem{line.from - up, line.to - up, line.width, line.color});
        return;
    }
    const double seam = cut.at - cut.lift;
    head.lines.push_back(LineItem{upper, pointAt(line, cut.at + seam), line.width, line.color});
    tail.lines.push_back(
        LineItem{pointAt(line, cut.lift) - up, lower - up, line.width, line.color});
}

void splitBox(const BoxItem& box, const Cut& cut, Page& head, Page& tail) {
    if (above(box.rect.bottom(), cut.at)) {
        head.boxes.push_back(box);
        return;
    }
    if (below(box.rect.top(), cut.at)) {
        tail.boxes.push_back(lifted(box, cut));
        return;
    }
    BoxItem upper = box;
    upper.rect.setBottom(cut.at + cut.at - cut.lift);
    BoxItem lower = box;
    lower.rect = QRectF(box.rect.left(), 0, box.rect.width(), box.rect.bottom() - cut.lift);
    head.boxes.push_back(upper);
    tail.boxes.push_back(lower);
}

void splitRich(const RichItem& rich, const Cut& cut, Page& head, Page& tail) {
    if (above(rich.rect.bottom(), cut.at)) {
        head.riches.push_back(rich);
        return;
    }
    RichItem lower = lifted(rich, cut);
    lower.lines.clear();
    if (below(rich.rect.top(), cut.at)) {
        for (const TextItem& line : rich.lines)
            lower.lines.push_back(lifted(line, cut));
        tail.riches.push_back(std::move(lower));
        return;
    }
    RichItem upper = rich;
    upper.rect.setBottom(cut.at);
    upper.lines.clear();
    lower.rect.setTop(cut.at - cut.lift);
    lower.offset = rich.offset + cut.at - rich.rect.top();
    splitWhole(rich.lines, cut, upper.lines, lower.lines);
    head.riches.push_back(std::move(upper));
    tail.riches.push_back(std::move(lower));
}

}  // namespace

void appendShifted(Page& dst, const Page& src, QPointF offset) {
    for (TextItem t : src.texts) {
        t.rect.translate(offset);
        dst.texts.push_back(std::move(t));
    }
    for (LineItem l : src.lines) {
        l.from += offset;
        l.to += offset;
        dst.lines.push_back(l);
    }
    for (BoxItem b : src.boxes) {
        b.rect.translate(offset);
        dst.boxes.push_back(b);
    }
    for (PictureItem p : src.pictures) {
        p.rect.translate(offset);
        dst.pictures.push_back(std::move(p));
    }
    for (RichItem r : src.riches) {
        r.rect.translate(offset);
        for (TextItem& line : r.lines)
            line.rect.translate(offset);
        dst.riches.push_back(std::move(r));
    }
}

bool isBlank(const Page& page) {
    return page.texts.empty() && page.lines.empty() && page.boxes.empty() &&
           page.pictures.empty() && page.riches.empty();
}

double breakBefore(const Page& items, double room) {
    std::vector<QRectF> whole;
    for (const TextItem& t : items.texts)
        whole.push_back(t.rect);
    for (const PictureItem& p : items.pictures)
        whole.push_back(p.rect);
    for (const RichItem& r : items.riches)
        for (const TextItem& line : r.lines)
            whole.push_back(line.rect);
    // Raising the cut above one item may put it inside another one: go on
    // until no item is cut.
    double cut = room;
    for (bool moved = true; moved && cut > 0;) {
        moved = false;
        for (const QRectF& r : whole) {
            if (r.top() < cut - kEpsilon && r.bottom() > cut + kEpsilon) {
                cut = r.top();
                moved = true;
            }
        }
    }
    return std::max(cut, 0.0);
}

std::pair<Fragment, Fragment> splitAt(const Fragment& fragment, double cut) {
    const Cut at{cut, cut - kSeam};
    Fragment head{{}, cut + kSeam};
    Fragment tail{{}, std::max(fragment.height - at.lift, kSeam)};
    const Page& items = fragment.items;
    splitWhole(items.texts, at, head.items.texts, tail.items.texts);
    splitWhole(items.pictures, at, head.items.pictures, tail.items.pictures);
    for (const LineItem& line : items.lines)
        splitLine(line, at, head.items, tail.items);
    for (const BoxItem& box : items.boxes)
        splitBox(box, at, head.items, tail.items);
    for (const RichItem& rich : items.riches)
        splitRich(rich, at, head.items, tail.items);
    return {std::move(head), std::move(tail)};
}

}  // namespace vitaplena::report
