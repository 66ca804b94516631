#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/report/report_definition.h"
#include "platform/report/report_variables.h"
#include "xbase/expr/expression.h"
#include "xbase/table.h"

namespace vitaplena::report {

// One printed row: the record of every table of the report (0: none, the
// table's empty values).
using Row = std::vector<uint32_t>;

// The tables of a report, opened read-only from the data folder, with their
// joins, and the names its expressions use: fields of any table ("Alias.FIELD",
// "Alias->FIELD" or a bare field name) and the report's variables (bare names,
// which win over fields).
class ReportData : public xbase::ExprResolver, public xbase::ExprContext {
  public:
    // REQUIRES: definition and variables outlive this object.
    ReportData(const Definition& definition, std::string folder, ReportVariables& variables);
    ~ReportData() override;

    // Opens the tables the definition names (once). Throws xbase::Error when a
    // table or tag cannot be opened or a join key does not compile.
    void connect();
    bool connected() const { return connected_; }
    void close();

    // A filter with the last table it reads (in the definition's order; a
    // variable counts as the last table of all). It is tried as soon as that
    // table has its record, so that a driving row it refuses never walks the
    // joins below it.
    struct RowFilter {
        xbase::Expression expression;
        size_t depth = 0;
    };

    // Compiles an expression of the definition; a fault names the line.
    xbase::Expression compile(const ExprText& expr) const;
    // The definition's filter; a fault names the line.
    RowFilter compileFilter(const ExprText& expr) const;
    // The caller's filter; a fault quotes the filter.
    RowFilter compileFilter(const std::string& text) const;

    // Every row of the driving table with its joined rows that passes all the
    // filters, in the driving table's order. Without tables: one empty row.
    std::vector<Row> collectRows(const std::vector<RowFilter>& filters);
    // Puts every table on the row's records.
    void position(const Row& row);

    std::optional<xbase::FieldRef> resolve(std::string_view alias,
                                           std::string_view name) const override;
    xbase::Value fieldValue(xbase::FieldRef ref) const override;
    bool deleted() const override;
    uint32_t recno() const override;

  private:
    struct Source;
    void walk(size_t level, Row& row, const std::vector<RowFilter>& filters, std::vector<Row>& out);
    void walkPositioned(size_t level, Row& row, const std::vector<RowFilter>& filters,
                        std::vector<Row>& out);
    // Whether every filter that reads no table below level holds; all of them
    // when level is past the last table.
    bool accepted(const std::vector<RowFilter>& filters, size_t level) const;
    size_t depthOf(std::string_view text) const;
    bool keyMatches(const Source& source, const xbase::Value& key) const;
    uint32_t recordNumbered(const Source& source, const xbase::Value& key) const;
    void openSource(const TableSpec& spec);

    const Definition& definition_;
    std::string folder_;
    ReportVariables& variables_;
    std::vector<std::unique_ptr<Source>> sources_;
    bool connected_ = false;
};

}  // namespace vitaplena::report
