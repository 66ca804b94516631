#include "foods/windows/pantmenu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

#include "controls/browsers.h"
#include "controls/grid_styles.h"
#include "foods/menu_load.h"
#include "foods/menu_rows.h"
#include "foods/menu_save.h"
#include "foods/windows/comidadet.h"
#include "foods/windows/food_line_grid.h"
#include "foods/windows/meal_window_registration.h"
#include "foods/windows/menu_print.h"
#include "foods/windows/menureps.h"
#include "foods/windows/pantmenu_layout.h"
#include "foods/windows/resumen1.h"
#include "platform/ui/click_under_way.h"
#include "platform/ui/engine_error_text.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/message_box.h"
#include "platform/ui/narrowed_page.h"
#include "platform/ui/refused_save_message.h"
#include "platform/ui/unsaved_question.h"
#include "platform/ui/window_fitting.h"
#include "platform/ui/window_helpers.h"
#include "platform/ui/xtabcontrol.h"
#include "store/app_context.h"
#include "store/settings_counter.h"
#include "store/shared_open.h"
#include "store/shared_servers.h"
#include "store/windows/closed_tables.h"
#include "xbase/error.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

const QString kCaption = QStringLiteral("Menús");
const QString kSummaryTab = QStringLiteral("RESUMEN");
const QString kReportsTab = QStringLiteral("REPORTES");
constexpr int kCaptionHeight = 57;
constexpr int kFrozenColumns = 2;
constexpr uint32_t kLastWeekNumber = 99999;

// The buttons the form and the list share with the window's own list.
const char* const kSwitchedAgain[] = {"TCOMIDADET",  "BRTABLA",    "NUEVO",     "SELECCIONA",
                                      "PBSIGUIENTE", "PBANTERIOR", "PBGUARDAR", "PVISTAPREVIA",
                                      "PIMPRIME",    "PBCANCELAR"};

// The tab of meal i (1 the first): "COMIDADET", then "PAGINA02", "PAGINA03" ...
QString mealTab(int meal) {
    if (meal == 1) return QStringLiteral("COMIDADET");
    return QStringLiteral("PAGINA%1").arg(meal % 100, 2, 10, QLatin1Char('0'));
}

}  // namespace

MenuWindowTables openMenuWindowTables(const AppContext& context) {
    const std::string& dir = context.dataFolder;
    MenuWindowTables tables;
    tables.foods = openSharedTable(dir, context.CBDINGREDS);
    tables.personal = openSharedTable(dir, "Personal.DBF");
    tables.master = openSharedTable(dir, kMenuMasterFile);
    tables.detail = openSharedTable(dir, kMenuDetailFile);
    return tables;
}

PANTMENU::PANTMENU(QWidget* parent, AppContext& context, MenuWindowTables tables,
                   std::vector<MenuMeal> meals)
    : PAGINA3(parent, kCaption),
      context_(context),
      tables_(std::move(tables)),
      meals_(std::move(meals)) {
    setObjectName(QStringLiteral("PANTMENU"));
    ui::buildLayout(this, pantmenuLayout());
    setProperty("helpTopic", QStringLiteral("PantMenu"));
    tabs_ = ui::require<ui::XTABCONTROL>(this, QStringLiteral("TCOMIDADET"));
    ui::require(this, QStringLiteral("PBANTERIOR"))->hide();
    ui::CHANGEMYDIALOG(this, true, false, false);
    setOSERVER(tables_.master.get());
    makePages(context);
    collectControls();
    auto* name = ui::require<QLineEdit>(this, QStringLiteral("CMENU"));
    name->setMaxLength(70);  // the master's name field
    fitSmallScreens(name);
    connect(name, &QLineEdit::textChanged, this, &PANTMENU::EDITCHANGE);
    // A press on a button that leaves the name asks once the click is over:
    // asked within the press, the question would take the release, and
    // "Guardar" would never be clicked.
    connect(qApp, &QApplication::focusChanged, &ownPart_, [this, name](QWidget* old, QWidget* now) {
        if (old == name || now == name)
            ui::onceClickIsOver(&ownPart_, [this] { EDITFOCUSCHANGE(); });
    });
    connect(tabs_, &ui::XTABCONTROL::TABSELECTIONCHANGING, this, &PANTMENU::tabChanging);
    connect(tabs_, &QTabWidget::currentChanged, this, &PANTMENU::tabChanged);
    menuList_ = new BARRAYSERVER(menuListFields(), this);
    TABLAMENU();
    BROWMENU();
    TABLA();
}

