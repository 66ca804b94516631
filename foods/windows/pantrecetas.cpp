#include "foods/windows/pantrecetas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "controls/rightsle.h"
#include "controls/search_fold.h"
#include "controls/valor.h"
#include "foods/food_line.h"
#include "foods/ingredient_number.h"
#include "foods/order_kept.h"
#include "foods/recipe_lines.h"
#include "foods/recipe_save.h"
#include "foods/windows/food_line_grid.h"
#include "foods/windows/net_weight_rule.h"
#include "foods/windows/pantrecetas_layout.h"
#include "foods/windows/recipe_print.h"
#include "platform/ui/child_window_list.h"
#include "platform/ui/command_letters.h"
#include "platform/ui/command_registry.h"
#include "platform/ui/engine_error_text.h"
#include "platform/ui/field_focus.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/message_box.h"
#include "platform/ui/refused_save_message.h"
#include "platform/ui/unsaved_question.h"
#include "platform/ui/window_helpers.h"
#include "shell/pictures.h"
#include "shell/standardshellwindow.h"
#include "store/app_context.h"
#include "store/maintenance.h"
#include "store/shared_servers.h"
#include "store/windows/closed_tables.h"
#include "xbase/error.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

const QString kCaption = QStringLiteral("Recetas");
const QString kNewCaption = QStringLiteral("Receta Nueva");
const QString kCooked = QStringLiteral("Cocinado");
constexpr int kOrden = 3;

const QString kName = QStringLiteral("CNOMBRE");
const QString kPortions = QStringLiteral("NPORCION");
const QString kCocinado = QStringLiteral("COCINADO");

std::vector<ui::Binder::Binding> bindings() {
    return {{kName, kName}, {kPortions, kPortions}, {kCocinado, kCocinado}};
}

std::array<FoodLineColumn, 5> recipeColumns() {
    return {{{QStringLiteral("Ingrediente"), 300},
             {QStringLiteral("Cantidad"), 60},
             {QStringLiteral("Unidad"), 60},
             {QStringLiteral("Unidad Base"), 70},
             {QStringLiteral("Peso Neto (g)"), 70}}};
}

const std::string kMaster = "VpRecetasMast.Dbf";

// The shared tables a recipe is read from, and those it is saved into.
std::vector<std::string> readTables(const AppContext& context) {
    return {kMaster, "VpRecetasIng.Dbf", context.CBDINGREDS, kPersonalTable};
}

std::vector<std::string> savedTables(const AppContext& context) {
    std::vector<std::string> tables = readTables(context);
    tables.push_back("Vitaplena.DBF");
    return tables;
}

}  // namespace

PANTRECETAS::PANTRECETAS(ui::CommandHost& host, AppContext& context)
    : QWidget(host.hostWindow()),
      host_(host),
      context_(context),
      binder_(laidOut(this), QStringLiteral("PANTRECETAS"), bindings()) {
    for (const auto& [label, control] : {std::pair{"FIXEDTEXT1", "CNOMBRE"},
                                         {"FIXEDTEXT2", "NPORCION"},
                                         {"FIXEDTEXT3", "COCINADO"},
                                         {"FIXEDTEXT4", "DBINGRED"}})
        ui::require<QLabel>(this, QString::fromLatin1(label))
            ->setBuddy(ui::require(this, QString::fromLatin1(control)));
    // As laid out, "&Ingredientes" and "Nue&va" share the letters of
    // "&Imprime" and "&Vista Previa", which Alt would then only move the
    // focus between.
    ui::giveWayToButtonLetters(this);
    // The layout's height takes in the open list; the closed box keeps its own.
    cookedList()->resize(cookedList()->width(), cookedList()->sizeHint().height());
    cookedList()->setCurrentIndex(0);
    watchEdits();
    useStandardShellMenu(this);
    setWindowIcon(AA_ICONO());
    // Over the list that opens it, whole, wherever the shell has room.
    ui::centreWhenShown(this);
    // POSTINIT: the editor closes through "Cerrar", not its title bar.
    ui::CHANGEMYDIALOG(this, true, false, false);
}

