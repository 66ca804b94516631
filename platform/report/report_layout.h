#pragma once

#include <QString>
#include <memory>
#include <string>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_page.h"
#include "platform/report/report_variables.h"

namespace vitaplena::report {

// Runs a definition over its rows and lays the bands out on pages: title, page
// header and footer on every page, group headers and footers where a group's
// key changes, a detail band per row, the summary at the end. Variables are
// reset and updated as their declarations say; the caller's values win.
class ReportLayout {
  public:
    // REQUIRES: data is connected; every reference outlives this object.
    // folder: where pictures named by the definition are found.
    ReportLayout(const Definition& definition, ReportData& data, ReportVariables& variables,
                 const PageSetup& setup, const QString& folder);
    ~ReportLayout();

    // The pages, for the rows that pass the definition's filter and callerFilter
    // (xBase text; empty for none). Throws xbase::Error when an expression
    // cannot be compiled or evaluated.
    RenderedReport run(const std::string& callerFilter);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The paper's size in millimetres, portrait.
QSizeF paperSize(Paper paper);

}  // namespace vitaplena::report
