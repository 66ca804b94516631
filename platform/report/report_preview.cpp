#include "platform/report/report_preview.h"

#include <QFileDialog>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/report/page_painter.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_helpers.h"

namespace vitaplena::report {
namespace {

QToolBar* commandGroup(QLayout* rows) {
    auto* group = new QToolBar(rows->parentWidget());
    rows->addWidget(group);
    return group;
}

}  // namespace

ReportPreview::ReportPreview(QWidget* owner, const QString& caption, const RenderedReport& report,
                             const QString& proposedPdf, std::function<void()> print)
    : QDialog(owner),
      report_(report),
      caption_(caption),
      proposedPdf_(proposedPdf),
      print_(std::move(print)) {
    setWindowTitle(caption);
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setFullPage(true);
    printer_->setPageLayout(pageLayout(report.setup));
    view_ = new QPrintPreviewWidget(printer_.get(), this);
    connect(view_, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { paintPages(*printer, report_); });
    connect(view_, &QPrintPreviewWidget::previewChanged, this, [this] { showPageNumber(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* commands = buildCommands();
    layout->addWidget(commands);
    layout->addWidget(view_);
    view_->setZoomMode(QPrintPreviewWidget::FitToWidth);
    view_->updatePreview();
    // The commands in one row where the screen has room for it, and the whole
    // window, title bar and borders too, on the screen it opens on. The
    // program's window shows what the window manager puts around a window.
    const QSize size(std::max(900, commands->sizeHint().width()), 1000);
    if (const QScreen* shown = owner != nullptr ? owner->screen() : screen())
        setGeometry(
            ui::screenFittedClient(size, ui::windowFrame(owner), shown->availableGeometry()));
    else
        resize(size);
}

ReportPreview::~ReportPreview() = default;

// The commands in three groups, each its own bar, that wrap below one another
// where the window is narrower than all three side by side: no command ever
// hides behind a bar's overflow button, the only way out of the window
// where nothing frames it.
QWidget* ReportPreview::buildCommands() {
    auto* commands = new QWidget(this);
    commands->setObjectName(QStringLiteral("Commands"));
    auto* rows = new ui::FlowLayout(commands);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(commands->style()->pixelMetric(QStyle::PM_ToolBarSeparatorExtent));
    QToolBar* pages = commandGroup(rows);
    pages->addAction(QStringLiteral("Primera"), this, [this] { goToPage(1); });
    pages->addAction(QStringLiteral("Anterior"), this, [this] { goToPage(currentPage() - 1); });
    pageLabel_ = new QLabel(this);
    pages->addWidget(pageLabel_);
    pages->addAction(QStringLiteral("Siguiente"), this, [this] { goToPage(currentPage() + 1); });
    pages->addAction(QStringLiteral("Última"), this, [this] { goToPage(pageCount()); });
    QToolBar* zoom = commandGroup(rows);
    zoom->addAction(QStringLiteral("Reducir"), this, &ReportPreview::zoomOut);
    zoom->addAction(QStringLiteral("Ampliar"), this, &ReportPreview::zoomIn);
    zoom->addAction(QStringLiteral("Página completa"), this,
                    [this] { view_->setZoomMode(QPrintPreviewWidget::FitInView); });
    zoom->addAction(QStringLiteral("Ancho de página"), this,
                    [this] { view_->setZoomMode(QPrintPreviewWidget::FitToWidth); });
    QToolBar* output = commandGroup(rows);
    output->addAction(QStringLiteral("Imprimir..."), this, [this] {
        if (print_) print_();
    });
    output->addAction(QStringLiteral("Guardar como PDF..."), this, &ReportPreview::askAndSavePdf);
    output->addAction(QStringLiteral("Cerrar"), this, &QDialog::accept);
    return commands;
}

int ReportPreview::pageCount() const {
    return view_->pageCount();
}

int ReportPreview::currentPage() const {
    return view_->currentPage();
}

void ReportPreview::goToPage(int page) {
    view_->setCurrentPage(std::clamp(page, 1, std::max(pageCount(), 1)));
    showPageNumber();
}

void ReportPreview::zoomIn() {
    view_->zoomIn(1.25);
}

void ReportPreview::zoomOut() {
    view_->zoomOut(1.25);
}

double ReportPreview::zoomFactor() const {
    return view_->zoomFactor();
}

void ReportPreview::showPageNumber() {
    pageLabel_->setText(QStringLiteral(" %1 de %2 ").arg(currentPage()).arg(pageCount()));
}

bool ReportPreview::savePdf(const QString& path) {
    if (writePdf(report_, path, caption_)) return true;
    ui::messageBox(this, QStringLiteral("No se pudo guardar el archivo «%1».").arg(path),
                   ui::kProgramCaption, QMessageBox::Warning);
    return false;
}

void ReportPreview::askAndSavePdf() {
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Guardar como PDF"), proposedPdf_,
                                     QStringLiteral("Documentos PDF (*.pdf)"));
    if (!path.isEmpty()) savePdf(path);
}

}  // namespace vitaplena::report
