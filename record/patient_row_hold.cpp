#include "record/patient_row_hold.h"

#include <utility>

#include "record/record_error.h"
#include "xbase/error.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

constexpr size_t kOrderExpediente = 3;  // the tag EXPEDIENTE, key NUMERO

// Makes the patient's row current, the table's order as it was; false when
// there is none.
bool locatePatientRow(xbase::Table& table, uint32_t patient) {
    if (!table.eof() && table.getNumber("NUMERO") == patient) return true;
    const size_t order = table.order();
    table.setOrder(kOrderExpediente);
    const bool found = table.seek(xbase::Value::numeric(patient));
    table.setOrder(order);
    return found;
}

}  // namespace

PatientRowHold::PatientRowHold(xbase::Table& table, uint32_t patient, const QString& gone,
                               QString operation)
    : table_(table), patient_(patient), operation_(std::move(operation)) {
    take(gone);
}

void PatientRowHold::release() {
    lock_.reset();
}

// The lock reads the row afresh: another station may have deleted it, or a
// pack there may have given its place to another patient.
void PatientRowHold::take(const QString& gone) {
    if (lock_) return;
    if (!locatePatientRow(table_, patient_)) throw PatientGoneError(operation_, gone);
    try {
        lock_.emplace(table_);
    } catch (const xbase::Error& error) {
        if (error.code() != xbase::ErrorCode::LockFailed) throw;
        throw RecordInUseError(operation_, recordInUseMessage());
    }
    if (table_.deleted() || table_.getNumber("NUMERO") != patient_) {
        lock_.reset();
        throw PatientGoneError(operation_, gone);
    }
}

}  // namespace vitaplena