PANTRECETAS::~PANTRECETAS() = default;

const QWidget* PANTRECETAS::laidOut(PANTRECETAS* window) {
    window->setObjectName(QStringLiteral("PANTRECETAS"));
    ui::buildLayout(window, pantRecetasLayout(window->context_.numbers, [window](QWidget* parent) {
                        return window->makeGrid(parent);
                    }));
    return window;
}

QWidget* PANTRECETAS::makeGrid(QWidget* parent) {
    FoodLineGridSetUp setUp{recipeLineFields(), blankRecipeLines(), recipeColumns(),
                            netWeightRule(), [this] { modified_ = true; }};
    grid_ = new FoodLineGrid(context_, std::move(setUp), parent);
    return grid_;
}

// Only the user's changes reach EDITCHANGE: the name's typing, a choice in
// the list, and a typed number of portions (the edit also rewrites its text
// as it gains or loses the focus, which changes no value).
void PANTRECETAS::watchEdits() {
    connect(nameEdit(), &QLineEdit::textEdited, this, &PANTRECETAS::EDITCHANGE);
    connect(cookedList(), &QComboBox::activated, this, &PANTRECETAS::EDITCHANGE);
    connect(portionsEdit(), &RIGHTSLE::editChange, this, [this] {
        if (writing_) return;
        const double portions = portionsEdit()->number();
        if (portions == portionsSeen_) return;
        portionsSeen_ = portions;
        EDITCHANGE();
    });
}

QLineEdit* PANTRECETAS::nameEdit() const {
    return ui::require<QLineEdit>(this, kName);
}

RIGHTSLE* PANTRECETAS::portionsEdit() const {
    return ui::require<RIGHTSLE>(this, kPortions);
}

QComboBox* PANTRECETAS::cookedList() const {
    return ui::require<QComboBox>(this, kCocinado);
}

QString PANTRECETAS::CNOMBRE() const {
    return binder_.value(kName).toString();
}

double PANTRECETAS::NPORCION() const {
    return VALORF(binder_.value(kPortions));
}

QString PANTRECETAS::COCINADO() const {
    return binder_.value(kCocinado).toString();
}

bool PANTRECETAS::INICIA(uint32_t recno, QWidget* caller) {
    if (tellClosed(readTables(context_))) return false;
    if (!settleEdits()) return true;
    if (recno > 0) {
        if (!load(recno)) return false;
        caller_ = caller;
        return true;
    }
    caller_ = caller;
    recno_ = 0;
    INSERTA();
    return true;
}

// A table the editor needs that is closed is told, with what brings it back.
bool PANTRECETAS::tellClosed(const std::vector<std::string>& tables) {
    const std::vector<std::string> closed = closedSharedTables(context_, tables);
    if (closed.empty()) return false;
    tell(closedTablesText(context_, closed));
    return true;
}

bool PANTRECETAS::load(uint32_t recno) {
    if (tellClosed(readTables(context_))) return false;
    SharedServers& servers = context_.servers;
    StoredRecipe recipe;
    try {
        recipe = loadRecipe(*servers.OBDRECETASMAST, recno, *servers.OBDRECETASING,
                            FoodTables{*servers.OBDINGREDS, *servers.OBDPERSONAL});
    } catch (const xbase::Error& error) {
        tell(QStringLiteral("No se pudo leer la receta: %1").arg(ui::failureText(error)));
        return false;
    }
    number_ = recipe.number;
    recno_ = recno;
    setWindowTitle(recipe.name);
    showFields(recipe.name, recipe.portions, recipe.cocinado);
    grid_->lines().USE(std::move(recipe.lines));
    // Lines weighed anew differ from the stored rows the print reads: the
    // recipe is to be saved again.
    modified_ = recipe.reweighed;
    return true;
}

