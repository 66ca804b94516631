#include "controls/combo_cell_editor.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "controls/popup_geometry.h"
#include "controls/search_fold.h"

namespace vitaplena {

ComboCellEditor::ComboCellEditor(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(NoInsert);
    setFrame(false);
    // Long lists must not be measured whole each time the editor opens.
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(4);
    if (auto* list = qobject_cast<QListView*>(view())) list->setUniformItemSizes(true);
}

ComboCellEditor::ComboCellEditor(QWidget* parent, QStringList items, bool sorted)
    : ComboCellEditor(parent) {
    addItems(sorted ? sortedForList(std::move(items)) : items);
}

void ComboCellEditor::setCellText(const QString& text) {
    const QString unpadded = trimmedRight(text);
    if (currentIndex() < 0 || itemText(currentIndex()) != unpadded)
        setCurrentIndex(findText(unpadded, Qt::MatchFixedString));
    setEditText(text);
    lineEdit()->selectAll();
}

// The inline completion takes, at Enter, a selected end of the text for the
// rest of the name it completes. Nothing typed, the whole text is selected
// and the completion is the list's first item: Enter would put that in place
// of the text shown. What the user typed is already completed in the text.
void ComboCellEditor::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) lineEdit()->deselect();
    QComboBox::keyPressEvent(event);
}

void ComboCellEditor::showPopup() {
    QComboBox::showPopup();
    QAbstractItemView* list = view();
    // The list sits in a frame of the combo box's own, a window of its own.
    QWidget* popup = list->window();
    if (!popup->isVisible() || count() == 0) return;
    const int frame = popup->width() - list->width();
    const int width = popupWidthFor(*list, count() > maxVisibleItems()) + frame;
    popup->setGeometry(widenedPopup(popup->geometry(), width, screenArea()));
}

int ComboCellEditor::widestItemWidth() const {
    int widest = 0;
    for (int row = 0; row < count(); ++row) {
        const QModelIndex item = model()->index(row, modelColumn(), rootModelIndex());
        widest = std::max(widest, view()->sizeHintForIndex(item).width());
    }
    return widest;
}

int ComboCellEditor::popupWidthFor(const QAbstractItemView& list, bool scrolls) const {
    const int scrollBar = scrolls ? list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                              list.verticalScrollBar())
                                  : 0;
    return widestItemWidth() + 2 * list.frameWidth() + scrollBar;
}

QRect ComboCellEditor::screenArea() const {
    const QScreen* cellScreen = QGuiApplication::screenAt(mapToGlobal(rect().center()));
    return (cellScreen ? cellScreen : screen())->availableGeometry();
}

QStringList sortedForList(QStringList items) {
    std::stable_sort(items.begin(), items.end(), [](const QString& left, const QString& right) {
        return searchOrder(left, right) < 0;
    });
    return items;
}

}  // namespace vitaplena
