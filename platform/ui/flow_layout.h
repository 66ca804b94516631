#pragma once

#include <QLayout>
#include <QList>

namespace vitaplena::ui {

// Lays its items left to right, each at its size hint, and starts a new row
// below when the next one does not fit the width: every item shows whole at
// any width down to the widest item's. Its size hint is the single row.
class FlowLayout : public QLayout {
  public:
    explicit FlowLayout(QWidget* parent = nullptr);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

  private:
    // Places the items in `rect` (only works them out unless `place`) and
    // returns the height they take, margins included.
    int arrange(const QRect& rect, bool place) const;
    int gap() const;

    QList<QLayoutItem*> items_;
};

}  // namespace vitaplena::ui
