/*
 * Extends a table view into the kit's grid. Per-column pictures and alignments are kept in maps
 * that the cell delegate reads, there is an optional handler for cell edits, and a second view
 * covers the first columns and stays put while the rest scroll. That frozen view is made the first
 * time frozen columns are asked for, then re-placed after each change of model, columns, header
 * height, size or geometry. An open edit is tracked in edited_. Editing a frozen cell hides the
 * frozen view and scrolls to the left until the editor closes.
 */
#include "controls/browsers.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "controls/browser_cell_delegate.h"
#include "controls/frozen_columns_view.h"
#include "platform/ui/message_box.h"

namespace vitaplena {

BBROWSER::BBROWSER(QWidget* parent) : QTableView(parent) {
    setItemDelegate(new BrowserCellDelegate(*this));
    // Typing alone does not open an editor until setAutoEdit chooses SENSITIVE.
    setEditTriggers(DoubleClicked | EditKeyPressed);
}

BBROWSER::~BBROWSER() = default;

void BBROWSER::FOCUSCHANGE(QFocusEvent* event) {
    if (event->gotFocus())
        QTableView::focusInEvent(event);
    else
        QTableView::focusOutEvent(event);
    emit focusChange(event->gotFocus());
}

void BBROWSER::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    placeFrozenView();
}

void BBROWSER::openColumns(const std::vector<int>& fields) {
    QHeaderView& header = *horizontalHeader();
    // Every column not listed is hidden, and the listed ones are then moved into list order. For
    // {3, 1}, column 3 comes first, column 1 second, and all others are hidden.
    for (int column = 0; column < header.count(); ++column)
        setColumnHidden(column, std::find(fields.begin(), fields.end(), column) == fields.end());
    for (int visual = 0; visual < static_cast<int>(fields.size()); ++visual)
        header.moveSection(header.visualIndex(fields[static_cast<size_t>(visual)]), visual);
    placeFrozenView();
}

void BBROWSER::setColumnPicture(int column, const QString& picture) {
    // An empty picture removes the entry, so the delegate draws the cell by default.
    if (picture.isEmpty())
        pictures_.erase(column);
    else
        pictures_[column] = picture;
    viewport()->update();
}

QString BBROWSER::columnPicture(int column) const {
    const auto found = pictures_.find(column);
    return found == pictures_.end() ? QString() : found->second;
}

void BBROWSER::setColumnAlignment(int column, Qt::Alignment alignment) {
    alignments_[column] = alignment;
    viewport()->update();
}

std::optional<Qt::Alignment> BBROWSER::columnAlignment(int column) const {
    const auto found = alignments_.find(column);
    if (found == alignments_.end()) return std::nullopt;
    return found->second;
}

void BBROWSER::setDataAlignment(std::optional<Qt::Alignment> alignment) {
    dataAlignment_ = alignment;
    viewport()->update();
}

int BBROWSER::captionWidth(int column) const {
    return horizontalHeader()->sectionSizeHint(column);
}

void BBROWSER::setCaptionHeight(int pixels) {
    captionHeight_ = pixels;
    QHeaderView& header = *horizontalHeader();
    // The header never shrinks below its own size hint.
    header.setFixedHeight(std::max(pixels, header.sizeHint().height()));
    placeFrozenView();
}

void BBROWSER::setFrozenColumns(int count) {
    // A negative count is taken as 0. The view, once made, stays; a count of 0 only hides it.
    frozen_ = std::max(count, 0);
    if (frozen_ > 0 && frozenView_ == nullptr) {
        frozenView_ = new FrozenColumnsView(*this);
        // The frozen view is re-placed whenever a column is resized, so its width follows the
        // columns.
        connect(horizontalHeader(), &QHeaderView::sectionResized, this, &BBROWSER::placeFrozenView);
        // The columns that scroll pass under the frozen ones a pixel at a
        // time, so that none is left half hidden.
        setHorizontalScrollMode(ScrollPerPixel);
    }
    placeFrozenView();
}

int BBROWSER::frozenWidth() const {
    const QHeaderView& header = *horizontalHeader();
    int width = 0;
    int shown = 0;
    // Sums the widths of the first frozen_ shown columns in visual order, skipping hidden ones.
    // With 2 frozen and widths 80, hidden and 60, the result is 140.
    for (int visual = 0; visual < header.count() && shown < frozen_; ++visual) {
        const int column = header.logicalIndex(visual);
        if (isColumnHidden(column)) continue;
        width += columnWidth(column);
        ++shown;
    }
    return width;
}

void BBROWSER::setAutoEdit(AutoEdit mode) {
    setEditTriggers(mode == AutoEdit::SENSITIVE ? AnyKeyPressed | DoubleClicked | EditKeyPressed
                                                : DoubleClicked | EditKeyPressed);
}

