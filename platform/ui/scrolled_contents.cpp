#include "platform/ui/scrolled_contents.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <limits>
#include <utility>

namespace vitaplena::ui {
namespace {

// At most this much of the room laid out between the contents and the
// buttons goes with the buttons' strip.
constexpr int kStripGap = 8;

// Where a strip of `places` begins along one axis of a window of `extent`:
// at the start of the row (or column) of the last of them, when that row
// lies in the window's last quarter; else at the window's end.
int stripEdge(const QList<QRect>& places, int extent, int (QRect::*start)() const,
              int (QRect::*end)() const) {
    if (places.isEmpty()) return extent;
    const QRect last = *std::max_element(
        places.begin(), places.end(),
        [start](const QRect& a, const QRect& b) { return (a.*start)() < (b.*start)(); });
    int edge = (last.*start)();
    for (const QRect& place : places)
        if ((place.*start)() <= (last.*end)() && (place.*end)() >= (last.*start)())
            edge = std::min(edge, (place.*start)());
    return extent - edge <= extent / 4 ? edge : extent;
}

// Where a control at `start` of `length` in a strip laid out `laidOut` long
// goes in one `room` long: the same share of the room it can move in.
int shareOf(int start, int length, int laidOut, int room) {
    const int free = laidOut - length;
    if (free <= 0 || room >= laidOut) return start;
    return static_cast<int>(static_cast<long long>(start) * std::max(0, room - length) / free);
}

}  // namespace

ScrolledContents::ScrolledContents(QWidget* window, QSize laidOut, std::function<void()> refit,
                                   QObject* owner)
    : QObject(owner), window_(window), laidOut_(laidOut), refit_(std::move(refit)) {
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow()) continue;
        laid_.push_back({child, child->geometry()});
        child->installEventFilter(this);
    }
    window->installEventFilter(this);
}

// Of the controls shown, the last row of push buttons, and whatever else
// stands in that row or below it, make the bottom strip, where it is a band
// along the bottom; a control reaching into it from above is contents, which
// the strip hides as far as they overlap. Of the other push buttons, the
// rightmost column makes the right strip, with whatever stands right of it,
// where it is a band along the right edge that no other control reaches
// into. Each by its place laid out.
void ScrolledContents::takeButtons() {
    std::vector<Placed> shown;
    QList<QRect> buttons;
    for (const Placed& placed : laid_) {
        if (!placed.control || placed.control->isHidden()) continue;
        shown.push_back(placed);
        if (qobject_cast<const QPushButton*>(placed.control.data()) != nullptr)
            buttons.append(placed.place);
    }
    const int bottom = stripEdge(buttons, laidOut_.height(), &QRect::top, &QRect::bottom);
    buttons.removeIf([bottom](const QRect& place) { return place.top() >= bottom; });
    int right = stripEdge(buttons, laidOut_.width(), &QRect::left, &QRect::right);
    for (const Placed& placed : shown)
        if (placed.place.top() < bottom && placed.place.left() < right &&
            placed.place.right() >= right)
            right = laidOut_.width();
    bottomButtons_.clear();
    rightButtons_.clear();
    laidContents_ = QRect();
    for (const Placed& placed : shown) {
        if (placed.place.top() >= bottom) {
            bottomButtons_.push_back(placed);
        } else if (placed.place.left() >= right) {
            rightButtons_.push_back(placed);
        } else {
            laidContents_ |= placed.place;
        }
    }
    bottomStrip_ =
        bottomButtons_.empty() ? 0 : laidOut_.height() - bottom + gapBefore(bottom, true);
    rightStrip_ = rightButtons_.empty() ? 0 : laidOut_.width() - right + gapBefore(right, false);
}

// The room laid out between the contents wholly before a strip and the strip,
// as far as it goes with the strip.
int ScrolledContents::gapBefore(int edge, bool below) const {
    int last = 0;
    for (const Placed& placed : laid_) {
        if (!placed.control || placed.control->isHidden() || isCommandButton(placed.control))
            continue;
        const int end = below ? placed.place.bottom() + 1 : placed.place.right() + 1;
        if (end <= edge) last = std::max(last, end);
    }
    return std::clamp(edge - last, 0, kStripGap);
}

bool ScrolledContents::isCommandButton(const QWidget* widget) const {
    const auto is = [widget](const Placed& placed) { return placed.control == widget; };
    return std::any_of(bottomButtons_.begin(), bottomButtons_.end(), is) ||
           std::any_of(rightButtons_.begin(), rightButtons_.end(), is);
}

