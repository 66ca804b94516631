#include "record/patient_writers.h"

#include <optional>
#include <utility>

#include "record/record_error.h"
#include "xbase/error.h"
#include "xbase/record_lock.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

constexpr size_t kOrderExpediente = 3;  // the tag EXPEDIENTE, key NUMERO

// Gives the table back the order it had, on every way out.
class OrderGuard {
  public:
    explicit OrderGuard(xbase::Table& table) : table_(table), order_(table.order()) {}
    ~OrderGuard() { table_.setOrder(order_); }
    OrderGuard(const OrderGuard&) = delete;
    OrderGuard& operator=(const OrderGuard&) = delete;

  private:
    xbase::Table& table_;
    size_t order_;
};

// Makes the patient's row current; false when there is none.
bool locatePatientRow(xbase::Table& table, uint32_t patient) {
    if (patient == 0) return false;
    if (!table.eof() && table.getNumber("NUMERO") == patient) return true;
    table.setOrder(kOrderExpediente);
    return table.seek(xbase::Value::numeric(patient));
}

// Finds the patient's row and runs write on it under the row's lock, then
// commits; the order comes back whatever happens. False, with nothing
// written, when the patient has no row: the lock read the row afresh, and
// another station may have deleted it.
bool writePatientRow(uint32_t patient, xbase::Table& table, const std::function<void()>& write) {
    const OrderGuard order(table);
    if (!locatePatientRow(table, patient)) return false;
    std::optional<xbase::RecordLock> lock;
    try {
        lock.emplace(table);
    } catch (const xbase::Error& error) {
        if (error.code() != xbase::ErrorCode::LockFailed) throw;
        throw RecordError(QStringLiteral("Guardar paciente"), recordInUseMessage());
    }
    if (table.deleted() || table.getNumber("NUMERO") != patient) return false;
    write();
    table.commit();
    return true;
}

auto onPage(PatientPage page) {
    return [page](const PatientField& field) { return field.page == page; };
}

// A known patient whose name the page changed: the save asks first.
bool nameQuestionDue(const PatientRecord& record) {
    const bool changed =
        record.pages.CAPELLIDOS != record.CAPELLIDOS0 || record.pages.CNOMBRES != record.CNOMBRES0;
    return !record.LALTA && changed;
}

QString patientGoneMessage() {
    return QStringLiteral(
        "El paciente fue eliminado en otra estación mientras se esperaba la respuesta; sus "
        "datos no se guardaron.");
}

void writePersonales(PatientRecord& record, xbase::Table& table, bool nameToBeWritten) {
    if (nameToBeWritten) {
        writePatientFields(table, record.pages, onPage(PatientPage::PERSONALES));
        record.CAPELLIDOS0 = record.pages.CAPELLIDOS;
        record.CNOMBRES0 = record.pages.CNOMBRES;
        return;
    }
    record.pages.CAPELLIDOS = record.CAPELLIDOS0;
    record.pages.CNOMBRES = record.CNOMBRES0;
    writePatientFields(table, record.pages, [](const PatientField& field) {
        return field.page == PatientPage::PERSONALES && !isNameField(field);
    });
}

}  // namespace

// The question is asked before the row is locked, so another station never
// waits on the user's answer; the row is then found again by its number.
void ACTUALIZAPACIENTE(PatientRecord& record, xbase::Table& table, const AskYesNo& ask) {
    const bool asking = nameQuestionDue(record);
    const bool nameToBeWritten = !asking || ask(kNameChangeQuestion, kNameChangeTitle);
    const bool written = writePatientRow(record.NNUMPAC, table,
                                         [&] { writePersonales(record, table, nameToBeWritten); });
    if (asking && !written)
        throw RecordError(QStringLiteral("Guardar paciente"), patientGoneMessage());
}

void ACTUALIZAFAMILIARES(const PatientRecord& record, xbase::Table& table) {
    writePatientRow(record.NNUMPAC, table, [&] {
        writePatientFields(table, record.pages, onPage(PatientPage::FAMILIARES));
    });
}

void ACTUALIZAANTROPOMET(const PatientRecord& record, xbase::Table& table) {
    writePatientRow(record.NNUMPAC, table, [&] {
        writePatientFields(table, record.pages, onPage(PatientPage::ANTROPOMETRICA));
    });
}

void checkPatientValues(const PatientRecord& record) {
    if (!record.antropometricaModificado) return;
    const std::pair<double, QString> weights[] = {
        {record.pages.NPESOHAB, QStringLiteral("Peso Habitual (Kg)")},
        {record.pages.NPESOMAX, QStringLiteral("Peso máximo alcanzado (sin embarazo)")},
    };
    for (const auto& [weight, label] : weights) {
        if (weight < 0)
            throw RecordError(QStringLiteral("Guardar paciente"), negativeValueMessage(label));
    }
}

void checkPatientRowLock(const PatientRecord& record, xbase::Table& table) {
    writePatientRow(record.NNUMPAC, table, [] {});
}

}  // namespace vitaplena
