#include "controls/combo_cell_editor.h"

#include <QLineEdit>
#include <QListView>
#include <algorithm>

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
    setEditText(text);
    lineEdit()->selectAll();
}

QStringList sortedForList(QStringList items) {
    std::stable_sort(items.begin(), items.end(), [](const QString& left, const QString& right) {
        return searchOrder(left, right) < 0;
    });
    return items;
}

}  // namespace vitaplena