void PANTRECETAS::showFields(const QString& name, double portions, const QString& cocinado) {
    const QScopedValueRollback<bool> writing(writing_, true);
    binder_.setValue(kName, name);
    binder_.setValue(kPortions, portions);
    binder_.setValue(kCocinado, cocinado);
    portionsSeen_ = portionsEdit()->number();
    setVALUECHANGED(false);
}

void PANTRECETAS::LIMPIO() {
    number_ = 0;
    showFields(QString(), 0, kCooked);
    grid_->lines().USE(blankRecipeLines());
    grid_->viewport()->update();
    setWindowTitle(kNewCaption);
}

bool PANTRECETAS::VERIFICA1() {
    if (!modified_) return true;
    // "No" throws the recipe's changes away.
    if (!ui::yesNoBox(this, QStringLiteral("¿Desea guardar las Modificaciones? "), kCaption,
                      ui::DefaultAnswer::Yes, ui::EscapeAnswer::Nothing))
        return true;
    return PBGUARDAR(true);
}

// A cell still being edited (the button pressed by its key) is accepted
// first: what it holds is an edit to offer for saving.
bool PANTRECETAS::settleEdits() {
    grid_->commitEdit();
    if (!VERIFICA1()) return false;
    modified_ = false;
    return true;
}

void PANTRECETAS::INSERTA() {
    if (!settleEdits()) return;
    LIMPIO();
    host_.showChildWindow(this);
    // The new recipe's name is typed next, not lost on the button.
    ui::focusFirstField(this);
}

void PANTRECETAS::PBDESCARTA() {
    // With its tables closed the stored recipe cannot come back: the edits stay.
    if (number_ > 0 && tellClosed(readTables(context_))) return;
    modified_ = false;
    std::optional<uint32_t> row;
    if (number_ > 0) row = masterRowOf(number_);
    if (row && load(*row)) return;
    recno_ = 0;
    LIMPIO();
}

// The recipe's row in the master, found by its number (the row it was
// loaded from may have moved with a pack); told when it is gone.
std::optional<uint32_t> PANTRECETAS::masterRowOf(uint32_t number) {
    xbase::Table& master = *context_.servers.OBDRECETASMAST;
    try {
        const OrderKept order(master);
        master.setOrder("NUMERO");
        if (master.seek(xbase::Value::numeric(number))) return master.recno();
    } catch (const xbase::Error& error) {
        tell(QStringLiteral("No se pudo leer la receta: %1").arg(ui::failureText(error)));
        return std::nullopt;
    }
    tell(QStringLiteral("La receta %1 ya no está guardada; se empieza una receta nueva.")
             .arg(number));
    return std::nullopt;
}

void PANTRECETAS::PBCANCEL() {
    if (settleEdits()) leave();
}

void PANTRECETAS::leave() {
    hideEditor();
    showCaller();
}

void PANTRECETAS::hideEditor() {
    ui::frameOf(this)->hide();
}

void PANTRECETAS::showCaller() {
    if (caller_) host_.showChildWindow(caller_);
}

void PANTRECETAS::EDITCHANGE() {
    if (!writing_) modified_ = true;
}

bool PANTRECETAS::PBGUARDAR(bool keepOpen) {
    if (!(std::trunc(NPORCION()) >= 1)) {
        tell(ui::refusedSaveMessage(QStringLiteral("El número de Porciones debe ser mayor a 0")));
        return false;
    }
    grid_->GOBOTTOM();
    grid_->GOTOP();
    if (!GRABA()) return false;
    if (!keepOpen) leave();
    return true;
}

