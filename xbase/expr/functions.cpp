/*
 * Builds function-call nodes, gives function implementations typed access to their arguments, and
 * looks functions up by name across four groups. A Call's depth is one more than its deepest
 * argument. Arguments are evaluated only when an implementation asks for them, and an argument of
 * the wrong type becomes Error(Type) naming the function and the argument.
 */
#include "xbase/expr/functions.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "xbase/error.h"

namespace xbase::expr {
namespace {

// Zero for an empty list, so a call without arguments has depth 1.
int deepest(const std::vector<NodePtr>& args) {
    int depth = 0;
    for (const auto& a : args)
        depth = std::max(depth, a->depth());
    return depth;
}

// Bytes are widened to unsigned char before toupper, which must not be given negative values.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (std::toupper(x) != std::toupper(y)) return false;
    }
    return true;
}

}  // namespace

Call::Call(const FunctionDef& def, std::vector<NodePtr> args)
    : Node(1 + deepest(args)), def_(def), args_(std::move(args)) {}

ExprShape Call::shape() const {
    ExprShape s;
    s.kind = ExprShape::Kind::Call;
    s.function = def_.name;
    for (const NodePtr& a : args_)
        s.args.push_back(a->shape());
    return s;
}

double Call::number(size_t i, const ExprContext& context, Value& out) const {
    args_[i]->eval(context, out);
    if (out.type != ValueType::Numeric) argumentError(i, out);
    return out.number;
}

int Call::count(size_t i, const ExprContext& context) const {
    Value v;
    const double n = number(i, context, v);
    // NaN gives 0; otherwise the value is cut toward zero and clamped, so 3.9 gives 3, -2.5 gives
    // -2 and 5e12 gives 1000000000.
    if (std::isnan(n)) return 0;
    return static_cast<int>(std::clamp(std::trunc(n), -1e9, 1e9));
}

void Call::text(size_t i, const ExprContext& context, Value& out) const {
    args_[i]->eval(context, out);
    if (!isText(out)) argumentError(i, out);
}

Date Call::date(size_t i, const ExprContext& context, Value& out) const {
    args_[i]->eval(context, out);
    if (out.type != ValueType::Date) argumentError(i, out);
    return out.date;
}

void Call::argumentError(size_t i, const Value& got) const {
    throw Error(
        ErrorCode::Type, std::string(def_.name),
        "argument " + std::to_string(i + 1) + " of type " + typeName(got.type) + " does not fit");
}

const FunctionDef* findFunction(std::string_view name) {
    // Groups are searched in the order text, number, date, other, and the first match wins, so a
    // name found in two groups resolves to the earlier group.
    for (const auto group :
         {textFunctions(), numberFunctions(), dateFunctions(), otherFunctions()}) {
        const auto it = std::find_if(group.begin(), group.end(),
                                     [&](const FunctionDef& f) { return sameName(f.name, name); });
        if (it != group.end()) return &*it;
    }
    return nullptr;
}

}  // namespace xbase::expr
