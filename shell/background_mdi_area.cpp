#include "shell/background_mdi_area.h"

#include <QPainter>

namespace vitaplena {

QRect backgroundTarget(QSize client, QSize picture) {
    if (picture.width() > client.width() || picture.height() > client.height()) {
        return QRect(QPoint(0, 0), client);
    }
    const QPoint origin((client.width() - picture.width()) >> 1,
                        (client.height() - picture.height()) >> 1);
    return QRect(origin, picture);
}

BackgroundMdiArea::BackgroundMdiArea(QWidget* parent) : QMdiArea(parent) {}

void BackgroundMdiArea::setPicture(const QPixmap& picture) {
    picture_ = picture;
    viewport()->update();
}

void BackgroundMdiArea::paintEvent(QPaintEvent* event) {
    QMdiArea::paintEvent(event);
    if (picture_.isNull()) return;
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(backgroundTarget(viewport()->size(), picture_.size()), picture_);
}

}  // namespace vitaplena
