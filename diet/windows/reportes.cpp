/*
 * Runs the reports page of a record: two RANALISISDIETA tabs, "Análisis de Dieta" and "Diagnóstico
 * Clínico", each holding a preview button and a print button with pictures, inside an XTABCONTROL
 * on a PAGINA2 page. A print first takes the pages' values through takePages. It refuses a faulty
 * date, a faulty birth date or an unsaved patient, and fills an empty date with today. It then
 * opens the report file of the shown tab and asks the ReportsSection's source for the analysis
 * template. The job is built through prepareReport with a RecordAssessment made once and kept, and
 * the report is closed on every path.
 */
#include "diet/windows/reportes.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <exception>

#include "assessment/record_assessment.h"
#include "diet/windows/reportes_layout.h"
#include "platform/ui/engine_error_text.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/message_box.h"
#include "platform/ui/xtabcontrol.h"
#include "record/record_error.h"
#include "record/record_model.h"
#include "shell/pictures.h"
#include "shell/rpreport2.h"

namespace vitaplena {
namespace {

// Object names of the two tabs; selectedTab tells which is shown by comparing with them.
const QString kAnalysisTab = QStringLiteral("RANALISISDIETA");
const QString kDiagnosisTab = QStringLiteral("DIAGCLINICO");
// The buttons' pictures are shown 64 by 64.
constexpr int kPictureSide = 64;

void showPicture(QWidget* page, const QString& name, const QIcon& picture) {
    auto* button = ui::require<QPushButton>(page, name);
    button->setIcon(picture);
    button->setIconSize(QSize(kPictureSide, kPictureSide));
    // The accessible name repeats the tool tip the layout set.
    button->setAccessibleName(button->toolTip());
}

}  // namespace

// Both tabs are the same widget, told apart only by the name given here.
RANALISISDIETA::RANALISISDIETA(QWidget* owner, const QString& name) : QWidget(owner) {
    setObjectName(name);
    ui::buildLayout(this, ranalisisDietaLayout());
    showPicture(this, QStringLiteral("VISTAPREVIA"), vitaplena::VISTAPREVIA());
    showPicture(this, QStringLiteral("IMPRIMIR"), vitaplena::IMPRIMIR());
}

REPORTES::REPORTES(QWidget* parent, RecordModel& model, NumberSettings& settings,
                   AppContext& context, std::function<void()> takePages,
                   std::function<SettingsGlobals()> globals)
    : PAGINA2(parent, model, "REPORTES"),
      model_(model),
      context_(context),
      takePages_(std::move(takePages)),
      globals_(std::move(globals)) {
    buildPage(reportesLayout(settings), {});
    setWindowTitle(QStringLiteral("Reportes"));
    tabs_ = ui::require<ui::XTABCONTROL>(this, QStringLiteral("TANALISISDIETA"));
    analysis_ = new RANALISISDIETA(this, kAnalysisTab);
    tabs_->APPENDTAB(kAnalysisTab, QStringLiteral("Análisis de Dieta"), analysis_);
    // Made current after the first tab is appended, so "Análisis de Dieta" shows first.
    tabs_->setCurrentIndex(0);
    diagnosis_ = new RANALISISDIETA(this, kDiagnosisTab);
    tabs_->APPENDTAB(kDiagnosisTab, QStringLiteral("Diagnóstico Clínico"), diagnosis_);
}

REPORTES::~REPORTES() = default;

void REPORTES::formView() {
    PAGINA2::formView();
    tabs_->show();
    const QString fault = reports().source().takeFault();
    // Any fault the source holds is told when the form view is entered.
    if (!fault.isEmpty()) ui::messageBox(this, fault, ui::kProgramCaption, QMessageBox::Warning);
}

void REPORTES::historyView() {
    PAGINA2::historyView();
    tabs_->hide();
}

void REPORTES::EDITCHANGE(QWidget* /*control*/) {}
void REPORTES::BUTTONCLICK(QAbstractButton* /*control*/) {}
void REPORTES::LISTBOXSELECT(QWidget* /*control*/) {}

ReportsSection& REPORTES::reports() const {
    return static_cast<ReportsSection&>(section());
}

// A print asked for is told why it cannot be, however often.
const AnalysisTemplate* REPORTES::analysisRows() {
    const AnalysisTemplate* rows = reports().source().analysisRows();
    // A missing template is told with the source's fault each time a print asks, with no repeat
    // suppression.
    if (rows == nullptr)
        ui::messageBox(this, reports().source().fault(), ui::kProgramCaption, QMessageBox::Warning);
    return rows;
}

std::optional<ReportTab> REPORTES::selectedTab() const {
    const QWidget* shown = tabs_->currentWidget();
    // With no tab shown, or an unknown one, print does nothing.
    if (shown == nullptr) return std::nullopt;
    if (shown->objectName() == kAnalysisTab) return ReportTab::DietAnalysis;
    if (shown->objectName() == kDiagnosisTab) return ReportTab::Diagnosis;
    return std::nullopt;
}

void REPORTES::VISTAPREVIA() {
    print(true);
}

void REPORTES::IMPRIMIR() {
    print(false);
}

void REPORTES::print(bool preview) {
    const std::optional<ReportTab> tab = selectedTab();
    if (!tab) return;
    // Optional: when set, it brings the other pages' values into the record before they are
    // checked.
    if (takePages_) takePages_();
    // A date typed wrong is not today's: the user mends it.
    const QStringList faults = dateFaults();
    if (!faults.isEmpty()) {
        ui::messageBox(this, reportsDateRefusedMessage(faults.join(QStringLiteral("; "))));
        return;
    }
    // The reports are built for the age the birth date gives: one a save
    // would refuse gives none to build them on.
    const QString birthFault = model_.record().birthDateFault;
    if (!birthFault.isEmpty()) {
        ui::messageBox(this, reportsBirthDateRefusedMessage(birthFault));
        return;
    }
    xbase::Date date = DFECHA();
    if (date.empty()) {
        date = model_.sectionContext().today;
        // An empty date becomes today and is written into the page and shown; this happens before
        // the unsaved-patient check, so a refused print still leaves the date filled.
        section().page().DFECHA = date;
        showValues(section().page());
    }
    if (model_.record().NNUMPAC == 0) {
        ui::messageBox(this, reportsUnsavedPatientMessage());
        return;
    }
    printJob(preview, *tab, date);
}

void REPORTES::printJob(bool preview, ReportTab tab, xbase::Date date) {
    const QString folder = QString::fromStdString(context_.dataFolder);
    // The report file depends on the tab, the record and the context's report settings.
    RPREPORT2 report(this, reportFile(tab, model_, context_.reports), folder, folder);
    if (!report.ISVALID()) {
        report.SHOWERROR();
        report.CLOSE();
        return;
    }
    try {
        const AnalysisTemplate* rows = analysisRows();
        if (rows == nullptr) {
            report.CLOSE();
            return;
        }
        // Made at the first print and reused by later ones.
        if (!assessment_) assessment_ = std::make_unique<RecordAssessment>(model_);
        // The globals function, when given, overrides the context's settings.
        const SettingsGlobals settings = globals_ ? globals_() : context_.settings;
        const ReportJob job = prepareReport(tab, model_, *assessment_, *rows, settings, date);
        report.FILTEREXPRESSION(job.filter);
        for (const auto& [name, value] : job.variables)
            report.SETVARIABLEVALUE(name, value);
        report.SETLANDSCAPE(false);
        const QString status = QStringLiteral("Imprimiendo");
        if (preview)
            report.PRINTPREVIEW(job.name, job.jobFile, ui::kProgramCaption, status);
        else
            report.PRINT(job.name, job.jobFile, ui::kProgramCaption, status);
    } catch (const RecordError& error) {
        ui::messageBox(this, error.message());
    } catch (const std::exception& error) {
        ui::messageBox(this, ui::failureText(error), ui::kProgramCaption, QMessageBox::Warning);
    }
    report.CLOSE();
}

}  // namespace vitaplena
