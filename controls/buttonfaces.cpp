/*
 * Paints the small button faces into pixmaps at run time. buttonFace fills the pixmap with the
 * palette's button colour and draws a one-pixel bevel: white top and left with grey bottom and
 * right when released, the colours swapped when pressed. It then hands a frame rectangle to the
 * drawing helper for the requested face, shifted one pixel right and down when pressed.
 */
#include "controls/buttonfaces.h"

#include <QPainter>
#include <QPalette>
#include <QPolygon>

namespace vitaplena {

namespace {

void drawCalculator(QPainter& p, const QRect& r) {
    // The body is centred by trimming width/2 - 6 from each side; for a 30 by 20 face the frame is
    // 29 by 19, so 8 comes off each side, giving a body 13 wide and 15 high.
    const QRect body = r.adjusted(r.width() / 2 - 6, 2, -(r.width() / 2 - 6), -2);
    p.setPen(QColor(40, 40, 40));
    p.setBrush(QColor(200, 200, 170));
    p.drawRect(body);
    p.setBrush(QColor(150, 200, 150));
    // The display strip is 3 pixels high, inset 2 pixels from the body's edges.
    p.drawRect(body.x() + 2, body.y() + 2, body.width() - 4, 3);
    p.setBrush(QColor(60, 60, 60));
    // A 3 by 3 grid of keys on a 3-pixel pitch, starting at y + 7, just below the display strip.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            p.drawRect(body.x() + 2 + col * 3, body.y() + 7 + row * 3, 1, 1);
}

void drawCalendar(QPainter& p, const QRect& r) {
    const QRect page = r.adjusted(r.width() / 2 - 7, 3, -(r.width() / 2 - 7), -3);
    p.setPen(QColor(40, 40, 40));
    p.setBrush(Qt::white);
    p.drawRect(page);
    p.setBrush(QColor(190, 30, 30));
    // A red band 3 pixels high across the top of the page.
    p.drawRect(page.x(), page.y(), page.width(), 3);
    p.setPen(QColor(90, 90, 90));
    // Day dots on a 3-pixel pitch, stopping short of the right and bottom edges.
    for (int y = page.y() + 5; y < page.bottom() - 1; y += 3)
        for (int x = page.x() + 2; x < page.right() - 1; x += 3)
            p.drawPoint(x, y);
}

void drawFolder(QPainter& p, const QRect& r) {
    const QRect box = r.adjusted(4, 6, -4, -4);
    p.setPen(QColor(120, 90, 20));
    p.setBrush(QColor(240, 200, 80));
    p.drawRect(box);
    // The tab is half the box wide and sits in the 2 pixels just above the box, which the 6-pixel
    // top inset leaves free.
    p.drawRect(box.x(), box.y() - 2, box.width() / 2, 2);
}

void drawFile(QPainter& p, const QRect& r) {
    const QRect sheet = r.adjusted(r.width() / 2 - 5, 3, -(r.width() / 2 - 5), -3);
    p.setPen(QColor(60, 60, 60));
    p.setBrush(Qt::white);
    p.drawRect(sheet);
    // Ruled lines every 3 pixels, inset 2 pixels from the sheet's sides.
    for (int y = sheet.y() + 4; y < sheet.bottom() - 1; y += 3)
        p.drawLine(sheet.x() + 2, y, sheet.right() - 2, y);
}

void drawMagnifier(QPainter& p, const QRect& r) {
    // The lens centre sits 2 pixels up and left of the centre, leaving room for the handle that
    // runs down-right from (3,3) to (7,7) off it.
    const QPoint c(r.center().x() - 2, r.center().y() - 2);
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(200, 230, 255));
    p.drawEllipse(c, 4, 4);
    p.drawLine(c + QPoint(3, 3), c + QPoint(7, 7));
}

}  // namespace

QPixmap buttonFace(ButtonFace face, QSize size, bool pressed) {
    QPixmap pixmap(size);
    pixmap.fill(QPalette().color(QPalette::Button));
    QPainter p(&pixmap);
    // Sizing the frame one pixel short makes its right and bottom lines fall on the pixmap's last
    // column and row.
    const QRect frame(0, 0, size.width() - 1, size.height() - 1);
    p.setPen(pressed ? QColor(128, 128, 128) : Qt::white);
    p.drawLine(frame.topLeft(), frame.topRight());
    p.drawLine(frame.topLeft(), frame.bottomLeft());
    p.setPen(pressed ? Qt::white : QColor(128, 128, 128));
    p.drawLine(frame.bottomLeft(), frame.bottomRight());
    p.drawLine(frame.topRight(), frame.bottomRight());
    const QRect art = frame.translated(pressed ? 1 : 0, pressed ? 1 : 0);
    switch (face) {
        case ButtonFace::Calculator:
            drawCalculator(p, art);
            break;
        case ButtonFace::Calendar:
            drawCalendar(p, art);
            break;
        case ButtonFace::Folder:
            drawFolder(p, art);
            break;
        case ButtonFace::File:
            drawFile(p, art);
            break;
        case ButtonFace::Magnifier:
            drawMagnifier(p, art);
            break;
    }
    return pixmap;
}

}  // namespace vitaplena
