/*
 * The food-guide page widget: a grid whose model is a BARRAYSERVER loaded from the guide section's
 * rows, plus the share and energy fields. Edited equivalents and shares are handed to the section,
 * and computeGuide works the guide out again. The computed columns and fields are then written
 * back into the page cell by cell, and any message is shown. Printing first takes the page's
 * values, lets saveGuideForPrint save the guide, and then runs the report filtered to the patient
 * and the guide's date.
 */
#include "diet/windows/guiaalimentaria.h"

#include <QLabel>
#include <QShowEvent>
#include <QTimer>
#include <exception>
#include <optional>

#include "controls/barrayserver.h"
#include "controls/browsers.h"
#include "controls/cell_edit_event.h"
#include "controls/valor.h"
#include "diet/guide_print.h"
#include "diet/guide_steps.h"
#include "diet/patient_print_name.h"
#include "diet/windows/guiaalimentaria_layout.h"
#include "platform/ui/engine_error_text.h"
#include "platform/ui/field_focus.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/message_box.h"
#include "platform/ui/typed_number.h"
#include "record/record_model.h"
#include "shell/rpreport2.h"

namespace vitaplena {
namespace {

// EDITCHANGE routes a change by these object names: the share fields go to the section, while
// energy and carbohydrate are ignored.
const QString kProtein = QStringLiteral("NPCTPROT");
const QString kLipids = QStringLiteral("NPCTLIPIDOS");
const QString kCarbohydrate = QStringLiteral("NPCTHDEC");
const QString kEnergy = QStringLiteral("NGET");

// The grid table's fields: Fecha, NGrupo, Grupo, Energia, NumEquiv, Kcal,
// Proteina, Lipidos, HdeC.
constexpr int kName = 1;
constexpr int kEquivalents = 4;
// The computed range starts at the equivalents column, so showComputed also rewrites the edited
// column with what the section holds.
constexpr int kFirstComputed = 4;
constexpr int kLastComputed = 8;

struct GuideColumn {
    int field;
    const char* caption;
    Qt::Alignment alignment;
    // This is the display picture of the column; the group name uses none.
    const char* picture;
};

// Columns open in this order, and each "\r\n" splits a caption over two lines, which the caption
// height of 38 leaves room for.
const GuideColumn kColumns[] = {
    {kName, "Grupo", Qt::AlignLeft, ""},
    {kEquivalents, "Número de\r\nEquivalentes", Qt::AlignHCenter, "@Z 99.9"},
    {5, "Energía\r\nKcal", Qt::AlignRight, "9,999.9"},
    {6, "Proteína\r\n(g)", Qt::AlignRight, "9,999.9"},
    {7, "Lípidos\r\n(g)", Qt::AlignRight, "9,999.9"},
    {8, "Hidratos de\r\nCarbono(g)", Qt::AlignRight, "9,999.9"},
};

// Each pair is a label's object name and the object name of the field it points to.
const std::pair<const char*, const char*> kBuddies[] = {
    {"FIXEDTEXT2", "NPCTPROT"}, {"FIXEDTEXT3", "NPCTLIPIDOS"}, {"FIXEDTEXT4", "NPCTHDEC"},
    {"FIXEDTEXT5", "NGET"},     {"FIXEDTEXT6", "DFECHA"},
};

}  // namespace

GUIAALIMENTARIA::GUIAALIMENTARIA(QWidget* parent, RecordModel& model, NumberSettings& settings,
                                 AppContext& context)
    : PAGINA2(parent, model, kGuidePage), model_(model), context_(context) {
    buildPage(guiaAlimentariaLayout(settings), {kProtein, kLipids, kCarbohydrate, kEnergy});
    grid_ = ui::require<BBROWSER>(this, QStringLiteral("BGUIAALIM"));
    setUpGrid();
    // Each caption's marked letter takes the focus to the field it names.
    for (const auto& [label, field] : kBuddies)
        ui::require<QLabel>(this, QString::fromLatin1(label))
            ->setBuddy(ui::require<QWidget>(this, QString::fromLatin1(field)));
}

GUIAALIMENTARIA::~GUIAALIMENTARIA() = default;

GuideSection& GUIAALIMENTARIA::guide() const {
    return static_cast<GuideSection&>(section());
}

void GUIAALIMENTARIA::setUpGrid() {
    // The row model is parented to the page, and only the equivalents column accepts edits.
    rows_ = new BARRAYSERVER(guideGridFields(), this);
    rows_->setEditable(kEquivalents, true);
    grid_->setModel(rows_);
    std::vector<int> fields;
    for (const GuideColumn& column : kColumns) {
        fields.push_back(column.field);
        rows_->setCaption(column.field, QString::fromUtf8(column.caption));
        grid_->setColumnAlignment(column.field, column.alignment | Qt::AlignVCenter);
        grid_->setColumnPicture(column.field, QString::fromLatin1(column.picture));
    }
    grid_->openColumns(fields);
    grid_->setCaptionHeight(38);
    grid_->setAutoEdit(AutoEdit::SENSITIVE);
    grid_->setCellEditHandler([this](CellEditEvent& event) { cellEdit(event); });
    // The rows are loaded before the widths are set, so resizing to contents measures real values;
    // the name column gets a fixed 300.
    CARGA();
    grid_->setColumnWidth(kName, 300);
    for (int field = kEquivalents; field <= kLastComputed; ++field)
        grid_->resizeColumnToContents(field);
}

void GUIAALIMENTARIA::CARGA() {
    rows_->USE(guide().gridRows());
}

void GUIAALIMENTARIA::REPASA() {
    grid_->commitEdit();
}

void GUIAALIMENTARIA::cellEdit(CellEditEvent& event) {
    if (event.column != kEquivalents) return;
    // Grid rows count from 0 while the section's rows count from 1: grid row 0 is guide row 1. The
    // rows() vector is read back with the 0-based index.
    const int row = event.row + 1;
    if (event.stage == CellEditStage::CreateEditor) {
        guide().startEdit(row);
        return;
    }
    const QString text = event.value.toString();
    const std::optional<double> typed = ui::typedNumber(text);
    // A text that is no number is refused with a message naming the column's caption, and the cell
    // keeps its value.
    if (!typed) {
        event.refuse(ui::notANumberMessage(
            text, rows_->headerData(kEquivalents, Qt::Horizontal).toString()));
        return;
    }
    try {
        guide().acceptEquivalents(row, *typed);
    } catch (const GuideRefused& refusal) {
        event.refuse(refusal.message());
        return;
    }
    // The cell takes the value the section stored, not the text as typed.
    event.value = guide().rows().at(static_cast<size_t>(event.row)).NUMEQUIV;
    markModified();
    compute(GuideTrigger::CellAccepted);
}

// The date the page shows is the guide's date for the rule of computing.
void GUIAALIMENTARIA::compute(GuideTrigger trigger) {
    // The section is given the date the page shows before it computes.
    guide().page().DFECHA = DFECHA();
    const GuideOutcome outcome = computeGuide(model_, trigger);
    // Rows and fields are rewritten only when the guide was actually computed; an energy change
    // marks the page modified even though the user typed nothing.
    if (outcome.computed) showComputed();
    if (outcome.energyChanged) markModified();
    tell(outcome.message);
}

void GUIAALIMENTARIA::followEnergy() {
    if (isVisible() && inFormView()) compute(GuideTrigger::EnergyFollowed);
}

// Written cell by cell: an accepted cell computes while its grid is still
// ending the edit, and the row it edits must stay where it is.
void GUIAALIMENTARIA::showComputed() {
    const std::vector<BARRAYSERVER::Row> shown = guide().gridRows();
    for (int row = 0; row < static_cast<int>(shown.size()); ++row) {
        for (int field = kFirstComputed; field <= kLastComputed; ++field)
            rows_->FIELDPUT(row, field, shown[static_cast<size_t>(row)].at(field));
    }
    // Only energy and the carbohydrate share are written back, because protein and lipids are the
    // user's to type.
    binder().setValue(kEnergy, guide().page().value(kEnergy));
    binder().setValue(kCarbohydrate, guide().page().value(kCarbohydrate));
}

void GUIAALIMENTARIA::tell(const QString& message) {
    if (!message.isEmpty())
        ui::messageBox(this, message, ui::kProgramCaption, QMessageBox::Warning);
}

void GUIAALIMENTARIA::NUEVO() {
    // A pending cell edit is ended before the new guide replaces the section's rows.
    REPASA();
    const GuideOutcome outcome = startNewGuide(model_);
    showValues(guide().page());
    FORMA();
    if (outcome.message.isEmpty()) return;
    tell(outcome.message);
    // The box took the focus from the first field: what is typed next still
    // replaces its text.
    ui::focusFirstFieldOnceActive(this);
}

void GUIAALIMENTARIA::formView() {
    PAGINA2::formView();
    // The grid is reloaded from the section before computing, so it shows the form's own guide.
    CARGA();
    compute(GuideTrigger::FormShown);
}

// The energy and the carbohydrate share are the program's to write; a share
// the page shows as the guide holds it is no change of the user's.
void GUIAALIMENTARIA::EDITCHANGE(QWidget* control) {
    const QString name = control->objectName();
    // These two fields return without marking the page modified.
    if (name == kEnergy || name == kCarbohydrate) return;
    if (name != kProtein && name != kLipids) return PAGINA2::EDITCHANGE(control);
    const double typed = VALORF(binder().value(name));
    // A typed value equal to the section's value is not a change, so the page is not marked
    // modified.
    if (typed == VALORF(guide().page().value(name))) return;
    PAGINA2::EDITCHANGE(control);
    const bool protein = name == kProtein;
    // The changed share is paired with the section's other share: protein typed as 20 with 30
    // stored for lipids sets the shares to 20 and 30.
    guide().setShares(protein ? typed : VALORF(guide().page().value(kProtein)),
                      protein ? VALORF(guide().page().value(kLipids)) : typed);
    compute(GuideTrigger::SharesChanged);
}

// A faulty group table is told the first time the page is shown. The
// energy is followed once the showing is over: the energy page may still
// be working its total out as the focus leaves it.
void GUIAALIMENTARIA::showEvent(QShowEvent* event) {
    PAGINA2::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        // A zero-delay single shot runs once the show event has returned. tell skips an empty
        // fault text.
        QTimer::singleShot(0, this, [this] { tell(guide().source().takeFault()); });
    }
    QTimer::singleShot(0, this, [this] { followEnergy(); });
}

