#include "foods/windows/semanal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "controls/barrayserver.h"
#include "controls/browsers.h"
#include "controls/cell_edit_event.h"
#include "controls/combo_cell_editor.h"
#include "controls/search_fold.h"
#include "foods/food_rows.h"
#include "foods/stored_line_weight.h"
#include "foods/windows/meal_window_registration.h"
#include "foods/windows/reportesm.h"
#include "foods/windows/semanal_layout.h"
#include "foods/windows/store_order_print.h"
#include "foods/windows/week_export.h"
#include "platform/ui/click_under_way.h"
#include "platform/ui/engine_error_text.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/message_box.h"
#include "platform/ui/refused_save_message.h"
#include "platform/ui/table_order_model.h"
#include "platform/ui/unsaved_question.h"
#include "platform/ui/window_helpers.h"
#include "store/app_context.h"
#include "store/shared_open.h"
#include "store/shared_servers.h"
#include "store/windows/closed_tables.h"
#include "xbase/error.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

const QString kCaption = QStringLiteral("Programación Semanal");
constexpr int kNumMenu = 1;
constexpr int kMenu = 2;
constexpr int kNameLength = 60;  // NOMBRE C60

// The grids and buttons the views switch once more, after the layout's own.
const char* const kSwitchedAgain[] = {"BRTABLA",    "NUEVO",        "SELECCIONA",
                                      "PBGUARDAR",  "PVISTAPREVIA", "PIMPRIME",
                                      "PBCANCELAR", "PEXPORTA",     "BRSEMANAS"};

// Supr and Retroceso, alone or from the keypad: the keys that empty a cell.
bool emptiesCell(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Delete || key.key() == Qt::Key_Backspace) &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

std::unique_ptr<xbase::Table> openToRead(const std::string& dir, const std::string& file) {
    xbase::OpenOptions options;
    options.readOnly = true;
    return xbase::Table::open(xbase::resolvePath(dir, file), options);
}

std::vector<BARRAYSERVER::Row> dayRows(const std::vector<WeekDay>& days) {
    std::vector<BARRAYSERVER::Row> rows;
    for (const WeekDay& day : days)
        rows.push_back({double(day.day), double(day.menu), day.name});
    return rows;
}

}  // namespace

WeekWindowTables openWeekWindowTables(const AppContext& context) {
    const std::string& dir = context.dataFolder;
    WeekWindowTables tables;
    tables.comidas = openSharedTable(dir, kMealTimesFile);
    tables.semanas = openSharedTable(dir, kWeeksFile);
    tables.dias = openSharedTable(dir, kWeekDaysFile);
    tables.export_ = openSharedTable(dir, kWeekExportFile);
    tables.master = openSharedTable(dir, "MenuMaster.DBF");
    tables.detail = openSharedTable(dir, "MenuDetail.DBF");
    tables.master->setFilter("Campo04 = 0");
    tables.master->setOrder("NOMBRE");
    tables.semanas->setOrder("NOMBRE");
    tables.dias->setOrder("NUMERO");
    return tables;
}

SEMANAL::SEMANAL(QWidget* parent, AppContext& context, WeekWindowTables tables,
                 std::vector<MenuMeal> meals)
    : PAGINA3(parent, kCaption),
      context_(context),
      tables_(std::move(tables)),
      meals_(std::move(meals)) {
    setObjectName(QStringLiteral("SEMANAL"));
    ui::buildLayout(this, semanalLayout());
    setProperty("helpTopic", QStringLiteral("Semanal"));
    ui::CHANGEMYDIALOG(this, true, false, false);
    storeOrder_ = [this](long number, const QString& name, const std::vector<MenuMeal>& diners,
                         bool preview) {
        printStoreOrder(*this, context_, number, name, diners, preview);
    };
    std::vector<QWidget*>& controls = AMISCONTROLES();
    for (int id = 100; QWidget* control = ui::controlById(this, id); ++id)
        controls.push_back(control);
    for (const char* name : kSwitchedAgain)
        controls.push_back(ui::require(this, QString::fromLatin1(name)));
    auto* name = ui::require<QLineEdit>(this, QStringLiteral("CSEMANAL"));
    name->setMaxLength(kNameLength);
    connect(name, &QLineEdit::textChanged, this, &SEMANAL::EDITCHANGE);
    // A press on a button that leaves the name asks once the click is over:
    // asked within the press, the question would take the release, and
    // "Guardar" would never be clicked.
    connect(qApp, &QApplication::focusChanged, &ownPart_, [this, name](QWidget* old, QWidget* now) {
        if (old == name || now == name)
            ui::onceClickIsOver(&ownPart_, [this] { EDITFOCUSCHANGE(); });
    });
    setUpDayGrid();
    setUpList();
    ui::centreWhenShown(this);
    TABLA();
}

