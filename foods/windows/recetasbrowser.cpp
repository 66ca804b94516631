#include "foods/windows/recetasbrowser.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <utility>
#include <vector>

#include "controls/browsers.h"
#include "controls/grid_styles.h"
#include "controls/whole_row_picker.h"
#include "foods/windows/pantrecetas.h"
#include "foods/windows/recetasbrowser_layout.h"
#include "foods/windows/recipe_list_columns.h"
#include "foods/windows/recipe_print.h"
#include "platform/ui/child_window_list.h"
#include "platform/ui/command_registry.h"
#include "platform/ui/engine_error_text.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/message_box.h"
#include "platform/ui/table_order_model.h"
#include "platform/ui/window_helpers.h"
#include "shell/pictures.h"
#include "shell/standardshellwindow.h"
#include "store/app_context.h"
#include "store/shared_lists.h"
#include "store/shared_servers.h"
#include "store/windows/closed_tables.h"
#include "xbase/error.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

constexpr int kCaptionHeight = 57;
constexpr int kFrozenColumns = 1;
// Recipes other stations save join the list within moments.
constexpr int kRefreshMs = 5000;

const QString kSearch = QStringLiteral("CBUSCAR");

QString readError(const xbase::Error& error) {
    return QStringLiteral("No se pudo leer la lista de recetas: %1").arg(ui::failureText(error));
}

bool isEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

RECETASBROWSER::RECETASBROWSER(ui::CommandHost& host, AppContext& context)
    : QWidget(host.hostWindow()), host_(host), context_(context) {
    laidOut(this);
    ui::require<QLabel>(this, QStringLiteral("FIXEDTEXT1"))->setBuddy(ui::require(this, kSearch));
    // POSTINIT: the list closes through "&Terminar", not its title bar.
    ui::CHANGEMYDIALOG(this, true, false, false);
    setUpGrid();
    auto* search = ui::require<QLineEdit>(this, kSearch);
    connect(search, &QLineEdit::textChanged, this, &RECETASBROWSER::EDITCHANGE);
    connect(search, &QLineEdit::returnPressed, this, &RECETASBROWSER::openCurrent);
    if (ensureRows()) selectRow(0);
}

RECETASBROWSER::~RECETASBROWSER() {
    // The grid's model reads the master: it goes first.
    OBROWSER()->setModel(nullptr);
}

QWidget* RECETASBROWSER::laidOut(RECETASBROWSER* window) {
    window->setObjectName(QStringLiteral("RECETASBROWSER"));
    ui::buildLayout(window, recetasBrowserLayout([](QWidget* parent) -> QWidget* {
                        return new BMYBROWSER(parent);
                    }));
    return window;
}

BMYBROWSER* RECETASBROWSER::OBROWSER() const {
    return ui::require<BMYBROWSER>(this, QStringLiteral("OBROWSER"));
}

PANTRECETAS* RECETASBROWSER::editor() const {
    return editor_;
}

QString RECETASBROWSER::CBUSCAR() const {
    return ui::require<QLineEdit>(this, kSearch)->text();
}

void RECETASBROWSER::setUpGrid() {
    BMYBROWSER& grid = *OBROWSER();
    applyCaptionStyle(grid, GridStyles(grid).caption);
    pickWholeRows(grid);
    grid.setCaptionHeight(kCaptionHeight);
    grid.setFrozenColumns(kFrozenColumns);
    grid.installEventFilter(this);
    // The frozen column is a view of its own over the same rows.
    grid.viewport()->installEventFilter(this);
    for (QTableView* view : grid.findChildren<QTableView*>())
        view->viewport()->installEventFilter(this);
}

// The master the rows read may have been replaced by a pack or a reindex
// (the servers' generation moved) or be closed while one runs: such rows are
// never read again, and new ones are made once the master is open.
bool RECETASBROWSER::rowsCurrent() const {
    const SharedServers& servers = context_.servers;
    return rows_ != nullptr && servers.OBDRECETASMAST.get() == rowsTable_ &&
           servers.generation == rowsGeneration_;
}

bool RECETASBROWSER::ensureRows() {
    if (rowsCurrent()) return true;
    const SharedServers& servers = context_.servers;
    if (!servers.OBDRECETASMAST) return false;
    // A master that could not be read is told once, not at every paint.
    if (servers.OBDRECETASMAST.get() == unreadTable_ && servers.generation == unreadGeneration_)
        return false;
    const uint32_t current = rows_ ? rows_->recnoAt(OBROWSER()->currentIndex().row()) : 0;
    try {
        makeRows();
        if (current != 0)
            selectRecno(current);
        else
            selectRow(0);
    } catch (const xbase::Error& error) {
        OBROWSER()->setModel(nullptr);
        rows_.reset();
        unreadTable_ = servers.OBDRECETASMAST.get();
        unreadGeneration_ = servers.generation;
        tell(readError(error));
        return false;
    }
    return true;
}

