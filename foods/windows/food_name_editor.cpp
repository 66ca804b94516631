#include "foods/windows/food_name_editor.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QEvent>
#include <QLineEdit>
#include <QListView>

#include "controls/popup_geometry.h"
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
    // The completer's list is a window of its own and takes no face from the
    // grid: it reads in the face its widest name is measured in.
    completer_->popup()->setFont(view()->font());
    // The completer places its list again on each key typed, as wide as the
    // cell: the editor widens it each time it is placed.
    completer_->popup()->installEventFilter(this);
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

bool FoodNameEditor::eventFilter(QObject* watched, QEvent* event) {
    const bool placed = event->type() == QEvent::Show || event->type() == QEvent::Resize;
    if (watched == completer_->popup() && placed) widenNarrowedList();
    return ComboCellEditor::eventFilter(watched, event);
}

void FoodNameEditor::widenNarrowedList() {
    QAbstractItemView* list = completer_->popup();
    const bool scrolls = narrowed_->rowCount() > completer_->maxVisibleItems();
    const QRect widened =
        widenedPopup(list->geometry(), popupWidthFor(*list, scrolls), screenArea());
    if (widened != list->geometry()) list->setGeometry(widened);
}

int FoodNameEditor::widestItemWidth() const {
    const int place = foods_->widestPlace(view()->font());
    if (place < 0) return 0;
    return view()->sizeHintForIndex(model()->index(place, modelColumn())).width();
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
