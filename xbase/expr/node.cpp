/*
 * Supplies the type names and error throwers that node evaluation uses for operands of the wrong
 * type and for texts over the size limit.
 */
#include "xbase/expr/node.h"

#include "xbase/error.h"

namespace xbase::expr {

const char* typeName(ValueType type) {
    switch (type) {
        case ValueType::Character:
            return "Character";
        case ValueType::Numeric:
            return "Numeric";
        case ValueType::Date:
            return "Date";
        case ValueType::Logical:
            return "Logical";
        case ValueType::Memo:
            return "Memo";
        case ValueType::Nil:
            return "Nil";
    }
    // Reached only by a value outside the enumerators.
    return "unknown";
}

void operandError(std::string_view op, const Value& left, const Value& right) {
    throw Error(
        ErrorCode::Type, std::string(op),
        std::string("operands of type ") + typeName(left.type) + " and " + typeName(right.type));
}

void operandError(std::string_view op, const Value& operand) {
    throw Error(ErrorCode::Type, std::string(op),
                std::string("operand of type ") + typeName(operand.type));
}

// A size equal to kMaxTextBytes still passes; one byte more throws Error(Overflow) stating both
// the size and the limit.
void checkTextSize(std::string_view op, size_t size) {
    if (size <= kMaxTextBytes) return;
    throw Error(ErrorCode::Overflow, std::string(op),
                "text of " + std::to_string(size) + " bytes is longer than the limit of " +
                    std::to_string(kMaxTextBytes));
}

}  // namespace xbase::expr