void RECETASBROWSER::makeRows() {
    xbase::Table& master = serverTable(context_.servers.OBDRECETASMAST, "VpRecetasMast.Dbf");
    const std::vector<RecipeListColumn> columns = recipeListColumns(master, context_.lists);
    BMYBROWSER& grid = *OBROWSER();
    // Every caption in the grid's caption style, whatever its cells do.
    std::vector<ui::TableColumn> shown;
    for (const RecipeListColumn& column : columns) {
        shown.push_back(column.column);
        shown.back().captionAsCells = false;
    }
    auto rows = std::make_unique<ui::TableOrderModel>(master, "NOMBRE", std::move(shown));
    grid.setModel(rows.get());
    rows_ = std::move(rows);
    rowsTable_ = &master;
    rowsGeneration_ = context_.servers.generation;
    std::vector<int> fitted;
    for (size_t column = 0; column < columns.size(); ++column) {
        if (columns[column].width > 0) {
            grid.setColumnWidth(int(column), columns[column].width);
        } else {
            grid.resizeColumnToContents(int(column));
            fitted.push_back(int(column));
        }
    }
    // A list opened empty fits its first columns to their captions: the
    // names of recipes saved later must still show whole.
    connect(rows_.get(), &QAbstractItemModel::rowsInserted, &grid, [&grid, fitted] {
        for (const int column : fitted)
            grid.setColumnWidth(
                column, std::max(grid.columnWidth(column),
                                 static_cast<QAbstractItemView&>(grid).sizeHintForColumn(column)));
    });
    rows_->refreshOnFocusAndEvery(grid, kRefreshMs, [this] {
        if (rowsCurrent()) return true;
        queueRebuild();
        return false;
    });
    connect(rows_.get(), &ui::TableOrderModel::readFailed, this, &RECETASBROWSER::tell);
}

// Made again once control returns: the old rows may be the very ones asking.
void RECETASBROWSER::queueRebuild() {
    if (rebuildQueued_) return;
    rebuildQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        rebuildQueued_ = false;
        if (ensureRows()) OBROWSER()->viewport()->update();
    });
}

uint32_t RECETASBROWSER::currentRecno() {
    if (!ensureRows()) return 0;
    return rows_->recnoAt(OBROWSER()->currentIndex().row());
}

void RECETASBROWSER::selectRow(int row) {
    if (rows_ == nullptr || row < 0 || row >= rows_->rowCount()) return;
    BMYBROWSER& grid = *OBROWSER();
    const int column = grid.currentIndex().isValid() ? grid.currentIndex().column() : 0;
    grid.setCurrentIndex(rows_->index(row, column));
    static_cast<QTableView&>(grid).scrollTo(grid.currentIndex());
}

void RECETASBROWSER::selectRecno(uint32_t recno) {
    const int row = rows_->rowOf(recno);
    selectRow(row >= 0 ? row : 0);
}

void RECETASBROWSER::seek(const QString& text) {
    try {
        selectRow(rows_->seekRow(text));
    } catch (const xbase::Error& error) {
        tell(readError(error));
    }
}

// The rows always read the master in name order, whatever order another
// window left the shared server in, so a recipe just saved is found by name.
void RECETASBROWSER::EDITCHANGE() {
    if (ensureRows()) seek(CBUSCAR().trimmed());
    OBROWSER()->viewport()->update();
}

void RECETASBROWSER::PBBUSCAR() {
    if (!ensureRows()) return;
    rows_->refresh();
    seek(CBUSCAR().trimmed());
}

bool RECETASBROWSER::EDICION(uint32_t recno) {
    if (!editor_) {
        editor_ = new PANTRECETAS(host_, context_);
        useStandardShellMenu(editor_);
        editor_->setWindowIcon(AA_ICONO());
    }
    if (!editor_->INICIA(recno, this)) return false;
    ui::frameOf(this)->showMinimized();
    host_.showChildWindow(editor_);
    backFromEditor_ = true;
    return true;
}

bool RECETASBROWSER::openCurrent() {
    return EDICION(currentRecno());
}

void RECETASBROWSER::VIEWFORM() {
    if (openCurrent()) ui::frameOf(this)->hide();
}

void RECETASBROWSER::NUEVO() {
    EDICION(0);
}

