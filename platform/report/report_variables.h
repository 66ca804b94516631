#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/value.h"

namespace vitaplena::report {

// The named values a report's expressions read besides table fields: those the
// definition declares, those the caller sets, and the page numbers. Names
// compare without regard to letter case.
class ReportVariables {
  public:
    // Built in: the page being printed and the pages of the whole report.
    static constexpr std::string_view kPageNo = "PageNo";
    static constexpr std::string_view kPageCount = "PageCount";

    ReportVariables();

    // The variable's index, adding it (with no value) when it is new.
    size_t declare(std::string_view name);
    std::optional<size_t> find(std::string_view name) const;
    size_t size() const { return vars_.size(); }
    const std::string& name(size_t index) const { return vars_[index].name; }

    const xbase::Value& value(size_t index) const { return vars_[index].value; }
    void put(size_t index, const xbase::Value& value) { vars_[index].value = value; }

    // What the caller fixed: a value that replaces the definition's starting
    // value, and an update value that replaces its update expression.
    void setByCaller(std::string_view name, const xbase::Value& value);
    void setUpdateByCaller(std::string_view name, const xbase::Value& value);
    const std::optional<xbase::Value>& callerValue(size_t index) const {
        return vars_[index].callerValue;
    }
    const std::optional<xbase::Value>& callerUpdate(size_t index) const {
        return vars_[index].callerUpdate;
    }

  private:
    struct Var {
        std::string name;
        xbase::Value value;
        std::optional<xbase::Value> callerValue;
        std::optional<xbase::Value> callerUpdate;
    };
    std::vector<Var> vars_;
};

}  // namespace vitaplena::report
