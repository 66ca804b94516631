#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/dated_section.h"
#include "record/patient_deletion.h"
#include "record/patient_facts.h"
#include "record/patient_record.h"
#include "record/patient_row_hold.h"
#include "record/record_pages.h"
#include "record/record_tables.h"
#include "record/save_report.h"
#include "xbase/date.h"

// The record window without its widgets: the tables it holds open, the
// patient shown and the facts its pages share, and the fixed steps of
// starting, opening, saving and deleting a patient.
namespace vitaplena {

class PatientGoneError;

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

    // Takes a dated page's section for the model's life; it joins the fixed
    // orders at the places it names. Throws std::invalid_argument when a
    // section of that page is there already.
    DatedSection& addSection(std::unique_ptr<DatedSection> section);
    // The section of a page, nullptr when none was added.
    DatedSection* section(std::string_view pageName) const;
    // The sections that take part in one of the fixed orders, in its order.
    std::vector<DatedSection*> sectionsIn(int SectionOrders::*order) const;

    // The reset before a patient is opened or started: every fact back at
    // its start, no page modified, every history empty.
    void INICIA();

    // Starts a new patient: INICIA, the patient pages empty, NNUMPAC 0,
    // LALTA TRUE, and each section's initialiser in the order of starting,
    // so nothing of the patient shown before remains.
    void NUEVO();

    // Opens the patient of the current row of "Pacientes.DBF": INICIA, the
    // pages loaded through F2MPACIENTE, LALTA FALSE, NNUMPAC the row's
    // NUMERO, NEDAD from the birth date on today and LESMUJER from the sex;
    // then each section's step of opening, in the order of opening (its
    // newest consultation and its history). REQUIRES: the patient table on a
    // row. Throws xbase::Error when a row cannot be read.
    void SELECCION();
    // Goes to record recno of "Pacientes.DBF", then SELECCION.
    void SELECCION(uint32_t recno);
    // Finds the patient numbered NUMERO and opens it; false, with nothing
    // changed but the table's position, when there is none.
    bool selectPatient(uint32_t NUMERO);

    // Saves the pages that are modified: a new patient first gets its
    // number and row (GENERAPACIENTE), a known one its personal data, then
    // the family and weight histories; then every section that wants saving
    // (DatedSection::wantsSave), in the order of saving: a new record when
    // VERIFICA says so and, should the patient have a record of that date
    // already, REEMPLAZA lets it go over it (DFECHAF then takes DFECHA;
    // a No to either leaves the page as it was), the writer, and the
    // history again. Each page written is no longer modified.
    // A personal page left without surnames and given names, or a new
    // patient whose names were never given, stores nothing and is Refused
    // with missingNameMessage(). Before anything is written a stored
    // patient's row is found and locked (PatientRowHold), and kept locked to
    // the end of the save but while a question waits: a patient another
    // station deleted stores nothing and is Refused with
    // patientDeletedMessage() (patientDeletedWhileAskedMessage() when found
    // gone once a question was answered; what was stored before it went with
    // the patient), the pages left modified. Then every record to be written
    // is checked for a lock another station holds (for a new patient, the
    // records of the number it would draw); one held stores nothing, draws no
    // number, and is Refused with recordInUseMessage(); so is a value no page
    // may hold (a negative weight or laboratory value), Refused with
    // negativeValueMessage(), the pages left modified.
    // ask answers the name question, VERIFICA's and REEMPLAZA's.
    // Throws xbase::Error when the files cannot be written.
    SaveResult PBGUARDAR(const AskYesNo& ask);

    // Saves one dated page as Guardar saves it, for the prints that store
    // their page first. Refused, naming the field, when a date field of the
    // page holds what is not to be stored (DatedPageValues::dateFaults).
    // NothingToSave when the page is not modified. Refused,
    // with the message to show and nothing written, when no patient number
    // exists yet (a patient never saved), when the page is not to be saved as
    // it stands (DatedSection::wantsSave), when another station deleted the
    // patient (its row held as PBGUARDAR holds it; patientDeletedPrintMessage()),
    // when another station holds a lock the save needs (printInUseMessage()),
    // when its checks refuse a value or when its store fails. Declined, with
    // nothing written and the page still modified, when VERIFICA's question
    // is answered No. Else Saved: a new consultation takes DFECHAF := DFECHA,
    // the page is no longer modified and its history is listed again.
    // REQUIRES: a section of pageName was added.
    SaveResult savePage(std::string_view pageName, const AskYesNo& ask);

    // Deletes the patient the patient table stands on when asked (patient_
    // deletion's ELIMINAR over the window's tables: the patient asked about,
    // or none when another station deleted or changed the row meanwhile).
    // When that patient is the one shown, a Deleted outcome leaves a new,
    // empty patient shown, so a later save can never write the deleted one
    // again.
    DeletionResult ELIMINAR(const AskYesNo& ask);

    // Opens the consultation of date on the page's section (the history
    // row the user chose), see DatedSection::SELECCIONA. REQUIRES: a section
    // of pageName was added.
    SelectResult SELECCIONA(std::string_view pageName, xbase::Date date);
    // "&Nuevo" on a dated page: its initialiser, the page not modified.
    // REQUIRES: a section of pageName was added.
    void newConsultation(std::string_view pageName);

    // What a section's steps reach of the model; ask answers the questions.
    SectionContext sectionContext(const AskYesNo& ask = {});

    // True while a page holds changes a save would write.
    bool hasUnsavedChanges() const;
    // The tab name of the first page, in tab order, that holds changes a
    // save would write; empty when none does.
    std::string unsavedPage() const;

    // The tab "&Siguiente" selects after current among the registered pages.
    std::string nextTab(std::string_view current) const;

  private:
    // The modified flags of every page, as a save finds them.
    struct UnsavedFlags {
        bool personales = false;
        bool familiares = false;
        bool antropometrica = false;
        std::vector<bool> dated;  // by position in sections_
    };
    UnsavedFlags unsavedFlags() const;
    SaveResult patientGone(const PatientGoneError& error, const UnsavedFlags& before);
    void holdStoredPatient(std::optional<PatientRowHold>& hold);
    void savePatientPages(const AskYesNo& ask);
    void checkLocks(const AskYesNo& ask);
    void refreshListsOf(const DatedSection& saved, SectionContext& context);
    bool saveSection(DatedSection& section, SectionContext& context);
    void saveReporting(DatedSection& section, SectionContext& context, const QString& caption,
                       SaveReport& report);
    QString pageCaption(const DatedSection& section) const;
    // "caption: why" for each modified dated page holding a date typed wrong.
    QStringList datesTypedWrong() const;
    DatedSection& requireSection(std::string_view pageName) const;
    bool pageModified(std::string_view pageName) const;

    RecordTables tables_;
    std::function<xbase::Date()> today_;
    PatientRecord record_;
    PatientFacts facts_;
    RecordPages pages_;
    std::vector<std::unique_ptr<DatedSection>> sections_;
};

}  // namespace vitaplena
