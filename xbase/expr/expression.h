#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/value.h"

namespace xbase {

namespace expr {
class Node;
}

// A field (or report variable) that a compiled expression reads; the numbers
// mean whatever the resolver that handed them out decides.
struct FieldRef {
    int source = 0;
    int index = 0;
};

// Compile time: turns the names an expression mentions into references.
class ExprResolver {
  public:
    virtual ~ExprResolver() = default;
    // alias is empty when the text names none ("NOMBRE" as against
    // "Pacientes.NOMBRE" or "Pacientes->NOMBRE"); both compare without regard
    // to letter case. nullopt: no such name.
    virtual std::optional<FieldRef> resolve(std::string_view alias,
                                            std::string_view name) const = 0;
};

// Evaluation time: the current values behind the references.
class ExprContext {
  public:
    virtual ~ExprContext() = default;
    virtual Value fieldValue(FieldRef ref) const = 0;
    // The same value written into out; a context that can fill out's text
    // buffer in place overrides this to spare an allocation per evaluation.
    virtual void readField(FieldRef ref, Value& out) const { out = fieldValue(ref); }
    virtual bool deleted() const { return false; }
    virtual uint32_t recno() const { return 0; }
};

// The outline of a compiled expression, for callers that run common forms of
// it their own faster way (index keys over record bytes). Only fields,
// literals, function calls and "+" are told apart; every other node is Other.
struct ExprShape {
    enum class Kind { Field, Literal, Call, Add, Other };
    Kind kind = Kind::Other;
    FieldRef field;               // Field
    Value literal;                // Literal
    std::string_view function;    // Call: the name as the language spells it, e.g. "Str"
    std::vector<ExprShape> args;  // Call: its arguments; Add: its two operands
};

// One xBase expression, compiled once and evaluated many times.
class Expression {
  public:
    // REQUIRES: text is UTF-8. Throws Error(Syntax) naming the text and the
    // position of the fault (nesting deeper than 200 levels is one), or
    // Error(NotFound) for an unknown field or function name.
    static Expression compile(std::string_view text, const ExprResolver& resolver);

    Expression(Expression&&) noexcept;
    Expression& operator=(Expression&&) noexcept;
    ~Expression();

    // Throws Error(Type) when the operands do not fit the operators, and
    // Error(Overflow) for a division by zero, a date beyond the year 9999 or
    // a text longer than 16 MiB.
    Value evaluate(const ExprContext& context) const;
    // The same, written into out: out's text buffer is reused, so a caller that
    // keeps one Value across evaluations allocates nothing once it is warm.
    // Throws as evaluate(context) does.
    void evaluate(const ExprContext& context, Value& out) const;

    // The outline of the compiled tree.
    ExprShape shape() const;

    // The text exactly as it was given.
    const std::string& text() const;

  private:
    Expression();
    std::string text_;
    std::unique_ptr<const expr::Node> root_;
};

}  // namespace xbase
