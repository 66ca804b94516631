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
// commits; the order comes back whatever happens.
void writePatientRow(uint32_t patient, xbase::Table& table, const std::function<void()>& write) {
    const OrderGuard order(table);
    if (!locatePatientRow(table, patient)) return;
    std::optional<xbase::RecordLock> lock;
    try {
        lock.emplace(table);
    } catch (const xbase::Error& error) {
        if (error.code() != xbase::ErrorCode::LockFailed) throw;
        throw RecordError(QStringLiteral("Guardar paciente"), recordInUseMessage());
    }
    write();
    table.commit();
}

auto onPage(PatientPage page) {
    return [page](const PatientField& field) { return field.page == page; };
}

// Whether the save may write the page's name into the row.
bool nameToBeWritten(const PatientRecord& record, const AskYesNo& ask) {
    const bool changed =
        record.pages.CAPELLIDOS != record.CAPELLIDOS0 || record.pages.CNOMBRES != record.CNOMBRES0;
    return record.LALTA || !changed || ask(kNameChangeQuestion, kNameChangeTitle);
}

void writePersonales(PatientRecord& record, xbase::Table& table, const AskYesNo& ask) {
    if (nameToBeWritten(record, ask)) {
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

void ACTUALIZAPACIENTE(PatientRecord& record, xbase::Table& table, const AskYesNo& ask) {
    writePatientRow(record.NNUMPAC, table, [&] { writePersonales(record, table, ask); });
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
