#include "platform/report/report_variables.h"

#include <QString>

namespace vitaplena::report {
namespace {

bool sameName(std::string_view a, std::string_view b) {
    return QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()))
               .compare(QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())),
                        Qt::CaseInsensitive) == 0;
}

}  // namespace

ReportVariables::ReportVariables() {
    put(declare(kPageNo), xbase::Value::numeric(0));
    put(declare(kPageCount), xbase::Value::numeric(0));
}

size_t ReportVariables::declare(std::string_view name) {
    if (const auto found = find(name)) return *found;
    vars_.push_back(Var{std::string(name), xbase::Value::character(""), {}, {}});
    return vars_.size() - 1;
}

std::optional<size_t> ReportVariables::find(std::string_view name) const {
    for (size_t i = 0; i < vars_.size(); ++i)
        if (sameName(vars_[i].name, name)) return i;
    return std::nullopt;
}

void ReportVariables::setByCaller(std::string_view name, const xbase::Value& value) {
    const size_t i = declare(name);
    vars_[i].callerValue = value;
    vars_[i].value = value;
}

void ReportVariables::setUpdateByCaller(std::string_view name, const xbase::Value& value) {
    vars_[declare(name)].callerUpdate = value;
}

}  // namespace vitaplena::report
