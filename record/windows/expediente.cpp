#include "record/windows/expediente.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/child_window_list.h"
#include "platform/ui/command_registry.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/message_box.h"
#include "platform/ui/table_order_model.h"
#include "platform/ui/window_helpers.h"
#include "record/record_error.h"
#include "record/windows/expediente_layout.h"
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

std::vector<ui::TableColumn> patientColumns() {
    return {ui::TableColumn::ofField(QStringLiteral("NUMERO"), "NUMERO",
                                     Qt::AlignRight | Qt::AlignVCenter),
            ui::TableColumn::ofField(QStringLiteral("APELLIDOS"), "APELLIDOS"),
            ui::TableColumn::ofField(QStringLiteral("NOMBRES"), "NOMBRES")};
}

const int kColumnWidths[] = {60, 175, 165};

constexpr int kRefreshMs = 5000;

}  // namespace

EXPEDIENTE::EXPEDIENTE(QWidget* parent, const std::string& dir, const std::string& CBDINGREDS,
                       Today today)
    : QWidget(parent), model_(dir, CBDINGREDS, today) {
    setObjectName(QStringLiteral("EXPEDIENTE"));
    ui::buildLayout(this, expedienteLayout());
    personales_ = new PERSONALES(tabs(), settings_, std::move(today));
    addPages();
    POSTINIT();
}

EXPEDIENTE::~EXPEDIENTE() = default;

void EXPEDIENTE::POSTINIT() {
    // The window ends only through "&Terminar", which asks about unsaved changes.
    ui::CHANGEMYDIALOG(this, true, false, false);
    // Alt+B goes to the search text.
    ui::require<QLabel>(this, QStringLiteral("FTBUSCAR"))
        ->setBuddy(ui::require(this, QStringLiteral("BUSCAR")));
    connectPersonales();
    connectList();
    setOrder(PatientOrder::Apellidos);
    ui::require<QRadioButton>(this, QStringLiteral("APELLIDOS"))->setChecked(true);
    showListMode();
    setWindowTitle(QStringLiteral("Expediente"));
    // Patients other stations add or delete join the list within moments.
    connect(&refresher_, &QTimer::timeout, this, [this] {
        if (!inRecordMode()) rows_->refresh();
    });
    refresher_.start(kRefreshMs);
}

// Each registered page gets its tab in tab order; the tab keeps the page's
// name so "&Siguiente" can find the tab the model names.
void EXPEDIENTE::addPages() {
    model_.pages().add({"PERSONALES", QStringLiteral("Datos Personales"), 1, false});
    const std::vector<std::pair<std::string, QWidget*>> made = {{"PERSONALES", personales_}};
    for (const RecordPage& page : model_.pages().pages()) {
        for (const auto& [name, widget] : made) {
            if (name != page.tabName) continue;
            const int index = tabs()->addTab(widget, page.caption);
            tabs()->tabBar()->setTabData(index, QString::fromStdString(name));
        }
    }
    tabs()->setCurrentIndex(0);
}

void EXPEDIENTE::connectPersonales() {
    connect(personales_, &PERSONALES::ageComputed, this, [this](xbase::Date birth, quint32 years) {
        model_.record().DNACIMIENTO = birth;
        model_.facts().NEDAD = years;
    });
    connect(personales_, &PERSONALES::classShown, this,
            [this](bool woman, bool) { model_.facts().LESMUJER = woman; });
    connect(personales_, &PERSONALES::bornAfterToday, this,
            [this](const QString& message) { ui::messageBox(this, message); });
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
        ui::messageBox(this, QString::fromUtf8(error.what()), ui::kProgramCaption,
                       QMessageBox::Warning);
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
    showPatient();
    showRecordMode();
}

void EXPEDIENTE::PBSIGUIENTE() {
    if (!inRecordMode()) {
        SELECCION();
        return;
    }
    const QString current = tabs()->tabBar()->tabData(tabs()->currentIndex()).toString();
    const QString next = QString::fromStdString(model_.nextTab(current.toStdString()));
    for (int index = 0; index < tabs()->count(); ++index) {
        if (tabs()->tabBar()->tabData(index).toString() == next) tabs()->setCurrentIndex(index);
    }
}

void EXPEDIENTE::SELECCION() {
    const uint32_t recno = selectedRecno();
    if (recno == 0) return;
    try {
        model_.SELECCION(recno);
    } catch (const xbase::Error& error) {
        ui::messageBox(this, QString::fromUtf8(error.what()), ui::kProgramCaption,
                       QMessageBox::Warning);
        return;
    }
    showPatient();
    const PatientRow& row = model_.record().pages;
    setWindowTitle(QStringLiteral("Expediente de ") + row.CNOMBRES.trimmed() + u' ' +
                   row.CAPELLIDOS.trimmed());
    showRecordMode();
}

