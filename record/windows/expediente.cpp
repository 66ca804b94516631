#include "record/windows/expediente.h"

#include <QApplication>
#include <QCloseEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTextEdit>
#include <string>
#include <utility>
#include <vector>

#include "controls/browsers.h"
#include "controls/rightsle.h"
#include "platform/ui/child_window_list.h"
#include "platform/ui/command_letters.h"
#include "platform/ui/command_registry.h"
#include "platform/ui/engine_error_text.h"
#include "platform/ui/field_focus.h"
#include "platform/ui/field_warning.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/message_box.h"
#include "platform/ui/narrowed_page.h"
#include "platform/ui/quoted_text.h"
#include "platform/ui/table_order_model.h"
#include "platform/ui/unsaved_question.h"
#include "platform/ui/window_fitting.h"
#include "platform/ui/window_helpers.h"
#include "platform/ui/xtabcontrol.h"
#include "record/record_error.h"
#include "record/tab_walk.h"
#include "record/windows/expediente_layout.h"
#include "record/windows/pagina2.h"
#include "record/windows/personales.h"
#include "store/app_context.h"
#include "xbase/error.h"

namespace vitaplena {
namespace {

// The controls only the list mode shows.
const char* const kListControls[] = {"BRPACIENTES", "FTBUSCAR",    "BUSCAR", "ORDEN",   "APELLIDOS",
                                     "NOMBRES",     "EXPEDIENTEN", "NUEVO",  "ELIMINAR"};

const QString kSeleccionar = QStringLiteral("&Seleccionar");
const QString kSiguiente = QStringLiteral("&Siguiente");

// The order radio buttons with the order each one chooses.
const std::pair<const char*, PatientOrder> kOrderButtons[] = {
    {"APELLIDOS", PatientOrder::Apellidos},
    {"NOMBRES", PatientOrder::Nombres},
    {"EXPEDIENTEN", PatientOrder::Expediente},
};

// Headed in words the user reads, not by the fields' names.
std::vector<ui::TableColumn> patientColumns() {
    return {ui::TableColumn::ofField(QStringLiteral("Número"), "NUMERO",
                                     Qt::AlignRight | Qt::AlignVCenter),
            ui::TableColumn::ofField(QStringLiteral("Apellidos"), "APELLIDOS"),
            ui::TableColumn::ofField(QStringLiteral("Nombres"), "NOMBRES")};
}

const int kColumnWidths[] = {60, 175, 165};

constexpr int kRefreshMs = 5000;

// The patient a question about unsaved changes names, as the pages hold the
// names now: a patient not stored yet may have none.
QString unsavedRecord(const RecordModel& model) {
    const PatientRow& row = model.record().pages;
    const QString name = ui::quotedText(row.CNOMBRES.trimmed() + u' ' + row.CAPELLIDOS.trimmed());
    return QStringLiteral("el expediente de ") +
           (name.isEmpty() ? QStringLiteral("un paciente nuevo") : name);
}

}  // namespace

EXPEDIENTE::EXPEDIENTE(QWidget* parent, const std::string& dir, const std::string& CBDINGREDS,
                       NumberSettings& numbers, Today today, std::vector<RecordPageMaker> pages,
                       std::function<SettingsGlobals()> globals)
    : QWidget(parent), settings_(numbers), model_(dir, CBDINGREDS, today) {
    setObjectName(QStringLiteral("EXPEDIENTE"));
    ui::buildLayout(this, expedienteLayout());
    addPages(std::move(today), std::move(pages), std::move(globals));
    POSTINIT();
}

// The pages outlive this part of the window: a field losing the focus as
// they go would tell a window no longer whole.
EXPEDIENTE::~EXPEDIENTE() {
    if (personales_ != nullptr) personales_->disconnect(this);
}

void EXPEDIENTE::POSTINIT() {
    // The window ends only through "&Terminar", which asks about unsaved changes.
    ui::CHANGEMYDIALOG(this, true, false, false);
    // Alt+B goes to the search text.
    ui::require<QLabel>(this, QStringLiteral("FTBUSCAR"))
        ->setBuddy(ui::require(this, QStringLiteral("BUSCAR")));
    ui::giveWayToCommandLetters(this, tabs());
    fitSmallScreens();
    connectPersonales();
    connectList();
    setOrder(PatientOrder::Apellidos);
    ui::require<QRadioButton>(this, QStringLiteral("APELLIDOS"))->setChecked(true);
    ui::require(this, QStringLiteral("TABLA"))->hide();
    INICIA();
    showListMode(0);
    setWindowTitle(QStringLiteral("Expediente"));
    // Patients other stations add or delete join the list within moments.
    connect(&refresher_, &QTimer::timeout, this, [this] {
        if (!inRecordMode()) rows_->refresh();
    });
    refresher_.start(kRefreshMs);
}

// Made narrower than laid out (a small screen), the window gives up the
// width from its pages, each placing its controls anew, before it scrolls.
void EXPEDIENTE::fitSmallScreens() {
    ui::giveUpWidthWhenNarrower(this, {tabs()}, {});
    for (int position = 0; position < tabs()->count(); ++position)
        ui::narrowWhenNarrower(tabs()->widget(position));
}

// Each page the program has gets its tab in tab order, named after the page
// so "&Siguiente" and the gynaecology tab are found by name; a dated page's
// section joins the model's fixed orders.
void EXPEDIENTE::addPages(Today today, std::vector<RecordPageMaker> pages,
                          std::function<SettingsGlobals()> globals) {
    PageHost host{tabs(),
                  model_,
                  settings_,
                  std::move(today),
                  [this] { MUESTRABOTON(); },
                  std::move(globals),
                  [this] { takePages(); }};
    for (RecordPageMaker& maker : pages) {
        model_.pages().add(maker.page);
        if (maker.section) model_.addSection(maker.section());
        std::unique_ptr<RecordPageView> view = maker.make(host);
        tabs()->APPENDTAB(QString::fromStdString(maker.page.tabName), maker.page.caption,
                          view->widget());
        views_.emplace_back(maker.page.tabName, std::move(view));
    }
    personales_ = qobject_cast<PERSONALES*>(viewOf("PERSONALES")->widget());
    tabs()->setCurrentIndex(0);
}

RecordPageView* EXPEDIENTE::viewOf(std::string_view pageName) const {
    for (const auto& [name, view] : views_) {
        if (name == pageName) return view.get();
    }
    return nullptr;
}

void EXPEDIENTE::connectPersonales() {
    connect(personales_, &PERSONALES::ageComputed, this, [this](xbase::Date birth, quint32 years) {
        model_.record().DNACIMIENTO = birth;
        model_.facts().NEDAD = years;
        patientFactsChanged();
    });
    connect(personales_, &PERSONALES::classShown, this, [this](bool woman, bool gynaecology) {
        model_.facts().LESMUJER = woman;
        gynaecology ? DISPGINECO() : HIDEGINECO();
    });
    connect(personales_, &PERSONALES::birthDateSlip, this, [this](const QString& message) {
        ui::warnAboutField(this, message, ui::require(personales_, QStringLiteral("DNACIMIENTO")));
    });
}

void EXPEDIENTE::connectList() {
    connect(searchField(), &QLineEdit::textChanged, this, &EXPEDIENTE::EDITCHANGE);
    for (const auto& [name, order] : kOrderButtons) {
        connect(ui::require<QRadioButton>(this, QString::fromLatin1(name)), &QRadioButton::clicked,
                this, &EXPEDIENTE::BUTTONCLICK);
    }
    connect(grid(), &QTableView::doubleClicked, this, &EXPEDIENTE::SELECCION);
}

// A grid model walks one tag, so a new order brings a new model; the list
// then stands on its first patient and the search text is not applied again.
void EXPEDIENTE::setOrder(PatientOrder order) {
    order_ = order;
    auto rows = std::make_unique<ui::TableOrderModel>(model_.tables().pacientes(), tagOf(order),
                                                      patientColumns());
    grid()->setModel(rows.get());
    rows_ = std::move(rows);
    for (int column = 0; column < 3; ++column)
        grid()->setColumnWidth(column, kColumnWidths[column]);
    if (rows_->rowCount() > 0) grid()->selectRow(0);
}

// The number order's tag holds numbers, not text, so the seek goes through
// the table and the grid follows the record it lands on.
void EXPEDIENTE::EDITCHANGE(const QString& text) {
    xbase::Table& pacientes = model_.tables().pacientes();
    try {
        setPatientOrder(pacientes, order_);
        BUSCAR(pacientes, order_, text.toStdString());
        if (pacientes.eof()) {
            grid()->clearSelection();
            return;
        }
        selectRecno(pacientes.recno());
    } catch (const xbase::Error& error) {
        ui::messageBox(this, ui::failureText(error), ui::kProgramCaption, QMessageBox::Warning);
    }
}

void EXPEDIENTE::BUTTONCLICK() {
    for (const auto& [name, order] : kOrderButtons) {
        if (ui::require<QRadioButton>(this, QString::fromLatin1(name))->isChecked()) {
            if (order != order_) setOrder(order);
            return;
        }
    }
}

bool EXPEDIENTE::inRecordMode() const {
    return ui::require<QPushButton>(this, QStringLiteral("PBSIGUIENTE"))->text() == kSiguiente;
}

void EXPEDIENTE::NUEVO() {
    model_.NUEVO();
    showPatientAfresh();
    gridsToTopLeft();
    showRecordMode();
    // "N&uevo" is hidden with the list: the patient's names are typed next.
    ui::focusFirstField(personales_);
}

void EXPEDIENTE::PBSIGUIENTE() {
    if (!inRecordMode()) {
        SELECCION();
        return;
    }
    const std::string current = tabs()->currentWidget()->objectName().toStdString();
    const int next = tabs()->tabPosition(QString::fromStdString(model_.nextTab(current)));
    if (next >= 0) tabs()->setCurrentIndex(next);
}

void EXPEDIENTE::SELECCION() {
    const uint32_t recno = selectedRecno();
    if (recno == 0) return;
    try {
        model_.SELECCION(recno);
    } catch (const xbase::Error& error) {
        ui::messageBox(this, ui::failureText(error), ui::kProgramCaption, QMessageBox::Warning);
        return;
    }
    showPatientAfresh();
    // Age and sex come with the row, before the personal page gets the focus.
    const PatientFacts& facts = model_.facts();
    walkShowsGynaecology(facts.LESMUJER, facts.NEDAD) ? DISPGINECO() : HIDEGINECO();
    const PatientRow& row = model_.record().pages;
    setWindowTitle(QStringLiteral("Expediente de ") + row.CNOMBRES.trimmed() + u' ' +
                   row.CAPELLIDOS.trimmed());
    gridsToTopLeft();
    showRecordMode();
}

void EXPEDIENTE::PBGUARDAR() {
    // The save names every field it refuses, in one box: a field's own
    // warning about one of them, waiting for the click on "&Guardar" or
    // "&Terminar" that took the focus from it to end, would only stack a
    // box on it. Another field's warning is still shown.
    QList<QWidget*> refused;
    for (int position = 0; position < tabs()->count(); ++position)
        refused << refusedFieldsOf(tabs()->widget(position));
    ui::dropFieldWarnings(this, refused);
    workOutPages();
    takePages();
    SaveResult result;
    try {
        result = model_.PBGUARDAR([this](const QString& question, const QString& title,
                                         ui::DefaultAnswer preset, ui::EscapeAnswer escape) {
            return ui::yesNoBox(this, question, title, preset, escape);
        });
    } catch (const xbase::Error& error) {
        ui::messageBox(this, ui::failureText(error), ui::kProgramCaption, QMessageBox::Warning);
        return;
    }
    if (!result.message.isEmpty()) ui::messageBox(this, result.message);
    // The pages show what was stored, and with it the flags the save cleared.
    if (result.outcome == SaveOutcome::Saved) showPatient();
    focusRefusedField(result.outcome == SaveOutcome::Saved);
}

// The box of a save names every field it refuses, a date typed wrong, and,
// when the save went through, every page it passed over for what it lacks;
// once it is answered the first of them, in the tabs' order, takes the focus
// for the user to mend it there. A page behind its history view shows its
// form first, with the change it kept.
void EXPEDIENTE::focusRefusedField(bool passedOverTold) {
    for (int position = 0; position < tabs()->count(); ++position) {
        QWidget* page = tabs()->widget(position);
        QWidget* field = refusedFieldOf(page, passedOverTold);
        if (field == nullptr) continue;
        tabs()->setCurrentIndex(position);
        if (auto* dated = qobject_cast<PAGINA2*>(page); dated != nullptr && !dated->inFormView())
            dated->FORMA();
        ui::focusRefusedField(field);
        return;
    }
}

QWidget* EXPEDIENTE::refusedFieldOf(QWidget* page, bool passedOverTold) const {
    const QList<QWidget*> refused = refusedFieldsOf(page);
    if (!refused.isEmpty()) return refused.front();
    const auto* dated = qobject_cast<const PAGINA2*>(page);
    return dated != nullptr && passedOverTold ? dated->passedOverField() : nullptr;
}

QList<QWidget*> EXPEDIENTE::refusedFieldsOf(QWidget* page) const {
    if (page == personales_) {
        QWidget* birth = personales_->refusedBirthDate();
        return birth != nullptr ? QList<QWidget*>{birth} : QList<QWidget*>{};
    }
    const auto* dated = qobject_cast<const PAGINA2*>(page);
    return dated != nullptr ? dated->refusedDateFields() : QList<QWidget*>{};
}

void EXPEDIENTE::PBCANCELAR() {
    if (inRecordMode()) {
        PBGUARDAR();
        const uint32_t shown = model_.record().NNUMPAC;
        if (!leaveUnstoredEdits()) return;
        showListMode(shown);
        setWindowTitle(QStringLiteral("Expedientes"));
        return;
    }
    ui::closeChildWindow(this);
}

// What a save did not store (refused, declined or stopped by the engine) is
// given up only when the user says so; else the page that holds it is shown.
bool EXPEDIENTE::leaveUnstoredEdits() {
    const std::string unsaved = model_.unsavedPage();
    if (unsaved.empty()) return true;
    if (ui::leaveWithoutSaving(this, unsavedRecord(model_))) {
        dropUnsavedEdits();
        return true;
    }
    const int position = tabs()->tabPosition(QString::fromStdString(unsaved));
    if (position >= 0) tabs()->setCurrentIndex(position);
    return false;
}

// What was given up goes with the whole patient: the pages hold a new, empty
// one, so nothing stays to be saved or asked about later (reading the stored
// patient again could find its recalls to be weighed anew, and so changed).
// A patient opened again is read afresh.
void EXPEDIENTE::dropUnsavedEdits() {
    model_.NUEVO();
    showPatientAfresh();
}

bool EXPEDIENTE::confirmLeavingUnsaved() {
    takePages();
    return !model_.hasUnsavedChanges() || ui::leaveWithoutSaving(this, unsavedRecord(model_));
}

void EXPEDIENTE::closeEvent(QCloseEvent* event) {
    if (!confirmLeavingUnsaved()) {
        event->ignore();
        return;
    }
    refresher_.stop();
    try {
        model_.tables().close();
    } catch (const xbase::Error& error) {
        ui::messageBox(this, ui::failureText(error), ui::kProgramCaption, QMessageBox::Warning);
    }
    event->accept();
}

void EXPEDIENTE::TABLA() {
    if (auto* page = tabs()->currentWidget()) {
        if (RecordPageView* view = viewOf(page->objectName().toStdString())) view->TABLA();
    }
    ui::require(this, QStringLiteral("TABLA"))->hide();
}

void EXPEDIENTE::SETPERSONAL() {
    model_.facts().NEDAD = personales_->NANIOS();
}

void EXPEDIENTE::MUESTRABOTON() {
    ui::require(this, QStringLiteral("TABLA"))->show();
}

void EXPEDIENTE::DISPGINECO() {
    const int position = tabs()->tabPosition(QStringLiteral("GINECOLOGICOS"));
    if (position >= 0) tabs()->ENABTAB(position);
}

void EXPEDIENTE::HIDEGINECO() {
    const int position = tabs()->tabPosition(QStringLiteral("GINECOLOGICOS"));
    if (position >= 0) tabs()->DISABTAB(position);
}

namespace {

bool isRecallTab(const std::string& name) {
    return name.starts_with("RECORDATORIO");
}

}  // namespace

void EXPEDIENTE::DISPRECORDATORIO() {
    setUpdatesEnabled(false);
    int position = 0;
    for (const auto& [name, view] : views_) {
        const QString tab = QString::fromStdString(name);
        if (tabs()->tabPosition(tab) >= 0) {
            ++position;
        } else if (isRecallTab(name)) {
            const RecordPage* page = model_.pages().find(name);
            if (tabs()->INSERTNEWTAB(position, tab, page->caption, view->widget())) ++position;
        }
    }
    setUpdatesEnabled(true);
}

void EXPEDIENTE::HIDERECORDATORIO() {
    setUpdatesEnabled(false);
    QWidget* selected = tabs()->currentWidget();
    for (const auto& [name, view] : views_) {
        const int position = tabs()->tabPosition(QString::fromStdString(name));
        if (isRecallTab(name) && position >= 0) tabs()->removeTab(position);
    }
    if (tabs()->indexOf(selected) >= 0) tabs()->setCurrentWidget(selected);
    setUpdatesEnabled(true);
}

bool EXPEDIENTE::MODIFICADO(const QWidget& page) {
    for (const auto* edit : page.findChildren<QLineEdit*>()) {
        if (edit->isModified()) return true;
    }
    for (const auto* area : page.findChildren<QTextEdit*>()) {
        if (area->document()->isModified()) return true;
    }
    for (const auto* area : page.findChildren<QPlainTextEdit*>()) {
        if (area->document()->isModified()) return true;
    }
    return false;
}

void EXPEDIENTE::ELIMINAR() {
    const uint32_t recno = selectedRecno();
    if (recno == 0) return;
    DeletionResult result;
    try {
        model_.tables().pacientes().goTo(recno);
        result = model_.ELIMINAR(
            [this](const QString& question, const QString& title, ui::DefaultAnswer preset) {
                return ui::yesNoBox(this, question, title, preset);
            });
    } catch (const xbase::Error& error) {
        ui::messageBox(this, ui::failureText(error), ui::kProgramCaption, QMessageBox::Warning);
        return;
    }
    if (!result.message.isEmpty()) ui::messageBox(this, result.message);
    if (result.outcome == DeletionOutcome::Deleted) showPatient();
    // A patient another station deleted or changed shows as it stands now.
    if (result.outcome == DeletionOutcome::Deleted || result.outcome == DeletionOutcome::Gone)
        rows_->refresh();
}

void EXPEDIENTE::showRecordMode() {
    for (const char* name : kListControls)
        ui::require(this, QString::fromLatin1(name))->hide();
    tabs()->setCurrentIndex(0);
    tabs()->show();
    ui::require<QPushButton>(this, QStringLiteral("PBSIGUIENTE"))->setText(kSiguiente);
}

// The list comes back up to date, on the patient numbered shown when it is
// listed.
void EXPEDIENTE::showListMode(uint32_t shown) {
    tabs()->hide();
    ui::require(this, QStringLiteral("TABLA"))->hide();
    ui::require<QPushButton>(this, QStringLiteral("PBSIGUIENTE"))->setText(kSeleccionar);
    for (const char* name : kListControls)
        ui::require(this, QString::fromLatin1(name))->show();
    rows_->refresh();
    if (shown == 0) return;
    xbase::Table& pacientes = model_.tables().pacientes();
    try {
        setPatientOrder(pacientes, PatientOrder::Expediente);
        BUSCAR(pacientes, PatientOrder::Expediente, std::to_string(shown));
        if (!pacientes.eof()) selectRecno(pacientes.recno());
    } catch (const xbase::Error&) {
        // The list still works; it just stands where it stood.
    }
}

void EXPEDIENTE::showPatient() {
    for (const auto& [name, view] : views_)
        view->showModel();
}

// Every page shows the patient the model now holds as one just opened: in
// its history view, with its age and class, and nothing kept of the patient
// shown before.
void EXPEDIENTE::showPatientAfresh() {
    INICIA();
    showPatient();
    showAgeAndClass();
    patientChanged();
}

// The personal page shows the age and the class of the patient it now holds
// at once, not at the first focus change, so nothing of the patient shown
// before stays on it.
void EXPEDIENTE::showAgeAndClass() {
    personales_->DISPEDAD();
    personales_->DISPCLAS();
}

void EXPEDIENTE::patientChanged() {
    for (const auto& [name, view] : views_)
        view->patientShown();
    patientFactsChanged();
}

// Each page's grids, whichever subsystem made the page, are the grid kit's.
void EXPEDIENTE::gridsToTopLeft() {
    for (const auto& [name, view] : views_) {
        for (BBROWSER* grid : view->widget()->findChildren<BBROWSER*>())
            grid->toTopLeft();
    }
}

// What the pages work out from the patient's facts (the evaluation, the
// basal energy) comes first, whatever the tabs' order; the pages that read
// it follow.
void EXPEDIENTE::patientFactsChanged() {
    for (const auto& [name, view] : views_)
        view->patientFactsChanged();
    for (const auto& [name, view] : views_)
        view->patientFactsWorkedOut();
}

// Every page is back in its history view, so no page has a form for
// "Tab&la" to close.
void EXPEDIENTE::INICIA() {
    for (DatedSection* section : model_.sectionsIn(&SectionOrders::reset)) {
        if (RecordPageView* view = viewOf(section->pageName())) view->TABLA();
    }
    ui::require(this, QStringLiteral("TABLA"))->hide();
    DISPGINECO();
}

// A button pressed by its key leaves the focus in the field typed last, and
// a click need not bring the focus move a page's rules run on: what was
// typed is worked out as leaving the field would, then what each page's
// rules give, so that what is stored is what the values shown give.
void EXPEDIENTE::workOutPages() {
    auto* field = qobject_cast<RIGHTSLE*>(QApplication::focusWidget());
    if (field != nullptr && isAncestorOf(field)) field->enterValue();
    for (const auto& [name, view] : views_)
        view->workOutBeforeSave();
}

void EXPEDIENTE::takePages() {
    for (const auto& [name, view] : views_)
        view->takeIntoModel();
}

uint32_t EXPEDIENTE::selectedRecno() const {
    const QModelIndexList selected = grid()->selectionModel()->selectedRows();
    if (selected.isEmpty()) return 0;
    return rows_->recnoAt(selected.first().row());
}

void EXPEDIENTE::selectRecno(uint32_t recno) {
    const int row = rows_->rowOf(recno);
    if (row < 0) {
        grid()->clearSelection();
        return;
    }
    grid()->selectRow(row);
    grid()->scrollTo(rows_->index(row, 0));
}

QTableView* EXPEDIENTE::grid() const {
    return ui::require<QTableView>(this, QStringLiteral("BRPACIENTES"));
}

ui::XTABCONTROL* EXPEDIENTE::tabs() const {
    return ui::require<ui::XTABCONTROL>(this, QStringLiteral("TABDATOS"));
}

QLineEdit* EXPEDIENTE::searchField() const {
    return ui::require<QLineEdit>(this, QStringLiteral("BUSCAR"));
}

void registerRecordWindow(ui::CommandRegistry& commands, AppContext& context,
                          std::function<void(QWidget&)> prepare,
                          std::function<std::vector<RecordPageMaker>()> pages) {
    commands.registerWindow(
        QStringLiteral("EXPEDIENTE"),
        [&context, prepare = std::move(prepare),
         pages = std::move(pages)](QWidget& owner) -> QWidget* {
            try {
                auto* window = new EXPEDIENTE(&owner, context.dataFolder, context.CBDINGREDS,
                                              context.numbers, &xbase::Date::today, pages(),
                                              [&context] { return context.settings; });
                if (prepare) prepare(*window);
                return window;
            } catch (const RecordError& error) {
                // Its message alone: the window's name means nothing to the user.
                ui::messageBox(&owner, error.message(), ui::kProgramCaption, QMessageBox::Warning);
                return nullptr;
            }
        },
        ui::Instances::One);
}

}  // namespace vitaplena
