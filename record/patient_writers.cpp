#include "record/patient_writers.h"

#include <functional>
#include <utility>

#include "record/patient_row_hold.h"
#include "record/record_dates.h"
#include "record/record_error.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

// Runs write on the patient's row under the row's lock, then commits. A
// patient without a number has no row to write; a row gone (another station
// deleted the patient) writes nothing and throws RecordError with gone.
void writePatientRow(uint32_t patient, xbase::Table& table, const std::function<void()>& write,
                     const QString& gone) {
    if (patient == 0) return;
    const PatientRowHold hold(table, patient, gone);
    write();
    table.commit();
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
    // "No" would put the name typed back as it was.
    const bool nameToBeWritten = !asking || ask(kNameChangeQuestion, kNameChangeTitle,
                                                ui::DefaultAnswer::Yes, ui::EscapeAnswer::Nothing);
    writePatientRow(
        record.NNUMPAC, table, [&] { writePersonales(record, table, nameToBeWritten); },
        asking ? patientDeletedWhileAskedMessage() : patientDeletedMessage());
}

void ACTUALIZAFAMILIARES(const PatientRecord& record, xbase::Table& table) {
    writePatientRow(
        record.NNUMPAC, table,
        [&] { writePatientFields(table, record.pages, onPage(PatientPage::FAMILIARES)); },
        patientDeletedMessage());
}

void ACTUALIZAANTROPOMET(const PatientRecord& record, xbase::Table& table) {
    writePatientRow(
        record.NNUMPAC, table,
        [&] { writePatientFields(table, record.pages, onPage(PatientPage::ANTROPOMETRICA)); },
        patientDeletedMessage());
}

void checkPatientValues(const PatientRecord& record) {
    if (record.personalesModificado && !record.birthDateFault.isEmpty())
        throw RecordError(QStringLiteral("Guardar paciente"),
                          birthDateRefusedMessage(record.birthDateFault));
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

}  // namespace vitaplena
