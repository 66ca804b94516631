#include "record/dated_section.h"

#include <utility>

#include "platform/ui/date_text.h"
#include "record/record_error.h"
#include "store/consultation_tables.h"
#include "xbase/error.h"
#include "xbase/record_lock.h"
#include "xbase/table.h"
#include "xbase/value.h"

namespace vitaplena {
namespace {

xbase::Value keyValue(const std::string& key) {
    return xbase::Value::character(key);
}

}  // namespace

DatedSection::DatedSection(std::string pageName, std::string tableName,
                           std::vector<ArrayField> historyFields, SectionOrders orders)
    : pageName_(std::move(pageName)),
      tableName_(std::move(tableName)),
      orders_(orders),
      history_(std::make_unique<BARRAYSERVER>(std::move(historyFields))) {}

DatedSection::~DatedSection() = default;

xbase::Table& DatedSection::table(SectionContext& context) const {
    return context.tables.table(tableName_);
}

const ConsultationTable& DatedSection::descriptor() const {
    const ConsultationTable* found = findConsultationTable(tableName_);
    if (found == nullptr) throw std::out_of_range("no dated table " + tableName_);
    return *found;
}

void DatedSection::underLock(xbase::Table& table, const std::function<void()>& body) {
    try {
        const xbase::RecordLock lock(table);
        body();
    } catch (const xbase::Error& error) {
        if (error.code() != xbase::ErrorCode::LockFailed) throw;
        throw RecordInUseError(QStringLiteral("Guardar consulta"), recordInUseMessage());
    }
}

void DatedSection::reset() {
    page_.LMODIFICADO = false;
    page_.dateFaults.clear();
    history_->USE({});
}

void DatedSection::SELECCION(SectionContext& context) {
    seekPatient(context);
    initialise(context);
    if (!onPatient(context)) return;
    takeFacts(context);
    buildHistory(context);
    seekPatient(context);
    load(context);
}

bool DatedSection::wantsSave() const {
    return page_.LMODIFICADO && page_.dateFaults.isEmpty() && !page_.DFECHA.empty() &&
           furtherCondition();
}

QString DatedSection::passedOverReason(const PatientRecord& patient) const {
    if (!page_.dateFaults.isEmpty()) return page_.dateFaults.join(QStringLiteral("; "));
    if (page_.DFECHA.empty())
        return QStringLiteral("la fecha de la consulta está vacía o no es una fecha válida");
    return missingForSave(patient);
}

QString DatedSection::missingForSave(const PatientRecord& /*patient*/) const {
    return QStringLiteral("faltan los datos que esta página necesita para guardarse");
}

void DatedSection::checkValues(SectionContext& /*context*/) {}

void DatedSection::checkSave(SectionContext& context) {
    checkValues(context);
    if (!locateTarget(context)) return;
    underLock(table(context), [] {});
}

void DatedSection::store(SectionContext& context, bool asNew) {
    xbase::Table& records = table(context);
    if (locateTarget(context)) {
        underLock(records, [&] {
            putValues(context, records);
            records.commit();
        });
        return;
    }
    if (asNew) appendFilled(context, records);
}

// The append leaves the new record locked by this handle until it holds the
// patient, the date and the page; a failure on the way marks it deleted.
void DatedSection::appendFilled(SectionContext& context, xbase::Table& records) {
    const ConsultationTable& where = descriptor();
    records.append();
    const uint32_t recno = records.recno();
    try {
        records.putNumber(where.patientField, context.record.NNUMPAC);
        records.putDate(where.dateField, page_.DFECHA);
        putValues(context, records);
        records.commit();
    } catch (...) {
        discardAppended(records, recno);
        throw;
    }
    records.unlockRecord(recno);
}

void DatedSection::discardAppended(xbase::Table& records, uint32_t recno) {
    // The first failure is the one to report; the lock goes either way.
    try {
        records.deleteRecord();
        records.commit();
    } catch (const xbase::Error&) {
    }
    try {
        records.unlockRecord(recno);
    } catch (const xbase::Error&) {
    }
}

void DatedSection::refreshHistory(SectionContext& context) {
    seekPatient(context);
    buildHistory(context);
}

SelectResult DatedSection::SELECCIONA(SectionContext& context, xbase::Date date) {
    if (date.empty()) {
        initialise(context);
        return {SelectOutcome::Started, {}};
    }
    if (seekConsultation(context, date)) {
        load(context);
        return {SelectOutcome::Loaded, {}};
    }
    seekPatient(context);
    if (onPatient(context))
        buildHistory(context);
    else
        history_->USE({});
    return {SelectOutcome::Missing,
            QStringLiteral("La consulta del %1 ya no está guardada; pudo eliminarse en otra "
                           "estación. La lista muestra las consultas que quedan.")
                .arg(ui::dateText(date))};
}

bool DatedSection::hasRecordOfPageDate(SectionContext& context) {
    if (context.record.NNUMPAC == 0 || page_.DFECHA.empty()) return false;
    return seekConsultation(context, page_.DFECHA);
}

bool DatedSection::seekConsultation(SectionContext& context, xbase::Date date) {
    const auto patient = static_cast<int>(context.record.NNUMPAC);
    const std::string key = consultationKey(patient, date);
    xbase::Table& records = table(context);
    if (!records.seek(keyValue(key), true) || records.eof()) return false;
    // A soft seek lands on the first key that begins with the search text, or
    // on the next one; only the patient's record of that very date counts.
    return onPatient(context) && records.getDate(descriptor().dateField) == date;
}

void DatedSection::takeFacts(SectionContext& /*context*/) {}

bool DatedSection::onPatient(SectionContext& context) const {
    const xbase::Table& records = table(context);
    return !records.eof() && context.record.NNUMPAC != 0 &&
           records.getNumber(descriptor().patientField) == context.record.NNUMPAC;
}

bool DatedSection::locateTarget(SectionContext& context) {
    if (context.record.NNUMPAC == 0 || page_.DFECHA.empty()) return false;
    const auto patient = static_cast<int>(context.record.NNUMPAC);
    return table(context).seek(keyValue(consultationKey(patient, page_.DFECHA)));
}

void DatedSection::seekPatient(SectionContext& context) {
    const auto patient = static_cast<int>(context.record.NNUMPAC);
    table(context).seek(keyValue(consultationPatientKey(patient)), true);
}

}  // namespace vitaplena