SEMANAL::~SEMANAL() {
    // The grids' models are the window's: they go first.
    ui::require<BBROWSER>(this, QStringLiteral("BRTABLA"))->setModel(nullptr);
    BRSEMANAS()->setModel(nullptr);
}

void SEMANAL::setUpDayGrid() {
    days_ = new BARRAYSERVER({{QStringLiteral("Día"), 'N', 1, 0},
                              {QStringLiteral("NumMenu"), 'N', 6, 0},
                              {QStringLiteral("Menu"), 'C', 70, 0}},
                             this);
    days_->USE(dayRows(blankWeek()));
    days_->setEditable(kMenu, true);
    BBROWSER* grid = BRSEMANAS();
    grid->setModel(days_);
    grid->openColumns({0, kMenu});
    // Wide enough for its caption, which a narrower column elides away.
    grid->setColumnWidth(0, 40);
    grid->setColumnWidth(kMenu, 398);
    // The menu column is wider than the grid: the day stays in view.
    grid->setFrozenColumns(1);
    grid->setAutoEdit(AutoEdit::SENSITIVE);
    grid->setCellEditHandler([this](CellEditEvent& event) { CELLEDIT(event); });
    grid->setCurrentIndex(days_->index(0, kMenu));
    grid->installEventFilter(this);
}

void SEMANAL::setUpList() {
    list_ = new ui::TableOrderModel(*tables_.semanas, "NOMBRE",
                                    {ui::TableColumn::ofField(QStringLiteral("Semana"), "SEMANA",
                                                              Qt::AlignRight | Qt::AlignVCenter),
                                     ui::TableColumn::ofField(QStringLiteral("Nombre"), "NOMBRE")},
                                    this);
    auto* grid = ui::require<BBROWSER>(this, QStringLiteral("BRTABLA"));
    grid->setModel(list_);
    grid->setColumnWidth(1, 323);
    keepACurrentRow();
}

// A list that holds rows has a current row, the first when none was, as
// every list of the program: "S&elecciona" opens it, not a new programme.
void SEMANAL::keepACurrentRow() {
    auto* grid = ui::require<BBROWSER>(this, QStringLiteral("BRTABLA"));
    if (!grid->currentIndex().isValid() && list_->rowCount() > 0)
        grid->setCurrentIndex(list_->index(0, 0));
}

QWidget* SEMANAL::BRTABLA() const {
    return ui::require<BBROWSER>(this, QStringLiteral("BRTABLA"));
}

BBROWSER* SEMANAL::BRSEMANAS() const {
    return ui::require<BBROWSER>(this, QStringLiteral("BRSEMANAS"));
}

QString SEMANAL::CSEMANAL() const {
    return ui::require<QLineEdit>(this, QStringLiteral("CSEMANAL"))->text();
}

void SEMANAL::setCSEMANAL(const QString& name) {
    writing_ = true;
    ui::require<QLineEdit>(this, QStringLiteral("CSEMANAL"))->setText(name);
    writing_ = false;
}

void SEMANAL::FORMA() {
    PAGINA3::FORMA();
    MUESTRABOTONES();
    renameAsked_ = false;
}

void SEMANAL::TABLA() {
    PAGINA3::TABLA();
    ESCONDEBOTONES();
    ui::require(this, QStringLiteral("PBCANCELAR"))->show();
}

// A new programme's name starts empty, so that what is typed is the whole name.
void SEMANAL::NUEVO() {
    showProgramme(0, QString(), blankWeek());
    PAGINA3::NUEVO();
}

void SEMANAL::SELECCIONA() {
    const QModelIndex current =
        ui::require<BBROWSER>(this, QStringLiteral("BRTABLA"))->currentIndex();
    uint32_t number = 0;
    QString name;
    std::vector<WeekDay> days;
    try {
        if (current.isValid()) {
            tables_.semanas->goTo(list_->recnoAt(current.row()));
            number = static_cast<uint32_t>(tables_.semanas->getNumber("SEMANA"));
            name = QString::fromStdString(tables_.semanas->getText("NOMBRE"));
        }
        if (number == 0) return NUEVO();
        days = loadWeek(*tables_.dias, number);
    } catch (const xbase::Error& error) {
        return tell(ui::failureText(error));
    }
    showProgramme(number, name, days);
    FORMA();
}

