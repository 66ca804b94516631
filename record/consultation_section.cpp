#include "record/consultation_section.h"

#include <optional>
#include <utility>

#include "controls/val.h"
#include "controls/valor.h"
#include "platform/ui/date_text.h"
#include "platform/ui/memo_text.h"
#include "platform/ui/quoted_text.h"
#include "record/record_error.h"
#include "store/consultation_tables.h"
#include "xbase/error.h"
#include "xbase/record_lock.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

bool isNumeric(char type) {
    return type == 'N' || type == 'F' || type == 'I' || type == 'B' || type == 'Y';
}

int whole(const QVariant& value) {
    return static_cast<int>(VALOR(value));
}

QVariant readField(const xbase::Table& table, const xbase::FieldDescriptor& field,
                   Conversion conversion) {
    if (isNumeric(field.type)) {
        const double stored = table.getNumber(field.name);
        if (conversion == Conversion::WholeBothWays || conversion == Conversion::DecimalLoadedWhole)
            return whole(stored);
        return stored;
    }
    if (field.type == 'D') return ui::toQDate(table.getDate(field.name));
    if (field.type == 'L') return table.getLogical(field.name);
    return QString::fromStdString(table.getText(field.name));
}

double numberToSave(const QVariant& value, Conversion conversion) {
    switch (conversion) {
        case Conversion::Whole:
        case Conversion::WholeBothWays:
            return VALOR(value);
        case Conversion::Decimal:
        case Conversion::DecimalLoadedWhole:
            return VALORF(value);
        case Conversion::AsIs:
            break;
    }
    return value.toDouble();
}

void writeField(xbase::Table& table, const xbase::FieldDescriptor& field, const QVariant& value,
                Conversion conversion) {
    if (isNumeric(field.type))
        table.putNumber(field.name, numberToSave(value, conversion));
    else if (field.type == 'D')
        table.putDate(field.name, ui::fromQDate(value.toDate()));
    else if (field.type == 'L')
        table.putLogical(field.name, value.toBool());
    else if (field.type == 'M')
        table.putString(field.name, ui::memoText(value.toString()).toStdString());
    else
        table.putString(field.name, value.toString().toStdString());
}

// The lock of the current record while the loader reads it, when it can be
// had: the loader reads the record whether or not another station holds it.
void readUnderLock(xbase::Table& table, const std::function<void()>& read) {
    std::optional<xbase::RecordLock> lock;
    try {
        lock.emplace(table);
    } catch (const xbase::Error& error) {
        if (error.code() != xbase::ErrorCode::LockFailed) throw;
    }
    read();
}

// A whole conversion takes a negative number as a huge one; it is refused
// rather than stored.
bool refusedNegative(const QVariant& value, const SectionRow& row) {
    const bool whole =
        row.conversion == Conversion::Whole || row.conversion == Conversion::WholeBothWays;
    return (whole || row.refuseNegative) && VALORF(value) < 0;
}

QString tooWideMessage(const QString& label, double number, const xbase::FieldDescriptor& field) {
    const int digits = field.length - (field.decimals > 0 ? field.decimals + 1 : 0);
    return QStringLiteral(
               "El valor de «%1» (%2) no cabe: admite %3 cifras enteras. No se guardó "
               "nada de la consulta; corríjalo y guarde de nuevo.")
        .arg(label, ui::quotedText(QString::number(number, 'f', field.decimals)),
             QString::number(digits));
}

}  // namespace

bool holdsRow(const xbase::Table& table, const SectionRow& row) {
    return table.fieldCount() >= row.leastFields && table.fieldIndex(row.field).has_value();
}

ConsultationSection::ConsultationSection(SectionDescription description)
    : DatedSection(description.pageName, description.tableName, description.historyFields,
                   description.orders),
      description_(std::move(description)) {}

void ConsultationSection::run(const PageStep& step, SectionContext& context,
                              DatedPageValues& page) {
    if (step) step(context, page);
}