bool BBROWSER::commitEdit() {
    // Returns false when no edit or no editor is open. Otherwise the delegate stores the value,
    // and the editor closes without moving the cursor.
    if (!edited_.isValid()) return false;
    QWidget* editor = indexWidget(edited_);
    if (editor == nullptr) return false;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

void BBROWSER::GOTOP() {
    goToRow(0);
}

void BBROWSER::GOBOTTOM() {
    // On an empty model the row is -1, which goToRow ignores.
    if (model() != nullptr) goToRow(model()->rowCount() - 1);
}

void BBROWSER::goToRow(int row) {
    // An open edit is committed before the move, even when the row is then rejected.
    commitEdit();
    if (model() == nullptr || row < 0) return;
    const int column =
        currentIndex().isValid() ? currentIndex().column() : horizontalHeader()->logicalIndex(0);
    setCurrentIndex(model()->index(row, column));
}

void BBROWSER::toTopLeft() {
    // Closes the editor without committing, unlike goToRow.
    if (QWidget* editor = edited_.isValid() ? indexWidget(edited_) : nullptr)
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    const int column = firstShownColumn();
    if (model() != nullptr && model()->rowCount() > 0 && column >= 0)
        setCurrentIndex(model()->index(0, column));
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

int BBROWSER::firstShownColumn() const {
    const QHeaderView& header = *horizontalHeader();
    for (int visual = 0; visual < header.count(); ++visual) {
        const int column = header.logicalIndex(visual);
        if (!isColumnHidden(column)) return column;
    }
    return -1;
}

void BBROWSER::tellCellEdit(CellEditEvent& event) {
    if (cellEdit_) cellEdit_(event);
}

void BBROWSER::editorMade(const QModelIndex& cell) {
    edited_ = cell;
    if (frozenView_ == nullptr || !isFrozen(cell.column())) return;
    // While a frozen cell is edited, the frozen view is hidden and the grid scrolls to the left so
    // the real cell shows.
    frozenEdit_ = true;
    horizontalScrollBar()->setValue(0);
    placeFrozenView();
    // The view places the editor where the cell stood before the scroll.
    QTimer::singleShot(0, this, [this] { updateEditorGeometries(); });
}

void BBROWSER::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // The refusal is taken and cleared, so a later close does not repeat the message.
    const QString refusal = std::exchange(refusal_, QString());
    edited_ = QPersistentModelIndex();
    // A refused value keeps the user on its cell: no move to the next one.
    QTableView::closeEditor(editor, refusal.isEmpty() ? hint : QAbstractItemDelegate::NoHint);
    // Brings the frozen view back if this edit hid it.
    if (std::exchange(frozenEdit_, false)) placeFrozenView();
    // A window closing with an edit open is past telling: the cell keeps what
    // it held.
    if (!refusal.isEmpty() && window()->isVisible() && !window()->isHidden())
        ui::messageBox(this, refusal, ui::kProgramCaption, QMessageBox::Warning);
}

void BBROWSER::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // The sideways position from before the base class scrolled.
    const int sideways = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    if (frozenView_ == nullptr || frozen_ == 0 || !index.isValid()) return;
    // A frozen cell is always in view: only the rows scroll to it.
    if (isFrozen(index.column())) return horizontalScrollBar()->setValue(sideways);
    // A cell that went under the frozen columns comes out just right of them.
    const int hiddenBy = frozenWidth() - columnViewportPosition(index.column());
    // With a frozen width of 120 and the column at 80, hiddenBy is 40, so the view scrolls 40
    // pixels to the left.
    if (hiddenBy > 0) horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hiddenBy);
}

void BBROWSER::updateGeometries() {
    QTableView::updateGeometries();
    placeFrozenView();
}

void BBROWSER::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    placeFrozenView();
}

bool BBROWSER::isFrozen(int column) const {
    const int visual = horizontalHeader()->visualIndex(column);
    int shownBefore = 0;
    // A column is frozen when fewer than frozen_ shown columns stand before it in visual order.
    for (int v = 0; v < visual; ++v)
        if (!isColumnHidden(horizontalHeader()->logicalIndex(v))) ++shownBefore;
    return shownBefore < frozen_;
}

void BBROWSER::placeFrozenView() {
    if (frozenView_ == nullptr) return;
    // Hidden when there are no frozen columns, when there is no model, or while a frozen cell is
    // edited.
    const bool frozen = frozen_ > 0 && model() != nullptr && !frozenEdit_;
    frozenView_->setHidden(!frozen);
    if (!frozen) return;
    frozenView_->follow(frozen_);
    // Starts after the frame and a shown vertical header. Its height spans the header and the
    // viewport.
    const int left = frameWidth() + (verticalHeader()->isVisible() ? verticalHeader()->width() : 0);
    frozenView_->setGeometry(left, frameWidth(), frozenWidth(),
                             viewport()->height() + horizontalHeader()->height());
}

}  // namespace vitaplena