QList<QWidget*> ScrolledContents::contents() const {
    QList<QWidget*> found;
    for (QWidget* child : window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || isCommandButton(child)) continue;
        if (child == down_ || child == across_ || child == bottomCover_ || child == rightCover_)
            continue;
        found.append(child);
    }
    return found;
}

// Where the shown contents stand unscrolled, with the layout's own margin
// after them, within the window laid out.
QRect ScrolledContents::extent() const {
    QRect whole(0, 0, 1, 1);
    for (const QWidget* control : contents())
        if (!control->isHidden()) whole |= control->geometry().translated(offset_);
    // A layout whose right margin is narrower than its left keeps only that.
    const int rightMargin =
        std::min(laidContents_.left(), laidOut_.width() - laidContents_.right() - 1);
    whole.adjust(0, 0, std::max(rightMargin, 0), laidContents_.top());
    return whole.intersected(QRect(QPoint(0, 0), laidOut_));
}

void ScrolledContents::unscroll() {
    kept_ = offset_;
    scrollTo(QPoint(0, 0));
    for (const Placed& given : given_)
        if (given.control) given.control->resize(given.place.size());
    given_.clear();
}

// A grid, list or text area at the far edge of the contents scrolls on its
// own: it gives up what the room lacks there, down to its minimum size hint,
// before the contents scroll.
void ScrolledContents::giveUp(QRect view, QRect whole) {
    const int down = whole.bottom() - view.bottom();
    const int across = whole.right() - view.right();
    for (const Placed& placed : laid_) {
        auto* area = qobject_cast<QAbstractScrollArea*>(placed.control.data());
        if (area == nullptr || area->isHidden() || isCommandButton(area)) continue;
        const QSize least = area->minimumSizeHint();
        QSize size = area->size();
        if (down > 0 && placed.place.bottom() + kStripGap >= laidContents_.bottom())
            size.setHeight(std::max(size.height() - down, least.height()));
        if (across > 0 && placed.place.right() + kStripGap >= laidContents_.right())
            size.setWidth(std::max(size.width() - across, least.width()));
        if (size == area->size()) continue;
        given_.push_back({area, area->geometry()});
        area->resize(size);
    }
}

void ScrolledContents::fit(const QList<QWidget*>& heldAcross) {
    // What left a strip goes back to its place among the contents.
    const std::vector<Placed> before = bottomButtons_;
    std::vector<Placed> left = rightButtons_;
    left.insert(left.end(), before.begin(), before.end());
    takeButtons();
    for (const Placed& placed : left) {
        if (!placed.control || isCommandButton(placed.control)) continue;
        const bool held = heldAcross.contains(placed.control.data());
        placed.control->move(held ? placed.control->x() : placed.place.x(), placed.place.y());
    }
    const QSize size = window_->size();
    const QSize lacking = (laidOut_ - size).expandedTo(QSize(0, 0));
    placeButtons(lacking, heldAcross);
    QRect whole = extent();
    QRect view(0, 0, size.width() - rightStrip_, size.height() - bottomStrip_);
    if (lacking.isNull()) return hideBars();
    giveUp(view, whole);
    whole = extent();
    if (view.contains(whole)) return hideBars();
    const int thickness = barWidth();
    const bool down = whole.bottom() > view.bottom();
    if (down) view.setRight(view.right() - thickness);
    if (whole.right() > view.right()) view.setBottom(view.bottom() - thickness);
    // The horizontal bar may take the room that held the last rows.
    if (!down && whole.bottom() > view.bottom()) view.setRight(view.right() - thickness);
    showBars(view, whole);
}

bool ScrolledContents::scrollsDown() const {
    return down_ != nullptr && !down_->isHidden();
}

int ScrolledContents::barWidth() const {
    return window_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window_);
}

// Along its strip, a control keeps its share of the room: the strip closes
// up evenly, each control within the window's edges.
void ScrolledContents::placeButtons(QSize lacking, const QList<QWidget*>& heldAcross) {
    const QSize size = window_->size().boundedTo(laidOut_);
    for (const Placed& placed : bottomButtons_) {
        if (!placed.control) continue;
        const int x =
            heldAcross.contains(placed.control.data())
                ? placed.control->x()
                : shareOf(placed.place.x(), placed.place.width(), laidOut_.width(), size.width());
        placed.control->move(x, placed.place.y() - lacking.height());
    }
    for (const Placed& placed : rightButtons_) {
        if (!placed.control) continue;
        const int x = heldAcross.contains(placed.control.data())
                          ? placed.control->x()
                          : placed.place.x() - lacking.width();
        placed.control->move(
            x, shareOf(placed.place.y(), placed.place.height(), laidOut_.height(), size.height()));
    }
}

