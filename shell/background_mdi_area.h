#pragma once

#include <QMdiArea>
#include <QPixmap>
#include <QRect>

namespace vitaplena {

// Where the background picture goes in a client area: centred and unscaled when
// it fits in both directions, else stretched over the whole area (the aspect
// ratio is not kept).
QRect backgroundTarget(QSize client, QSize picture);

// The workspace of the shell, with a picture painted behind the child windows.
class BackgroundMdiArea : public QMdiArea {
    Q_OBJECT
  public:
    explicit BackgroundMdiArea(QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap picture_;
};

}  // namespace vitaplena
