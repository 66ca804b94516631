/*
 * Places the indicator at the right edge, sized by the style's indicator metrics, and gives the
 * caption everything to its left less a gap. Painting, the focus frame and the size hints all work
 * from these two rectangles, and hitButton makes the whole widget answer a click.
 */
#include "record/windows/left_text_check_box.h"

#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

namespace vitaplena {
namespace {

constexpr int kWrapFlags =
    Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

// The gap between the caption and the box.
constexpr int kGap = 4;

}  // namespace

LeftTextCheckBox::LeftTextCheckBox(const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent) {}

QRect LeftTextCheckBox::indicatorRect() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    const int width = style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this);
    const int height = style()->pixelMetric(QStyle::PM_IndicatorHeight, &option, this);
    // A 200×30 widget with a 13×13 indicator puts it at x = 199 − 13 + 1 = 187 and y = (30 − 13) /
    // 2 = 8.
    return {rect().right() - width + 1, (rect().height() - height) / 2, width, height};
}

QRect LeftTextCheckBox::captionRect() const {
    QRect caption = rect();
    // In that example the caption ends at 187 − 4 − 1 = 182, which leaves pixels 183 to 186 as the
    // gap.
    caption.setRight(indicatorRect().left() - kGap - 1);
    return caption;
}

QSize LeftTextCheckBox::sizeHint() const {
    const QRect box = indicatorRect();
    const QSize caption = fontMetrics().size(Qt::TextShowMnemonic, text());
    // The caption is measured on one line; it wraps only when the widget is given less width than
    // this.
    return {caption.width() + kGap + box.width(), std::max(caption.height(), box.height())};
}

QSize LeftTextCheckBox::minimumSizeHint() const {
    return indicatorRect().size();
}

void LeftTextCheckBox::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.rect = indicatorRect();
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, option);
    const QRect caption = captionRect();
    painter.drawItemText(caption, kWrapFlags, palette(), isEnabled(), text(), QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The focus frame hugs the wrapped caption text, one pixel wider on each side.
        focus.rect = painter.boundingRect(caption, kWrapFlags, text()).adjusted(-1, 0, 1, 0);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool LeftTextCheckBox::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

}  // namespace vitaplena
