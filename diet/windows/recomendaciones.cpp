/*
 * Runs the recommendations catalogue window. It has a list view, BRTABLA over a TableOrderModel
 * ordered by title, and a form view with the title CORTO and the rich memo COMPLETO; ltabla_
 * records which view is showing. SELECCION opens the selected entry, or writes the form back and
 * returns to the list. NUEVO appends an entry and opens it. leaveForm writes any changes before
 * each view switch, new entry or close. The window owns the catalogue table through server_, and a
 * timer refreshes the list every five seconds while it is showing. The registered command opens
 * the table and allows one window at a time.
 */
#include "diet/windows/recomendaciones.h"

#include <QCloseEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <utility>
#include <vector>

#include "diet/recommendation_catalogue.h"
#include "diet/windows/recomendaciones_layout.h"
#include "platform/richtext/rich_text.h"
#include "platform/ui/child_window_list.h"
#include "platform/ui/command_letters.h"
#include "platform/ui/command_registry.h"
#include "platform/ui/engine_error_text.h"
#include "platform/ui/field_focus.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/message_box.h"
#include "platform/ui/table_order_model.h"
#include "platform/ui/window_helpers.h"
#include "shell/pictures.h"
#include "shell/standardshellwindow.h"
#include "store/app_context.h"
#include "store/shared_servers.h"
#include "store/windows/closed_tables.h"
#include "xbase/error.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

// The SELECCION button's caption, set in showList for the list view; kTabla replaces it in
// openEntry while a form is shown.
const QString kSeleccionar = QStringLiteral("&Seleccionar");
const QString kTabla = QStringLiteral("&Tabla");

// The controls of the form; the list is the grid alone.
const char* const kFormControls[] = {"FIXEDTEXT1", "FIXEDTEXT2", "CORTO", "COMPLETO"};

// Width of the single title column, applied in pixels by setColumnWidth.
constexpr int kTitleColumnWidth = 390;
constexpr int kRefreshMs = 5000;

std::vector<ui::TableColumn> titleColumn() {
    return {ui::TableColumn::ofField(QStringLiteral("Recomendación"), "CORTO")};
}

// The layout built on the window before the binder looks for its controls.
const ui::WindowLayout& builtOn(QWidget* window) {
    // The description is made once and shared, but each call builds fresh controls on the window
    // it is given.
    static const ui::WindowLayout layout = recomendacionesLayout();
    window->setObjectName(layout.name);
    ui::buildLayout(window, layout);
    return layout;
}

}  // namespace

RECOMENDACIONES::RECOMENDACIONES(QWidget* parent, AppContext& context,
                                 std::unique_ptr<xbase::Table> catalogue)
    : QWidget(parent),
      context_(context),
      binder_(this, builtOn(this)),
      server_(std::move(catalogue)) {
    setWindowTitle(QStringLiteral("Catálogo de Recomendaciones"));
    ui::require<QLabel>(this, QStringLiteral("FIXEDTEXT1"))
        ->setBuddy(ui::require(this, QStringLiteral("CORTO")));
    ui::require<QLabel>(this, QStringLiteral("FIXEDTEXT2"))->setBuddy(completo());
    // The form's "&Título" would share the letter of "&Tabla", which Alt
    // would then only move the focus between.
    ui::giveWayToButtonLetters(this, ui::captionLetter(kTabla));
    POSTINIT();
}

RECOMENDACIONES::~RECOMENDACIONES() {
    // The grid's model reads the table: it goes first.
    BRTABLA()->setModel(nullptr);
}

void RECOMENDACIONES::POSTINIT() {
    // "T&erminar" shows in both views, so the title bar's Close is not needed.
    ui::CHANGEMYDIALOG(this, true, false, false);
    binder_.limitTexts(*server_);
    // Rows are ordered by the CORTO field, and the one visible column shows it.
    rows_ = std::make_unique<ui::TableOrderModel>(*server_, "CORTO", titleColumn());
    BRTABLA()->setModel(rows_.get());
    BRTABLA()->setColumnWidth(0, kTitleColumnWidth);
    // A double-click acts like the SELECCION button.
    connect(BRTABLA(), &QTableView::doubleClicked, this, &RECOMENDACIONES::SELECCION);
    // One box per failure: the timer waits until the list is shown again.
    connect(rows_.get(), &ui::TableOrderModel::readFailed, this, [this](const QString& message) {
        refresher_.stop();
        tell(message);
    });
    // Entries other stations add or retitle join the list within moments.
    connect(&refresher_, &QTimer::timeout, this, [this] {
        // Ticks while a form is open are ignored, so the list under it stays as it was.
        if (ltabla_) rows_->refresh();
    });
    refresher_.start(kRefreshMs);
    // Starts in the list view; the first row is selected so SELECCION has an entry to open.
    TABLA();
    ltabla_ = true;
    if (rows_->rowCount() > 0) BRTABLA()->selectRow(0);
}

