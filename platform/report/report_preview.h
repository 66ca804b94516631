#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "platform/report/report_page.h"

class QLabel;
class QPrinter;
class QPrintPreviewWidget;

namespace vitaplena::report {

// The print-preview window: the report's pages with zoom, page navigation,
// print and save as PDF. The pages drawn here are the ones printed and saved.
class ReportPreview : public QDialog {
    Q_OBJECT
  public:
    // proposedPdf: the file "Guardar como PDF..." proposes. print: what
    // "Imprimir" runs (the printer dialog and the printing).
    ReportPreview(QWidget* owner, const QString& caption, const RenderedReport& report,
                  const QString& proposedPdf, std::function<void()> print);
    ~ReportPreview() override;

    int pageCount() const;
    int currentPage() const;
    void goToPage(int page);
    void zoomIn();
    void zoomOut();
    double zoomFactor() const;
    const QString& proposedPdf() const { return proposedPdf_; }
    // Writes the PDF; shows a Spanish message when the file cannot be written.
    bool savePdf(const QString& path);

  private:
    QWidget* buildCommands();
    void askAndSavePdf();
    void showPageNumber();

    const RenderedReport& report_;
    QString caption_;
    QString proposedPdf_;
    std::function<void()> print_;
    std::unique_ptr<QPrinter> printer_;
    QPrintPreviewWidget* view_ = nullptr;
    QLabel* pageLabel_ = nullptr;
};

}  // namespace vitaplena::report