PANTMENU::~PANTMENU() {
    // The grids' models are the window's: they go first.
    ui::require<BBROWSER>(this, QStringLiteral("BRTABLA"))->setModel(nullptr);
    resumen_->ODBALIMENTOS()->setModel(nullptr);
}

// Made narrower than laid out (a small screen), the window gives up the
// width from the name and the meals' pages, each placing its controls anew,
// before it scrolls.
void PANTMENU::fitSmallScreens(QWidget* name) {
    ui::giveUpWidthWhenNarrower(this, {tabs_, name}, {});
    for (int position = 0; position < tabs_->count(); ++position)
        ui::narrowWhenNarrower(tabs_->widget(position));
}

void PANTMENU::makePages(AppContext& context) {
    for (int meal = 1; meal <= static_cast<int>(meals_.size()); ++meal)
        addMealPage(context, meal);
    tabs_->setCurrentIndex(0);
    resumen_ = new RESUMEN1(tabs_, context.lists, context.numbers, summary_);
    watchPage(resumen_);
    tabs_->APPENDTAB(kSummaryTab, QStringLiteral("Resumen"), resumen_);
    atabsr_ << kSummaryTab;
    atits_ << QStringLiteral("Resumen");
    // The prints of the menu fill this page.
    reportes_ = new MENUREPS(tabs_, menuReportChoices());
    tabs_->APPENDTAB(kReportsTab, QStringLiteral("Reportes"), reportes_);
    atabsr_ << kReportsTab;
    atits_ << QStringLiteral("Reportes");
}

void PANTMENU::addMealPage(AppContext& context, int meal) {
    auto* page = new COMIDADET(tabs_, context, context.numbers, meal, [this] { mealChanged(); });
    watchPage(page);
    const MenuMeal& time = meals_.at(static_cast<size_t>(meal - 1));
    // The tab is titled with the meal's own name, the first one too.
    tabs_->APPENDTAB(mealTab(meal), time.name, page);
    pages_.push_back(page);
    atabsr_ << mealTab(meal);
    atits_ << time.name;
}

void PANTMENU::watchPage(COMIDADET* page) {
    connect(page, &COMIDADET::shown, this, &PANTMENU::pageShown);
    connect(page, &COMIDADET::dinersTyped, this, &PANTMENU::dinersTyped);
}

// Every control of the layout, then the tab control, the grid and the
// buttons once more: each takes part in the switch of the views.
void PANTMENU::collectControls() {
    std::vector<QWidget*>& controls = AMISCONTROLES();
    for (int id = 100; QWidget* control = ui::controlById(this, id); ++id)
        controls.push_back(control);
    for (const char* name : kSwitchedAgain)
        controls.push_back(ui::require(this, QString::fromLatin1(name)));
}

std::vector<QWidget*> PANTMENU::ATABPAGS() const {
    std::vector<QWidget*> pages(pages_.begin(), pages_.end());
    pages.push_back(resumen_);
    pages.push_back(reportes_);
    return pages;
}

std::vector<BARRAYSERVER*> PANTMENU::ASERVIDORES() const {
    std::vector<BARRAYSERVER*> servers;
    for (COMIDADET* page : pages_)
        servers.push_back(&page->OBRECORDAT());
    return servers;
}

BARRAYSERVER* PANTMENU::SERVIDORUNO() const {
    return &pages_.front()->OBRECORDAT();
}

QWidget* PANTMENU::BRTABLA() const {
    return ui::require<BBROWSER>(this, QStringLiteral("BRTABLA"));
}

QString PANTMENU::CMENU() const {
    return ui::require<QLineEdit>(this, QStringLiteral("CMENU"))->text();
}

