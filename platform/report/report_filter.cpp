#include "platform/report/report_filter.h"

#include <cctype>
#include <cmath>
#include <stdexcept>

#include "xbase/expr/number_format.h"

namespace vitaplena::report {
namespace {

bool isName(std::string_view s) {
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s.front()))) return false;
    for (const char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

const std::string& checkedField(const std::string& field) {
    const size_t dot = field.find('.');
    const bool ok = dot == std::string::npos
                        ? isName(field)
                        : isName(field.substr(0, dot)) && isName(field.substr(dot + 1));
    if (!ok) throw std::invalid_argument("not a field name: " + field);
    return field;
}

std::string numberText(double n) {
    if (!std::isfinite(n)) throw std::invalid_argument("not a finite number");
    std::string out;
    int decimals = 0;
    while (decimals < 8 && xbase::expr::roundHalfAway(n, decimals) != n)
        ++decimals;
    xbase::expr::formatNumberAtLeast(n, 1, decimals, out);
    return out;
}

}  // namespace

std::string quoteText(const QString& text) {
    // A literal may not hold its own delimiter: the text is cut into runs that
    // each lack one of the two quotes, joined with "+".
    const std::string utf8 = text.toStdString();
    std::string out;
    std::string run;
    bool hasSingle = false;
    bool hasDouble = false;
    auto flush = [&] {
        if (!out.empty()) out += " + ";
        const char quote = hasSingle ? '"' : '\'';
        out += quote + run + quote;
        run.clear();
        hasSingle = hasDouble = false;
    };
    for (const char c : utf8) {
        if ((c == '\'' && hasDouble) || (c == '"' && hasSingle)) flush();
        hasSingle = hasSingle || c == '\'';
        hasDouble = hasDouble || c == '"';
        run += c;
    }
    flush();
    return out;
}

ReportFilter& ReportFilter::equal(const std::string& field, double number) {
    add(checkedField(field) + " == " + numberText(number));
    return *this;
}

ReportFilter& ReportFilter::equal(const std::string& field, xbase::Date date) {
    add("DToS(" + checkedField(field) + ") == \"" + date.dtos() + "\"");
    return *this;
}

ReportFilter& ReportFilter::equal(const std::string& field, const QString& text) {
    add(checkedField(field) + " == " + quoteText(text));
    return *this;
}

void ReportFilter::add(const std::string& condition) {
    if (!text_.empty()) text_ += " .and. ";
    text_ += condition;
}

}  // namespace vitaplena::report