QString RECOMENDACIONES::CORTO() const {
    return binder_.value(QStringLiteral("CORTO")).toString();
}

void RECOMENDACIONES::setCORTO(const QString& title) {
    binder_.setValue(QStringLiteral("CORTO"), title);
}

QTableView* RECOMENDACIONES::BRTABLA() const {
    // Looked up by name on every call.
    return ui::require<QTableView>(this, QStringLiteral("BRTABLA"));
}

QTextEdit* RECOMENDACIONES::completo() const {
    return ui::require<QTextEdit>(this, QStringLiteral("COMPLETO"));
}

void RECOMENDACIONES::FORMA() {
    BRTABLA()->hide();
    for (const char* name : kFormControls)
        ui::require(this, QString::fromLatin1(name))->show();
}

void RECOMENDACIONES::TABLA() {
    for (const char* name : kFormControls)
        ui::require(this, QString::fromLatin1(name))->hide();
    BRTABLA()->show();
}

void RECOMENDACIONES::SELECCION() {
    if (ltabla_) {
        // 0 means no row is selected, and nothing happens.
        const uint32_t recno = selectedRecno();
        if (recno != 0) openEntry(recno);
        return;
    }
    // If writing the form fails, the form stays open; otherwise the list returns with the shown
    // entry selected.
    if (leaveForm()) showList(shown_);
}

void RECOMENDACIONES::NUEVO() {
    // An open form is written first; if that fails, nothing is added.
    if (!ltabla_ && !leaveForm()) return;
    // The settings table hands out the recommendation's number.
    if (const auto closed = closedSharedTables(context_, {"Vitaplena.DBF"}); !closed.empty()) {
        tell(closedTablesText(context_, closed) +
             QStringLiteral("\n\nNo se agregó la recomendación."));
        return;
    }
    uint32_t recno = 0;
    try {
        recno = appendRecommendation(*server_, *context_.servers.OBDCONTROL);
    } catch (const CatalogueError& error) {
        tell(error.message());
        return;
    } catch (const xbase::Error& error) {
        tell(ui::failureText(error));
        return;
    }
    // Refreshed before selecting, so the new row is in the model.
    rows_->refresh();
    selectRecno(recno);
    openEntry(recno);
}

void RECOMENDACIONES::TERMINAR() {
    ui::closeChildWindow(this);
}

// Once the shell has placed and activated the window's frame, which its
// own showing comes before.
void RECOMENDACIONES::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Runs only on the first showing.
    if (shownOnce_) return;
    shownOnce_ = true;
    // Deferred to the event loop, and focuses the first field only if the list view is still
    // showing.
    QTimer::singleShot(0, this, [this] {
        if (ltabla_) ui::focusFirstField(this);
    });
}

// Every close ends here, whoever asks for it: "T&erminar", "Cerrar Todas", a
// backup or a restore. A form whose entry another station holds keeps the
// window open, so no edit is lost.
void RECOMENDACIONES::closeEvent(QCloseEvent* event) {
    // server_ is null after an earlier close, so a repeated close is accepted at once.
    if (server_ == nullptr) {
        event->accept();
        return;
    }
    if (!leaveForm()) {
        event->ignore();
        return;
    }
    // The timer stops first so no refresh runs, then the view lets go of the model, the model that
    // reads the table is destroyed, and only then is the table closed. A close failure is
    // reported, but the window still closes.
    refresher_.stop();
    BRTABLA()->setModel(nullptr);
    rows_.reset();
    try {
        server_->close();
    } catch (const xbase::Error& error) {
        tell(ui::failureText(error));
    }
    server_.reset();
    event->accept();
}

