#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "xbase/expr/expression.h"
#include "xbase/value.h"

namespace xbase::expr {

// Deepest tree (and deepest nesting of parentheses, calls and prefix
// operators) that compile accepts, so that neither parsing nor evaluation can
// run out of stack.
inline constexpr int kMaxDepth = 200;

// Longest text an evaluation may build (Space, Replicate, concatenation), so
// that a careless or hostile expression cannot ask for gigabytes.
inline constexpr size_t kMaxTextBytes = size_t{16} << 20;

// One node of a compiled expression.
class Node {
  public:
    explicit Node(int depth) : depth_(depth) {}
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Writes the node's value into out, reusing out's text buffer; out.text is
    // meaningful only when out is Character or Memo. Throws Error(Type) and
    // Error(Overflow).
    virtual void eval(const ExprContext& context, Value& out) const = 0;

    // The node and its children as Expression::shape() describes them.
    virtual ExprShape shape() const { return {}; }

    // 1 for a leaf, else one more than the deepest child.
    int depth() const { return depth_; }

  private:
    int depth_;
};

using NodePtr = std::unique_ptr<Node>;

inline bool isText(const Value& v) {
    return v.type == ValueType::Character || v.type == ValueType::Memo;
}

inline void setNumber(Value& out, double n, int width, int decimals) {
    out.type = ValueType::Numeric;
    out.number = n;
    out.width = width;
    out.decimals = decimals;
}

inline void setLogical(Value& out, bool b) {
    out.type = ValueType::Logical;
    out.logical = b;
}

inline void setDate(Value& out, Date d) {
    out.type = ValueType::Date;
    out.date = d;
}

// Makes out a Character value and hands back its text buffer to fill.
inline std::string& setText(Value& out) {
    out.type = ValueType::Character;
    return out.text;
}

const char* typeName(ValueType type);

// Error(Type) for an operator whose operands do not fit it.
[[noreturn]] void operandError(std::string_view op, const Value& left, const Value& right);
[[noreturn]] void operandError(std::string_view op, const Value& operand);

// Error(Overflow) unless a text of `size` bytes is within kMaxTextBytes.
void checkTextSize(std::string_view op, size_t size);

}  // namespace xbase::expr