bool PANTRECETAS::GRABA() {
    if (tellClosed(savedTables(context_))) return false;
    SharedServers& servers = context_.servers;
    RecipeDraft draft{number_, recno_, CNOMBRE(), NPORCION(), COCINADO(), grid_->lines().rows()};
    try {
        saveRecipe({*servers.OBDRECETASMAST, *servers.OBDRECETASING, *servers.OBDPERSONAL,
                    *servers.OBDINGREDS, *servers.OBDCONTROL},
                   draft);
    } catch (const RecipeSaveError& error) {
        tell(ui::refusedSaveMessage(error.message()));
        return false;
    } catch (const IngredientNumberError& error) {
        tell(ui::refusedSaveMessage(error.message()));
        return false;
    } catch (const xbase::Error& error) {
        tell(QStringLiteral("No se pudo guardar la receta: %1").arg(ui::failureText(error)));
        return false;
    }
    number_ = draft.number;
    recno_ = draft.masterRecno;
    // A later save finds each stored line under the position it now has.
    const int orden2 = foodline::kOrden2 - 1;
    for (size_t row = 0; row < draft.lines.size(); ++row)
        grid_->lines().FIELDPUT(int(row), orden2, draft.lines[row].at(orden2));
    setWindowTitle(trimmedRight(draft.name));
    modified_ = false;
    return true;
}

void PANTRECETAS::PIMPRIME(bool preview) {
    if (!PBGUARDAR(true)) return;
    printRecipe(*this, context_, long(number_), CNOMBRE(), preview);
}

void PANTRECETAS::PVISTAPREVIA() {
    PIMPRIME(true);
}

void PANTRECETAS::PASTE() {
    QApplication::beep();
}

bool PANTRECETAS::VALUECHANGED() const {
    for (const QLineEdit* edit : findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
        if (edit->isModified()) return true;
    return false;
}

void PANTRECETAS::setVALUECHANGED(bool changed) {
    for (QLineEdit* edit : findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
        edit->setModified(changed);
}

bool PANTRECETAS::VERIFICA() const {
    const std::vector<BARRAYSERVER::Row>& rows = grid_->lines().rows();
    for (size_t row = 0; row < rows.size(); ++row) {
        if (VALORF(foodline::at(rows[row], kOrden)) != double(row + 1)) return false;
        if (VALORF(foodline::at(rows[row], foodline::kTiempo)) < 0) return false;
    }
    return true;
}

void PANTRECETAS::PBPEND() {
    if (!VERIFICA()) {
        ui::messageBox(this, QStringLiteral("Revisa el Orden de los Ingredientes"),
                       ui::kProgramCaption, QMessageBox::Critical);
        return;
    }
    if (!GRABA()) return;
    xbase::Table& master = serverTable(context_.servers.OBDRECETASMAST, kMaster);
    try {
        if (!master.lockRecord(recno_)) {
            tell(QStringLiteral("La receta está en uso en otra estación."));
            return;
        }
        master.goTo(recno_);
        master.putLogical("Campo04", false);
        master.commit();
        master.unlockRecord(recno_);
    } catch (const xbase::Error& error) {
        tell(ui::failureText(error));
    }
    ui::closeChildWindow(this);
}

void PANTRECETAS::PBOK() {
    GRABA();
}

void PANTRECETAS::tell(const QString& message) {
    ui::messageBox(this, message, ui::kProgramCaption, QMessageBox::Warning);
}

// Every close ends here: the recipe list closing its editor, "Salida",
// "Cerrar Todas", a backup or a restore. A hidden editor that keeps its
// edits shows itself, so the user sees what stays open.
void PANTRECETAS::closeEvent(QCloseEvent* event) {
    if (!modified_) {
        event->accept();
        return;
    }
    if (ui::leaveWithoutSaving(this, ui::namedThing(QStringLiteral("la receta"), CNOMBRE(),
                                                    QStringLiteral("una receta nueva")))) {
        // The edits are given up: a further close request of the same
        // closing (the recipe list's, then the shell's) asks nothing more.
        modified_ = false;
        event->accept();
        return;
    }
    event->ignore();
}

}  // namespace vitaplena