void EXPEDIENTE::PBGUARDAR() {
    takePages();
    SaveResult result;
    try {
        result = model_.PBGUARDAR([this](const QString& question, const QString& title) {
            return ui::yesNoBox(this, question, title);
        });
    } catch (const xbase::Error& error) {
        ui::messageBox(this, QString::fromUtf8(error.what()), ui::kProgramCaption,
                       QMessageBox::Warning);
        return;
    }
    if (result.outcome == SaveOutcome::Refused) ui::messageBox(this, result.message);
    // The page shows what was stored, and with it clears its modified flag.
    if (result.outcome == SaveOutcome::Saved) personales_->showRow(model_.record().pages);
}

void EXPEDIENTE::PBCANCELAR() {
    if (inRecordMode()) {
        PBGUARDAR();
        showListMode();
        setWindowTitle(QStringLiteral("Expedientes"));
        return;
    }
    takePages();
    if (model_.hasUnsavedChanges() &&
        !ask(QStringLiteral("Hay cambios sin guardar. ¿Desea salir sin guardarlos?")))
        return;
    ui::closeChildWindow(this);
}

void EXPEDIENTE::TABLA() {
    if (!inRecordMode()) return;
    showListMode();
    setWindowTitle(QStringLiteral("Expedientes"));
}

void EXPEDIENTE::ELIMINAR() {
    const uint32_t recno = selectedRecno();
    if (recno == 0) return;
    DeletionResult result;
    try {
        model_.tables().pacientes().goTo(recno);
        result = model_.ELIMINAR([this](const QString& question, const QString& title) {
            return ui::yesNoBox(this, question, title);
        });
    } catch (const xbase::Error& error) {
        ui::messageBox(this, QString::fromUtf8(error.what()), ui::kProgramCaption,
                       QMessageBox::Warning);
        return;
    }
    if (result.outcome == DeletionOutcome::Stopped) ui::messageBox(this, result.message);
    if (result.outcome != DeletionOutcome::Deleted) return;
    showPatient();
    rows_->refresh();
}

void EXPEDIENTE::showRecordMode() {
    for (const char* name : kListControls)
        ui::require(this, QString::fromLatin1(name))->hide();
    tabs()->setCurrentIndex(0);
    tabs()->show();
    ui::require(this, QStringLiteral("TABLA"))->show();
    ui::require<QPushButton>(this, QStringLiteral("PBSIGUIENTE"))->setText(kSiguiente);
}

// The list comes back up to date, on the patient last shown when it is listed.
void EXPEDIENTE::showListMode() {
    tabs()->hide();
    ui::require(this, QStringLiteral("TABLA"))->hide();
    ui::require<QPushButton>(this, QStringLiteral("PBSIGUIENTE"))->setText(kSeleccionar);
    for (const char* name : kListControls)
        ui::require(this, QString::fromLatin1(name))->show();
    rows_->refresh();
    const uint32_t shown = model_.record().NNUMPAC;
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
    personales_->showRow(model_.record().pages);
}

void EXPEDIENTE::takePages() {
    PatientRecord& record = model_.record();
    record.pages = personales_->values(record.pages);
    if (personales_->LMODIFICADO()) record.personalesModificado = true;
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

bool EXPEDIENTE::ask(const QString& question) {
    return ui::yesNoBox(this, question);
}

QTableView* EXPEDIENTE::grid() const {
    return ui::require<QTableView>(this, QStringLiteral("BRPACIENTES"));
}

QTabWidget* EXPEDIENTE::tabs() const {
    return ui::require<QTabWidget>(this, QStringLiteral("TABDATOS"));
}

QLineEdit* EXPEDIENTE::searchField() const {
    return ui::require<QLineEdit>(this, QStringLiteral("BUSCAR"));
}

void registerRecordWindow(ui::CommandRegistry& commands, AppContext& context,
                          std::function<void(QWidget&)> prepare) {
    commands.registerWindow(
        QStringLiteral("EXPEDIENTE"),
        [&context, prepare = std::move(prepare)](QWidget& owner) -> QWidget* {
            try {
                auto* window = new EXPEDIENTE(&owner, context.dataFolder, context.CBDINGREDS);
                if (prepare) prepare(*window);
                return window;
            } catch (const RecordError& error) {
                ui::messageBox(&owner, QString::fromUtf8(error.what()), ui::kProgramCaption,
                               QMessageBox::Warning);
                return nullptr;
            }
        },
        ui::Instances::One);
}

}  // namespace vitaplena
