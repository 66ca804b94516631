/*
 * Builds the "Reportes" page from its layout and wraps the report choices in an in-memory list
 * server, which the grid reads. The choices also stay in reports_, so chosenReport can map the
 * grid's current row back to one of them. The first row is made current at construction, and
 * showing the page hands the grid the focus.
 */
#include "foods/windows/menureps.h"

#include <QFontMetrics>
#include <QShowEvent>
#include <utility>

#include "controls/barrayserver.h"
#include "controls/browsers.h"
#include "foods/windows/menureps_layout.h"
#include "platform/ui/layout_builder.h"

namespace vitaplena {
namespace {

constexpr int kTitleChars = 40;

}  // namespace

MENUREPS::MENUREPS(QWidget* owner, std::vector<MenuReportChoice> reports)
    : QWidget(owner), reports_(std::move(reports)) {
    const ui::WindowLayout layout = menuRepsLayout();
    ui::buildLayout(this, layout);
    setWindowTitle(layout.caption);
    setProperty("helpTopic", QStringLiteral("Recordatorio"));
    list_ = new BARRAYSERVER(menuReportFields(), this);
    // Reads the member reports_, since the parameter has already been moved into it.
    list_->USE(menuReportRows(reports_));
    grid_ = ui::require<BBROWSERPME>(this, QStringLiteral("DBREPORTES"));
    grid_->setModel(list_);
    grid_->openColumns({0, 1});
    grid_->resizeColumnsToContents();
    // The title's whole field in view, as the list is read at a glance.
    grid_->setColumnWidth(1, grid_->fontMetrics().averageCharWidth() * kTitleChars);
    grid_->setCurrentIndex(list_->index(0, 0));
}

const MenuReportChoice& MENUREPS::chosenReport() const {
    const int row = grid_->currentIndex().row();
    // No current row (-1), or a row past the end, falls back to the first choice; front() relies
    // on the list being non-empty.
    if (row < 0 || row >= static_cast<int>(reports_.size())) return reports_.front();
    return reports_[static_cast<size_t>(row)];
}

void MENUREPS::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    grid_->setFocus();
}

}  // namespace vitaplena
