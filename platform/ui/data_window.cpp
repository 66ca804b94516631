#include "platform/ui/data_window.h"

#include "platform/ui/field_value.h"
#include "platform/ui/layout_builder.h"
#include "xbase/record_lock.h"
#include "xbase/table.h"

namespace vitaplena::ui {

DataWindow::DataWindow(QWidget* owner, int controlId, xbase::Table* table)
    : QWidget(owner), table_(table), controlId_(controlId) {}

DataWindow::~DataWindow() = default;

void DataWindow::build(const WindowLayout& layout, const QStringList& names) {
    setObjectName(layout.name);
    setProperty(kHelpLabelProperty, layout.name);
    buildLayout(this, layout);
    std::vector<Binder::Binding> bindings;
    for (const QString& name : names)
        bindings.push_back({name, name});
    binder_ = std::make_unique<Binder>(this, layout.name, bindings);
    names_ = names;
}

QString DataWindow::listed(const QString& name) const {
    for (const QString& known : names_) {
        if (known.compare(name, Qt::CaseInsensitive) == 0) return known;
    }
    throw PropertyError(
        name,
        QStringLiteral("La ventana «%1» no tiene la propiedad «%2».").arg(objectName(), name));
}

QVariant DataWindow::get(const QString& name) const {
    const QString key = listed(name);
    if (table_) {
        if (const auto index = table_->fieldIndex(key.toStdString()))
            return readField(*table_, table_->field(*index));
    }
    return binder_->value(key);
}

void DataWindow::set(const QString& name, const QVariant& value) {
    const QString key = listed(name);
    if (table_) {
        if (const auto index = table_->fieldIndex(key.toStdString())) {
            const xbase::FieldDescriptor& field = table_->field(*index);
            if (!fitsField(field, value))
                throw PropertyError(key, QStringLiteral("El valor dado a «%1» no es del tipo de "
                                                        "su campo; no se ha guardado.")
                                             .arg(key));
            xbase::RecordLock lock(*table_);
            writeField(*table_, field, value);
            table_->commit();
        }
    }
    binder_->setValue(key, value);
}

}  // namespace vitaplena::ui
