#pragma once

#include <QPersistentModelIndex>
#include <QString>
#include <QTableView>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "controls/cell_edit_event.h"

namespace vitaplena {

class FrozenColumnsView;

// How a grid starts a cell edit by itself.
enum class AutoEdit {
    // Only when the owner asks (or on a double click).
    Off,
    // As soon as the user types in a cell (the typed key goes into the new
    // editor and replaces what the cell held), on F2 and on a double click.
    SENSITIVE,
};

// The grid of the grid kit, as far as the program's grid classes stand on
// it: a table view whose every gain and loss of focus goes through
// FOCUSCHANGE, the kit's focus handling, which the owner hears as
// focusChange. Columns are the table's fields; the grid shows those opened,
// in the order opened, with a picture, an alignment, frozen leading columns
// and a caption row of a given height. A grid over an editable table edits
// its cells through the cell-edit handler's two stages.
class BBROWSER : public QTableView {
    Q_OBJECT
  public:
    explicit BBROWSER(QWidget* parent = nullptr);
    ~BBROWSER() override;

    // The view's own focus handling (the current cell drawn active or
    // inactive), then focusChange.
    virtual void FOCUSCHANGE(QFocusEvent* event);

    void setModel(QAbstractItemModel* model) override;

    // Shows only the table's fields at these positions, in this order; the
    // other fields stay hidden. REQUIRES: a model is set.
    void openColumns(const std::vector<int>& fields);

    // A picture ("999%") laying out the numbers of column; an empty one
    // shows them as the table does. Texts show as they stand.
    void setColumnPicture(int column, const QString& picture);
    QString columnPicture(int column) const;

    // The alignment of column's cells, winning over the table's and the data
    // style's.
    void setColumnAlignment(int column, Qt::Alignment alignment);
    std::optional<Qt::Alignment> columnAlignment(int column) const;

    // The alignment of every cell without an alignment of its column (the
    // data style's); none leaves it to the table.
    void setDataAlignment(std::optional<Qt::Alignment> alignment);
    std::optional<Qt::Alignment> dataAlignment() const { return dataAlignment_; }

    // The width column's caption needs in the caption row's font, each of its
    // lines whole, margins included.
    int captionWidth(int column) const;

    // The caption row at least pixels high, and never lower than its
    // captions' lines need in its font.
    void setCaptionHeight(int pixels);

    // Keeps the first count shown columns in view while the others scroll
    // sideways under them; 0 lets every column scroll.
    void setFrozenColumns(int count);
    int frozenColumns() const { return frozen_; }
    // The width the frozen columns take; 0 without frozen columns.
    int frozenWidth() const;

    // SENSITIVE: typing in an editable cell opens its editor.
    void setAutoEdit(AutoEdit mode);

    // Who hears the cell edits (one handler; a new one replaces it).
    using CellEditHandler = std::function<void(CellEditEvent&)>;
    void setCellEditHandler(CellEditHandler handler) { cellEdit_ = std::move(handler); }

    // Ends the cell edit in progress as the user accepting it would (the
    // handler's Accept stage, then the value stored unless refused). False
    // when no cell was being edited.
    bool commitEdit();

    // The first and the last row made current, in the current column; either
    // ends a cell edit in progress first, keeping its value.
    void GOTOP();
    void GOBOTTOM();

    // The grid scrolled back to its top-left corner, the first row's cell in
    // the first shown column current (none on an empty table). An edit in
    // progress is dropped: the grid starts over on what it now shows.
    void toTopLeft();

    // The cell being edited; invalid while none is.
    QModelIndex editedCell() const { return edited_; }

    // For the grid's cell delegate: tells the handler of event; the editor
    // made for cell, or the refusal noted for the message after the edit.
    void tellCellEdit(CellEditEvent& event);
    // A frozen cell's editor would open under the frozen columns: the grid
    // scrolls fully left and lays its own columns bare until the edit ends.
    void editorMade(const QModelIndex& cell);
    void noteRefusal(const QString& message) { refusal_ = message; }

  signals:
    // The grid gained (true) or lost the focus.
    void focusChange(bool gained);

  protected:
    void focusInEvent(QFocusEvent* event) override { FOCUSCHANGE(event); }
    void focusOutEvent(QFocusEvent* event) override { FOCUSCHANGE(event); }
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void updateGeometries() override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void placeFrozenView();
    void goToRow(int row);
    // The first column shown, in the order shown; -1 when none is.
    int firstShownColumn() const;
    // Whether column is one of the frozen shown columns.
    bool isFrozen(int column) const;

    std::map<int, QString> pictures_;
    std::map<int, Qt::Alignment> alignments_;
    std::optional<Qt::Alignment> dataAlignment_;
    std::optional<int> captionHeight_;
    int frozen_ = 0;
    FrozenColumnsView* frozenView_ = nullptr;
    // A frozen cell is being edited in the grid's own column.
    bool frozenEdit_ = false;
    CellEditHandler cellEdit_;
    QPersistentModelIndex edited_;
    QString refusal_;
};

// The grid of the menu, recall, menu-report and recommendation pages. Its
// focus changes, gained or lost, reach the kit's handling unchanged and once;
// it adds nothing of its own.
class BBROWSERPME : public BBROWSER {
    Q_OBJECT
  public:
    using BBROWSER::BBROWSER;
};

// The recipe list's grid: the kit's grid under the program's own name.
class BMYBROWSER : public BBROWSER {
    Q_OBJECT
  public:
    using BBROWSER::BBROWSER;
};

}  // namespace vitaplena
