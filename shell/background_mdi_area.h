#pragma once

#include <QList>
#include <QMdiArea>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>

class QPainter;

namespace vitaplena {

// What the workspace paints behind its child windows.
enum class BackgroundMode {
    None = 0,      // the area's own plain background
    Gradient = 1,  // cyan to black from top to bottom, with the caption
    Tiled = 2,     // the picture repeated from the top-left corner, with the caption
    Centred = 3    // the picture centred, or stretched when it does not fit
};

// Where the background picture goes in a client area: centred and unscaled when
// it fits in both directions, else stretched over the whole area (the aspect
// ratio is not kept).
QRect backgroundTarget(QSize client, QSize picture);

// Paints picture at backgroundTarget; the rest of the area keeps what is there.
void CENTREBITMAP(QPainter& painter, const QRect& client, const QPixmap& picture);

// The colour (a MAKERGB value) of gradient row `row`, counted 1 to height from
// the top: n = max(row * 255 / height, 1) in whole numbers gives (0, 255 - n,
// 255 - n), so the last row is black. REQUIRES: 1 <= row <= height.
std::uint32_t gradientRowColour(int row, int height);

// Fills client one pixel row at a time, row i (1 to its height) painting pixel
// row i - 1 in gradientRowColour(i, height).
void GRADIENTFILL(QPainter& painter, const QRect& client);

// The top-left corners of the tiles of a picture over a client area, row by
// row, left to right: columns 0 to width / tile width and rows 0 to height /
// tile height, both ends included, so the tiles always reach past the edges.
// None for an empty picture.
QList<QPoint> shellBitmapTiles(QSize client, QSize tile);

// Repeats picture over client at shellBitmapTiles, unscaled.
void DRAWSHELLBITMAP(QPainter& painter, const QRect& client, const QPixmap& picture);

// The caption is drawn twice for a shadowed look: black in `shadow`, then
// white in `face` over it.
struct CaptionRects {
    QRect shadow;
    QRect face;
};

// Where the caption goes: the client rectangle, its shadow 6 pixels right and down.
CaptionRects captionRects(const QRect& client);

// Draws text on one line, centred both ways in each of captionRects(client), in
// a bold italic serif of 40 points, over what is painted already.
void QDDRAWTEXT(QPainter& painter, const QRect& client, const QString& text);

// The workspace of the shell, with a background painted behind the child
// windows. It starts with none; each setter repaints the whole area.
class BackgroundMdiArea : public QMdiArea {
    Q_OBJECT
  public:
    explicit BackgroundMdiArea(QWidget* parent = nullptr);

    // The gradient, with caption over it.
    void setGradient(const QString& caption);
    // The picture tiled; the caption stays as it was.
    void setTiledPicture(const QPixmap& picture);
    // The caption over the tiled picture, which stays as it was.
    void setTiledCaption(const QString& caption);
    // The picture centred, without a caption (the caption is kept for later).
    void setCentredPicture(const QPixmap& picture);

    BackgroundMode mode() const { return mode_; }
    // The picture of the tiled and the centred backgrounds.
    const QPixmap& picture() const { return picture_; }
    // The caption of the gradient and the tiled backgrounds; empty draws none.
    const QString& caption() const { return caption_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void setMode(BackgroundMode mode);

    BackgroundMode mode_ = BackgroundMode::None;
    QPixmap picture_;
    QString caption_;
};

}  // namespace vitaplena
