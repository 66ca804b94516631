#pragma once

#include <QAbstractButton>
#include <QPixmap>

namespace vitaplena {

class RIGHTSLE;

// A push button that shows only its two faces, up and down; with LTWOSTATE
// a click latches it down and the next click lets it up.
class WMBITMAPBUTTON : public QAbstractButton {
    Q_OBJECT
  public:
    explicit WMBITMAPBUTTON(QWidget* parent = nullptr);

    void setFaces(QPixmap up, QPixmap down);
    bool LDOWN = false;
    bool LTWOSTATE = false;
    bool LINSTATE = false;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // BM_SETSTATE: the button pushed (true) or released.
    void setPushed(bool pushed);

  private:
    QPixmap up_;
    QPixmap down_;
};

// The button at the right end of an edit: a click makes the edit run its
// pop-up operation, after the button's own handling is over.
class SLEBUTTON : public WMBITMAPBUTTON {
    Q_OBJECT
  public:
    SLEBUTTON(RIGHTSLE* edit, QWidget* parent);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    RIGHTSLE* edit_;
    bool pressed_ = false;
};

}  // namespace vitaplena