void GUIAALIMENTARIA::PIMPRIME() {
    print(false);
}

void GUIAALIMENTARIA::PVISTAPREVIA() {
    print(true);
}

void GUIAALIMENTARIA::print(bool preview) {
    // The grid edit and the form's values reach the model before the guide is saved for printing.
    REPASA();
    takeValues();
    const QString folder = QString::fromStdString(context_.dataFolder);
    RPREPORT2 report(this, context_.reports.CRPTGUIA, folder, folder);
    // An invalid report shows its error and closes before anything is saved.
    if (!report.ISVALID()) {
        report.SHOWERROR();
        report.CLOSE();
        return;
    }
    const GuidePrintCheck check = saveGuideForPrint(
        model_, [this](const QString& question, const QString& title, ui::DefaultAnswer preset) {
            return ui::yesNoBox(this, question, title, preset);
        });
    // The page is refreshed from the section whether or not the print goes on.
    showSectionValues();
    // Told as every print of the record tells why it stopped.
    if (!check.message.isEmpty()) ui::messageBox(this, check.message);
    if (!check.print) {
        report.CLOSE();
        return;
    }
    const uint32_t patient = model_.record().NNUMPAC;
    const xbase::Date date = guide().page().DFECHA;
    try {
        // The report is restricted to this patient and date, and each variable gets the same value
        // both as its value and as its update expression.
        report.FILTEREXPRESSION(guideReportFilter(patient, date));
        report.CONNECT2SOURCE();
        const auto variables = guideReportVariables(context_.settings, patient, date);
        for (const auto& [name, value] : variables)
            report.SETVARIABLEVALUE(name, value);
        for (const auto& [name, value] : variables)
            report.SETVARUPDATEEXPRESSION(name, value);
        report.SETPAPERSIZE(1);
        report.SETLANDSCAPE(true);
        const QString name = patientPrintName(model_, kGuidePrintName, date);
        const QString job = QStringLiteral("GuiaAlimentaria.PRN");
        const QString status = QStringLiteral("Imprimiendo");
        if (preview)
            report.PRINTPREVIEW(name, job, ui::kProgramCaption, status);
        else
            report.PRINT(name, job, ui::kProgramCaption, status);
    } catch (const std::exception& error) {
        // Any failure while the report runs is shown in a warning box, and the report is still
        // closed below.
        tell(ui::failureText(error));
    }
    report.CLOSE();
}

}  // namespace vitaplena