void RECOMENDACIONES::openEntry(uint32_t recno) {
    RecommendationEntry entry;
    try {
        // On a read failure the current view is left unchanged.
        entry = readRecommendation(*server_, recno);
    } catch (const xbase::Error& error) {
        tell(ui::failureText(error));
        return;
    }
    // A non-zero shown_ tells leaveForm that a form entry is open.
    shown_ = recno;
    loadedTitle_ = entry.title;
    setCORTO(entry.title);
    readMemo(entry.memo, *completo()->document());
    // Cleared so formEdit includes the memo only after the user changes it.
    completo()->document()->setModified(false);
    FORMA();
    ui::require<QPushButton>(this, QStringLiteral("SELECCION"))->setText(kTabla);
    ltabla_ = false;
    ui::require(this, QStringLiteral("CORTO"))->setFocus();
}

void RECOMENDACIONES::showList(uint32_t recno) {
    TABLA();
    ui::require<QPushButton>(this, QStringLiteral("SELECCION"))->setText(kSeleccionar);
    ltabla_ = true;
    shown_ = 0;
    // Picks up the form's write and other stations' changes, selects the shown entry again, and
    // restarts the timer that a read failure may have stopped.
    rows_->refresh();
    selectRecno(recno);
    BRTABLA()->setFocus();
    refresher_.start(kRefreshMs);
}

bool RECOMENDACIONES::leaveForm() {
    // Nothing to write in the list view or when no entry is shown.
    if (ltabla_ || shown_ == 0) return true;
    const RecommendationEdit edit = formEdit();
    try {
        writeRecommendation(*server_, shown_, edit);
    } catch (const CatalogueError& error) {
        tell(error.message());
        return false;
    } catch (const xbase::Error& error) {
        tell(ui::failureText(error));
        return false;
    }
    // Updated so that an unchanged title is not written again at the next leave.
    if (edit.title) loadedTitle_ = *edit.title;
    completo()->document()->setModified(false);
    return true;
}

RecommendationEdit RECOMENDACIONES::formEdit() const {
    RecommendationEdit edit;
    const QString title = CORTO();
    // Only changed fields are set: with the title as loaded and the memo untouched, both stay
    // empty.
    if (title != loadedTitle_) edit.title = title;
    if (completo()->document()->isModified()) edit.memo = writeMemo(*completo()->document());
    return edit;
}

void RECOMENDACIONES::selectRecno(uint32_t recno) {
    int row = -1;
    try {
        // On a read failure the warning is shown, row stays -1 and the selection is cleared.
        row = rows_->rowOf(recno);
    } catch (const xbase::Error& error) {
        tell(ui::failureText(error));
    }
    if (row < 0) {
        BRTABLA()->clearSelection();
        return;
    }
    BRTABLA()->selectRow(row);
    BRTABLA()->scrollTo(rows_->index(row, 0));
}

uint32_t RECOMENDACIONES::selectedRecno() const {
    const QModelIndexList selected = BRTABLA()->selectionModel()->selectedRows();
    if (selected.isEmpty()) return 0;
    // The record number of the first selected row.
    return rows_->recnoAt(selected.first().row());
}

void RECOMENDACIONES::tell(const QString& message) {
    ui::messageBox(this, message, ui::kProgramCaption, QMessageBox::Warning);
}

void registerRecommendationCatalogue(ui::CommandRegistry& commands, AppContext& context) {
    commands.registerWindow(
        QStringLiteral("CATRECOMIENDA"),
        [&context](QWidget& owner) -> QWidget* {
            std::unique_ptr<xbase::Table> catalogue;
            try {
                // On failure the user is told and the factory returns null, so no window is made.
                catalogue = openRecommendationCatalogue(context.dataFolder);
            } catch (const xbase::Error& error) {
                ui::messageBox(&owner,
                               QStringLiteral("No se pudo abrir el catálogo de recomendaciones: %1")
                                   .arg(ui::errorSentence(error, kRecommendationsFile)),
                               ui::kProgramCaption, QMessageBox::Warning);
                return nullptr;
            }
            // The window takes ownership of the open table.
            auto* window = new RECOMENDACIONES(&owner, context, std::move(catalogue));
            useStandardShellMenu(window);
            window->setWindowIcon(AA_ICONO());
            return window;
        },
        ui::Instances::One);
}

}  // namespace vitaplena