void ConsultationSection::initialise(SectionContext& context) {
    DatedPageValues& values = page();
    values.DFECHAF = {};
    values.DFECHA = context.today;
    for (const SectionRow& row : description_.rows) {
        if (row.fresh && !row.freshAfterClear) values.set(row.property, *row.fresh);
    }
    run(description_.steps.initialisedBeforeClear, context, values);
    values.LMODIFICADO = false;
    for (const SectionRow& row : description_.rows) {
        if (row.fresh && row.freshAfterClear) values.set(row.property, *row.fresh);
    }
    run(description_.steps.initialisedAfterClear, context, values);
    if (pageHooks_.initialised) pageHooks_.initialised();
}

void ConsultationSection::readRows(const xbase::Table& table) {
    DatedPageValues& values = page();
    for (const SectionRow& row : description_.rows) {
        if (!row.loaded) continue;
        if (holdsRow(table, row)) {
            const xbase::FieldDescriptor& field = table.field(*table.fieldIndex(row.field));
            values.set(row.property, readField(table, field, row.conversion));
        } else if (row.fresh) {
            values.set(row.property, *row.fresh);
        }
    }
}

void ConsultationSection::load(SectionContext& context) {
    xbase::Table& records = table(context);
    DatedPageValues& values = page();
    readUnderLock(records, [&] {
        const xbase::Date date = records.getDate(descriptor().dateField);
        values.DFECHAF = date;
        values.DFECHA = date;
        readRows(records);
        run(description_.steps.loadedBeforeClear, context, values);
        if (pageHooks_.loaded) pageHooks_.loaded();
    });
    values.LMODIFICADO = false;
    run(description_.steps.loadedAfterClear, context, values);
}

void ConsultationSection::buildHistory(SectionContext& context) {
    xbase::Table& records = table(context);
    std::vector<BARRAYSERVER::Row> rows;
    for (; onPatient(context); records.skip(1))
        rows.push_back(description_.historyRow(records));
    history().USE(std::move(rows));
}

QVariant ConsultationSection::valueToSave(const SectionRow& row) const {
    return row.saved ? row.saved(page()) : page().value(row.property);
}

void ConsultationSection::putValues(SectionContext& /*context*/, xbase::Table& records) {
    for (const SectionRow& row : description_.rows) {
        if (!holdsRow(records, row)) continue;
        writeField(records, records.field(*records.fieldIndex(row.field)), valueToSave(row),
                   row.conversion);
    }
}

void ConsultationSection::checkValues(SectionContext& context) {
    const xbase::Table& records = table(context);
    for (const SectionRow& row : description_.rows) {
        if (!holdsRow(records, row)) continue;
        const xbase::FieldDescriptor& field = records.field(*records.fieldIndex(row.field));
        if (!isNumeric(field.type)) continue;
        const QString label = row.label.isEmpty() ? row.property : row.label;
        const QVariant value = valueToSave(row);
        if (refusedNegative(value, row))
            throw RecordError(QStringLiteral("Guardar consulta"), negativeValueMessage(label));
        const double number = numberToSave(value, row.conversion);
        if (Str(number, field.length, field.decimals).contains(u'*'))
            throw RecordError(QStringLiteral("Guardar consulta"),
                              tooWideMessage(label, number, field));
    }
}

QString ConsultationSection::missingForSave(const PatientRecord& patient) const {
    if (!description_.steps.missingForSave) return DatedSection::missingForSave(patient);
    return description_.steps.missingForSave(page(), patient);
}

void ConsultationSection::takeFacts(SectionContext& context) {
    if (description_.steps.takeFacts) description_.steps.takeFacts(context, table(context));
}

bool ConsultationSection::furtherCondition() const {
    return !description_.steps.furtherCondition || description_.steps.furtherCondition(page());
}

}  // namespace vitaplena
