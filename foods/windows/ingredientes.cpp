#include "foods/windows/ingredientes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <utility>
#include <vector>

#include "controls/browsers.h"
#include "controls/grid_fit.h"
#include "controls/grid_styles.h"
#include "controls/table_grid_editing.h"
#include "foods/ingredient_number.h"
#include "foods/new_personal_food.h"
#include "foods/personal_food.h"
#include "foods/windows/food_catalogue_columns.h"
#include "foods/windows/ingredientes_layout.h"
#include "foods/windows/personal_food_cells.h"
#include "platform/ui/child_window_list.h"
#include "platform/ui/command_registry.h"
#include "platform/ui/engine_error_text.h"
#include "platform/ui/kept_number.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/message_box.h"
#include "platform/ui/table_order_model.h"
#include "platform/ui/window_helpers.h"
#include "shell/pictures.h"
#include "shell/standardshellwindow.h"
#include "store/app_context.h"
#include "store/maintenance.h"
#include "store/shared_lists.h"
#include "store/shared_servers.h"
#include "store/windows/closed_tables.h"
#include "xbase/error.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

const char* const kNameOrder = "NOMBRE";
const char* const kRecordOrder = "";
const QString kPersonalCaption = QStringLiteral("Catálogo Personal de Ingredientes");
constexpr int kCaptionHeight = 57;
// Rows other windows and stations add (a recipe saved as a food) join within moments.
constexpr int kRefreshMs = 3000;

// The window with its layout built, before the binder looks for its controls.
QWidget* built(QWidget* window) {
    static const ui::WindowLayout layout = ingredientesLayout();
    window->setObjectName(layout.name);
    ui::buildLayout(window, layout);
    return window;
}

QString failure(const xbase::Error& error) {
    return ui::failureText(error);
}

}  // namespace

INGREDIENTES::INGREDIENTES(QWidget* owner, AppContext& context, bool personal)
    : QWidget(owner),
      context_(context),
      personal_(personal),
      binder_(built(this), QStringLiteral("INGREDIENTES"),
              {{QStringLiteral("BUSCAR"), QStringLiteral("BUSCAR")}}) {
    ui::require<QLabel>(this, QStringLiteral("FIXEDTEXT1"))
        ->setBuddy(ui::require(this, QStringLiteral("BUSCAR")));
    connect(ui::require<QLineEdit>(this, QStringLiteral("BUSCAR")), &QLineEdit::textChanged, this,
            &INGREDIENTES::EDITCHANGE);
    POSTINIT();
}

INGREDIENTES::~INGREDIENTES() {
    // The grid's rows read the table: they go first.
    BRINGREDIENTES()->setModel(nullptr);
}

void INGREDIENTES::POSTINIT() {
    ui::CHANGEMYDIALOG(this, true, false, false);
    ui::require(this, QStringLiteral("NUEVO"))->setVisible(personal_);
    if (personal_) setWindowTitle(kPersonalCaption);
    setProperty("helpTopic",
                personal_ ? QStringLiteral("IngredientesP") : QStringLiteral("Ingredientes"));
    BBROWSER* grid = BRINGREDIENTES();
    applyCaptionStyle(*grid, GridStyles(*grid).caption);
    grid->setCaptionHeight(kCaptionHeight);
    grid->verticalHeader()->hide();
    grid->setFrozenColumns(1);
    if (personal_)
        grid->setAutoEdit(AutoEdit::SENSITIVE);
    else
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Both shared foods tables stand in name order for whoever reads them next.
    for (xbase::Table* table :
         {context_.servers.OBDINGREDS.get(), context_.servers.OBDPERSONAL.get()}) {
        try {
            if (table != nullptr) table->setOrder(kNameOrder);
        } catch (const xbase::Error&) {
            // A table without its name order is shown in record order.
        }
    }
    showOrder(kNameOrder, 0);
}

QString INGREDIENTES::BUSCAR() const {
    return binder_.value(QStringLiteral("BUSCAR")).toString();
}

void INGREDIENTES::setBUSCAR(const QString& text) {
    binder_.setValue(QStringLiteral("BUSCAR"), text);
}

BBROWSER* INGREDIENTES::BRINGREDIENTES() const {
    return ui::require<BBROWSER>(this, QStringLiteral("BRINGREDIENTES"));
}

ui::TableOrderModel* INGREDIENTES::rows() const {
    return rows_.get();
}

xbase::Table* INGREDIENTES::server() const {
    return (personal_ ? context_.servers.OBDPERSONAL : context_.servers.OBDINGREDS).get();
}

bool INGREDIENTES::rowsStand() const {
    return rows_ != nullptr && server() == builtOn_ && context_.servers.generation == builtAt_;
}

void INGREDIENTES::keepRowsStanding() {
    if (closed_ || rowsStand() || server() == nullptr) return;
    showOrder(recordOrder_ ? kRecordOrder : kNameOrder, 0);
}

