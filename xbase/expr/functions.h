#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "xbase/expr/node.h"

namespace xbase::expr {

class Call;

// One function of the language. The implementation evaluates the arguments
// it needs itself, so IIf() can leave the branch it does not take alone.
struct FunctionDef {
    std::string_view name;  // as written in messages; matched without regard to case
    int minArgs;
    int maxArgs;
    void (*impl)(const Call& call, const ExprContext& context, Value& out);
};

// A function applied to its arguments.
class Call final : public Node {
  public:
    // REQUIRES: args.size() is within def's bounds.
    Call(const FunctionDef& def, std::vector<NodePtr> args);

    void eval(const ExprContext& context, Value& out) const override {
        def_.impl(*this, context, out);
    }
    ExprShape shape() const override;

    std::string_view name() const { return def_.name; }
    size_t argCount() const { return args_.size(); }

    // Argument i evaluated into out, of any type.
    void arg(size_t i, const ExprContext& context, Value& out) const {
        args_[i]->eval(context, out);
    }
    // Argument i evaluated into out; Error(Type) unless it is a number.
    double number(size_t i, const ExprContext& context, Value& out) const;
    // The same, cut to a whole number and clamped to +-1e9 (a count or a position).
    int count(size_t i, const ExprContext& context) const;
    // Argument i evaluated into out; Error(Type) unless it is text.
    void text(size_t i, const ExprContext& context, Value& out) const;
    // Argument i, a date; Error(Type) otherwise.
    Date date(size_t i, const ExprContext& context, Value& out) const;

    // Error(Type) naming the function and argument i (0-based) and what it held.
    [[noreturn]] void argumentError(size_t i, const Value& got) const;

  private:
    const FunctionDef& def_;
    std::vector<NodePtr> args_;
};

// The function called `name` (any letter case), or null.
const FunctionDef* findFunction(std::string_view name);

// The functions of each group, for findFunction.
std::span<const FunctionDef> textFunctions();
std::span<const FunctionDef> numberFunctions();
std::span<const FunctionDef> dateFunctions();
std::span<const FunctionDef> otherFunctions();

}  // namespace xbase::expr
