#include "record/windows/patient_row_binding.h"

#include <QPlainTextEdit>

#include "platform/ui/binder.h"
#include "platform/ui/date_text.h"

namespace vitaplena {
namespace {

using R = PatientRow;

QString withoutTrailingBlanks(QString text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    text.truncate(end);
    return text;
}

bool isMultiLine(const ui::Binder& binder, const QString& field) {
    for (const ui::Binder::Bound& bound : binder.bound()) {
        if (bound.field.compare(field, Qt::CaseInsensitive) == 0)
            return qobject_cast<const QPlainTextEdit*>(bound.control) != nullptr;
    }
    return false;
}

struct Shower {
    const ui::Binder& binder;
    const QString field;
    const PatientRow& row;

    void operator()(QString R::*m) const {
        QString text = row.*m;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        binder.setValue(field, text);
    }
    void operator()(xbase::Date R::*m) const { binder.setValue(field, ui::toQDate(row.*m)); }
    void operator()(double R::*m) const { binder.setValue(field, row.*m); }
    void operator()(int R::*m) const { binder.setValue(field, row.*m); }
    void operator()(bool R::*m) const { binder.setValue(field, row.*m); }
};

struct Taker {
    const ui::Binder& binder;
    const QString field;
    PatientRow& row;

    void operator()(QString R::*m) const {
        QString text = withoutTrailingBlanks(binder.value(field).toString());
        if (isMultiLine(binder, field)) text.replace(u'\n', QStringLiteral("\r\n"));
        row.*m = text;
    }
    void operator()(xbase::Date R::*m) const {
        row.*m = ui::fromQDate(binder.value(field).toDate());
    }
    void operator()(double R::*m) const { row.*m = binder.value(field).toDouble(); }
    void operator()(int R::*m) const { row.*m = binder.value(field).toInt(); }
    void operator()(bool R::*m) const { row.*m = binder.value(field).toBool(); }
};

}  // namespace

void showPatientFields(const ui::Binder& binder, const PatientRow& row, PatientPage page) {
    for (const PatientField& field : patientFields()) {
        if (field.page == page)
            std::visit(Shower{binder, QString::fromLatin1(field.name), row}, field.member);
    }
}

void takePatientFields(const ui::Binder& binder, PatientRow& row, PatientPage page) {
    for (const PatientField& field : patientFields()) {
        if (field.page == page)
            std::visit(Taker{binder, QString::fromLatin1(field.name), row}, field.member);
    }
}

}  // namespace vitaplena
