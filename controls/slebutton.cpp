/*
 * Paints a two-faced push button and makes its click run the owning edit's pop-up. The down face
 * shows while LDOWN is set, and setPushed keeps LDOWN. SLEBUTTON tracks a left press. On its
 * release it clears the pushed look, sets LSENDFROMBUTTON on the edit's logic and posts a
 * double-click to the edit.
 */
#include "controls/slebutton.h"

#include <QMouseEvent>
#include <QPainter>

#include "controls/rightsle.h"

namespace vitaplena {

WMBITMAPBUTTON::WMBITMAPBUTTON(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void WMBITMAPBUTTON::setFaces(QPixmap up, QPixmap down) {
    up_ = std::move(up);
    down_ = std::move(down);
    update();
}

QSize WMBITMAPBUTTON::sizeHint() const {
    // Without an up face the button asks for 22 by 21 pixels.
    return up_.isNull() ? QSize(22, 21) : up_.size();
}

void WMBITMAPBUTTON::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().button());
    p.drawPixmap(0, 0, LDOWN ? down_ : up_);
}

void WMBITMAPBUTTON::setPushed(bool pushed) {
    if (!LTWOSTATE) {
        LDOWN = pushed;
    } else if (pushed && !LDOWN) {
        LINSTATE = LDOWN = true;
    } else if (!pushed && LINSTATE) {
        LINSTATE = false;
    } else if (!pushed) {
        LDOWN = false;
    }
    update();
}

void WMBITMAPBUTTON::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) setPushed(true);
    QAbstractButton::mousePressEvent(event);
}

void WMBITMAPBUTTON::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) setPushed(false);
    QAbstractButton::mouseReleaseEvent(event);
}

SLEBUTTON::SLEBUTTON(RIGHTSLE* edit, QWidget* parent) : WMBITMAPBUTTON(parent), edit_(edit) {}

void SLEBUTTON::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressed_ = true;
    WMBITMAPBUTTON::mousePressEvent(event);
}

void SLEBUTTON::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) {
        WMBITMAPBUTTON::mouseReleaseEvent(event);
        return;
    }
    pressed_ = false;
    setPushed(false);
    // The base release handler is skipped here, so the button's down state is cleared by hand.
    setDown(false);
    edit_->logic().LSENDFROMBUTTON = true;
    RIGHTSLE* edit = edit_;
    // Queued, so the pop-up runs only after this release handler has returned.
    QMetaObject::invokeMethod(
        edit, [edit] { edit->dispatchPosted(EditEvent::doubleClick()); }, Qt::QueuedConnection);
}

}  // namespace vitaplena
