#include "platform/report/report_data.h"

#include <QString>
#include <algorithm>
#include <cmath>

#include "xbase/error.h"
#include "xbase/file_resolver.h"
#include "xbase/table_binding.h"

namespace vitaplena::report {
namespace {

constexpr int kVariableSource = -1;

bool sameName(std::string_view a, std::string_view b) {
    return QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()))
               .compare(QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())),
                        Qt::CaseInsensitive) == 0;
}

}  // namespace

struct ReportData::Source {
    const TableSpec& spec;
    std::unique_ptr<xbase::Table> table;
    std::optional<xbase::Expression> joinKey;  // over the tables before this one
    std::optional<xbase::Expression> tagKey;   // the tag's own key, over this table
};

ReportData::ReportData(const Definition& definition, std::string folder, ReportVariables& variables)
    : definition_(definition), folder_(std::move(folder)), variables_(variables) {}

ReportData::~ReportData() = default;

void ReportData::connect() {
    if (connected_) return;
    for (const TableSpec& spec : definition_.tables)
        openSource(spec);
    connected_ = true;
}

void ReportData::close() {
    sources_.clear();
    connected_ = false;
}

void ReportData::openSource(const TableSpec& spec) {
    xbase::OpenOptions options;
    options.readOnly = true;
    options.alias = spec.alias;
    auto source = std::make_unique<Source>(Source{spec, nullptr, std::nullopt, std::nullopt});
    source->table = xbase::Table::open(xbase::resolvePath(folder_, spec.file), options);
    xbase::Table& table = *source->table;
    if (!spec.order.empty()) table.setOrder(spec.order);
    // The join key sees only the tables opened so far.
    sources_.push_back(std::move(source));
    Source& s = *sources_.back();
    if (spec.key.empty()) return;
    s.joinKey = compile(spec.key);
    if (spec.byRecno) return;
    s.tagKey = xbase::Expression::compile(table.tagKeyExpr(table.order() - 1),
                                          xbase::TableResolver(table));
}

xbase::Expression ReportData::compile(const ExprText& expr) const {
    try {
        return xbase::Expression::compile(expr.text, *this);
    } catch (const xbase::Error& e) {
        throw xbase::Error(
            e.code(), "report",
            "línea " + std::to_string(expr.line) + ": {" + expr.text + "}: " + e.description());
    }
}

ReportData::RowFilter ReportData::compileFilter(const ExprText& expr) const {
    xbase::Expression expression = compile(expr);
    return {std::move(expression), depthOf(expr.text)};
}

ReportData::RowFilter ReportData::compileFilter(const std::string& text) const {
    try {
        xbase::Expression expression = xbase::Expression::compile(text, *this);
        return {std::move(expression), depthOf(text)};
    } catch (const xbase::Error& e) {
        throw xbase::Error(e.code(), "report", "filtro «" + text + "»: " + e.description());
    }
}

// Compiles text once more, only to learn which tables its names reach.
// REQUIRES: text compiles.
size_t ReportData::depthOf(std::string_view text) const {
    class Recorder : public xbase::ExprResolver {
      public:
        Recorder(const ReportData& data, size_t last) : data_(data), last_(last) {}
        std::optional<xbase::FieldRef> resolve(std::string_view alias,
                                               std::string_view name) const override {
            const auto ref = data_.resolve(alias, name);
            if (ref) depth = ref->source < 0 ? last_ : std::max(depth, size_t(ref->source));
            return ref;
        }
        mutable size_t depth = 0;

      private:
        const ReportData& data_;
        size_t last_;
    };
    const Recorder recorder(*this, sources_.empty() ? 0 : sources_.size() - 1);
    xbase::Expression::compile(text, recorder);
    return recorder.depth;
}

std::optional<xbase::FieldRef> ReportData::resolve(std::string_view alias,
                                                   std::string_view name) const {
    if (alias.empty()) {
        if (const auto v = variables_.find(name))
            return xbase::FieldRef{kVariableSource, static_cast<int>(*v)};
    }
    for (size_t i = 0; i < sources_.size(); ++i) {
        const xbase::Table& table = *sources_[i]->table;
        if (!alias.empty() && !sameName(alias, sources_[i]->spec.alias)) continue;
        if (const auto field = table.fieldIndex(name))
            return xbase::FieldRef{static_cast<int>(i), static_cast<int>(*field)};
        if (!alias.empty()) return std::nullopt;
    }
    return std::nullopt;
}

