/*
 * Implements the recommendations page. It shows two rich texts and a single-column list backed by
 * a BARRAYSERVER whose hidden key column holds each row's catalogue key. INICIAREC loads the
 * controls from the RecommendationSection, with filling_ set so that loading does not mark the
 * page. takeRecommendations hands the controls back to the section. Title cells are edited with a
 * combo filled from the catalogue table. Printing first commits the list, takes the values and
 * saves through the model, then runs an RPREPORT2 filtered to the page's date. When the focus
 * leaves the page, any list edit in progress is committed.
 */
#include "diet/windows/recomendacion.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <exception>
#include <utility>

#include "controls/barrayserver.h"
#include "controls/browsers.h"
#include "controls/combo_cell_editor.h"
#include "controls/valor.h"
#include "diet/patient_print_name.h"
#include "diet/recommendation_section.h"
#include "diet/windows/recomendacion_layout.h"
#include "diet/windows/recommendation_print.h"
#include "platform/richtext/rich_text.h"
#include "platform/ui/engine_error_text.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/message_box.h"
#include "record/record_model.h"
#include "shell/rpreport2.h"
#include "store/app_context.h"

namespace vitaplena {
namespace {

// Reopened through the model's tables each time a title editor is made, so catalogue changes show
// up at the next edit.
const char* const kCatalogue = "Recomienda.Dbf";

// The memo a text is stored as: as it was loaded while nobody touched it, so
// rich text written elsewhere stays as it is; empty once emptied; else the
// control's rich text.
QString memoOf(const QTextEdit& edit, const QString& loaded) {
    const QTextDocument& document = *edit.document();
    // An unmodified document returns the stored memo unchanged, so it is never rewritten through
    // the editor.
    if (!document.isModified()) return loaded;
    // Whitespace-only text counts as emptied and is stored as an empty memo.
    if (document.toPlainText().trimmed().isEmpty()) return {};
    return writeMemo(document);
}

// Each label's mnemonic takes the focus to the control it names, as a
// dialog's static text does for the control after it.
void setBuddies(const QWidget& page) {
    // Label and control object names, as recomendacionLayout names them.
    const std::pair<const char*, const char*> buddies[] = {{"FIXEDTEXT1", "RECINICIAL"},
                                                           {"FIXEDTEXT3", "BRECOMS"},
                                                           {"FIXEDTEXT2", "RECFINAL"},
                                                           {"FIXEDTEXT4", "DFECHA"}};
    for (const auto& [label, control] : buddies)
        ui::require<QLabel>(&page, QString::fromLatin1(label))
            ->setBuddy(ui::require<QWidget>(&page, QString::fromLatin1(control)));
}

void warn(QWidget* parent, const QString& text) {
    ui::messageBox(parent, text, ui::kProgramCaption, QMessageBox::Warning);
}

}  // namespace

RECOMENDACION::RECOMENDACION(QWidget* parent, RecordModel& model, NumberSettings& settings,
                             AppContext& context)
    : PAGINA2(parent, model, "RECOMENDACION"), model_(model), context_(context) {
    // Must run first: every require below finds its control by the object name the layout gives
    // it.
    buildPage(recomendacionLayout(settings), {});
    opening_ = ui::require<QTextEdit>(this, QStringLiteral("RECINICIAL"));
    closing_ = ui::require<QTextEdit>(this, QStringLiteral("RECFINAL"));
    list_ = ui::require<BBROWSERPME>(this, QStringLiteral("BRECOMS"));
    preview_ = ui::require<QPushButton>(this, QStringLiteral("VPREVIA"));
    print_ = ui::require<QPushButton>(this, QStringLiteral("IMPRIMIR"));
    setBuddies(*this);
    // Parented to the page, so Qt deletes it with the page. It holds blank rows until INICIAREC at
    // the end loads the section's rows.
    chosen_ = new BARRAYSERVER(recommendationFields(), this);
    chosen_->USE(blankRecommendations());
    chosen_->setCaption(kChosenTitle, QStringLiteral("Recomendación"));
    // Only the title column is editable and opened; the key column stays hidden and is written
    // only by accept.
    chosen_->setEditable(kChosenTitle, true);
    list_->setModel(chosen_);
    list_->openColumns({kChosenTitle});
    list_->setColumnAlignment(kChosenTitle, Qt::AlignLeft | Qt::AlignVCenter);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectItems);
    list_->setAutoEdit(AutoEdit::SENSITIVE);
    list_->setCellEditHandler([this](CellEditEvent& event) { onCellEdit(event); });
    // The receiver is ownPart_ rather than this, so the connection ends when that member is
    // destroyed. That happens before the QWidget base deletes the children, whose teardown can
    // move the focus.
    connect(qApp, &QApplication::focusChanged, &ownPart_,
            [this](QWidget* old, QWidget* now) { focusMoved(old, now); });
    showPrintButtons(false);
    INICIAREC();
}

