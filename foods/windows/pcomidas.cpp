/*
 * Shows the meal-time table in a one-column editable grid and holds that table for the window's
 * whole life. The table arrives already open from openMealTimesWindow. The constructor builds the
 * controls, then POSTINIT wraps the table in an editable order model for the grid, and refused
 * writes and failed reads come back as warnings. New and Delete first commit the cell being typed,
 * then change the table, refresh the model and make the last row current. A close detaches the
 * grid, drops the model, tidies and closes the table and releases it, so the table outlives
 * everything that reads it.
 */
#include "foods/windows/pcomidas.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QMessageBox>
#include <utility>
#include <vector>

#include "controls/browsers.h"
#include "controls/grid_styles.h"
#include "foods/meal_times.h"
#include "platform/ui/child_window_list.h"
#include "platform/ui/engine_error_text.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/message_box.h"
#include "platform/ui/table_order_model.h"
#include "platform/ui/window_helpers.h"
#include "shell/pictures.h"
#include "shell/standardshellwindow.h"
#include "xbase/error.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

using ui::ControlKind;
using ui::ControlSpec;

// setColumnWidth takes pixels, so this width does not scale with the layout's dialog units.
constexpr int kMealColumnWidth = 294;

ControlSpec button(int id, const char* name, const char* caption, QRect du) {
    ControlSpec spec{id, QString::fromLatin1(name), ControlKind::PushButton,
                     QString::fromUtf8(caption), du};
    // Only the buttons get this font; the grid keeps the layout's font.
    spec.font = {QStringLiteral("Microsoft Sans Serif"), 8};
    return spec;
}

QWidget* makeMealGrid(QWidget* parent) {
    auto* grid = new BBROWSER(parent);
    // One cell at a time is selected, so the current index names a single row for BORRAR.
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->verticalHeader()->hide();
    return grid;
}

ui::WindowLayout pcomidasLayout() {
    ui::WindowLayout layout;
    layout.name = QStringLiteral("PCOMIDAS");
    layout.caption = QStringLiteral("Descripción de Comidas");
    layout.du = QSize(210, 196);
    layout.font = {QStringLiteral("MS Shell Dlg"), 8};
    // The grid spans x 4 to 204 and y 8 to 155, above the buttons at y 166.
    ControlSpec grid{103, QStringLiteral("BRCOMIDAS"), ControlKind::Custom, {}, {4, 8, 200, 147}};
    grid.make = makeMealGrid;
    layout.controls = {
        button(100, "CERRAR", "&Terminar", {152, 166, 46, 18}),
        button(101, "NUEVO", "&Nuevo", {8, 166, 46, 18}),
        button(102, "BORRAR", "&Borrar", {80, 166, 46, 18}),
        grid,
    };
    return layout;
}

}  // namespace

PCOMIDAS::PCOMIDAS(QWidget* parent, std::unique_ptr<xbase::Table> meals)
    : QWidget(parent), meals_(std::move(meals)) {
    const ui::WindowLayout layout = pcomidasLayout();
    setObjectName(layout.name);
    ui::buildLayout(this, layout);
    setWindowTitle(layout.caption);
    // POSTINIT uses grid_, so it is looked up before that call.
    grid_ = ui::require<BBROWSER>(this, QStringLiteral("BRCOMIDAS"));
    POSTINIT();
}

// After this body the members go in reverse order of declaration, so the model is destroyed before
// the table it reads.
PCOMIDAS::~PCOMIDAS() {
    // The grid's model reads the table: it goes first.
    grid_->setModel(nullptr);
}