xbase::Value ReportData::fieldValue(xbase::FieldRef ref) const {
    if (ref.source == kVariableSource) return variables_.value(static_cast<size_t>(ref.index));
    return sources_[static_cast<size_t>(ref.source)]->table->get(static_cast<size_t>(ref.index));
}

bool ReportData::deleted() const {
    return !sources_.empty() && sources_.front()->table->deleted();
}

uint32_t ReportData::recno() const {
    return sources_.empty() ? 0 : sources_.front()->table->recno();
}

std::vector<Row> ReportData::collectRows(const std::vector<RowFilter>& filters) {
    std::vector<Row> rows;
    Row row(sources_.size(), 0);
    if (sources_.empty()) {
        if (accepted(filters, 0)) rows.push_back(row);
        return rows;
    }
    walk(0, row, filters, rows);
    return rows;
}

// Depth first over the joins: a join without a matching row still gives one
// row, with that table's values empty, so that a patient without a consultation
// is not lost unless a filter asks for one.
void ReportData::walk(size_t level, Row& row, const std::vector<RowFilter>& filters,
                      std::vector<Row>& out) {
    if (level == sources_.size()) {
        out.push_back(row);
        return;
    }
    Source& s = *sources_[level];
    xbase::Table& table = *s.table;
    if (level == 0) {
        for (table.goTop(); !table.eof(); table.skip()) {
            row[0] = table.recno();
            walkPositioned(0, row, filters, out);
        }
        return;
    }
    const xbase::Value key = s.joinKey->evaluate(*this);
    if (s.spec.byRecno) {
        row[level] = recordNumbered(s, key);
        table.goTo(row[level]);
        walkPositioned(level, row, filters, out);
        return;
    }
    bool any = false;
    if (table.seek(key)) {
        do {
            row[level] = table.recno();
            any = true;
            walkPositioned(level, row, filters, out);
            if (!s.spec.many) break;
            table.skip();
        } while (!table.eof() && keyMatches(s, key));
    }
    if (any) return;
    row[level] = 0;
    table.goTo(0);
    walkPositioned(level, row, filters, out);
}

// The table of level is on its record: the filters that read no deeper table
// decide whether the joins below are walked at all.
void ReportData::walkPositioned(size_t level, Row& row, const std::vector<RowFilter>& filters,
                                std::vector<Row>& out) {
    if (accepted(filters, level)) walk(level + 1, row, filters, out);
}

// The record a join by record number reaches: 0 (the table's empty values)
// for a number that names no record, and for a deleted record, which a
// report never shows.
uint32_t ReportData::recordNumbered(const Source& s, const xbase::Value& key) const {
    if (key.type != xbase::ValueType::Numeric)
        throw xbase::Error(xbase::ErrorCode::Type, "report",
                           "línea " + std::to_string(s.spec.line) + ": {" + s.spec.key.text +
                               "} no da un número de registro");
    xbase::Table& table = *s.table;
    if (key.number < 1 || key.number > table.recCount() || key.number != std::floor(key.number))
        return 0;
    const auto recno = static_cast<uint32_t>(key.number);
    table.goTo(recno);
    return table.deleted() ? 0 : recno;
}

bool ReportData::keyMatches(const Source& s, const xbase::Value& key) const {
    const xbase::Table& table = *s.table;
    const xbase::TableRecordContext context(table, table.currentRecord(), table.recno());
    const xbase::Value own = s.tagKey->evaluate(context);
    switch (own.type) {
        case xbase::ValueType::Character:
        case xbase::ValueType::Memo:
            return own.text.compare(0, key.text.size(), key.text) == 0;
        case xbase::ValueType::Numeric:
            return own.number == key.number;
        case xbase::ValueType::Date:
            return own.date == key.date;
        case xbase::ValueType::Logical:
            return own.logical == key.logical;
        case xbase::ValueType::Nil:
            return false;
    }
    return false;
}

bool ReportData::accepted(const std::vector<RowFilter>& filters, size_t level) const {
    for (const RowFilter& filter : filters) {
        if (filter.depth != level) continue;
        const xbase::Value v = filter.expression.evaluate(*this);
        if (v.type != xbase::ValueType::Logical)
            throw xbase::Error(
                xbase::ErrorCode::Type, "report",
                "el filtro «" + filter.expression.text() + "» no da un valor lógico");
        if (!v.logical) return false;
    }
    return true;
}

void ReportData::position(const Row& row) {
    for (size_t i = 0; i < sources_.size(); ++i) {
        xbase::Table& table = *sources_[i]->table;
        if (table.recno() != row[i] || table.eof() != (row[i] == 0)) table.goTo(row[i]);
    }
}

}  // namespace vitaplena::report