// The children go after this class's part: no focus change may reach it then.
RECOMENDACION::~RECOMENDACION() {
    disconnect(qApp, nullptr, this, nullptr);
}

RecommendationSection& RECOMENDACION::recommendations() const {
    // Unchecked downcast; it relies on the constructor's REQUIRES.
    return static_cast<RecommendationSection&>(section());
}

void RECOMENDACION::INICIAREC() {
    const DatedPageValues& values = recommendations().page();
    // Reading memos and swapping rows emit change signals; EDITCHANGE drops them while this is
    // set, so loading does not mark the page modified.
    filling_ = true;
    loadedOpening_ = values.value(kOpeningText).toString();
    loadedClosing_ = values.value(kClosingText).toString();
    readMemo(loadedOpening_, *opening_->document());
    readMemo(loadedClosing_, *closing_->document());
    // Cleared after reading, so memoOf returns the loaded memo until the user types.
    opening_->document()->setModified(false);
    closing_->document()->setModified(false);
    chosen_->USE(recommendations().chosen());
    filling_ = false;
}

void RECOMENDACION::takeRecommendations() {
    // Commits the cell being edited first, so its value is in chosen_ before the rows are copied.
    list_->commitEdit();
    RecommendationSection& section = recommendations();
    section.setChosen(chosen_->rows());
    section.page().set(kOpeningText, memoOf(*opening_, loadedOpening_));
    section.page().set(kClosingText, memoOf(*closing_, loadedClosing_));
}

void RECOMENDACION::REPASA() {
    // Leaves the list's cursor on the first row.
    list_->GOBOTTOM();
    list_->GOTOP();
}

void RECOMENDACION::formView() {
    PAGINA2::formView();
    // Reloads from the section each time the form is shown; the print buttons show only in the
    // form view.
    INICIAREC();
    showPrintButtons(true);
}

void RECOMENDACION::historyView() {
    PAGINA2::historyView();
    showPrintButtons(false);
}

void RECOMENDACION::showPrintButtons(bool shown) {
    preview_->setVisible(shown);
    print_->setVisible(shown);
}

void RECOMENDACION::EDITCHANGE(QWidget* control) {
    // Only user changes reach the base handler and mark the page.
    if (!filling_) PAGINA2::EDITCHANGE(control);
}

// The page loses the focus when it goes to a widget outside it, popups of
// its own editors aside.
void RECOMENDACION::focusMoved(QWidget* from, QWidget* to) {
    if (holds(from) && !holds(to)) REPASA();
}

bool RECOMENDACION::holds(const QWidget* widget) const {
    // Walks the parent chain; a null widget, where the focus leaves the application, counts as
    // outside the page.
    for (; widget != nullptr; widget = widget->parentWidget()) {
        if (widget == this) return true;
    }
    return false;
}

void RECOMENDACION::onCellEdit(CellEditEvent& event) {
    // Only the title column is handled; all other columns and stages are ignored.
    if (event.column != kChosenTitle) return;
    if (event.stage == CellEditStage::CreateEditor)
        makeEditor(event);
    else if (event.stage == CellEditStage::Accept)
        accept(event);
}

// An editor listing the catalogue's titles in title order, standing on the
// row's own entry, if any.
void RECOMENDACION::makeEditor(CellEditEvent& event) {
    try {
        // On a read failure the editor is still made, but with no titles, after a warning.
        offered_ = recommendationTitles(model_.tables().table(kCatalogue));
    } catch (const std::exception& error) {
        offered_.clear();
        warn(this, ui::failureText(error));
    }
    QStringList titles;
    for (const OfferedTitle& entry : offered_)
        titles << entry.CORTO;
    auto* editor = new ComboCellEditor(event.editorParent, titles, false);
    // If several entries match the key, the last one is kept; with no match, at stays -1 and the
    // combo starts with no current item.
    const int key = static_cast<int>(VALORF(chosen_->value(event.row, kChosenKey)));
    int at = -1;
    for (int i = 0; i < static_cast<int>(offered_.size()); ++i) {
        if (offered_[static_cast<size_t>(i)].CLAVE == key) at = i;
    }
    editor->setCurrentIndex(at);
    event.editor = editor;
}

