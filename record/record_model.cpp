#include "record/record_model.h"

#include <utility>

#include "record/patient_age.h"
#include "record/patient_numbers.h"
#include "record/patient_pages.h"
#include "record/patient_writers.h"
#include "record/record_error.h"
#include "xbase/value.h"

namespace vitaplena {
namespace {

bool namesGiven(const PatientRow& pages) {
    return !pages.CAPELLIDOS.trimmed().isEmpty() || !pages.CNOMBRES.trimmed().isEmpty();
}

uint32_t patientNumber(const xbase::Table& pacientes) {
    return static_cast<uint32_t>(pacientes.getNumber("NUMERO"));
}

}  // namespace

QString missingNameMessage() {
    return QStringLiteral(
        "El paciente no se guardó: escriba sus apellidos o sus nombres en Datos Personales.");
}

RecordModel::RecordModel(const std::string& dir, const std::string& CBDINGREDS,
                         std::function<xbase::Date()> today, const xbase::OpenOptions& options)
    : tables_(dir, CBDINGREDS, options), today_(std::move(today)) {
    NUEVO();
}

void RecordModel::resetPatient() {
    record_ = PatientRecord{};
    facts_ = PatientFacts{};
}

void RecordModel::NUEVO() {
    resetPatient();
    INITPACIENTE(record_);
    record_.LALTA = true;
}

void RecordModel::SELECCION() {
    xbase::Table& pacientes = tables_.pacientes();
    resetPatient();
    record_.LALTA = false;
    record_.NNUMPAC = patientNumber(pacientes);
    F2MPACIENTE(record_, pacientes);
    facts_.NEDAD = vitaplena::NEDAD(patientAge(record_.DNACIMIENTO, today_()));
    facts_.LESMUJER = record_.pages.CSEXO.startsWith(u'M');
}

void RecordModel::SELECCION(uint32_t recno) {
    tables_.pacientes().goTo(recno);
    SELECCION();
}

bool RecordModel::selectPatient(uint32_t NUMERO) {
    xbase::Table& pacientes = tables_.pacientes();
    const size_t listOrder = pacientes.order();
    pacientes.setOrder("EXPEDIENTE");
    const bool found = pacientes.seek(xbase::Value::numeric(NUMERO));
    pacientes.setOrder(listOrder);
    if (found) SELECCION();
    return found;
}

void RecordModel::savePatientPages(const AskYesNo& ask) {
    xbase::Table& pacientes = tables_.pacientes();
    if (record_.personalesModificado) {
        if (!namesGiven(record_.pages))
            throw RecordError(QStringLiteral("PBGUARDAR"), missingNameMessage());
        if (record_.LALTA) {
            GENERAPACIENTE(record_, pacientes, tables_.settings(), ask);
            record_.LALTA = false;
        } else {
            ACTUALIZAPACIENTE(record_, pacientes, ask);
        }
        record_.personalesModificado = false;
    }
    if (record_.NNUMPAC == 0) throw RecordError(QStringLiteral("PBGUARDAR"), missingNameMessage());
    if (record_.familiaresModificado) {
        ACTUALIZAFAMILIARES(record_, pacientes);
        record_.familiaresModificado = false;
    }
    if (record_.antropometricaModificado) {
        ACTUALIZAANTROPOMET(record_, pacientes);
        record_.antropometricaModificado = false;
    }
}

SaveResult RecordModel::PBGUARDAR(const AskYesNo& ask) {
    if (!hasUnsavedChanges()) return {};
    try {
        savePatientPages(ask);
    } catch (const RecordError& error) {
        return {SaveOutcome::Refused, error.message()};
    }
    return {SaveOutcome::Saved, {}};
}

DeletionResult RecordModel::ELIMINAR(const AskYesNo& ask) {
    xbase::Table& pacientes = tables_.pacientes();
    const bool shown =
        record_.NNUMPAC != 0 && !pacientes.eof() && patientNumber(pacientes) == record_.NNUMPAC;
    DeletionResult result = vitaplena::ELIMINAR(
        pacientes,
        [this](const ConsultationTable& descriptor) -> xbase::Table& {
            return tables_.dated(descriptor);
        },
        ask);
    if (result.outcome == DeletionOutcome::Deleted && shown) NUEVO();
    return result;
}

bool RecordModel::hasUnsavedChanges() const {
    return record_.personalesModificado || record_.familiaresModificado ||
           record_.antropometricaModificado;
}

std::string RecordModel::nextTab(std::string_view current) const {
    return pages_.nextTab(current, facts_.LESMUJER, facts_.NEDAD);
}

}  // namespace vitaplena