void RECETASBROWSER::PIMPRIME(bool preview) {
    const uint32_t recno = currentRecno();
    if (recno == 0) return;
    xbase::Table& master = serverTable(context_.servers.OBDRECETASMAST, "VpRecetasMast.Dbf");
    long number = 0;
    QString name;
    try {
        master.goTo(recno);
        number = long(master.getNumber(master.field(0).name));
        // The third field is the name, whichever names the master's fields have.
        name = QString::fromStdString(master.getText(master.field(2).name));
    } catch (const xbase::Error& error) {
        tell(readError(error));
        return;
    }
    printRecipe(*this, context_, number, name, preview);
}

void RECETASBROWSER::PVISTAPREVIA() {
    PIMPRIME(true);
}

void RECETASBROWSER::CERRAR() {
    TERMINAR();
}

void RECETASBROWSER::TERMINAR() {
    ui::closeChildWindow(this);
}

// Every close ends here: "&Terminar", "Salida", "Cerrar Todas", a backup or
// a restore. The editor closes through its own closing, which asks about
// unsaved edits; an editor left without its list would have no list to
// return to.
void RECETASBROWSER::closeEvent(QCloseEvent* event) {
    if (editor_ && !ui::closeChildWindow(editor_)) {
        event->ignore();
        if (editor_) host_.showChildWindow(editor_);
        return;
    }
    // A table the start told gone or unreadable stays out, as the start left
    // it: told there once, it is not told again at every close.
    try {
        FILLINGREDS(context_, context_.failedTables);
    } catch (const xbase::Error& error) {
        tell(QStringLiteral("No se pudo leer la lista de alimentos: %1")
                 .arg(ui::failureText(error)) +
             tableAdviceAfter(context_.dataFolder, error));
    }
    event->accept();
}

void RECETASBROWSER::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!ensureRows()) return;
    rows_->refresh();
    if (!std::exchange(backFromEditor_, false) || !editor_ || editor_->recordNumber() == 0) return;
    try {
        selectRecno(editor_->recordNumber());
    } catch (const xbase::Error& error) {
        tell(readError(error));
    }
}

bool RECETASBROWSER::eventFilter(QObject* watched, QEvent* event) {
    if (watched == OBROWSER()) {
        // Before a cell was clicked the grid has no current column: Enter
        // opens the current recipe. The grid then handles the key as ever.
        if (isEnter(event) && !cellChosen_) openCurrent();
        return false;
    }
    auto* view = qobject_cast<QTableView*>(watched->parent());
    if (view == nullptr) return false;
    switch (event->type()) {
        case QEvent::Paint:
            if (rows_ == nullptr || rowsCurrent()) return false;
            queueRebuild();
            return true;
        case QEvent::MouseButtonPress: {
            const auto* press = static_cast<const QMouseEvent*>(event);
            if (view->indexAt(press->position().toPoint()).isValid()) cellChosen_ = true;
            return false;
        }
        case QEvent::MouseButtonDblClick:
            QApplication::beep();
            QMetaObject::invokeMethod(
                this, [this] { openCurrent(); }, Qt::QueuedConnection);
            return false;
        default:
            return false;
    }
}

void RECETASBROWSER::tell(const QString& message) {
    ui::messageBox(this, message, ui::kProgramCaption, QMessageBox::Warning);
}

namespace {

QWidget* makeRecipeList(ui::CommandHost& host, AppContext& context) {
    // Maintenance holds every command while the table is closed: a closed
    // table did not open at the start or after a restore.
    if (const auto closed = closedSharedTables(context, {"VpRecetasMast.Dbf"}); !closed.empty()) {
        ui::messageBox(host.hostWindow(), closedTablesText(context, closed), ui::kProgramCaption,
                       QMessageBox::Warning);
        return nullptr;
    }
    auto* list = new RECETASBROWSER(host, context);
    useStandardShellMenu(list);
    list->setWindowIcon(AA_ICONO());
    return list;
}

}  // namespace

void registerRecipeList(ui::CommandRegistry& commands, AppContext& context) {
    commands.registerWindow(
        QStringLiteral("FILEOPEN"),
        [&context](QWidget& owner) -> QWidget* {
            auto* host = dynamic_cast<ui::CommandHost*>(&owner);
            return host != nullptr ? makeRecipeList(*host, context) : nullptr;
        },
        ui::Instances::One);
    commands.registerCommand(QStringLiteral("RECETASB"), [&context](ui::CommandHost& host) {
        if (QWidget* list = makeRecipeList(host, context)) host.showChildWindow(list);
    });
}

}  // namespace vitaplena
