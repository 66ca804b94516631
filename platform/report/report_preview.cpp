#include "platform/report/report_preview.h"

#include <QFileDialog>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/report/page_painter.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_helpers.h"

namespace vitaplena::report {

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
    QToolBar* bar = buildToolBar();
    layout->addWidget(view_);
    view_->setZoomMode(QPrintPreviewWidget::FitToWidth);
    view_->updatePreview();
    // Every command of the bar in sight, and the whole window, title bar and
    // borders too, on the screen it opens on: a narrower window hides
    // "Guardar como PDF..." and "Cerrar". The program's window shows what the
    // window manager puts around a window.
    const QSize size(std::max(900, bar->sizeHint().width()), 1000);
    if (const QScreen* shown = owner != nullptr ? owner->screen() : screen())
        setGeometry(
            ui::screenFittedClient(size, ui::windowFrame(owner), shown->availableGeometry()));
    else
        resize(size);
}

ReportPreview::~ReportPreview() = default;

QToolBar* ReportPreview::buildToolBar() {
    auto* bar = new QToolBar(this);
    layout()->addWidget(bar);
    bar->addAction(QStringLiteral("Primera"), this, [this] { goToPage(1); });
    bar->addAction(QStringLiteral("Anterior"), this, [this] { goToPage(currentPage() - 1); });
    pageLabel_ = new QLabel(this);
    bar->addWidget(pageLabel_);
    bar->addAction(QStringLiteral("Siguiente"), this, [this] { goToPage(currentPage() + 1); });
    bar->addAction(QStringLiteral("Última"), this, [this] { goToPage(pageCount()); });
    bar->addSeparator();
    bar->addAction(QStringLiteral("Reducir"), this, &ReportPreview::zoomOut);
    bar->addAction(QStringLiteral("Ampliar"), this, &ReportPreview::zoomIn);
    bar->addAction(QStringLiteral("Página completa"), this,
                   [this] { view_->setZoomMode(QPrintPreviewWidget::FitInView); });
    bar->addAction(QStringLiteral("Ancho de página"), this,
                   [this] { view_->setZoomMode(QPrintPreviewWidget::FitToWidth); });
    bar->addSeparator();
    bar->addAction(QStringLiteral("Imprimir..."), this, [this] {
        if (print_) print_();
    });
    bar->addAction(QStringLiteral("Guardar como PDF..."), this, &ReportPreview::askAndSavePdf);
    bar->addAction(QStringLiteral("Cerrar"), this, &QDialog::accept);
    return bar;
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
