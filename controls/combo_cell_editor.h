#pragma once

#include <QComboBox>
#include <QString>
#include <QStringList>

namespace vitaplena {

// The drop-down combo box a grid's handler makes as a cell editor: an
// editable text with a list, which never adds what is typed to its list.
// The grid hands it the cell's text, all of it selected, so that a typed key
// replaces it.
class ComboCellEditor : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QString text READ currentText WRITE setCellText USER true)
  public:
    // An editor listing items, sorted as a sorted list shows them (case and
    // accents aside) when sorted is true, else in their order.
    ComboCellEditor(QWidget* parent, QStringList items, bool sorted);

    // The text shown, all of it selected.
    void setCellText(const QString& text);

  protected:
    // An editor without items yet, for editors that list a model of their own.
    explicit ComboCellEditor(QWidget* parent);
};

// items sorted as a sorted list shows them: case and accents aside, then as
// they stand.
QStringList sortedForList(QStringList items);

}  // namespace vitaplena
