/*
 * Draws and edits the cells of the BBROWSER it is built with, which is also its Qt parent. Drawing
 * starts from the default style option. For a column with a picture, a number's text is replaced
 * by the picture's template, and the alignment comes from the column or else from the grid's data
 * style. Editing passes through the grid's cell-edit handler twice: first so it can supply the
 * editor, then so it can check or change the editor's value before the model's setData gets it.
 */
#include "controls/browser_cell_delegate.h"

#include <QMetaProperty>

#include "controls/barrayserver.h"
#include "controls/browsers.h"
#include "controls/numbersettings.h"
#include "controls/picture.h"

namespace vitaplena {
namespace {

bool isNumber(const QVariant& value) {
    // A string is never formatted as a number, even when it would convert.
    return value.typeId() != QMetaType::QString && value.canConvert<double>();
}

// The value an editor holds: its user property (the text of a line edit or
// of a combo box).
QVariant editorValue(const QWidget& editor) {
    const QMetaProperty property = editor.metaObject()->userProperty();
    return property.isValid() ? property.read(&editor) : QVariant();
}

}  // namespace

BrowserCellDelegate::BrowserCellDelegate(BBROWSER& grid)
    : QStyledItemDelegate(&grid), grid_(grid) {}

void BrowserCellDelegate::initStyleOption(QStyleOptionViewItem* option,
                                          const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const QString picture = grid_.columnPicture(index.column());
    if (!picture.isEmpty()) {
        const QVariant stored = index.data(BARRAYSERVER::StoredRole);
        // StoredRole gives the raw value on a BARRAYSERVER. On a model that returns nothing for
        // it, the display value is used instead.
        const QVariant value = stored.isValid() ? stored : index.data(Qt::DisplayRole);
        if (isNumber(value)) {
            const Picture parsed = Picture::parse(picture);
            // "@Z": a zero shows as a blank cell.
            const bool blank = parsed.hasFunction(u'Z') && value.toDouble() == 0;
            option->text = blank
                               ? QString()
                               : formatByTemplate(value.toDouble(), parsed.templ, NumberSettings());
        }
    }
    // A column's own alignment wins over the data style. With neither set, the model's alignment
    // stays.
    if (const auto alignment = grid_.columnAlignment(index.column()))
        option->displayAlignment = *alignment;
    else if (const auto data = grid_.dataAlignment())
        option->displayAlignment = *data;
}

QWidget* BrowserCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const {
    CellEditEvent event(CellEditStage::CreateEditor, index.row(), index.column(), grid_);
    event.editorParent = parent;
    grid_.tellCellEdit(event);
    QWidget* editor =
        event.editor ? event.editor : QStyledItemDelegate::createEditor(parent, option, index);
    // The grid records the cell as edited only when an editor was made.
    if (editor) grid_.editorMade(index);
    return editor;
}

void BrowserCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                       const QModelIndex& index) const {
    CellEditEvent event(CellEditStage::Accept, index.row(), index.column(), grid_);
    event.editor = editor;
    event.value = editorValue(*editor);
    grid_.tellCellEdit(event);
    // Nothing reaches the model. The grid keeps the refusal and shows it when the editor closes.
    if (event.refused) {
        grid_.noteRefusal(event.refusal);
        return;
    }
    // The handler may have replaced the value during Accept; the stored value is whatever it left.
    model->setData(index, event.value, Qt::EditRole);
}

}  // namespace vitaplena
