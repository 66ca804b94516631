#pragma once

#include <string_view>

#include "xbase/expr/node.h"

namespace xbase::expr {

enum class BinaryOp {
    Add,
    Subtract,
    Multiply,
    Divide,
    Modulo,
    Power,
    Equal,       // texts: the left one compared over the length of the right one
    ExactEqual,  // texts: byte for byte, lengths included
    NotEqual,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    Contains,  // $: the left text occurs in the right one
    And,
    Or,
};

enum class UnaryOp { Negate, Plus, Not };

// REQUIRES: both operands non-null. Operand types are checked when evaluated.
NodePtr makeBinary(BinaryOp op, NodePtr left, NodePtr right);
NodePtr makeUnary(UnaryOp op, NodePtr operand);

// Compares two values of one kind as the relational operators do: texts as
// raw bytes, with `exact` false the left text only over the length of the
// right one (so an empty right text equals anything). Returns <0, 0 or >0.
// Throws Error(Type) naming op when the kinds differ or cannot be ordered.
int compareValues(const Value& left, const Value& right, bool exact, std::string_view op);

// d moved by whole days (the fraction dropped); the empty date stays empty.
// Throws Error(Overflow) naming op beyond the years 1 to 9999.
Date shiftDate(Date d, double days, std::string_view op);

}  // namespace xbase::expr
