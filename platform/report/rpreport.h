#pragma once

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "platform/report/report_definition.h"
#include "platform/report/report_page.h"
#include "platform/report/report_variables.h"
#include "platform/report/text_export.h"

class QPrinter;

namespace vitaplena::report {

class ReportData;

// Formats of PRINTEXPORT.
enum ExportFormat { RP_ASCII = 1 };

// One print of a report definition: created, checked with ISVALID, given its
// filter, tables, variables, orientation and paper, previewed, printed or
// exported once, and closed. Every print of the program goes through here.
class RPREPORT {
  public:
    // Reads the definition file (found whatever its letter case) from folder
    // ("." is the current directory, taken now). A file that is missing or does
    // not parse leaves the report invalid; ERRORTEXT says why.
    RPREPORT(QWidget* owner, const QString& file, const QString& folder);
    virtual ~RPREPORT();
    RPREPORT(const RPREPORT&) = delete;
    RPREPORT& operator=(const RPREPORT&) = delete;

    bool ISVALID() const { return definition_.has_value(); }
    // Spanish, naming the file and the line at fault; empty when valid.
    const QString& ERRORTEXT() const { return error_; }
    // Shows ERRORTEXT in a warning box over the owner. For the prints that
    // find the report invalid.
    void SHOWERROR() const;

    // An xBase condition over the report's tables ("Pacientes.Numero == 12");
    // aliases in any letter case. Build it with ReportFilter: never from user
    // text. Only the rows for which it is true print.
    void FILTEREXPRESSION(const QString& filter);
    // Opens the tables the definition names, read-only. Printing connects by
    // itself when this was not called. Throws xbase::Error when one cannot be
    // opened.
    void CONNECT2SOURCE();
    // A value for a variable: a text, number, date or logical.
    void SETVARIABLEVALUE(const QString& name, const QVariant& value);
    // The value the variable takes again at every recalculation, in place of
    // the definition's update expression.
    void SETVARUPDATEEXPRESSION(const QString& name, const QVariant& value);
    void SETLANDSCAPE(bool landscape);
    // Windows paper codes: 1 letter, 5 legal, 7 executive, 9 A4, 11 A5; other
    // codes keep the definition's paper.
    void SETPAPERSIZE(int code);

    // The preview window, modal: zoom, pages, print and save as PDF. name is
    // the document's (documentName): the window's title after caption, the
    // print job's, and the PDF's that "Guardar como PDF..." proposes in
    // pdfFolder().
    virtual void PRINTPREVIEW(const QString& name, const QString& jobFile, const QString& caption,
                              const QString& status);
    // The printer dialog, then the pages with the printing dialog showing.
    void PRINT(const QString& name, const QString& jobFile, const QString& caption,
               const QString& status);
    // Writes the report as plain text to path, starting as start says. Throws
    // xbase::Error(Io) when the file cannot be written.
    void PRINTEXPORT(const QString& caption, const QString& status, ExportFormat format,
                     const QString& path, TextStart start = TextStart::Plain);
    void CLOSE();

    // The laid-out pages (what PRINTPREVIEW, PRINT and PRINTEXPORT output).
    // REQUIRES: ISVALID(). Throws xbase::Error for a fault met while running.
    RenderedReport RENDER();
    // Prints already laid-out pages on a set-up printer, showing the printing
    // dialog. Returns false when cancelled or the printer failed.
    bool printPages(QPrinter& printer, const RenderedReport& pages, const QString& caption,
                    const QString& status);

  protected:
    QWidget* owner() const { return owner_; }
    // Where "Guardar como PDF..." proposes to save; empty for the current
    // directory.
    virtual QString pdfFolder() const { return {}; }

  private:
    void load(const QString& file);
    void requireValid(const char* operation) const;
    PageSetup pageSetup() const;
    void printWithDialog(const RenderedReport& pages, const QString& name, const QString& caption,
                         const QString& status);

    QPointer<QWidget> owner_;
    QString folder_;
    QString file_;
    QString error_;
    std::optional<Definition> definition_;
    ReportVariables variables_;
    std::unique_ptr<ReportData> data_;
    std::string filter_;
    std::optional<bool> landscape_;
    std::optional<Paper> paper_;
};

// The value the report's expressions see for a caller's value.
xbase::Value toReportValue(const QVariant& value);

}  // namespace vitaplena::report
