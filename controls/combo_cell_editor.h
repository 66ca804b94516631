#pragma once

#include <QComboBox>
#include <QString>
#include <QStringList>

class QAbstractItemView;

namespace vitaplena {

// The drop-down combo box a grid's handler makes as a cell editor: an
// editable text with a list, which never adds what is typed to its list.
// The grid hands it the cell's text, all of it selected, so that a typed key
// replaces it; the list stands on the item that reads as that text. Enter
// keeps the text shown, an item chosen from the list, or what the user typed
// as the list completed it: a text the list lacks, or a blank one, stays as
// it stands. The editor keeps to its cell, however narrow; its list opens as
// wide as its widest item needs, within the screen the cell is on.
class ComboCellEditor : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QString text READ currentText WRITE setCellText USER true)
  public:
    // An editor listing items, sorted as a sorted list shows them (case and
    // accents aside) when sorted is true, else in their order.
    ComboCellEditor(QWidget* parent, QStringList items, bool sorted);

    // The text shown, all of it selected; the list's current item the one
    // that reads as it (case and trailing blanks aside), unless the current
    // item already reads as it (of two items of one text the owner's choice
    // stands), and none when no item does.
    void setCellText(const QString& text);

    // Opens the list at least as wide as popupWidthFor needs, never wider
    // than the available area of the cell's screen.
    void showPopup() override;

  protected:
    // An editor without items yet, for editors that list a model of their own.
    explicit ComboCellEditor(QWidget* parent);

    void keyPressEvent(QKeyEvent* event) override;

    // The width the widest item takes in the editor's own list view, its
    // icon and margins included. Measures every item on each call; an editor
    // over a long list gives a width remembered with the list instead.
    virtual int widestItemWidth() const;

    // The width a list view showing the editor's items needs so that none is
    // cut: the widest item, the view's frame and, when it scrolls, its
    // vertical scroll bar.
    int popupWidthFor(const QAbstractItemView& list, bool scrolls) const;

    // The available area of the screen the cell is on.
    QRect screenArea() const;
};

// items sorted as a sorted list shows them: case and accents aside, then as
// they stand.
QStringList sortedForList(QStringList items);

}  // namespace vitaplena