void PANTMENU::setCMENU(const QString& name) {
    writing_ = true;
    ui::require<QLineEdit>(this, QStringLiteral("CMENU"))->setText(name);
    writing_ = false;
}

void PANTMENU::INICIAPLATILLOS(const std::vector<std::vector<BARRAYSERVER::Row>>& lines) {
    for (size_t i = 0; i < lines.size() && i < pages_.size(); ++i)
        pages_[i]->OBRECORDAT().USE(lines[i]);
}

void PANTMENU::TABLAMENU() {
    try {
        menuList_->USE(vitaplena::TABLAMENU(*tables_.master));
    } catch (const xbase::Error& error) {
        tell(ui::failureText(error));
    }
    auto* grid = ui::require<BBROWSER>(this, QStringLiteral("BRTABLA"));
    if (grid->model() != nullptr && menuList_->rowCount() > 0 && !grid->currentIndex().isValid())
        grid->setCurrentIndex(menuList_->index(0, 0));
}

void PANTMENU::BROWMENU() {
    auto* grid = ui::require<BBROWSER>(this, QStringLiteral("BRTABLA"));
    const GridStyles styles(*grid);
    applyCaptionStyle(*grid, styles.caption);
    applyDataStyle(*grid, styles);
    grid->setModel(menuList_);
    const QStringList& captions = context_.lists.AENCABEZADOSNOMBRE;
    const std::vector<int>& widths = context_.lists.AANCHOSNOMBRE;
    for (int column = 0; column < menuList_->columnCount(); ++column) {
        if (column < captions.size()) menuList_->setCaption(column, captions.at(column));
        if (column >= static_cast<int>(widths.size())) continue;
        const int width = widths.at(static_cast<size_t>(column));
        grid->setColumnWidth(
            column, width == SharedLists::kCaptionWidth ? grid->captionWidth(column) : width);
    }
    grid->setCaptionHeight(kCaptionHeight);
    grid->setFrozenColumns(kFrozenColumns);
    if (menuList_->rowCount() > 0) grid->setCurrentIndex(menuList_->index(0, 0));
}

ShoppingListOutcome PANTMENU::CREAINGDB() {
    ShoppingListRequest request;
    request.dir = context_.dataFolder;
    request.listBase = kMenuListBase;
    request.controlBase = kMenuListControlBase;
    request.foodsFile = context_.CBDINGREDS;
    request.owner = menu_.number;
    request.lines = menuShoppingLines(*tables_.detail, menu_.number);
    request.diners = meals_;
    request.ownerStamp = ListStamp{menu_.date, menu_.time};
    request.now = currentListStamp();
    return buildShoppingList(request);
}

PANTMENU& PANTMENU::ADDINGRED(double key, double quantity, const QString& unit, xbase::Table& list,
                              xbase::Table& foods, xbase::Table& personal) {
    addShoppingProduct(list, foods, personal, menu_.number, key, quantity, unit);
    return *this;
}

void PANTMENU::NEWSEMANA() {
    nnumsemana_ = drawSettingsCounter(serverTable(context_.servers.OBDCONTROL, "Vitaplena.DBF"),
                                      "NUMSEMANA", kLastWeekNumber);
}

void PANTMENU::FORMA() {
    PAGINA3::FORMA();
    renameAsked_ = false;
    showPrintButtons();
}

void PANTMENU::TABLA() {
    PAGINA3::TABLA();
    ui::require(this, QStringLiteral("PBCANCELAR"))->show();
    showPrintButtons();
}

void PANTMENU::NUEVO() {
    showMenu(newMenu(mealTitles()));
    PAGINA3::NUEVO();
}

void PANTMENU::SELECCIONA() {
    const QModelIndex current =
        ui::require<BBROWSER>(this, QStringLiteral("BRTABLA"))->currentIndex();
    const double number = current.isValid() ? menuList_->value(current.row(), 0).toDouble() : 0;
    if (number <= 0) return NUEVO();
    LoadedMenu loaded;
    try {
        loaded = F2MMENU(*tables_.master, *tables_.detail, static_cast<uint32_t>(number),
                         mealTitles(), FoodTables{*tables_.foods, *tables_.personal});
    } catch (const xbase::Error& error) {
        return tell(ui::failureText(error));
    }
    loaded.menu.number = static_cast<uint32_t>(number);
    showMenu(loaded);
    FORMA();
}

