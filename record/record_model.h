#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "record/patient_deletion.h"
#include "record/patient_record.h"
#include "record/record_pages.h"
#include "record/record_tables.h"
#include "xbase/date.h"

// The record window without its widgets: the tables it holds open, the
// patient shown and the facts its pages share, and the fixed steps of
// starting, opening, saving and deleting a patient.
namespace vitaplena {

// What the pages read about the patient shown besides the pages' own
// values; the birth date and habitual weight live in PatientRecord.
struct PatientFacts {
    uint32_t NEDAD = 0;
    bool LESMUJER = false;
    bool LEMBARAZO = false;
    bool LLACTANCIA = false;
    bool LMENOR = false;
    double NPESO = 0;
    double NIMC = 0;
    double NGEB = 0;
    double NGET = 0;
    double NPCTPROT = 15;
    double NPCTLIPIDOS = 25;
    double NPCTHDEC = 60;
    double NEAZUCAR = 0;
    double NECARNE = 0;
    double NECEREAL = 0;
    double NEFRUTAS = 0;
    double NEGRASAS = 0;
    double NELECHE = 0;
    double NELEGUMINOSAS = 0;
    double NEVERDURAS = 0;
    double NEETANOL = 0;
    std::array<double, 3> AENERGIARECORD{0, 0, 0};
};

// What PBGUARDAR did.
enum class SaveOutcome {
    NothingToSave,  // no page was modified: nothing written, nothing to tell
    Saved,          // every modified page is written
    Refused,        // see SaveResult::message; the pages not written stay modified
};

struct SaveResult {
    SaveOutcome outcome = SaveOutcome::NothingToSave;
    QString message;  // Refused: what to tell the user; empty otherwise
};

// The message when a patient is saved without surnames or given names.
QString missingNameMessage();

class RecordModel {
  public:
    // Opens the record tables of dir (see RecordTables, whose RecordError
    // this throws) and shows a new, empty patient. today gives the date ages
    // are reckoned on.
    RecordModel(const std::string& dir, const std::string& CBDINGREDS,
                std::function<xbase::Date()> today = &xbase::Date::today,
                const xbase::OpenOptions& options = sharedTableOptions());

    RecordTables& tables() { return tables_; }
    PatientRecord& record() { return record_; }
    const PatientRecord& record() const { return record_; }
    PatientFacts& facts() { return facts_; }
    const PatientFacts& facts() const { return facts_; }
    RecordPages& pages() { return pages_; }
    const RecordPages& pages() const { return pages_; }

    // Starts a new patient: empty pages, nothing modified, NNUMPAC 0, LALTA
    // TRUE and every fact back at its start, so nothing of the patient shown
    // before remains.
    void NUEVO();

    // Opens the patient of the current row of "Pacientes.DBF": the facts
    // back at their start, the pages loaded through F2MPACIENTE, LALTA
    // FALSE, NNUMPAC the row's NUMERO, NEDAD from the birth date on today
    // and LESMUJER from the sex. REQUIRES: the patient table on a row.
    // Throws xbase::Error when the row cannot be read.
    void SELECCION();
    // Goes to record recno of "Pacientes.DBF", then SELECCION.
    void SELECCION(uint32_t recno);
    // Finds the patient numbered NUMERO and opens it; false, with nothing
    // changed but the table's position, when there is none.
    bool selectPatient(uint32_t NUMERO);

    // Saves the patient pages that are modified: a new patient first gets
    // its number and row (GENERAPACIENTE), a known one its personal data,
    // then the family and weight histories. Each page written is no longer
    // modified. A personal page left without surnames and given names, or
    // a new patient whose names were never given, stores nothing and is
    // Refused with missingNameMessage(). A lock another station holds stops
    // the save as Refused with the writer's message; what was written before
    // it stays written.
    // ask answers the question before a known patient's name changes.
    // Throws xbase::Error when the files cannot be written.
    SaveResult PBGUARDAR(const AskYesNo& ask);

    // Deletes the patient the patient table stands on (patient_deletion's
    // ELIMINAR over the window's tables). When that patient is the one
    // shown, a Deleted outcome leaves a new, empty patient shown, so a later
    // save can never write the deleted one again.
    DeletionResult ELIMINAR(const AskYesNo& ask);

    // True while a page holds changes no save has written.
    bool hasUnsavedChanges() const;

    // The tab "&Siguiente" selects after current among the registered pages.
    std::string nextTab(std::string_view current) const;

  private:
    void resetPatient();
    void savePatientPages(const AskYesNo& ask);

    RecordTables tables_;
    std::function<xbase::Date()> today_;
    PatientRecord record_;
    PatientFacts facts_;
    RecordPages pages_;
};

}  // namespace vitaplena
