#include "foods/windows/food_name_editor.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QListView>

#include "foods/windows/food_name_lists.h"

namespace vitaplena {

FoodNameEditor::FoodNameEditor(QWidget* parent, std::shared_ptr<const FoodPickIndex> foods)
    : ComboCellEditor(parent), foods_(std::move(foods)) {
    auto* names = new FoodNamesModel(*foods_, this);
    setModel(names);
    narrowed_ = new NarrowedFoodNames(this);
    narrowed_->setSourceModel(names);
    completer_ = new QCompleter(narrowed_, this);
    // The narrowed list is already what the text begins; the completer only
    // shows it. Case-sensitive, so that Enter takes no other name for the
    // one typed.
    completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer_->setCaseSensitivity(Qt::CaseSensitive);
    completer_->setMaxVisibleItems(12);
    // A beginning of one letter keeps hundreds of names: rows of one height
    // are laid out without measuring each.
    if (auto* popup = qobject_cast<QListView*>(completer_->popup()))
        popup->setUniformItemSizes(true);
    setCompleter(completer_);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        chosen_ = -1;
        narrowTo(text);
    });
    connect(this, qOverload<int>(&QComboBox::activated), this,
            [this](int place) { chosen_ = place >= 0 ? foods_->entryAt(place) : -1; });
}

QStringList FoodNameEditor::offered() const {
    QStringList names;
    for (int row = 0; row < narrowed_->rowCount(); ++row)
        names.append(narrowed_->index(row, 0).data().toString());
    return names;
}

void FoodNameEditor::hideEvent(QHideEvent* event) {
    completer_->popup()->hide();
    ComboCellEditor::hideEvent(event);
}

void FoodNameEditor::narrowTo(const QString& text) {
    const auto [first, last] = foods_->narrow(text);
    narrowed_->setRun(first, text.isEmpty() ? first : last);
    if (narrowed_->rowCount() == 0) {
        completer_->popup()->hide();
        return;
    }
    completer_->setCompletionPrefix(text);
    completer_->complete();
}

}  // namespace vitaplena
