#pragma once

#include <QStyledItemDelegate>

namespace vitaplena {

class BBROWSER;

// How a grid of the kit draws and edits its cells: numbers by their column's
// picture, at the alignment of their column or of the data style; editors
// made and values stored through the grid's cell-edit handler.
class BrowserCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    explicit BrowserCellDelegate(BBROWSER& grid);

    // What a cell is drawn with. Public so that the look of a cell can be
    // asked without painting it.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

    // The handler's editor for the cell (its CreateEditor stage), else the
    // default one.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    // The handler's Accept stage with the editor's value, then the value the
    // handler leaves stored in the cell, unless it refused it.
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

  protected:
    BBROWSER& grid() const { return grid_; }

  private:
    BBROWSER& grid_;
};

}  // namespace vitaplena