// The menu's values in the controls, the form on its first meal; the rename
// question unasked. A new menu, or a load whose lines kept their stored
// grams, is unmodified; a load that weighed a line anew is modified, so the
// stored rows the prints read follow the screen before a print or a leave.
void PANTMENU::showMenu(const LoadedMenu& loaded) {
    menu_ = loaded.menu;
    menu_.meals.clear();  // the grids hold the lines
    setCMENU(loaded.menu.name);
    cmenuant_ = loaded.menu.name;
    INICIAPLATILLOS(loaded.menu.meals);
    summary_.USE(loaded.summary);
    resumen_->setNCOMENSALES(menu_.diners);
    lmodificado_ = loaded.reweighed;
    renameAsked_ = false;
    lastFailure_.clear();
    tabs_->setCurrentIndex(0);
}

bool PANTMENU::isMealTab(int position) const {
    return position >= 0 && position < NTOTCOMIDAS();
}

void PANTMENU::PBSIGUIENTE() {
    const int position = tabs_->currentIndex();
    tabs_->SELECTTAB(position + 1 < tabs_->count() ? position + 1 : 0);
}

void PANTMENU::PBANTERIOR() {
    const int position = tabs_->currentIndex();
    tabs_->SELECTTAB(position > 0 ? position - 1 : tabs_->count() - 1);
}

void PANTMENU::REPASA() {
    const int position = tabs_->currentIndex();
    if (!isMealTab(position)) return;
    BBROWSERPME* grid = pages_.at(static_cast<size_t>(position))->ODBALIMENTOS();
    grid->GOBOTTOM();
    grid->GOTOP();
}

void PANTMENU::tabChanging(int from, int /*to*/) {
    if (isMealTab(from)) REPASA();
}

void PANTMENU::tabChanged(int index) {
    showPrintButtons();
    if (tabs_->widget(index) == resumen_) recomputeSummary();
}

void PANTMENU::showPrintButtons() {
    if (LFORMA() && tabs_->currentWidget() == reportes_)
        MUESTRABOTONES();
    else
        ESCONDEBOTONES();
}

void PANTMENU::pageShown(COMIDADET* page) {
    ESCONDEBOTONES();
    if (menu_.diners != 0 && page->NCOMENSALES() == 0) page->setNCOMENSALES(menu_.diners);
}

// Typed diners can raise the menu's, never lower them.
void PANTMENU::dinersTyped(double diners) {
    if (!LFORMA() || diners <= menu_.diners) return;
    menu_.diners = diners;
    lmodificado_ = true;
}

void PANTMENU::mealChanged() {
    lmodificado_ = true;
    recomputeSummary();
}

void PANTMENU::recomputeSummary() {
    std::optional<QString> failure;
    try {
        failure = summary_.recompute(*tables_.foods, *tables_.personal, mealLines(), mealTitles());
    } catch (const xbase::Error& error) {
        failure = ui::failureText(error);
    }
    if (!failure) return lastFailure_.clear();
    // The same failure met again, at each cell or tab change, is not told
    // again until the summary computes or the failure changes.
    if (*failure == lastFailure_) return;
    lastFailure_ = *failure;
    tell(*failure);
}

// The user's edits of the name mark the menu; the program's writes do not.
void PANTMENU::EDITCHANGE() {
    if (!writing_) lmodificado_ = true;
}

// The rename question, once per opening of a stored menu, when the name no
// longer begins with the one it had.
void PANTMENU::EDITFOCUSCHANGE() {
    if (renameAsked_ || menu_.number == 0 || !LFORMA()) return;
    const QString name = CMENU();
    if (name.startsWith(cmenuant_)) return;
    renameAsked_ = true;
    if (renameConfirmed(name, cmenuant_, QStringLiteral("¿Desea modificar el Nombre del Menú?"),
                        QStringLiteral("Nombre del Menú")))
        lmodificado_ = true;
    else
        setCMENU(cmenuant_);
}

