#include "platform/report/rpreport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <cmath>

#include "platform/report/definition_error.h"
#include "platform/report/definition_parser.h"
#include "platform/report/document_name.h"
#include "platform/report/page_painter.h"
#include "platform/report/report_data.h"
#include "platform/report/report_layout.h"
#include "platform/report/report_preview.h"
#include "platform/report/rpprintmsgdlg.h"
#include "platform/report/text_export.h"
#include "platform/ui/date_text.h"
#include "platform/ui/message_box.h"
#include "xbase/codepage.h"
#include "xbase/error.h"
#include "xbase/file_resolver.h"

namespace vitaplena::report {
namespace {

int decimalsOf(double n) {
    int decimals = 0;
    while (decimals < 8 && std::round(n * std::pow(10, decimals)) != n * std::pow(10, decimals))
        ++decimals;
    return decimals;
}

}  // namespace

xbase::Value toReportValue(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Bool:
            return xbase::Value::ofLogical(value.toBool());
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::Double:
        case QMetaType::Float: {
            const double n = value.toDouble();
            return xbase::Value::numeric(n, 0, decimalsOf(n));
        }
        case QMetaType::QDate:
            return xbase::Value::ofDate(ui::fromQDate(value.toDate()));
        default:
            return xbase::Value::character(xbase::utf8ToCp1252(value.toString().toStdString()));
    }
}

RPREPORT::RPREPORT(QWidget* owner, const QString& file, const QString& folder)
    : owner_(owner),
      folder_(QDir(folder.isEmpty() ? QStringLiteral(".") : folder).absolutePath()),
      file_(file) {
    load(file);
}

RPREPORT::~RPREPORT() = default;

void RPREPORT::load(const QString& file) {
    const QString path =
        QString::fromStdString(xbase::resolvePath(folder_.toStdString(), file.toStdString()));
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        error_ = QStringLiteral("No se encontró la definición del reporte «%1» en la carpeta «%2».")
                     .arg(file, QDir::toNativeSeparators(folder_));
        return;
    }
    try {
        definition_ = parseDefinition(QString::fromUtf8(in.readAll()));
        data_ = std::make_unique<ReportData>(*definition_, folder_.toStdString(), variables_);
    } catch (const DefinitionError& e) {
        error_ = QStringLiteral("La definición del reporte «%1» tiene un error en la línea %2: %3.")
                     .arg(file)
                     .arg(e.line())
                     .arg(e.description());
    }
}

void RPREPORT::SHOWERROR() const {
    if (ISVALID()) return;
    ui::messageBox(owner_, error_, ui::kProgramCaption, QMessageBox::Warning);
}

void RPREPORT::requireValid(const char* operation) const {
    if (!ISVALID()) throw xbase::Error(xbase::ErrorCode::NotFound, operation, error_.toStdString());
}

void RPREPORT::FILTEREXPRESSION(const QString& filter) {
    filter_ = filter.trimmed().toStdString();
}

void RPREPORT::CONNECT2SOURCE() {
    requireValid("CONNECT2SOURCE");
    data_->connect();
}

void RPREPORT::SETVARIABLEVALUE(const QString& name, const QVariant& value) {
    variables_.setByCaller(name.toStdString(), toReportValue(value));
}

void RPREPORT::SETVARUPDATEEXPRESSION(const QString& name, const QVariant& value) {
    variables_.setUpdateByCaller(name.toStdString(), toReportValue(value));
}

void RPREPORT::SETLANDSCAPE(bool landscape) {
    landscape_ = landscape;
}

void RPREPORT::SETPAPERSIZE(int code) {
    switch (code) {
        case 1:
            paper_ = Paper::Letter;
            break;
        case 5:
            paper_ = Paper::Legal;
            break;
        case 7:
            paper_ = Paper::Executive;
            break;
        case 9:
            paper_ = Paper::A4;
            break;
        case 11:
            paper_ = Paper::A5;
            break;
        default:
            break;
    }
}

PageSetup RPREPORT::pageSetup() const {
    PageSetup setup;
    setup.landscape = landscape_.value_or(definition_->page.landscape);
    const QSizeF paper = paperSize(paper_.value_or(definition_->page.paper));
    setup.paper = setup.landscape ? paper.transposed() : paper;
    setup.exportCell = definition_->page.exportCell;
    return setup;
}

RenderedReport RPREPORT::RENDER() {
    requireValid("RENDER");
    data_->connect();
    ReportLayout layout(*definition_, *data_, variables_, pageSetup(), folder_);
    return layout.run(filter_);
}

// The print job is named after the report; the job file of the old print
// spooler has no use here.
void RPREPORT::PRINTPREVIEW(const QString& name, const QString& /*jobFile*/, const QString& caption,
                            const QString& status) {
    const RenderedReport pages = RENDER();
    const QString title = caption + QStringLiteral(" - ") + name;
    ReportPreview preview(owner_, title, pages, proposedPdfPath(pdfFolder(), name),
                          [&] { printWithDialog(pages, name, caption, status); });
    preview.exec();
}

void RPREPORT::PRINT(const QString& name, const QString& /*jobFile*/, const QString& caption,
                     const QString& status) {
    printWithDialog(RENDER(), name, caption, status);
}

void RPREPORT::printWithDialog(const RenderedReport& pages, const QString& name,
                               const QString& caption, const QString& status) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(pages.setup));
    printer.setDocName(name);
    QPrintDialog dialog(&printer, owner_);
    dialog.setWindowTitle(caption);
    if (dialog.exec() != QDialog::Accepted) return;
    printPages(printer, pages, caption, status);
}

bool RPREPORT::printPages(QPrinter& printer, const RenderedReport& pages, const QString& caption,
                          const QString& status) {
    RPPRINTMSGDLG progress(owner_, caption, status);
    progress.SETPAGENO(1, static_cast<int>(pages.pages.size()));
    progress.CENTER();
    progress.show();
    const bool done = paintPages(printer, pages, [&](int page) {
        progress.SETPAGENO(page, static_cast<int>(pages.pages.size()));
        QCoreApplication::processEvents();
        if (!progress.cancelled()) return true;
        printer.abort();
        return false;
    });
    progress.hide();
    return done;
}

// Plain text is the only format, and the export is too quick to need a
// dialog showing the caption and status.
void RPREPORT::PRINTEXPORT(const QString& /*caption*/, const QString& /*status*/,
                           ExportFormat /*format*/, const QString& path, TextStart start) {
    if (!writeText(RENDER(), path, start))
        throw xbase::Error(xbase::ErrorCode::Io, "PRINTEXPORT",
                           "No se pudo escribir el archivo «" + path.toStdString() + "».");
}

void RPREPORT::CLOSE() {
    if (data_) data_->close();
}

}  // namespace vitaplena::report
