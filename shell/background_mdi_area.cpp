#include "shell/background_mdi_area.h"

#include <QFont>
#include <QPainter>
#include <algorithm>

#include "platform/ui/colour.h"

namespace vitaplena {

QRect backgroundTarget(QSize client, QSize picture) {
    if (picture.width() > client.width() || picture.height() > client.height()) {
        return QRect(QPoint(0, 0), client);
    }
    const QPoint origin((client.width() - picture.width()) >> 1,
                        (client.height() - picture.height()) >> 1);
    return QRect(origin, picture);
}

void CENTREBITMAP(QPainter& painter, const QRect& client, const QPixmap& picture) {
    if (picture.isNull()) return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect target = backgroundTarget(client.size(), picture.size());
    painter.drawPixmap(target.translated(client.topLeft()), picture);
}

std::uint32_t gradientRowColour(int row, int height) {
    const int n = std::max(row * 255 / height, 1);
    return ui::MAKERGB(0, 255 - n, 255 - n);
}

void GRADIENTFILL(QPainter& painter, const QRect& client) {
    const int height = client.height();
    for (int row = 1; row <= height; ++row) {
        painter.fillRect(client.left(), client.top() + row - 1, client.width(), 1,
                         ui::toQColor(gradientRowColour(row, height)));
    }
}

QList<QPoint> shellBitmapTiles(QSize client, QSize tile) {
    QList<QPoint> tiles;
    if (tile.isEmpty()) return tiles;
    const int lastColumn = client.width() / tile.width();
    const int lastRow = client.height() / tile.height();
    for (int row = 0; row <= lastRow; ++row) {
        for (int column = 0; column <= lastColumn; ++column) {
            tiles.append(QPoint(column * tile.width(), row * tile.height()));
        }
    }
    return tiles;
}

void DRAWSHELLBITMAP(QPainter& painter, const QRect& client, const QPixmap& picture) {
    for (const QPoint& corner : shellBitmapTiles(client.size(), picture.size())) {
        painter.drawPixmap(client.topLeft() + corner, picture);
    }
}

CaptionRects captionRects(const QRect& client) {
    return {client.translated(6, 6), client};
}

void QDDRAWTEXT(QPainter& painter, const QRect& client, const QString& text) {
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    font.setPointSize(40);
    font.setBold(true);
    font.setItalic(true);
    painter.setFont(font);
    const CaptionRects rects = captionRects(client);
    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    painter.setPen(Qt::black);
    painter.drawText(rects.shadow, flags, text);
    painter.setPen(Qt::white);
    painter.drawText(rects.face, flags, text);
}

BackgroundMdiArea::BackgroundMdiArea(QWidget* parent) : QMdiArea(parent) {}

void BackgroundMdiArea::setGradient(const QString& caption) {
    caption_ = caption;
    setMode(BackgroundMode::Gradient);
}

void BackgroundMdiArea::setTiledPicture(const QPixmap& picture) {
    picture_ = picture;
    setMode(BackgroundMode::Tiled);
}

void BackgroundMdiArea::setTiledCaption(const QString& caption) {
    caption_ = caption;
    setMode(BackgroundMode::Tiled);
}

void BackgroundMdiArea::setCentredPicture(const QPixmap& picture) {
    picture_ = picture;
    setMode(BackgroundMode::Centred);
}

void BackgroundMdiArea::setMode(BackgroundMode mode) {
    mode_ = mode;
    viewport()->update();
}

void BackgroundMdiArea::paintEvent(QPaintEvent* event) {
    QMdiArea::paintEvent(event);
    QPainter painter(viewport());
    const QRect client = viewport()->rect();
    switch (mode_) {
        case BackgroundMode::None:
            return;
        case BackgroundMode::Gradient:
            GRADIENTFILL(painter, client);
            break;
        case BackgroundMode::Tiled:
            DRAWSHELLBITMAP(painter, client, picture_);
            break;
        case BackgroundMode::Centred:
            CENTREBITMAP(painter, client, picture_);
            return;
    }
    if (!caption_.isEmpty()) QDDRAWTEXT(painter, client, caption_);
}

}  // namespace vitaplena