void INGREDIENTES::showOrder(const char* tag, uint32_t recno) {
    BBROWSER* grid = BRINGREDIENTES();
    // The new rows close the cell editor the keys went to, and the view
    // forgets its current cell: the grid keeps both, the column the user
    // was in and the keys, which would otherwise go nowhere.
    const int column = grid->currentIndex().isValid() ? grid->currentIndex().column() : 0;
    const QWidget* focused = QApplication::focusWidget();
    const bool hadKeys = focused == grid || grid->isAncestorOf(focused);
    // The view makes a selection model with each model and leaves the
    // former one behind: it goes once the view holds the new one.
    struct LaterDeleted {
        QObject* object;
        ~LaterDeleted() {
            if (object != nullptr) object->deleteLater();
        }
    } const formerSelection{grid->selectionModel()};
    const std::unique_ptr<ui::TableOrderModel> former = std::move(rows_);
    xbase::Table* table = server();
    if (table == nullptr) {
        grid->setModel(nullptr);
        return;
    }
    try {
        rows_ = std::make_unique<ui::TableOrderModel>(*table, tag,
                                                      foodCatalogueColumns(*table, context_.lists));
    } catch (const xbase::Error& error) {
        grid->setModel(nullptr);
        tell(failure(error));
        return;
    }
    builtOn_ = table;
    builtAt_ = context_.servers.generation;
    recordOrder_ = *tag == '\0';
    if (personal_) {
        rows_->setEditable(personalFoodFields(context_));
        editTableInGrid(*grid, *rows_,
                        {{catalogueColumnOf(personalfood::kUnidad), context_.lists.AUNIDADES, true},
                         {catalogueColumnOf(personalfood::kGrupo), context_.lists.AGRUPOS, false}},
                        [this](CellEditEvent& event) { cellAccepted(event); });
    } else {
        grid->setModel(rows_.get());
    }
    connect(rows_.get(), &ui::TableOrderModel::readFailed, this, &INGREDIENTES::tell);
    // A stale model is never read: the check asks for new rows, made once
    // the timer or the focus event that asked has returned.
    rows_->refreshOnFocusAndEvery(*grid, kRefreshMs, [this] {
        if (rowsStand()) return true;
        QTimer::singleShot(0, this, &INGREDIENTES::keepRowsStanding);
        return false;
    });
    lookOfColumns();
    if (recno != 0) goToRecord(recno, column);
    if (hadKeys) grid->setFocus(Qt::OtherFocusReason);
}

void INGREDIENTES::lookOfColumns() {
    BBROWSER* grid = BRINGREDIENTES();
    const int columns = static_cast<int>(foodCataloguePositions().size());
    for (int column = 0; column < columns; ++column) {
        grid->setColumnAlignment(column, catalogueCellAlignment(*builtOn_, column));
        if (const auto width = catalogueColumnWidth(column, context_.lists))
            grid->setColumnWidth(column, *width);
        else if (column < catalogueColumnOf(personalfood::kGrupo))
            fitToContents(column);
    }
    // Fitted to the rows in view, the unit column would cut a longer unit
    // chosen in it until the grid is laid out again: it holds any unit of
    // the list from the start.
    const int unit = catalogueColumnOf(personalfood::kUnidad);
    grid->setColumnWidth(
        unit, std::max(grid->columnWidth(unit), widestCellWidth(*grid, context_.lists.AUNIDADES)));
    grid->setCaptionHeight(kCaptionHeight);
}

void INGREDIENTES::fitToContents(int column) {
    BBROWSER* grid = BRINGREDIENTES();
    grid->resizeColumnToContents(column);
    // Fitted to the rows in view alone, a number column would cut a wider
    // number scrolled into view or typed: it holds the widest its field keeps.
    const int position = foodCataloguePositions()[static_cast<size_t>(column)];
    const xbase::FieldDescriptor& field = builtOn_->field(static_cast<size_t>(position - 1));
    if (field.type != 'N' && field.type != 'F') return;
    const int widest = cellWidthShowing(*grid, ui::largestKept(field.length, field.decimals));
    grid->setColumnWidth(column, std::max(grid->columnWidth(column), widest));
}

void INGREDIENTES::goToRecord(uint32_t recno, int column) {
    int row = -1;
    try {
        row = rows_->rowOf(recno);
    } catch (const xbase::Error& error) {
        tell(failure(error));
    }
    if (row < 0) return;
    BBROWSER* grid = BRINGREDIENTES();
    if (column < 0) column = grid->currentIndex().isValid() ? grid->currentIndex().column() : 0;
    const QModelIndex cell = rows_->index(row, column);
    grid->setCurrentIndex(cell);
    static_cast<QTableView*>(grid)->scrollTo(cell, QAbstractItemView::PositionAtCenter);
}

uint32_t INGREDIENTES::currentRecord() const {
    const QModelIndex current = BRINGREDIENTES()->currentIndex();
    return rows_ && current.isValid() ? rows_->recnoAt(current.row()) : 0;
}

