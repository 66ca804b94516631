/*
 * Copies values between a window's controls and the current record of an xbase table, and reads or
 * sets one bound control by key. Each Binder collects key and control pairs when built, finding
 * every control by name on the window. load, save, value and setValue all go through show, held
 * and clear, which treat a drop-down list by its entries' data and any other widget by its user
 * property; readField and writeField convert between field and QVariant.
 */
#include "platform/ui/binder.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QMetaProperty>
#include <QWidget>

#include "platform/ui/field_value.h"
#include "platform/ui/layout_builder.h"
#include "xbase/table.h"

namespace vitaplena::ui {
namespace {

// Two values of a list's data are one when they stand for the same number
// or the same text; a stored number may come back as a double or an int.
bool sameValue(const QVariant& data, const QVariant& value) {
    bool dataIsNumber = false, valueIsNumber = false;
    const double a = data.toDouble(&dataIsNumber);
    const double b = value.toDouble(&valueIsNumber);
    // Text made of digits would also convert to a number, so only two non-text values compare as
    // numbers: double 1.0 and int 1 match, while the texts "1.0" and "1" compare as text and
    // differ.
    if (dataIsNumber && valueIsNumber && data.typeId() != QMetaType::QString &&
        value.typeId() != QMetaType::QString)
        return a == b;
    return data.toString() == value.toString();
}

void selectByData(QComboBox* list, const QVariant& value) {
    for (int i = 0; i < list->count(); ++i) {
        if (sameValue(list->itemData(i), value)) {
            list->setCurrentIndex(i);
            return;
        }
    }
    // With no matching entry the list shows nothing chosen rather than keeping its earlier choice.
    list->setCurrentIndex(-1);
}

QMetaProperty userProperty(const QWidget* control) {
    return control->metaObject()->userProperty();
}

void show(QWidget* control, const QVariant& value) {
    if (auto* list = qobject_cast<QComboBox*>(control)) return selectByData(list, value);
    QMetaProperty property = userProperty(control);
    // A plain edit shows a number or a date as text of its own; formatted edits
    // take the typed value.
    if (property.metaType().id() == QMetaType::QString && value.typeId() != QMetaType::QString) {
        // A null value, such as an empty date, shows as blank text.
        property.write(control, value.isNull() ? QString() : value.toString());
        return;
    }
    property.write(control, value);
}

QVariant held(const QWidget* control) {
    if (auto* list = qobject_cast<const QComboBox*>(control))
        return list->currentIndex() < 0 ? QVariant() : list->currentData();
    return userProperty(control).read(control);
}

// What a control shows for a field its table lacks: nothing chosen, blank.
void clear(QWidget* control) {
    if (auto* list = qobject_cast<QComboBox*>(control)) return list->setCurrentIndex(-1);
    QMetaProperty property = userProperty(control);
    // A default value of the property's own type: empty text for a line edit, unchecked for a
    // check box.
    property.write(control, QVariant(property.metaType()));
}

}  // namespace

Binder::Binder(const QWidget* window, const WindowLayout& layout) : window_(layout.name) {
    for (const ControlSpec& spec : layout.controls) {
        if (spec.field.isEmpty()) continue;
        bound_.push_back({spec.field, require<QWidget>(window, spec.name)});
    }
}

Binder::Binder(const QWidget* window, const QString& windowName,
               const std::vector<Binding>& bindings)
    : window_(windowName) {
    for (const Binding& binding : bindings) {
        // Every unnamed child would answer to an empty name.
        if (binding.control.isEmpty())
            throw LayoutError(windowName, binding.key, QStringLiteral("no nombra ningún control"));
        bound_.push_back({binding.key, require<QWidget>(window, binding.control)});
    }
}

void Binder::load(const xbase::Table& table) const {
    limitTexts(table);
    for (const Bound& b : bound_) {
        const auto index = table.fieldIndex(b.field.toStdString());
        if (index)
            show(b.control, readField(table, table.field(*index)));
        else
            clear(b.control);
    }
}

void Binder::limitTexts(const xbase::Table& table) const {
    for (const Bound& b : bound_) {
        const auto index = table.fieldIndex(b.field.toStdString());
        auto* edit = qobject_cast<QLineEdit*>(b.control);
        // Only character fields set a limit; a memo or any other field leaves the edit's length as
        // it was.
        if (index && edit && table.field(*index).type == 'C')
            edit->setMaxLength(table.field(*index).length);
    }
}

void Binder::save(xbase::Table& table) const {
    for (const Bound& b : bound_) {
        const auto index = table.fieldIndex(b.field.toStdString());
        const QVariant value = held(b.control);
        // Skips a field the table lacks and an invalid value from a list with nothing chosen, so
        // the stored value stays.
        if (!index || !value.isValid()) continue;
        writeField(table, table.field(*index), value);
    }
}

const Binder::Bound& Binder::find(const QString& field) const {
    for (const Bound& b : bound_) {
        // Keys match regardless of case, and the first control bound under a key is the one found.
        if (b.field.compare(field, Qt::CaseInsensitive) == 0) return b;
    }
    throw LayoutError(window_, field, QStringLiteral("ningún control muestra este campo"));
}

QVariant Binder::value(const QString& field) const {
    return held(find(field).control);
}

void Binder::setValue(const QString& field, const QVariant& value) const {
    show(find(field).control, value);
}

}  // namespace vitaplena::ui
