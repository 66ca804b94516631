// IIf, Empty, Descend, Deleted and RecNo.
#include <algorithm>
#include <array>

#include "xbase/expr/functions.h"

namespace xbase::expr {
namespace {

// Descend() of a date: this constant less its Julian day, so later dates give
// smaller numbers and the empty date the largest.
constexpr double kDescendDateBase = 5231808;

void iifFn(const Call& call, const ExprContext& context, Value& out) {
    call.arg(0, context, out);
    if (out.type != ValueType::Logical) call.argumentError(0, out);
    call.arg(out.logical ? 1 : 2, context, out);
}

bool isWhite(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

void emptyFn(const Call& call, const ExprContext& context, Value& out) {
    call.arg(0, context, out);
    bool empty = true;
    switch (out.type) {
        case ValueType::Character:
        case ValueType::Memo:
            empty = std::all_of(out.text.begin(), out.text.end(), isWhite);
            break;
        case ValueType::Numeric:
            empty = out.number == 0;
            break;
        case ValueType::Date:
            empty = out.date.empty();
            break;
        case ValueType::Logical:
            empty = !out.logical;
            break;
        case ValueType::Nil:
            break;
    }
    setLogical(out, empty);
}

// A value whose ascending order is the reverse of its argument's: each byte of
// a text becomes 256 less itself (0 stays 0), a number its negation.
void descendFn(const Call& call, const ExprContext& context, Value& out) {
    call.arg(0, context, out);
    switch (out.type) {
        case ValueType::Character:
        case ValueType::Memo:
            for (char& c : setText(out))
                c = static_cast<char>(256 - static_cast<unsigned char>(c));
            return;
        case ValueType::Numeric:
            out.number = -out.number;
            return;
        case ValueType::Date:
            setNumber(out, kDescendDateBase - out.date.julian(), 0, 0);
            return;
        case ValueType::Logical:
            out.logical = !out.logical;
            return;
        case ValueType::Nil:
            call.argumentError(0, out);
    }
}

void deletedFn(const Call&, const ExprContext& context, Value& out) {
    setLogical(out, context.deleted());
}

void recnoFn(const Call&, const ExprContext& context, Value& out) {
    setNumber(out, context.recno(), 0, 0);
}

constexpr std::array<FunctionDef, 5> kFunctions = {{
    {"IIf", 3, 3, iifFn},
    {"Empty", 1, 1, emptyFn},
    {"Descend", 1, 1, descendFn},
    {"Deleted", 0, 0, deletedFn},
    {"RecNo", 0, 0, recnoFn},
}};

}  // namespace

std::span<const FunctionDef> otherFunctions() {
    return kFunctions;
}

}  // namespace xbase::expr