bool PANTMENU::save() {
    // "Guardar" pressed by its letter takes no focus, so the name is never
    // left: the save asks first what leaving it asks (asked once, as ever).
    EDITFOCUSCHANGE();
    if (isMealTab(tabs_->currentIndex())) REPASA();
    if (CMENU().trimmed().isEmpty()) {
        tell(ui::refusedSaveMessage(QStringLiteral("Falta el nombre del Menú")), true);
        return !lmodificado_;
    }
    if (!lmodificado_) return true;
    // The settings table hands out the menu's number.
    if (const auto closed = closedSharedTables(context_, {"Vitaplena.DBF"}); !closed.empty()) {
        tell(ui::refusedSaveMessage(closedTablesText(context_, closed)));
        return false;
    }
    DailyMenu menu = menu_;
    menu.name = CMENU();
    menu.meals = mealLines();
    try {
        saveMenu({*tables_.master, *tables_.detail, *tables_.foods, *tables_.personal,
                  *context_.servers.OBDCONTROL},
                 menu, mealTitles(), saveStampNow());
    } catch (const MenuSaveError& error) {
        tell(ui::refusedSaveMessage(error.message()));
        return false;
    } catch (const xbase::Error& error) {
        tell(ui::failureText(error));
        return false;
    }
    // The grams stored are those the totals counted, the line's food as it is now.
    if (menu.meals != mealLines()) INICIAPLATILLOS(menu.meals);
    menu_.number = menu.number;
    menu_.date = menu.date;
    menu_.time = menu.time;
    cmenuant_ = menu.name;
    lmodificado_ = false;
    TABLAMENU();
    return true;
}

void PANTMENU::discardEdits() {
    showMenu(newMenu(mealTitles()));
}

// The print chosen on "Reportes", whatever tab is current.
void PANTMENU::PIMPRIME() {
    print(false);
}

void PANTMENU::PVISTAPREVIA() {
    print(true);
}

void PANTMENU::print(bool preview) {
    printShownMenu(
        *this, context_, reportes_->chosenReport(),
        {LMODIFICADO(), [this] { return save(); }, [this] { return long{NNUMMENU()}; }, CMENU()},
        preview);
}

QString PANTMENU::unsavedItem() const {
    return ui::namedThing(QStringLiteral("el menú"), CMENU(), QStringLiteral("un menú nuevo"));
}

void PANTMENU::closeEvent(QCloseEvent* event) {
    if (tables_.master == nullptr) return event->accept();
    REPASA();
    if (lmodificado_ && !ui::leaveWithoutSaving(this, unsavedItem())) {
        event->ignore();
        return;
    }
    ui::require<BBROWSER>(this, QStringLiteral("BRTABLA"))->setModel(nullptr);
    closeTables({&tables_.personal, &tables_.foods, &tables_.master, &tables_.detail});
    setOSERVER(nullptr);
    event->accept();
}

std::vector<std::vector<BARRAYSERVER::Row>> PANTMENU::mealLines() const {
    std::vector<std::vector<BARRAYSERVER::Row>> lines;
    for (COMIDADET* page : pages_)
        lines.push_back(page->OBRECORDAT().rows());
    return lines;
}

QStringList PANTMENU::mealTitles() const {
    return atits_.mid(0, NTOTCOMIDAS());
}

void PANTMENU::tell(const QString& message, bool error) {
    ui::messageBox(this, message, ui::kProgramCaption,
                   error ? QMessageBox::Critical : QMessageBox::Warning);
}

void registerMenuWindow(ui::CommandRegistry& commands, AppContext& context) {
    registerMealWindow<PANTMENU>(
        commands, context, QStringLiteral("PANTMENU"), openMenuWindowTables,
        QStringLiteral("No se pudieron abrir las tablas de los menús: %1"), closedFoodTables);
}

}  // namespace vitaplena
