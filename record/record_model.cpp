#include "record/record_model.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/ui/engine_error_text.h"
#include "record/patient_age.h"
#include "record/patient_numbers.h"
#include "record/patient_pages.h"
#include "record/patient_row_hold.h"
#include "record/patient_writers.h"
#include "record/record_error.h"
#include "record/save_report.h"
#include "record/verifica.h"
#include "xbase/error.h"
#include "xbase/value.h"

namespace vitaplena {
namespace {

bool namesGiven(const PatientRow& pages) {
    return !pages.CAPELLIDOS.trimmed().isEmpty() || !pages.CNOMBRES.trimmed().isEmpty();
}

uint32_t patientNumber(const xbase::Table& pacientes) {
    return static_cast<uint32_t>(pacientes.getNumber("NUMERO"));
}

// The pages of the patient's row, each with the flag its changes raise.
const std::pair<std::string_view, bool PatientRecord::*> kPatientPages[] = {
    {"PERSONALES", &PatientRecord::personalesModificado},
    {"FAMILIARES", &PatientRecord::familiaresModificado},
    {"ANTROPOMETRICA", &PatientRecord::antropometricaModificado},
};

// The questions of a save are answered with the patient's row let go, so no
// other station waits on the user; once answered the row is held again, and
// a patient deleted meanwhile stops the save there.
AskYesNo answeredWithRowFree(std::optional<PatientRowHold>& hold, const AskYesNo& ask) {
    return [&hold, ask](const QString& question, const QString& title, ui::DefaultAnswer preset,
                        ui::EscapeAnswer escape) {
        if (!hold) return ask(question, title, preset, escape);
        hold->release();
        const bool yes = ask(question, title, preset, escape);
        hold->take(patientDeletedWhileAskedMessage());
        return yes;
    };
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

DatedSection& RecordModel::addSection(std::unique_ptr<DatedSection> section) {
    if (this->section(section->pageName()) != nullptr)
        throw std::invalid_argument("section added twice: " + section->pageName());
    sections_.push_back(std::move(section));
    return *sections_.back();
}

DatedSection* RecordModel::section(std::string_view pageName) const {
    for (const auto& section : sections_) {
        if (section->pageName() == pageName) return section.get();
    }
    return nullptr;
}

DatedSection& RecordModel::requireSection(std::string_view pageName) const {
    DatedSection* found = section(pageName);
    if (found == nullptr) throw std::out_of_range("no section " + std::string(pageName));
    return *found;
}

std::vector<DatedSection*> RecordModel::sectionsIn(int SectionOrders::*order) const {
    std::vector<DatedSection*> taking;
    for (const auto& section : sections_) {
        if (section->orders().*order > 0) taking.push_back(section.get());
    }
    std::stable_sort(taking.begin(), taking.end(), [order](DatedSection* a, DatedSection* b) {
        return a->orders().*order < b->orders().*order;
    });
    return taking;
}

SectionContext RecordModel::sectionContext(const AskYesNo& ask) {
    return {tables_, record_, facts_, today_(), ask};
}

void RecordModel::INICIA() {
    record_ = PatientRecord{};
    facts_ = PatientFacts{};
    for (const auto& section : sections_)
        section->reset();
}

void RecordModel::NUEVO() {
    INICIA();
    INITPACIENTE(record_);
    record_.LALTA = true;
    SectionContext context = sectionContext();
    for (DatedSection* section : sectionsIn(&SectionOrders::start))
        section->initialise(context);
}

void RecordModel::SELECCION() {
    xbase::Table& pacientes = tables_.pacientes();
    INICIA();
    record_.LALTA = false;
    record_.NNUMPAC = patientNumber(pacientes);
    F2MPACIENTE(record_, pacientes);
    // Age and sex first: the sections' loaders read them.
    facts_.NEDAD = vitaplena::NEDAD(patientAge(record_.DNACIMIENTO, today_()));
    facts_.LESMUJER = record_.pages.CSEXO.startsWith(u'M');
    SectionContext context = sectionContext();
    for (DatedSection* section : sectionsIn(&SectionOrders::open))
        section->SELECCION(context);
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
        record_.DNACIMIENTO0 = record_.pages.DNACIMIENTO;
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

// Every record a section writes is tried before anything is written, so a
// save another station blocks stores nothing. A new patient's records are
// those of the number it is about to draw, so a refused save draws no number.
void RecordModel::checkLocks(const AskYesNo& ask) {
    const bool drawsNumber =
        record_.LALTA && record_.personalesModificado && namesGiven(record_.pages);
    if (record_.NNUMPAC == 0 && !drawsNumber) return;
    PatientRecord saved = record_;
    if (drawsNumber) saved.NNUMPAC = nextPatientNumber(tables_.settings());
    SectionContext context{tables_, saved, facts_, today_(), ask};
    for (DatedSection* section : sectionsIn(&SectionOrders::save)) {
        if (section->wantsSave()) section->checkSave(context);
    }
}

// A page dated apart from the record loaded into it is a new consultation
// once VERIFICA agrees, and goes over a record the patient already has of
// that date only when the user says so; a No to either stores nothing of it
// and leaves it modified, so the next save asks again.
bool RecordModel::saveSection(DatedSection& section, SectionContext& context) {
    DatedPageValues& page = section.page();
    const auto caption = section.verifyCaption();
    const bool asNew = caption.has_value() && page.DFECHA != page.DFECHAF;
    if (asNew && !VERIFICA(*caption, page.DFECHA, page.DFECHAF, context.today, context.ask))
        return false;
    if (asNew &&
        !REEMPLAZA(*caption, page.DFECHA, section.hasRecordOfPageDate(context), context.ask))
        return false;
    section.store(context, asNew);
    if (asNew) page.DFECHAF = page.DFECHA;
    page.LMODIFICADO = false;
    section.refreshHistory(context);
    refreshListsOf(section, context);
    return true;
}

// Another page may list the records of the table just written (the reports
// page lists the dates of the food guides): its list follows the save too.
void RecordModel::refreshListsOf(const DatedSection& saved, SectionContext& context) {
    for (const auto& other : sections_) {
        if (other.get() != &saved && other->tableName() == saved.tableName())
            other->refreshHistory(context);
    }
}

QStringList RecordModel::datesTypedWrong() const {
    QStringList pages;
    for (const DatedSection* section : sectionsIn(&SectionOrders::save)) {
        if (section->page().LMODIFICADO && !section->page().dateFaults.isEmpty())
            pages << pageCaption(*section) + QStringLiteral(": ") +
                         section->passedOverReason(record_);
    }
    return pages;
}

QString RecordModel::pageCaption(const DatedSection& section) const {
    if (const RecordPage* page = pages_.find(section.pageName())) return page->caption;
    return section.verifyCaption().value_or(QString::fromStdString(section.pageName()));
}

// A stored patient's row is held from before anything is written to the
// end of the save: a deletion at another station waits for the save, and a
// patient deleted there before is told of with nothing written. A new
// patient's row is held once it is stored, before its consultations are.
void RecordModel::holdStoredPatient(std::optional<PatientRowHold>& hold) {
    if (hold || record_.NNUMPAC == 0) return;
    hold.emplace(tables_.pacientes(), record_.NNUMPAC, patientDeletedMessage());
}

RecordModel::UnsavedFlags RecordModel::unsavedFlags() const {
    UnsavedFlags flags{record_.personalesModificado,
                       record_.familiaresModificado,
                       record_.antropometricaModificado,
                       {}};
    for (const auto& section : sections_)
        flags.dated.push_back(section->page().LMODIFICADO);
    return flags;
}

// Another station deleted the patient while a question of the save waited:
// the deletion took what the save had written before, so every page it
// found modified is modified again and nothing is told as saved.
SaveResult RecordModel::patientGone(const PatientGoneError& error, const UnsavedFlags& before) {
    record_.personalesModificado = before.personales;
    record_.familiaresModificado = before.familiares;
    record_.antropometricaModificado = before.antropometrica;
    for (size_t i = 0; i < sections_.size(); ++i)
        sections_[i]->page().LMODIFICADO = before.dated[i];
    return {SaveOutcome::Refused, error.message()};
}

SaveResult RecordModel::PBGUARDAR(const AskYesNo& ask) {
    if (!hasUnsavedChanges()) return {};
    const UnsavedFlags before = unsavedFlags();
    std::optional<PatientRowHold> hold;
    const AskYesNo asking = answeredWithRowFree(hold, ask);
    SectionContext context = sectionContext(asking);
    try {
        checkPatientValues(record_);
        holdStoredPatient(hold);
        checkLocks(asking);
        savePatientPages(asking);
        holdStoredPatient(hold);
    } catch (const PatientGoneError& error) {
        return patientGone(error, before);
    } catch (const RecordError& error) {
        // One box names every field refused: the dates typed wrong on the
        // dated pages with the patient's own.
        return {SaveOutcome::Refused, withPagesPassedOver(error.message(), datesTypedWrong())};
    }
    SaveReport report;
    try {
        for (DatedSection* section : sectionsIn(&SectionOrders::save)) {
            if (!section->page().LMODIFICADO) continue;
            const QString caption = pageCaption(*section);
            if (!report.failure.isEmpty()) {
                report.unstored << caption;
            } else if (!section->wantsSave()) {
                report.passedOver << caption + QStringLiteral(": ") +
                                         section->passedOverReason(record_);
            } else {
                saveReporting(*section, context, caption, report);
            }
        }
    } catch (const PatientGoneError& error) {
        return patientGone(error, before);
    }
    return report.result();
}

void RecordModel::saveReporting(DatedSection& section, SectionContext& context,
                                const QString& caption, SaveReport& report) {
    try {
        if (saveSection(section, context)) report.stored << caption;
    } catch (const PatientGoneError&) {
        throw;  // the whole save is undone by the deletion; PBGUARDAR tells it
    } catch (const RecordError& error) {
        report.failure = error.message();
        report.unstored << caption;
    } catch (const xbase::Error& error) {
        report.failure = ui::failureText(error);
        report.unstored << caption;
    }
}

SaveResult RecordModel::savePage(std::string_view pageName, const AskYesNo& ask) {
    DatedSection& section = requireSection(pageName);
    const QString caption = pageCaption(section);
    // A date typed wrong is refused even on a page found unchanged: what
    // would be printed is not what the page shows.
    if (!section.page().dateFaults.isEmpty())
        return {
            SaveOutcome::Refused,
            QStringLiteral("%1 no se guardó: %2.").arg(caption, section.passedOverReason(record_))};
    if (!section.page().LMODIFICADO) return {};
    if (record_.NNUMPAC == 0)
        return {
            SaveOutcome::Refused,
            QStringLiteral("%1 no se guardó: guarde antes al paciente con Guardar.").arg(caption)};
    if (!section.wantsSave())
        return {
            SaveOutcome::Refused,
            QStringLiteral("%1 no se guardó: %2.").arg(caption, section.passedOverReason(record_))};
    std::optional<PatientRowHold> hold;
    SectionContext context = sectionContext(answeredWithRowFree(hold, ask));
    try {
        holdStoredPatient(hold);
        section.checkSave(context);
        if (!saveSection(section, context)) return {SaveOutcome::Declined, {}};
    } catch (const PatientGoneError&) {
        return {SaveOutcome::Refused, patientDeletedPrintMessage()};
    } catch (const RecordInUseError&) {
        return {SaveOutcome::Refused, printInUseMessage()};
    } catch (const RecordError& error) {
        return {SaveOutcome::Refused, error.message()};
    } catch (const xbase::Error& error) {
        return {SaveOutcome::Refused, ui::failureText(error)};
    }
    return {SaveOutcome::Saved, {}};
}

SelectResult RecordModel::SELECCIONA(std::string_view pageName, xbase::Date date) {
    SectionContext context = sectionContext();
    return requireSection(pageName).SELECCIONA(context, date);
}

void RecordModel::newConsultation(std::string_view pageName) {
    DatedSection& section = requireSection(pageName);
    SectionContext context = sectionContext();
    section.initialise(context);
    section.page().LMODIFICADO = false;
}

DeletionResult RecordModel::ELIMINAR(const AskYesNo& ask) {
    DeletionResult result = vitaplena::ELIMINAR(
        tables_.pacientes(),
        [this](const ConsultationTable& descriptor) -> xbase::Table& {
            return tables_.dated(descriptor);
        },
        ask);
    const bool shown = record_.NNUMPAC != 0 && result.patient == static_cast<int>(record_.NNUMPAC);
    if (result.outcome == DeletionOutcome::Deleted && shown) NUEVO();
    return result;
}

bool RecordModel::hasUnsavedChanges() const {
    return record_.personalesModificado || record_.familiaresModificado ||
           record_.antropometricaModificado ||
           std::any_of(sections_.begin(), sections_.end(),
                       [](const auto& section) { return section->page().LMODIFICADO; });
}

std::string RecordModel::unsavedPage() const {
    for (const RecordPage& page : pages_.pages()) {
        if (pageModified(page.tabName)) return page.tabName;
    }
    return {};
}

bool RecordModel::pageModified(std::string_view pageName) const {
    if (const DatedSection* dated = section(pageName)) return dated->page().LMODIFICADO;
    for (const auto& [name, modified] : kPatientPages) {
        if (name == pageName) return record_.*modified;
    }
    return false;
}

std::string RecordModel::nextTab(std::string_view current) const {
    return pages_.nextTab(current, facts_.LESMUJER, facts_.NEDAD);
}

}  // namespace vitaplena
