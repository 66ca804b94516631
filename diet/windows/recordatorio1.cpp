/*
 * Drives a 24-hour recall page built on PAGINA2: five meal grids and a summary tab, with the
 * page's RecallSection as the store the grids hand their lines to. An accepted cell, a tab change
 * or a load sends the grids' lines through handMeals into the section, whose RESUMEN computes the
 * summary shown in the RESUMEN tab. Failures pass through tell, which keeps lastFailure_ to avoid
 * repeating one. A print ends every edit, saves the page, checks that the recall is stored and
 * that its summary computes, then fills an RPREPORT2 report and closes it on every path.
 */
#include "diet/windows/recordatorio1.h"

#include <QPushButton>
#include <QTabWidget>
#include <exception>
#include <optional>

#include "diet/patient_print_name.h"
#include "diet/recall_rows.h"
#include "diet/recall_section.h"
#include "diet/windows/recall_print.h"
#include "diet/windows/recordatorio_layout.h"
#include "diet/windows/recordet.h"
#include "diet/windows/resumen.h"
#include "foods/food_line.h"
#include "foods/windows/food_line_grid.h"
#include "platform/ui/engine_error_text.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/message_box.h"
#include "record/record_model.h"
#include "shell/rpreport2.h"

namespace vitaplena {
namespace {

// The summary tab follows the five meal tabs, so its index equals the meal count: tabs 0 to 4 are
// meals 1 to 5, tab 5 is "Resumen".
constexpr int kSummaryTab = kRecallMeals;

// Object names of the meal pages in tab order; kMealTabs[m - 1] names meal m.
const char* const kMealTabs[] = {"RECORDET", "COLACION", "COMIDA", "REFRIGERIO", "CENA"};

std::string pageNameOf(int day) {
    // For example day 2 gives "RECORDATORIO2", the name of the section the model must hold.
    return "RECORDATORIO" + std::to_string(day);
}

}  // namespace

RECORDATORIO1::RECORDATORIO1(QWidget* parent, RecordModel& model, NumberSettings& settings,
                             AppContext& context, int day)
    : PAGINA2(parent, model, pageNameOf(day)), model_(model), context_(context), day_(day) {
    buildPage(recordatorioLayout(settings), {});
    tabs_ = ui::require<QTabWidget>(this, QStringLiteral("TRECORDET"));
    preview_ = ui::require<QPushButton>(this, QStringLiteral("PVISTAPREVIA"));
    print_ = ui::require<QPushButton>(this, QStringLiteral("PIMPRIME"));
    for (int m = 1; m <= kRecallMeals; ++m) {
        // Each page is given a callback run after an accepted cell: the page is marked modified
        // and the summary is computed again from the lines as they stand.
        auto* page = new RECORDET(tabs_, context_, m, [this] {
            markModified();
            computeSummary();
        });
        // Replaces the "RECORDET<n>" name the page gave itself.
        page->setObjectName(QString::fromLatin1(kMealTabs[m - 1]));
        meals_.at(static_cast<size_t>(m - 1)) = page;
        tabs_->addTab(page, recallMealName(m));
    }
    // Added last, so its index is kSummaryTab.
    resumen_ = new RESUMEN(tabs_, context_.lists);
    tabs_->addTab(resumen_, QStringLiteral("Resumen"));
    tabs_->setCurrentIndex(0);
    // Connected only after the tabs are added and tab 0 is current, so building the tabs never
    // runs tabChanged.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) { tabChanged(index); });
    showPrintButtons(false);
    INICIAPLATILLOS();
}

RECORDATORIO1::~RECORDATORIO1() = default;

RecallSection& RECORDATORIO1::recall() const {
    // The cast holds only under the constructor's precondition that the section is a
    // RecallSection.
    return static_cast<RecallSection&>(section());
}

void RECORDATORIO1::INICIAPLATILLOS() {
    for (int m = 1; m <= kRecallMeals; ++m)
        meal(m)->ODBALIMENTOS()->lines().USE(recall().meal(m));
    resumen_->showRows(recall().summary());
}

void RECORDATORIO1::takeMeals() {
    for (int m = 1; m <= kRecallMeals; ++m)
        meal(m)->ODBALIMENTOS()->commitEdit();
    handMeals();
}

// Never ends an edit: an accepted cell computes the summary while its grid
// is still ending the edit.
void RECORDATORIO1::handMeals() {
    for (int m = 1; m <= kRecallMeals; ++m)
        recall().setMeal(m, meal(m)->ODBALIMENTOS()->lines().rows());
}

void RECORDATORIO1::GETINFO() {
    SectionContext context = model_.sectionContext();
    try {
        // On failure the summary is not computed again, so "Resumen" keeps the rows it showed
        // before.
        recall().GETINFO(context);
    } catch (const std::exception& error) {
        tell(ui::failureText(error));
        return;
    }
    computeSummary();
}

void RECORDATORIO1::computeSummary() {
    const std::optional<QString> failure = summaryFailure();
    // A success clears the remembered failure, so the same failure met later is told again.
    if (!failure) return lastFailure_.clear();
    tell(*failure);
}

std::optional<QString> RECORDATORIO1::summaryFailure() {
    // The section is given the grids' current lines before each computation, so the summary never
    // lags behind the grids.
    handMeals();
    SectionContext context = model_.sectionContext();
    std::optional<QString> failure;
    try {
        if (const std::optional<UnitWeightError> unweighed = recall().RESUMEN(context))
            failure = unweighed->message();
    } catch (const std::exception& error) {
        failure = ui::failureText(error);
    }
    // The rows are shown even after a failure, as the section holds them after the attempt.
    resumen_->showRows(recall().summary());
    return failure;
}

// A print shows the summary as computed now: one that cannot be computed
// refuses it, and the user who asked for the print is told why, whether or
// not the same failure was told before.
bool RECORDATORIO1::summaryRefusesPrint() {
    const std::optional<QString> failure = summaryFailure();
    if (!failure) {
        lastFailure_.clear();
        return false;
    }
    // Remembered, so tell does not repeat this failure at the next cell or tab change.
    lastFailure_ = *failure;
    ui::messageBox(this, *failure, ui::kProgramCaption, QMessageBox::Warning);
    return true;
}

// The same failure met again, at each cell or tab change, is not told again
// until the summary computes or the failure changes.
void RECORDATORIO1::tell(const QString& failure) {
    if (failure == lastFailure_) return;
    lastFailure_ = failure;
    ui::messageBox(this, failure, ui::kProgramCaption, QMessageBox::Warning);
}

void RECORDATORIO1::NUEVO() {
    // Going to the first tab first runs tabChanged, which ends the edit of the meal shown before
    // the new recall replaces it.
    tabs_->setCurrentIndex(0);
    PAGINA2::NUEVO();
    // Focus is placed only when the new recall opened in the form of a visible page.
    if (!inFormView() || !isVisible()) return;
    // A new recall is dated today already: what is typed next is the name
    // of its first food, in the first line of "Desayuno".
    FoodLineGrid* first = meal(1)->ODBALIMENTOS();
    // The first line's dish column; kPlatillo less one gives the model column.
    first->setCurrentIndex(first->lines().index(0, foodline::kPlatillo - 1));
    first->setFocus(Qt::OtherFocusReason);
}

void RECORDATORIO1::REPASA() {
    // Only a meal tab has a grid: the summary tab (5) and no tab (-1) end nothing.
    if (shownTab_ >= 0 && shownTab_ < kRecallMeals)
        meal(shownTab_ + 1)->ODBALIMENTOS()->commitEdit();
}

void RECORDATORIO1::formView() {
    PAGINA2::formView();
    // The tabs are reset before the grids are loaded and GETINFO computes the summary; after the
    // reset tab 0 is current, so the print buttons stay hidden.
    tabs_->setCurrentIndex(0);
    INICIAPLATILLOS();
    GETINFO();
    showPrintButtons(tabs_->currentIndex() == kSummaryTab);
}

void RECORDATORIO1::historyView() {
    PAGINA2::historyView();
    showPrintButtons(false);
}

// Leaving a meal ends its edit; "Resumen" computes what the meals, the foods
// or the energy requirement may have changed since.
void RECORDATORIO1::tabChanged(int index) {
    // Runs before shownTab_ changes, so it ends the edit of the tab being left.
    REPASA();
    shownTab_ = index;
    const bool summaryShown = index == kSummaryTab;
    if (summaryShown) GETINFO();
    showPrintButtons(summaryShown);
}

void RECORDATORIO1::showPrintButtons(bool shown) {
    preview_->setVisible(shown);
    print_->setVisible(shown);
}

void RECORDATORIO1::PIMPRIME() {
    print(false);
}

void RECORDATORIO1::PVISTAPREVIA() {
    print(true);
}

void RECORDATORIO1::print(bool preview) {
    takeMeals();
    takeValues();
    // Meals and values are taken first so the record holds them; a patient number of 0 means the
    // patient was never saved.
    const uint32_t patient = model_.record().NNUMPAC;
    if (patient == 0) {
        ui::messageBox(this, recallUnsavedPatientMessage());
        return;
    }
    // The report is opened before the save, so a report that cannot be opened stops the print
    // before anything is written.
    RPREPORT2 report(this, context_.reports.CRPTRECORDATORIOS,
                     QString::fromStdString(context_.dataFolder),
                     QString::fromStdString(context_.dataFolder));
    if (!report.ISVALID()) {
        report.SHOWERROR();
        report.CLOSE();
        return;
    }
    DatedPageValues& values = recall().page();
    // Today is filled in only for an empty date with no faults, so a date typed wrong is left for
    // the user to mend; it is shown so the user sees the date that will be saved.
    if (values.DFECHA.empty() && values.dateFaults.isEmpty()) {
        values.DFECHA = model_.sectionContext().today;
        showValues(values);
    }
    SaveResult saved;
    try {
        saved = model_.savePage(pageName(), [this](const QString& question, const QString& title,
                                                   ui::DefaultAnswer preset) {
            return ui::yesNoBox(this, question, title, preset);
        });
    } catch (const std::exception& error) {
        ui::messageBox(this, ui::failureText(error), ui::kProgramCaption, QMessageBox::Warning);
        report.CLOSE();
        return;
    }
    // Shown again after the save, whatever its outcome, so the form reflects what the section now
    // holds.
    showSectionValues();
    if (!saved.message.isEmpty()) ui::messageBox(this, saved.message);
    const xbase::Date date = recall().page().DFECHA;
    SectionContext context = model_.sectionContext();
    // Printable when saved now, or when there was nothing to save but a recall of that date is
    // stored; a save that was refused or declined closes the report without a further message.
    const bool printable =
        saved.outcome == SaveOutcome::Saved ||
        (saved.outcome == SaveOutcome::NothingToSave && recall().isStored(context, date));
    if (!printable) {
        if (saved.outcome == SaveOutcome::NothingToSave)
            ui::messageBox(this, recallNotStoredMessage(recallDayCaption(day_), date));
        report.CLOSE();
        return;
    }
    // Checked after the save, so the summary is computed on the lines just saved.
    if (summaryRefusesPrint()) {
        report.CLOSE();
        return;
    }
    try {
        report.FILTEREXPRESSION(recallReportFilter(patient, date, day_));
        report.CONNECT2SOURCE();
        const auto variables =
            recallReportVariables(context_.settings, patient, date, recall().summary());
        // Each variable is set twice, first as its value and then as its update expression, with
        // the same value both times.
        for (const auto& [name, value] : variables)
            report.SETVARIABLEVALUE(name, value);
        for (const auto& [name, value] : variables)
            report.SETVARUPDATEEXPRESSION(name, value);
        report.SETLANDSCAPE(false);
        const QString name = patientPrintName(model_, kRecallPrintName, date);
        const QString job = QStringLiteral("Recordatorio.PRN");
        const QString status = QStringLiteral("Imprimiendo");
        if (preview)
            report.PRINTPREVIEW(name, job, ui::kProgramCaption, status);
        else
            report.PRINT(name, job, ui::kProgramCaption, status);
    } catch (const std::exception& error) {
        ui::messageBox(this, ui::failureText(error), ui::kProgramCaption, QMessageBox::Warning);
    }
    // Reached after a print or after any failure inside the try, so the report is closed either
    // way.
    report.CLOSE();
}

}  // namespace vitaplena