void PCOMIDAS::POSTINIT() {
    // "&Terminar" tidies the table: the title bar's Close would be a second
    // way out that the user might take for a cancel.
    ui::CHANGEMYDIALOG(this, true, false, false);
    ui::TableColumn meal = ui::TableColumn::ofField(QStringLiteral("Comida"), "Comida");
    meal.captionAsCells = false;
    rows_ = std::make_unique<ui::TableOrderModel>(*meals_, "", std::vector{meal});
    rows_->setEditable();
    // Both signals end in a warning box over this window.
    connect(rows_.get(), &ui::TableOrderModel::writeRefused, this, &PCOMIDAS::tell);
    connect(rows_.get(), &ui::TableOrderModel::readFailed, this, &PCOMIDAS::tell);
    grid_->setModel(rows_.get());
    grid_->setColumnWidth(0, kMealColumnWidth);
    grid_->setAutoEdit(AutoEdit::SENSITIVE);
    // The caption centred over the names, in the grid's own caption look.
    applyCaptionStyle(*grid_, GridStyles(*grid_).caption);
    // With no rows, nothing is made current.
    if (rows_->rowCount() > 0) grid_->setCurrentIndex(rows_->index(0, 0));
}

void PCOMIDAS::NUEVO() {
    // Commits a name still being typed so that it is written before the table changes and the
    // refresh below.
    grid_->commitEdit();
    try {
        // On failure the error is told and the grid is still refreshed, so it shows the table as
        // it now stands.
        appendMeal(*meals_);
    } catch (const xbase::Error& error) {
        tell(ui::failureText(error));
    }
    showLastRow();
}

void PCOMIDAS::BORRAR() {
    grid_->commitEdit();
    const uint32_t recno = rows_->recnoAt(grid_->currentIndex().row());
    // When the current row gives record number 0, nothing is deleted and the grid is not
    // refreshed.
    if (recno == 0) return;
    try {
        deleteMeal(*meals_, recno);
    } catch (const xbase::Error& error) {
        tell(ui::failureText(error));
    }
    // After a delete, the last row becomes current, not the neighbour of the deleted one.
    showLastRow();
}

void PCOMIDAS::CERRAR() {
    ui::closeChildWindow(this);
}

// Every close ends here, whoever asks: "&Terminar", or the shell closing its
// windows for "Salida", "Cerrar Todas", a backup or a restore. None asks: the
// names were written as they were typed, and the tidy only settles them.
void PCOMIDAS::closeEvent(QCloseEvent* event) {
    // meals_ is null once a close has run, so a second close is accepted without touching the
    // table.
    if (meals_ == nullptr) {
        event->accept();
        return;
    }
    grid_->commitEdit();
    // The grid and the model let go before the tidy deletes and renumbers the rows they read.
    grid_->setModel(nullptr);
    rows_.reset();
    try {
        tidyMealTimes(*meals_);
        // If the tidy throws, this close is skipped, but the table is still released and the close
        // accepted; the error is only told.
        meals_->close();
    } catch (const xbase::Error& error) {
        tell(ui::failureText(error));
    }
    meals_.reset();
    event->accept();
}

void PCOMIDAS::showLastRow() {
    // With no rows left, last is -1 and nothing is made current.
    rows_->refresh();
    const int last = rows_->rowCount() - 1;
    if (last >= 0) {
        grid_->setCurrentIndex(rows_->index(last, 0));
    }
    grid_->viewport()->update();
    grid_->setFocus();
}

void PCOMIDAS::tell(const QString& message) {
    ui::messageBox(this, message, ui::kProgramCaption, QMessageBox::Warning);
}

QWidget* openMealTimesWindow(QWidget& owner, const std::string& dataFolder) {
    std::unique_ptr<xbase::Table> meals;
    try {
        meals = openMealTimes(dataFolder);
    } catch (const MealTimesInUse& error) {
        ui::messageBox(&owner, error.message(), ui::kProgramCaption, QMessageBox::Warning);
        return nullptr;
    } catch (const xbase::Error& error) {
        ui::messageBox(&owner,
                       QStringLiteral("No se pudieron abrir las comidas: %1")
                           .arg(ui::errorSentence(error, kMealTimesFile)),
                       ui::kProgramCaption, QMessageBox::Warning);
        return nullptr;
    }
    // The window takes ownership of the open table, and owner, as its parent, holds the window.
    auto* window = new PCOMIDAS(&owner, std::move(meals));
    useStandardShellMenu(window);
    window->setWindowIcon(AA_ICONO());
    return window;
}

}  // namespace vitaplena
