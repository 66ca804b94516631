#pragma once

#include <QString>
#include <string>

#include "xbase/date.h"

namespace vitaplena::report {

// Builds the filter a print hands to FILTEREXPRESSION from typed values, so
// that no text a user typed ever becomes part of the expression's code: numbers
// and dates are written by the program, texts are quoted.
//
//   ReportFilter().equal("Pacientes.Numero", 12).equal("Consultar1.cFecha", date)
//   gives  Pacientes.Numero == 12 .and. DToS(Consultar1.cFecha) == "20240305"
class ReportFilter {
  public:
    // field: "Alias.FIELD" or "FIELD" (letters, digits, "_"); anything else
    // throws std::invalid_argument, since a field name is never user text.
    ReportFilter& equal(const std::string& field, double number);
    ReportFilter& equal(const std::string& field, int number) {
        return equal(field, static_cast<double>(number));
    }
    // A date field compared with a date ("DToS(field) == yyyymmdd").
    ReportFilter& equal(const std::string& field, xbase::Date date);
    // A character field compared exactly with a text.
    ReportFilter& equal(const std::string& field, const QString& text);

    // The conditions joined by .and.; empty when there are none.
    const std::string& text() const { return text_; }

  private:
    void add(const std::string& condition);
    std::string text_;
};

// text as an xBase text literal (UTF-8), whatever quotes it holds.
std::string quoteText(const QString& text);

}  // namespace vitaplena::report
