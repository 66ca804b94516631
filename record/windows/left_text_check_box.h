#pragma once

#include <QCheckBox>

namespace vitaplena {

// A check box with its caption on the left of the box, wrapped over as many
// lines as its width needs and centred vertically, the box at the right
// edge. The whole rectangle answers a click. text() is the caption as given.
class LeftTextCheckBox : public QCheckBox {
    Q_OBJECT
  public:
    LeftTextCheckBox(const QString& caption, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

  private:
    QRect indicatorRect() const;
    QRect captionRect() const;
};

}  // namespace vitaplena
