/*
 * Tells whether a control inside the workspace can be brought fully into view, counting what the
 * scroll bars can still reach.
 */
#pragma once

#include <QMdiArea>
#include <QRect>
#include <QScrollBar>
#include <QWidget>

namespace vitaplena::testing {

// Whether the workspace shows the control whole, or scrolls to it.
inline bool inReach(const QMdiArea& area, const QWidget& control) {
    const QScrollBar& across = *area.horizontalScrollBar();
    const QScrollBar& down = *area.verticalScrollBar();
    const QSize shown = area.viewport()->size();
    // reach is the viewport widened by how far each bar can still move: with a 400-wide viewport,
    // value 100 and range 0..300, it spans x from -100 to 599.
    const QRect reach(QPoint(across.minimum() - across.value(), down.minimum() - down.value()),
                      QPoint(shown.width() - 1 + across.maximum() - across.value(),
                             shown.height() - 1 + down.maximum() - down.value()));
    return reach.contains(QRect(control.mapTo(area.viewport(), QPoint(0, 0)), control.size()));
}

}  // namespace vitaplena::testing
