#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/barrayserver.h"
#include "record/dated_page.h"
#include "record/section_context.h"
#include "xbase/date.h"

namespace xbase {
class Table;
}

namespace vitaplena {

struct ConsultationTable;

// A section's place in each fixed order of the record window (1 first), 0
// when it takes no part in that order.
struct SectionOrders {
    int open = 0;   // opening a patient: its step of SELECCION
    int start = 0;  // starting a new patient: its initialiser in NUEVO
    int reset = 0;  // INICIA: when its page goes back to its history view
    int save = 0;   // PBGUARDAR
};

// What the selection of a history row did.
enum class SelectOutcome {
    Loaded,   // the consultation of that date is on the page
    Started,  // no row or no date was chosen: a new consultation was started
    Missing,  // no record of that date is left; see SelectResult::message
};

struct SelectResult {
    SelectOutcome outcome = SelectOutcome::Loaded;
    QString message;  // Missing: what to tell the user
};

// One dated page of the record window without its widgets: the values its
// page holds, its history, and the steps that move them to and from the
// page's table (OSERVER). The record model calls these steps in its fixed
// orders; each section supplies its own initialiser, loader, history
// builder and writer, and the steps common to every section live here.
//
// Every step may throw xbase::Error when the files cannot be read or
// written; a lock another station holds is a RecordError with a Spanish
// message, thrown before anything is written.
class DatedSection {
  public:
    // pageName is the page's class name, as the tabs and APAGINAS name it;
    // tableName the file of its table among the record's tables;
    // historyFields the fields of its history table, the date first.
    DatedSection(std::string pageName, std::string tableName, std::vector<ArrayField> historyFields,
                 SectionOrders orders);
    virtual ~DatedSection();
    DatedSection(const DatedSection&) = delete;
    DatedSection& operator=(const DatedSection&) = delete;

    const std::string& pageName() const { return pageName_; }
    const std::string& tableName() const { return tableName_; }
    const SectionOrders& orders() const { return orders_; }
    DatedPageValues& page() { return page_; }
    const DatedPageValues& page() const { return page_; }
    BARRAYSERVER& history() { return *history_; }
    const BARRAYSERVER& history() const { return *history_; }
    // The section's table among the record's open tables.
    xbase::Table& table(SectionContext& context) const;

    // Empties the page and the history, leaving the page not modified, as
    // the reset before a patient is opened or started does.
    void reset();

    // The section's step of opening the patient NNUMPAC: the table goes to
    // the patient's first row in its key order; the initialiser runs; when
    // that row is the patient's, the facts it carries, the history from it,
    // the same seek again and the loader follow.
    virtual void SELECCION(SectionContext& context);

    // Prepares the page for a new consultation dated today: DFECHAF empty,
    // the page's new values, LMODIFICADO FALSE.
    virtual void initialise(SectionContext& context) = 0;
    // Copies the record the table stands on into the page under the
    // record's lock: DFECHA and DFECHAF its date, LMODIFICADO FALSE.
    virtual void load(SectionContext& context) = 0;
    // Fills the history with the patient's rows from the record the table
    // stands on, in the table's order, all in one step.
    virtual void buildHistory(SectionContext& context) = 0;

    // True when the page is to be saved: modified, dated, every date field
    // holding what may be stored, and whatever else the section asks
    // (furtherCondition).
    bool wantsSave() const;
    // The caption of the question before a consultation is stored under a
    // new date; none for a section that never asks and appends nothing.
    virtual std::optional<QString> verifyCaption() const = 0;
    // Why a modified page of patient is not to be saved (wantsSave false): a
    // Spanish phrase that follows the page's name in the save's message.
    QString passedOverReason(const PatientRecord& patient) const;
    // The refusals a save meets before it writes anything: throws RecordError
    // when another station holds the record store would write; a section
    // whose values can be refused (checkValues) says which. Called for every
    // section to be saved before anything of the save is written.
    virtual void checkSave(SectionContext& context);
    // Stores the page into the patient's record of its date DFECHA, and
    // only there. asNew appends that record first when it is missing:
    // numbered, dated and filled under one lock, and marked deleted again
    // when filling it fails, so no empty consultation stays behind. Without
    // asNew a missing record is not written. The modified flag stays.
    virtual void store(SectionContext& context, bool asNew);
    // True when the patient shown already has a record of the page's date
    // DFECHA, the one a save as a new consultation would write over.
    bool hasRecordOfPageDate(SectionContext& context);
    // The history again after a save, from the patient's newest record, so
    // the list stays whole whichever consultation was written.
    virtual void refreshHistory(SectionContext& context);

    // Opens the consultation of a history row's date on the page. An empty
    // date starts a new consultation (initialiser). A date whose record is
    // gone (another station deleted it) loads nothing, rebuilds the history
    // from the patient's newest record and says so.
    SelectResult SELECCIONA(SectionContext& context, xbase::Date date);

  protected:
    // The record of the patient and date becomes current; false when the
    // table has none. The default compares the whole key of the patient and
    // the date; a section whose key goes on after the date (day, meal,
    // group) lets the first record that begins with it count.
    virtual bool seekConsultation(SectionContext& context, xbase::Date date);
    // The window facts the patient's newest record carries (weight, energy),
    // taken while opening the patient; none by default.
    virtual void takeFacts(SectionContext& context);
    // The further condition of a save beyond modified and dated, and the
    // phrase that says what is missing for patient when it fails.
    virtual bool furtherCondition() const { return true; }
    virtual QString missingForSave(const PatientRecord& patient) const;
    // Puts the page's values into the table's current record, which this
    // handle has locked; store commits.
    virtual void putValues(SectionContext& context, xbase::Table& table) = 0;
    // Throws RecordError when a value cannot be stored as it stands; nothing
    // by default.
    virtual void checkValues(SectionContext& context);
    // True while the table stands on a record of the patient shown.
    bool onPatient(SectionContext& context) const;
    // The patient's record of the page's date becomes current; false when
    // there is none.
    bool locateTarget(SectionContext& context);
    // The table goes to the patient's first record in its key order (a soft
    // seek of the patient's part of the key).
    void seekPatient(SectionContext& context);
    const ConsultationTable& descriptor() const;
    // Runs body under the lock of the table's current record, given back on
    // every way out. Throws RecordInUseError with recordInUseMessage(),
    // before body runs, when another station keeps the lock past the table's
    // wait.
    static void underLock(xbase::Table& table, const std::function<void()>& body);

  private:
    void appendFilled(SectionContext& context, xbase::Table& records);
    static void discardAppended(xbase::Table& records, uint32_t recno);

    std::string pageName_;
    std::string tableName_;
    SectionOrders orders_;
    DatedPageValues page_;
    std::unique_ptr<BARRAYSERVER> history_;
};

}  // namespace vitaplena