// The row takes the key of the entry chosen; no choice, or a text that is no
// title, leaves the row without recommendation and its title empty, as a
// save then stores it.
void RECOMENDACION::accept(CellEditEvent& event) {
    const auto* combo = qobject_cast<const QComboBox*>(event.editor);
    // An editor that is not a combo passes -1, as if nothing was chosen.
    const int chosen = combo != nullptr ? combo->currentIndex() : -1;
    const int key = static_cast<int>(VALORF(chosen_->value(event.row, kChosenKey)));
    const RecommendationChoice choice =
        chooseRecommendation(offered_, chosen, event.value.toString(), key);
    // The key goes to the hidden column, and the title goes back through event.value for the grid
    // to store in the cell.
    chosen_->FIELDPUT(event.row, kChosenKey, double(choice.CLAVE));
    event.value = choice.CORTO;
    // The page is marked even when the same entry is chosen again.
    markModified();
}

void RECOMENDACION::IMPRIMIR(bool lPreview) {
    print(lPreview);
}

void RECOMENDACION::VPREVIA() {
    print(true);
}

void RECOMENDACION::print(bool preview) {
    // Order matters: the list edit is committed, then the list and texts reach the section, then
    // the other values. Only after that can the save store them.
    REPASA();
    takeRecommendations();
    takeValues();
    const uint32_t patient = model_.record().NNUMPAC;
    // A record number of 0 means the patient was never saved; a message is shown and nothing is
    // opened.
    if (patient == 0) return ui::messageBox(this, recommendationUnsavedPatientMessage());
    const QString folder = QString::fromStdString(context_.dataFolder);
    RPREPORT2 report(this, context_.reports.CRPTRECOMENDACIONES, folder, folder);
    // The report is checked before saving, so an unusable report leaves the page unsaved.
    if (!report.ISVALID()) {
        report.SHOWERROR();
        report.CLOSE();
        return;
    }
    if (!saveForPrint()) {
        report.CLOSE();
        return;
    }
    // Read after the save, so the filter and variables use the date that was stored.
    const xbase::Date date = recommendations().page().DFECHA;
    try {
        report.FILTEREXPRESSION(recommendationReportFilter(patient, date));
        for (const auto& [name, value] :
             recommendationReportVariables(context_.settings, patient, date))
            report.SETVARIABLEVALUE(name, value);
        // Printed in portrait.
        report.SETLANDSCAPE(false);
        const QString name = patientPrintName(model_, kRecommendationsPrintName, date);
        const QString job = QStringLiteral("Recomendaciones.PRN");
        const QString status = QStringLiteral("Imprimiendo");
        if (preview)
            report.PRINTPREVIEW(name, job, ui::kProgramCaption, status);
        else
            report.PRINT(name, job, ui::kProgramCaption, status);
    } catch (const std::exception& error) {
        // Failures while filtering, setting variables or printing are shown as a warning; the
        // report is still closed below.
        warn(this, ui::failureText(error));
    }
    report.CLOSE();
}

// A modified page is stored first, as Guardar stores it; an unmodified one
// prints only what is stored of its date.
bool RECOMENDACION::saveForPrint() {
    // Questions the save raises are put to the user as yes/no boxes, with the preset answer the
    // model chooses.
    SaveResult saved;
    try {
        saved = model_.savePage(pageName(), [this](const QString& question, const QString& title,
                                                   ui::DefaultAnswer preset) {
            return ui::yesNoBox(this, question, title, preset);
        });
    } catch (const std::exception& error) {
        warn(this, ui::failureText(error));
        return false;
    }
    // The loaded memos are reset to what is now stored, so later untouched documents return the
    // saved text.
    if (saved.outcome == SaveOutcome::Saved) {
        loadedOpening_ = recommendations().page().value(kOpeningText).toString();
        loadedClosing_ = recommendations().page().value(kClosingText).toString();
        opening_->document()->setModified(false);
        closing_->document()->setModified(false);
    }
    // Runs for every outcome, failures included, before any save message is shown.
    showSectionValues();
    if (!saved.message.isEmpty()) ui::messageBox(this, saved.message);
    if (saved.outcome == SaveOutcome::Saved) return true;
    // Any outcome other than Saved or NothingToSave stops the print.
    if (saved.outcome != SaveOutcome::NothingToSave) return false;
    SectionContext context = model_.sectionContext();
    // With nothing to save, printing goes ahead only if a record of the page's date is already
    // stored.
    if (recommendations().hasRecordOfPageDate(context)) return true;
    ui::messageBox(this, recommendationNotStoredMessage(recommendations().page().DFECHA));
    return false;
}

}  // namespace vitaplena
