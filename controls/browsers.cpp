#include "controls/browsers.h"

#include <QFocusEvent>

namespace vitaplena {

void BBROWSER::FOCUSCHANGE(QFocusEvent* event) {
    if (event->gotFocus())
        QTableView::focusInEvent(event);
    else
        QTableView::focusOutEvent(event);
    emit focusChange(event->gotFocus());
}

}  // namespace vitaplena