// A load and a new programme leave it unmodified and the rename unasked.
void SEMANAL::showProgramme(uint32_t number, const QString& name,
                            const std::vector<WeekDay>& days) {
    number_ = number;
    setCSEMANAL(name);
    csemanalant_ = name;
    days_->USE(dayRows(days));
    BRSEMANAS()->setCurrentIndex(days_->index(0, kMenu));
    lmodificado_ = false;
    renameAsked_ = false;
}

std::vector<WeekDay> SEMANAL::shownDays() const {
    std::vector<WeekDay> days;
    for (const BARRAYSERVER::Row& row : days_->rows())
        days.push_back({row.at(0).toInt(), static_cast<uint32_t>(row.at(kNumMenu).toDouble()),
                        row.at(kMenu).toString().trimmed()});
    return days;
}

void SEMANAL::CELLEDIT(CellEditEvent& event) {
    if (event.column != kMenu) return;
    if (event.stage == CellEditStage::CreateEditor) return makeMenuCombo(event);
    if (event.stage == CellEditStage::Accept) acceptMenu(event);
}

// The saved menus' names in name order, each entry carrying its number, so
// that of two menus of one name the one picked is the one stored.
void SEMANAL::makeMenuCombo(CellEditEvent& event) {
    QStringList names;
    QList<double> numbers;
    try {
        for (tables_.master->goTop(); !tables_.master->eof(); tables_.master->skip()) {
            names << QString::fromStdString(tables_.master->getText("Campo02"));
            numbers << tables_.master->getNumber("Campo01");
        }
    } catch (const xbase::Error& error) {
        tell(ui::failureText(error));
    }
    auto* combo = new ComboCellEditor(event.editorParent, names, false);
    for (int i = 0; i < numbers.size(); ++i)
        combo->setItemData(i, numbers.at(i));
    event.editor = combo;
}

// Only a listed menu, or nothing to clear the day.
void SEMANAL::acceptMenu(CellEditEvent& event) {
    const QString text = event.value.toString().trimmed();
    double number = 0;
    if (!text.isEmpty()) {
        auto* combo = qobject_cast<QComboBox*>(event.editor);
        int index = combo == nullptr ? -1 : combo->currentIndex();
        if (combo != nullptr && (index < 0 || combo->itemText(index) != text))
            index = combo->findText(text, Qt::MatchExactly);
        if (index < 0) {
            event.refuse(QStringLiteral(
                "Escoja un menú guardado de la lista, o deje la celda vacía para quitar el menú "
                "del día."));
            return;
        }
        number = combo->itemData(index).toDouble();
    }
    event.value = text;
    days_->FIELDPUT(event.row, kNumMenu, number);
    lmodificado_ = true;
}

// A day's menu, when no editor is open on it, empties at a key, as accepting
// an empty text would; an open editor keeps the keys for its text.
bool SEMANAL::eventFilter(QObject* watched, QEvent* event) {
    const bool emptying = event->type() == QEvent::KeyPress && watched == BRSEMANAS() &&
                          emptiesCell(*static_cast<QKeyEvent*>(event));
    if (emptying && clearCurrentMenu()) return true;
    return PAGINA3::eventFilter(watched, event);
}

bool SEMANAL::clearCurrentMenu() {
    const QModelIndex cell = BRSEMANAS()->currentIndex();
    if (cell.column() != kMenu || BRSEMANAS()->editedCell().isValid()) return false;
    days_->FIELDPUT(cell.row(), kMenu, QString());
    days_->FIELDPUT(cell.row(), kNumMenu, 0.0);
    lmodificado_ = true;
    return true;
}

// The user's edits of the name mark the programme; the program's do not.
void SEMANAL::EDITCHANGE() {
    if (!writing_) lmodificado_ = true;
}

// Once per entry into the form, for a stored programme whose name no longer
// begins with the one it had.
void SEMANAL::EDITFOCUSCHANGE() {
    if (renameAsked_ || number_ == 0 || !LFORMA()) return;
    const QString name = CSEMANAL();
    if (name.startsWith(csemanalant_)) return;
    renameAsked_ = true;
    if (renameConfirmed(name, csemanalant_,
                        QStringLiteral("¿Desea modificar el Nombre del Programa?"),
                        QStringLiteral("Nombre del Programa")))
        lmodificado_ = true;
    else
        setCSEMANAL(csemanalant_);
}

