#include "foods/windows/reportesm.h"

#include <QHeaderView>
#include <cmath>
#include <utility>

#include "controls/barrayserver.h"
#include "controls/browsers.h"
#include "controls/cell_edit_event.h"
#include "controls/grid_fit.h"
#include "foods/windows/reportesm_layout.h"
#include "platform/ui/engine_error_text.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/message_box.h"
#include "platform/ui/typed_number.h"
#include "xbase/error.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

constexpr int kDinersColumn = 1;
// A week's meals seldom pass eight: that many show without scrolling.
constexpr int kMealsShown = 8;
constexpr double kMostDiners = 999999;  // COMENSALES N6

}  // namespace

std::optional<double> dinersFromText(const QString& text) {
    const std::optional<double> diners = ui::heldNumber(text.trimmed());
    if (!diners || *diners < 1 || *diners > kMostDiners || *diners != std::floor(*diners))
        return {};
    return diners;
}

REPORTESM::REPORTESM(QWidget* owner, std::vector<MenuMeal>& meals, xbase::Table& mealTimes,
                     std::function<void()> markModified)
    : QDialog(owner), meals_(meals), mealTimes_(mealTimes), markModified_(std::move(markModified)) {
    setObjectName(QStringLiteral("REPORTESM"));
    ui::buildLayout(this, reportesmLayout());
    setWindowTitle(QStringLiteral("Reportes de Menús"));
    setModal(true);
    rows_ = new BARRAYSERVER({{QStringLiteral("Comida"), 'C', 15, 0},
                              {QStringLiteral("Comensales"), 'N', 6, 0},
                              {QStringLiteral("Numero"), 'N', 2, 0}},
                             this);
    std::vector<BARRAYSERVER::Row> rows;
    for (const MenuMeal& meal : meals_)
        rows.push_back({meal.name, meal.diners, meal.number});
    rows_->USE(rows);
    rows_->setEditable(kDinersColumn, true);
    BBROWSER* grid = BREPORTES();
    grid->setModel(rows_);
    grid->openColumns({0, 1});
    fitGrid();
    grid->setAutoEdit(AutoEdit::SENSITIVE);
    grid->setCellEditHandler([this](CellEditEvent& event) { CELLEDIT(event); });
    if (!meals_.empty()) grid->setCurrentIndex(rows_->index(0, kDinersColumn));
}

REPORTESM::~REPORTESM() {
    BREPORTES()->setModel(nullptr);
}

BBROWSER* REPORTESM::BREPORTES() const {
    return ui::require<BBROWSER>(this, QStringLiteral("BREPORTES"));
}

// The columns as wide as their captions and meals need, and the grid (the
// buttons below it, the dialog around it) grown to show them whole with
// kMealsShown rows: nothing scrolls sideways, in whatever font. The grid
// never gets smaller than its layout makes it.
void REPORTESM::fitGrid() {
    BBROWSER* grid = BREPORTES();
    for (const int column : {0, kDinersColumn})
        grid->resizeColumnToContents(column);
    const QSize fitted = gridSizeShowing(*grid, kMealsShown).expandedTo(grid->size());
    const QSize growth = fitted - grid->size();
    grid->resize(fitted);
    // Room the columns leave in the grid goes to the diners.
    grid->horizontalHeader()->setStretchLastSection(true);
    for (const QString& name : {QStringLiteral("PCONTINUAR"), QStringLiteral("PCANCELAR")}) {
        QWidget* button = ui::require(this, name);
        button->move(button->pos() + QPoint(0, growth.height()));
    }
    resize(size() + growth);
}

void REPORTESM::CELLEDIT(CellEditEvent& event) {
    if (event.stage != CellEditStage::Accept || event.column != kDinersColumn) return;
    const std::optional<double> diners = dinersFromText(event.value.toString());
    if (!diners) {
        event.refuse(QStringLiteral(
            "Los comensales son un número entero de 1 a 999999; la cifra no cambió."));
        return;
    }
    event.value = *diners;
    markModified_();
    meals_.at(static_cast<size_t>(event.row)).diners = *diners;
}

void REPORTESM::PCONTINUAR() {
    BREPORTES()->commitEdit();
    writeMealTimes();
    accept();
}

void REPORTESM::PCANCELAR() {
    reject();
}

// Each meal's diners into the row of its meal number; rows of no listed meal
// keep theirs.
void REPORTESM::writeMealTimes() {
    try {
        if (!mealTimes_.lockFile()) {
            ui::messageBox(this,
                           QStringLiteral("Las comidas están en uso en otra estación; los "
                                          "comensales no se guardaron en ellas, pero el reporte "
                                          "sale con los que escribió."));
            return;
        }
        for (mealTimes_.goTop(); !mealTimes_.eof(); mealTimes_.skip()) {
            const double number = mealTimes_.getNumber("Numero");
            for (const MenuMeal& meal : meals_)
                if (meal.number == number) mealTimes_.putNumber("Comensales", meal.diners);
        }
        mealTimes_.commit();
        mealTimes_.unlockAll();
    } catch (const xbase::Error& error) {
        try {
            mealTimes_.unlockAll();
        } catch (const xbase::Error&) {
            // The lock goes with the handle; the write's fault is the one told.
        }
        ui::messageBox(this, ui::failureText(error));
    }
}

}  // namespace vitaplena