void ScrolledContents::makeBars() {
    if (down_ != nullptr) return;
    const auto cover = [this] {
        auto* strip = new QWidget(window_);
        strip->setAutoFillBackground(true);
        strip->setBackgroundRole(window_->backgroundRole());
        return strip;
    };
    bottomCover_ = cover();
    rightCover_ = cover();
    down_ = new QScrollBar(Qt::Vertical, window_);
    across_ = new QScrollBar(Qt::Horizontal, window_);
    for (QScrollBar* bar : {down_, across_}) {
        bar->setFocusPolicy(Qt::NoFocus);
        connect(bar, &QScrollBar::valueChanged, this, [this] { scrollToBars(); });
    }
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { follow(now); });
}

// `view` is the room the contents show in, `whole` what they need; a bar
// shows where the one exceeds the other.
void ScrolledContents::showBars(QRect view, QRect whole) {
    makeBars();
    view_ = view;
    const QSize size = window_->size();
    bottomCover_->setGeometry(0, view.bottom() + 1, size.width(),
                              size.height() - view.bottom() - 1);
    rightCover_->setGeometry(view.right() + 1, 0, size.width() - view.right() - 1,
                             view.bottom() + 1);
    const int thickness = barWidth();
    const QSignalBlocker blockDown(down_);
    const QSignalBlocker blockAcross(across_);
    down_->setGeometry(view.right() + 1, 0, thickness, view.height());
    down_->setRange(0, std::max(0, whole.bottom() - view.bottom()));
    down_->setPageStep(view.height());
    down_->setSingleStep(window_->fontMetrics().height());
    down_->setValue(kept_.y());
    across_->setGeometry(0, view.bottom() + 1, view.width(), thickness);
    across_->setRange(0, std::max(0, whole.right() - view.right()));
    across_->setPageStep(view.width());
    across_->setSingleStep(window_->fontMetrics().averageCharWidth() * 4);
    across_->setValue(kept_.x());
    down_->setVisible(down_->maximum() > 0);
    across_->setVisible(across_->maximum() > 0);
    for (QWidget* cover : {bottomCover_, rightCover_}) {
        cover->show();
        cover->raise();
    }
    for (std::vector<Placed>* buttons : {&bottomButtons_, &rightButtons_})
        for (const Placed& placed : *buttons)
            if (placed.control) placed.control->raise();
    down_->raise();
    across_->raise();
    scrollToBars();
}

void ScrolledContents::hideBars() {
    kept_ = QPoint(0, 0);
    if (down_ == nullptr) return;
    for (QWidget* part :
         {static_cast<QWidget*>(down_), static_cast<QWidget*>(across_), bottomCover_, rightCover_})
        part->hide();
}

void ScrolledContents::scrollToBars() {
    scrollTo(QPoint(across_->value(), down_->value()));
}

void ScrolledContents::scrollTo(QPoint offset) {
    const QPoint by = offset - offset_;
    if (by.isNull()) return;
    for (QWidget* control : contents())
        control->move(control->pos() - by);
    offset_ = offset;
}

// A control of the contents that takes the focus comes into view, its top
// left corner first where it is larger than the room.
void ScrolledContents::follow(QWidget* focused) {
    if (focused == nullptr || down_ == nullptr || (down_->isHidden() && across_->isHidden()))
        return;
    QWidget* child = focused;
    while (child != nullptr && child->parentWidget() != window_)
        child = child->parentWidget();
    if (child == nullptr || !contents().contains(child)) return;
    const QRect at(focused->mapTo(window_, QPoint(0, 0)) + offset_, focused->size());
    across_->setValue(std::min(std::max(offset_.x(), at.right() - view_.right()), at.left()));
    down_->setValue(std::min(std::max(offset_.y(), at.bottom() - view_.bottom()), at.top()));
}

bool ScrolledContents::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // A control shown or hidden may make or unmake a strip.
    if (watched != window_ && (type == QEvent::ShowToParent || type == QEvent::HideToParent)) {
        if (window_->width() < laidOut_.width() || window_->height() < laidOut_.height()) refit_();
        return false;
    }
    if (watched != window_ || type != QEvent::Wheel || down_ == nullptr) return false;
    QScrollBar* bar = !down_->isHidden() ? down_ : across_;
    if (bar->isHidden()) return false;
    QCoreApplication::sendEvent(bar, event);
    return true;
}

}  // namespace vitaplena::ui