bool SEMANAL::save() {
    // "Guardar" pressed by its letter takes no focus, so the name is never
    // left: the save asks first what leaving it asks (asked once, as ever).
    EDITFOCUSCHANGE();
    BRSEMANAS()->commitEdit();
    if (!lmodificado_) return true;
    // The settings table hands out the programme's number.
    if (const auto closed = closedSharedTables(context_, {"Vitaplena.DBF"}); !closed.empty()) {
        tell(ui::refusedSaveMessage(closedTablesText(context_, closed)));
        return false;
    }
    // Blanks typed around the name are no part of it.
    const QString name = CSEMANAL().trimmed();
    try {
        number_ = saveWeek({*tables_.semanas, *tables_.dias, *context_.servers.OBDCONTROL}, number_,
                           name, shownDays());
    } catch (const WeekSaveError& error) {
        tell(ui::refusedSaveMessage(error.message()));
        return false;
    } catch (const xbase::Error& error) {
        tell(ui::failureText(error));
        return false;
    }
    setCSEMANAL(name);
    csemanalant_ = name;
    lmodificado_ = false;
    list_->refresh();
    keepACurrentRow();
    return true;
}

void SEMANAL::discardEdits() {
    showProgramme(0, QString(), blankWeek());
}

bool SEMANAL::readyForOutput() {
    if (lmodificado_ && !save()) return false;
    if (number_ != 0) return true;
    tell(weekNotSavedMessage());
    return false;
}

void SEMANAL::PIMPRIME(bool preview) {
    if (!readyForOutput()) return;
    REPORTESM diners(this, meals_, *tables_.comidas, [this] { lmodificado_ = true; });
    if (diners.exec() != QDialog::Accepted) return;
    storeOrder_(long{number_}, CSEMANAL(), meals_, preview);
}

void SEMANAL::PVISTAPREVIA() {
    PIMPRIME(true);
}

void SEMANAL::PEXPORTA() {
    if (!readyForOutput()) return;
    try {
        // Each dish is named as its row holds it now: a recipe saved since
        // the pick-list was built has one, a food deleted elsewhere has none.
        const auto foods = openToRead(context_.dataFolder, context_.CBDINGREDS);
        const auto personal = openToRead(context_.dataFolder, "Personal.DBF");
        FoodRows rows({*foods, *personal});
        const auto dishName = [&rows](double key) {
            const std::optional<PickFood> food = rows.food(key);
            return food ? trimmedRight(food->name) : QStringLiteral("No Encontrado");
        };
        fillWeekExport(*tables_.dias, *tables_.detail, *tables_.export_, number_, dishName);
    } catch (const WeekSaveError& error) {
        return tell(error.message());
    } catch (const xbase::Error& error) {
        return tell(weekNotExportedMessage(ui::failureText(error) +
                                           tableAdviceAfter(context_.dataFolder, error)));
    }
    exportWeek(*this, context_, number_, CSEMANAL());
}

QString SEMANAL::unsavedItem() const {
    return ui::namedThing(QStringLiteral("la programación semanal"), CSEMANAL(),
                          QStringLiteral("una programación semanal nueva"));
}

void SEMANAL::closeEvent(QCloseEvent* event) {
    if (tables_.semanas == nullptr) return event->accept();
    BRSEMANAS()->commitEdit();
    if (lmodificado_ && !ui::leaveWithoutSaving(this, unsavedItem())) {
        event->ignore();
        return;
    }
    ui::require<BBROWSER>(this, QStringLiteral("BRTABLA"))->setModel(nullptr);
    delete list_;
    list_ = nullptr;
    closeTables({&tables_.comidas, &tables_.semanas, &tables_.dias, &tables_.export_,
                 &tables_.master, &tables_.detail});
    event->accept();
}

void SEMANAL::tell(const QString& message) {
    ui::messageBox(this, message, ui::kProgramCaption, QMessageBox::Warning);
}

QString weekNotSavedMessage() {
    return QStringLiteral(
        "El programa no tiene menús guardados: escoja el menú de sus días y guárdelo con "
        "«Guardar» antes de imprimirlo o exportarlo.");
}

void registerWeekWindow(ui::CommandRegistry& commands, AppContext& context) {
    registerMealWindow<SEMANAL>(commands, context, QStringLiteral("SEMANAL"), openWeekWindowTables,
                                QStringLiteral("No se pudieron abrir las tablas de los programas "
                                               "semanales: %1"));
}

}  // namespace vitaplena
