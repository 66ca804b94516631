#include "platform/ui/routine_name.h"

#include <vector>

namespace vitaplena::ui {
namespace {

constexpr std::string_view kOperator = "operator";
constexpr std::string_view kLambda = "<lambda";

// One name between "::" separators, and whether a parameter list followed it.
struct Part {
    std::string name;
    bool called = false;
};

bool isWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The position just past the bracket that closes the one at `open`.
size_t pastClosing(std::string_view s, size_t open) {
    int depth = 0;
    for (size_t i = open; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '(' || c == '<' || c == '[' || c == '{') ++depth;
        if ((c == ')' || c == '>' || c == ']' || c == '}') && --depth == 0) return i + 1;
    }
    return s.size();
}

bool operatorAt(std::string_view s, size_t i) {
    return s.substr(i, kOperator.size()) == kOperator && (i == 0 || !isWordChar(s[i - 1])) &&
           (i + kOperator.size() == s.size() || !isWordChar(s[i + kOperator.size()]));
}

// "operator" and its symbol, or its type or word ("operator bool", "operator
// new"), up to its parameter list.
size_t pastOperatorName(std::string_view s, size_t i) {
    i += kOperator.size();
    if (s.substr(i, 2) == "()") return i + 2;
    const bool word = i < s.size() && s[i] == ' ';
    while (i < s.size() && s[i] != '(')
        i = word && s[i] == '<' ? pastClosing(s, i) : i + 1;
    return i;
}

std::vector<Part> partsOf(std::string_view s) {
    std::vector<Part> parts(1);
    bool seenCall = false;    // a parameter list came: spaces no longer end a return type
    bool qualifiers = false;  // past a parameter list or a space after it, until the next "::"
    for (size_t i = 0; i < s.size();) {
        Part& part = parts.back();
        const char c = s[i];
        if (s.substr(i, 2) == "::") {
            parts.emplace_back();
            qualifiers = false;
            i += 2;
        } else if (seenCall && c == '[') {
            break;  // the template clause
        } else if (c == ' ') {
            if (seenCall)
                qualifiers = true;
            else
                parts.assign(1, Part{});  // what came before was the return type
            ++i;
        } else if (qualifiers) {
            ++i;
        } else if (part.name.empty() && operatorAt(s, i)) {
            const size_t end = pastOperatorName(s, i);
            part.name = s.substr(i, end - i);
            i = end;
        } else if (c == '(' || c == '<' || c == '[' || c == '{') {
            const size_t end = pastClosing(s, i);
            if (part.name.empty()) {
                part.name = s.substr(i, end - i);  // {anonymous}, <lambda()>
            } else if (c == '(') {
                part.called = seenCall = qualifiers = true;
            }  // else template arguments, left out
            i = end;
        } else {
            part.name += c;
            ++i;
        }
    }
    return parts;
}

std::string shown(const Part& part) {
    return part.name.starts_with(kLambda) ? std::string(kLambda) + ">" : part.name;
}

}  // namespace

std::string shortRoutineName(std::string_view signature) {
    const std::vector<Part> parts = partsOf(signature);
    size_t routine = parts.size() - 1;
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].called) routine = i;
    std::string name = shown(parts[routine]);
    for (size_t i = routine + 1; i < parts.size(); ++i)
        name += "::" + shown(parts[i]);
    return name;
}

}  // namespace vitaplena::ui