void INGREDIENTES::EDITCHANGE() {
    keepRowsStanding();
    if (rows_ == nullptr) return;
    // A new food waits at the bottom in record order, where nothing can be
    // sought: the search puts the list back in name order first.
    if (recordOrder_) showOrder(kNameOrder, currentRecord());
    int row = -1;
    try {
        row = rows_->seekRow(BUSCAR().trimmed());
    } catch (const xbase::Error& error) {
        tell(failure(error));
        return;
    }
    if (row < 0) return;
    BBROWSER* grid = BRINGREDIENTES();
    const int column = grid->currentIndex().isValid() ? grid->currentIndex().column() : 0;
    const QModelIndex cell = rows_->index(row, column);
    grid->setCurrentIndex(cell);
    static_cast<QTableView*>(grid)->scrollTo(cell, QAbstractItemView::PositionAtTop);
}

void INGREDIENTES::NUEVO() {
    if (!personal_) return;
    keepRowsStanding();
    // The settings table hands out the food's key; the personal table takes its row.
    if (const auto closed = closedSharedTables(context_, {"Vitaplena.DBF", kPersonalTable});
        !closed.empty()) {
        tell(closedTablesText(context_, closed) +
             QStringLiteral("\n\nNo se agregó el ingrediente."));
        return;
    }
    BRINGREDIENTES()->commitEdit();
    uint32_t recno = 0;
    try {
        recno = appendPersonalFood(context_);
    } catch (const IngredientNumberError& error) {
        tell(error.message());
        return;
    } catch (const xbase::Error& error) {
        tell(QStringLiteral("No se pudo agregar el ingrediente: %1").arg(failure(error)));
        return;
    }
    // The new food stays at the bottom while the user fills it in.
    showOrder(kRecordOrder, 0);
    if (rows_ == nullptr) return;
    goToRecord(recno, catalogueColumnOf(personalfood::kNombre));
    BRINGREDIENTES()->setFocus();
}

void INGREDIENTES::cellAccepted(CellEditEvent& event) {
    if (rows_ == nullptr) return;
    const int position = foodCataloguePositions().at(static_cast<size_t>(event.column));
    if (const std::optional<QString> refusal = numberCellRefusal(
            builtOn_->field(static_cast<size_t>(position - 1)), position, event.value.toString(),
            rows_->headerData(event.column, Qt::Horizontal).toString())) {
        event.refuse(*refusal);
        return;
    }
    if (event.column != catalogueColumnOf(personalfood::kNombre)) return;
    // Named, the food takes its place by name: once the write is over, for
    // the rows cannot change under the grid's own edit.
    const uint32_t recno = rows_->recnoAt(event.row);
    QTimer::singleShot(0, this, [this, recno] {
        if (!closed_ && recordOrder_ && server() != nullptr) showOrder(kNameOrder, recno);
    });
}

void INGREDIENTES::CERRAR() {
    ui::closeChildWindow(this);
}

void INGREDIENTES::closeEvent(QCloseEvent* event) {
    event->accept();
    if (closed_) return;
    closed_ = true;
    BBROWSER* grid = BRINGREDIENTES();
    // A cell still being typed in is kept, as leaving it would keep it.
    if (rowsStand()) grid->commitEdit();
    grid->setModel(nullptr);
    rows_.reset();
    if (!personal_) return;
    try {
        FILLINGREDS(context_);
    } catch (const xbase::Error& error) {
        tell(QStringLiteral("No se pudo actualizar la lista de ingredientes: %1")
                 .arg(failure(error)) +
             tableAdviceAfter(context_.dataFolder, error));
    }
}

void INGREDIENTES::tell(const QString& message) {
    ui::messageBox(this, message, ui::kProgramCaption, QMessageBox::Warning);
}

namespace {

// A catalogue whose table is closed would show an empty list: the user is
// told why instead, with what brings the table back.
bool tellClosed(QWidget& owner, const AppContext& context, bool personal) {
    const std::string file = personal ? kPersonalTable : context.CBDINGREDS;
    const std::vector<std::string> closed = closedSharedTables(context, {file});
    if (closed.empty()) return false;
    ui::messageBox(&owner, closedTablesText(context, closed), ui::kProgramCaption,
                   QMessageBox::Warning);
    return true;
}

}  // namespace

void registerFoodCatalogues(ui::CommandRegistry& commands, AppContext& context) {
    const auto opener = [&context](bool personal) {
        return [&context, personal](QWidget& owner) -> QWidget* {
            if (tellClosed(owner, context, personal)) return nullptr;
            auto* window = new INGREDIENTES(&owner, context, personal);
            useStandardShellMenu(window);
            window->setWindowIcon(AA_ICONO());
            return window;
        };
    };
    commands.registerWindow(QStringLiteral("INGREDIENTES"), opener(false), ui::Instances::One);
    commands.registerWindow(QStringLiteral("MODIFICAINGRED"), opener(true), ui::Instances::One);
}

}  // namespace vitaplena
