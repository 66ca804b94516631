// Upper, Lower, the trims, SubStr, Left, Right, Space, Replicate, Len and
// StrTran.
#include <algorithm>
#include <array>

#include "xbase/codepage.h"
#include "xbase/expr/functions.h"

namespace xbase::expr {
namespace {

bool isWhite(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Only blanks count on the right (the padding of a field), while the left
// side also sheds tabs and line ends, as xBase's LTrim does.
void trimRight(std::string& s) {
    s.erase(s.find_last_not_of(' ') + 1);
}

void trimLeft(std::string& s) {
    const auto first = std::find_if_not(s.begin(), s.end(), isWhite);
    s.erase(s.begin(), first);
}

void upperFn(const Call& call, const ExprContext& context, Value& out) {
    call.text(0, context, out);
    for (char& c : setText(out))
        c = cp1252Upper(c);
}

void lowerFn(const Call& call, const ExprContext& context, Value& out) {
    call.text(0, context, out);
    for (char& c : setText(out))
        c = cp1252Lower(c);
}

void rtrimFn(const Call& call, const ExprContext& context, Value& out) {
    call.text(0, context, out);
    trimRight(setText(out));
}

void ltrimFn(const Call& call, const ExprContext& context, Value& out) {
    call.text(0, context, out);
    trimLeft(setText(out));
}

void alltrimFn(const Call& call, const ExprContext& context, Value& out) {
    call.text(0, context, out);
    trimRight(setText(out));
    trimLeft(out.text);
}

// Start 1 is the first byte, 0 counts as 1 and a negative start counts from
// the end; a start past the end or a length below 1 gives "".
void substrFn(const Call& call, const ExprContext& context, Value& out) {
    call.text(0, context, out);
    const int start = call.count(1, context);
    const auto size = static_cast<long long>(out.text.size());
    long long from = start > 0 ? start - 1LL : start < 0 ? std::max(size + start, 0LL) : 0;
    long long length = size;
    if (call.argCount() > 2) length = call.count(2, context);
    std::string& text = setText(out);
    if (from >= size || length <= 0) {
        text.clear();
        return;
    }
    length = std::min(length, size - from);
    text.erase(static_cast<size_t>(from + length));
    text.erase(0, static_cast<size_t>(from));
}

void leftFn(const Call& call, const ExprContext& context, Value& out) {
    call.text(0, context, out);
    const int n = call.count(1, context);
    std::string& text = setText(out);
    text.resize(std::min(text.size(), static_cast<size_t>(std::max(n, 0))));
}

void rightFn(const Call& call, const ExprContext& context, Value& out) {
    call.text(0, context, out);
    const int n = call.count(1, context);
    std::string& text = setText(out);
    const size_t keep = std::min(text.size(), static_cast<size_t>(std::max(n, 0)));
    text.erase(0, text.size() - keep);
}

void spaceFn(const Call& call, const ExprContext& context, Value& out) {
    const auto n = static_cast<size_t>(std::max(call.count(0, context), 0));
    checkTextSize("Space", n);
    setText(out).assign(n, ' ');
}

void replicateFn(const Call& call, const ExprContext& context, Value& out) {
    call.text(0, context, out);
    const auto times = static_cast<size_t>(std::max(call.count(1, context), 0));
    std::string& text = setText(out);
    if (text.empty() || times == 0) {
        text.clear();
        return;
    }
    checkTextSize("Replicate", text.size() * times);  // times <= 1e9: no wrap
    // Doubling keeps the copies few; the text repeats from its start, so any
    // prefix of it continues the pattern.
    const size_t total = text.size() * times;
    text.reserve(total);
    while (text.size() * 2 <= total)
        text.append(text.data(), text.size());
    text.append(text.data(), total - text.size());
}

void lenFn(const Call& call, const ExprContext& context, Value& out) {
    call.text(0, context, out);
    setNumber(out, static_cast<double>(out.text.size()), 0, 0);
}

// Every occurrence of search, left to right and never overlapping, replaced;
// an empty search leaves the text as it is.
void strtranFn(const Call& call, const ExprContext& context, Value& out) {
    Value search;
    Value replacement;
    call.text(1, context, search);
    call.text(2, context, replacement);
    call.text(0, context, out);
    std::string& text = setText(out);
    if (search.text.empty()) return;
    std::string result;
    size_t from = 0;
    for (size_t at = text.find(search.text); at != std::string::npos;
         at = text.find(search.text, from)) {
        result.append(text, from, at - from);
        result.append(replacement.text);
        from = at + search.text.size();
    }
    result.append(text, from, std::string::npos);
    checkTextSize("StrTran", result.size());
    text = std::move(result);
}

constexpr std::array<FunctionDef, 13> kFunctions = {{
    {"Upper", 1, 1, upperFn},
    {"Lower", 1, 1, lowerFn},
    {"Trim", 1, 1, rtrimFn},
    {"RTrim", 1, 1, rtrimFn},
    {"LTrim", 1, 1, ltrimFn},
    {"AllTrim", 1, 1, alltrimFn},
    {"SubStr", 2, 3, substrFn},
    {"Left", 2, 2, leftFn},
    {"Right", 2, 2, rightFn},
    {"Space", 1, 1, spaceFn},
    {"Replicate", 2, 2, replicateFn},
    {"Len", 1, 1, lenFn},
    {"StrTran", 3, 3, strtranFn},
}};

}  // namespace

std::span<const FunctionDef> textFunctions() {
    return kFunctions;
}

}  // namespace xbase::expr
