#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "platform/report/fragment.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_page.h"
#include "xbase/expr/expression.h"

namespace vitaplena::report {

class ReportData;

// A band with its expressions compiled once for the whole run.
struct CompiledElement {
    const Element* element = nullptr;
    std::optional<xbase::Expression> value;
    std::optional<xbase::Expression> when;
};

struct CompiledBand {
    const Band* band = nullptr;
    std::optional<xbase::Expression> when;
    std::vector<CompiledElement> elements;
};

CompiledBand compileBand(const Band& band, const ReportData& data);

// Builds bands over the current values of a report's data.
class BandBuilder {
  public:
    BandBuilder(const ReportData& data, const FontSpec& reportFont, const QString& folder)
        : data_(data), reportFont_(reportFont), folder_(folder) {}

    // nullopt when the band's condition is false for the current row. Growing
    // elements push down what lies below them (arrangeGrown).
    std::optional<Fragment> build(const CompiledBand& band) const;

  private:
    bool passes(const std::optional<xbase::Expression>& when, int line) const;
    double addText(const Element& e, const QString& text, Page& page) const;
    double addMemo(const Element& e, const QString& memo, Page& page) const;
    void addPicture(const CompiledElement& c, Page& page) const;
    double addElement(const CompiledElement& c, Page& page) const;

    const ReportData& data_;
    const FontSpec& reportFont_;
    QString folder_;
};

}  // namespace vitaplena::report
