#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "xbase/date.h"
#include "xbase/expr/expression.h"
#include "xbase/value.h"

namespace xbase::testing {

// One record of named values that expressions compile against and read: a
// name is "FIELD" or "Alias.FIELD", both without regard to letter case.
class TestRecord : public ExprResolver, public ExprContext {
  public:
    TestRecord() = default;
    TestRecord(std::initializer_list<std::pair<std::string, Value>> fields);

    void set(const std::string& name, Value value);
    void setDeleted(bool deleted) { deleted_ = deleted; }
    void setRecno(uint32_t recno) { recno_ = recno; }

    std::optional<FieldRef> resolve(std::string_view alias, std::string_view name) const override;
    Value fieldValue(FieldRef ref) const override { return values_[ref.index]; }
    bool deleted() const override { return deleted_; }
    uint32_t recno() const override { return recno_; }

  private:
    std::map<std::string, int> index_;
    std::vector<Value> values_;
    bool deleted_ = false;
    uint32_t recno_ = 0;
};

Value number(double n, int width = 0, int decimals = 0);
Value text(std::string cp1252);
Value date(int year, int month, int day);
Value emptyDate();
Value logical(bool b);

// A value as one comparable line: "C:<text>", "N:<number>", "D:<yyyymmdd>",
// "L:T" or "L:F".
std::string show(const Value& v);

// text compiled against record and evaluated on it, shown as above.
std::string evalShown(std::string_view text, const TestRecord& record);

// An expression and its value as show() prints it.
struct ShownCase {
    const char* expression;
    const char* expected;
};

// Each case's expression, evaluated on record, gives its expected value.
void expectShown(const std::vector<ShownCase>& cases, const TestRecord& record);

// Defined here, in the header, so that the test glob needs no extra source.

namespace detail {

inline std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace detail

inline TestRecord::TestRecord(std::initializer_list<std::pair<std::string, Value>> fields) {
    for (const auto& [name, value] : fields)
        set(name, value);
}

inline void TestRecord::set(const std::string& name, Value value) {
    const std::string key = detail::upper(name);
    const auto it = index_.find(key);
    if (it != index_.end()) {
        values_[it->second] = std::move(value);
        return;
    }
    index_[key] = static_cast<int>(values_.size());
    values_.push_back(std::move(value));
}

inline std::optional<FieldRef> TestRecord::resolve(std::string_view alias,
                                                   std::string_view name) const {
    const std::string key =
        alias.empty() ? detail::upper(name) : detail::upper(alias) + "." + detail::upper(name);
    const auto it = index_.find(key);
    if (it == index_.end()) return std::nullopt;
    return FieldRef{0, it->second};
}

inline Value number(double n, int width, int decimals) {
    return Value::numeric(n, width, decimals);
}
inline Value text(std::string cp1252) {
    return Value::character(std::move(cp1252));
}
inline Value date(int year, int month, int day) {
    return Value::ofDate(*Date::fromYmd(year, month, day));
}
inline Value emptyDate() {
    return Value::ofDate(Date());
}
inline Value logical(bool b) {
    return Value::ofLogical(b);
}

inline std::string show(const Value& v) {
    switch (v.type) {
        case ValueType::Character:
        case ValueType::Memo:
            return "C:" + v.text;
        case ValueType::Numeric: {
            char buf[64];
            std::snprintf(buf, sizeof buf, "N:%.10g", v.number);
            return buf;
        }
        case ValueType::Date:
            return "D:" + v.date.dtos();
        case ValueType::Logical:
            return v.logical ? "L:T" : "L:F";
        case ValueType::Nil:
            break;
    }
    return "U";
}

inline std::string evalShown(std::string_view text, const TestRecord& record) {
    return show(Expression::compile(text, record).evaluate(record));
}

inline void expectShown(const std::vector<ShownCase>& cases, const TestRecord& record) {
    for (const ShownCase& c : cases)
        EXPECT_EQ(evalShown(c.expression, record), c.expected) << c.expression;
}

}  // namespace xbase::testing
