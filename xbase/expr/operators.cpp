/*
 * Builds and evaluates the tree nodes for binary and unary operators. makeBinary picks a node
 * class for each BinaryOp: Add and Subtract handle text, number and date mixes, Arithmetic the
 * purely numeric operators, Compare the relations through compareValues, Contains the $ test, and
 * Logical the short-circuit .AND./.OR. Every binary node except Logical evaluates the left operand
 * into the caller's out and the right one into a local Value, then overwrites out with the result,
 * so out's text buffer is reused from node to node. Type mismatches throw through operandError;
 * division by zero and dates outside the years 1 to 9999 throw Error(Overflow).
 */
#include "xbase/expr/operators.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "xbase/error.h"
#include "xbase/expr/number_format.h"

namespace xbase::expr {
namespace {

// What division and powers carry when their result is not a whole number of
// whole operands: xBase's default SET DECIMALS.
constexpr int kDefaultDecimals = 2;

// Base of the two-operand nodes: owns both children, and its depth is one more than the deeper
// child's, which the parser checks against kMaxDepth.
class Binary : public Node {
  public:
    Binary(NodePtr left, NodePtr right)
        : Node(1 + std::max(left->depth(), right->depth())),
          left_(std::move(left)),
          right_(std::move(right)) {}

  protected:
    // Both operands evaluated, the left first: the left into out, the right
    // returned.
    Value evalOperands(const ExprContext& context, Value& out) const {
        // Left first, so the left operand's errors surface before the right one is evaluated.
        left_->eval(context, out);
        Value right;
        right_->eval(context, right);
        return right;
    }

    NodePtr left_;
    NodePtr right_;
};

class Add final : public Binary {
  public:
    using Binary::Binary;

    ExprShape shape() const override {
        ExprShape s;
        s.kind = ExprShape::Kind::Add;
        s.args.push_back(left_->shape());
        s.args.push_back(right_->shape());
        return s;
    }

    void eval(const ExprContext& context, Value& out) const override {
        Value right = evalOperands(context, out);
        // Tested before setText, because setText turns a Memo into Character; Memo plus Character
        // therefore yields Character.
        if (isText(out) && isText(right)) {
            checkTextSize("+", out.text.size() + right.text.size());
            setText(out).append(right.text);
        } else if (out.type == ValueType::Numeric && right.type == ValueType::Numeric) {
            // The sum carries width 0 and the larger number of decimals, so 1.5 + 2.25 carries 2
            // decimals.
            setNumber(out, out.number + right.number, 0, std::max(out.decimals, right.decimals));
        } else if (out.type == ValueType::Date && right.type == ValueType::Numeric) {
            // Date plus number or number plus date both move the date by the number's whole days;
            // shiftDate drops the fraction.
            setDate(out, shiftDate(out.date, right.number, "+"));
        } else if (out.type == ValueType::Numeric && right.type == ValueType::Date) {
            setDate(out, shiftDate(right.date, out.number, "+"));
        } else {
            operandError("+", out, right);
        }
    }
};

class Subtract final : public Binary {
  public:
    using Binary::Binary;

    void eval(const ExprContext& context, Value& out) const override {
        Value right = evalOperands(context, out);
        if (isText(out) && isText(right)) {
            concatMovingBlanks(out, right);
        } else if (out.type == ValueType::Numeric && right.type == ValueType::Numeric) {
            setNumber(out, out.number - right.number, 0, std::max(out.decimals, right.decimals));
        } else if (out.type == ValueType::Date && right.type == ValueType::Numeric) {
            setDate(out, shiftDate(out.date, -right.number, "-"));
        } else if (out.type == ValueType::Date && right.type == ValueType::Date) {
            // Date minus date gives the difference in days as a whole number with no decimals.
            setNumber(out, static_cast<double>(out.date.julian()) - right.date.julian(), 0, 0);
        } else {
            operandError("-", out, right);
        }
    }

  private:
    // "AB  " - "CD" gives "ABCD  ": the left text's trailing blanks go to the end.
    static void concatMovingBlanks(Value& out, const Value& right) {
        checkTextSize("-", out.text.size() + right.text.size());
        std::string& text = setText(out);
        // "AB  " gives kept 2 and blanks 2; an all-blank or empty left text gives kept 0, so all
        // of it moves behind the right text.
        const size_t kept = text.find_last_not_of(' ') + 1;  // npos + 1 == 0
        const size_t blanks = text.size() - kept;
        text.resize(kept);
        text.append(right.text);
        text.append(blanks, ' ');
    }
};

class Arithmetic final : public Binary {
  public:
    Arithmetic(BinaryOp op, NodePtr left, NodePtr right)
        : Binary(std::move(left), std::move(right)), op_(op) {}

    void eval(const ExprContext& context, Value& out) const override {
        Value right = evalOperands(context, out);
        // Both operands must be numeric before the zero check below looks at b.
        if (out.type != ValueType::Numeric || right.type != ValueType::Numeric)
            operandError(symbol(), out, right);
        const double a = out.number;
        const double b = right.number;
        // Only / and % reject a zero divisor; 0 ** 0 and 5 * 0 go through to the switch.
        if (b == 0 && (op_ == BinaryOp::Divide || op_ == BinaryOp::Modulo))
            throw Error(ErrorCode::Overflow, symbol(), "division by zero");
        switch (op_) {
            case BinaryOp::Multiply:
                // The decimals add up and are capped at kMaxDecimals: 1.5 * 2.25 carries 1 + 2 =
                // 3.
                setNumber(out, a * b, 0, std::min(out.decimals + right.decimals, kMaxDecimals));
                return;
            case BinaryOp::Divide:
                // 6 / 3 carries 0 decimals, 7 / 2 (3.5) carries 2, and 6.0 / 3 carries 2 because
                // its left operand has decimals.
                setNumber(out, a / b, 0, quotientDecimals(out, right, a / b));
                return;
            case BinaryOp::Modulo:
                // std::fmod keeps the dividend's sign, so -7 % 3 gives -1.
                setNumber(out, std::fmod(a, b), 0, std::max(out.decimals, right.decimals));
                return;
            default:
                // Only Power reaches the default, since makeBinary builds Arithmetic for just
                // these four operators; powers always carry kDefaultDecimals.
                setNumber(out, std::pow(a, b), 0, kDefaultDecimals);
                return;
        }
    }

  private:
    const char* symbol() const {
        switch (op_) {
            case BinaryOp::Multiply:
                return "*";
            case BinaryOp::Divide:
                return "/";
            case BinaryOp::Modulo:
                return "%";
            default:
                return "**";
        }
    }

    static int quotientDecimals(const Value& a, const Value& b, double quotient) {
        const bool whole = a.decimals == 0 && b.decimals == 0 && quotient == std::trunc(quotient);
        return whole ? 0 : kDefaultDecimals;
    }

    BinaryOp op_;
};

class Compare final : public Binary {
  public:
    Compare(BinaryOp op, NodePtr left, NodePtr right)
        : Binary(std::move(left), std::move(right)), op_(op) {}

    void eval(const ExprContext& context, Value& out) const override {
        Value right = evalOperands(context, out);
        // Only == compares texts including their lengths; every other relation uses the prefix
        // rule of compareText.
        const int c = compareValues(out, right, op_ == BinaryOp::ExactEqual, symbol());
        setLogical(out, holds(c));
    }

  private:
    bool holds(int c) const {
        switch (op_) {
            case BinaryOp::Equal:
            case BinaryOp::ExactEqual:
                return c == 0;
            case BinaryOp::NotEqual:
                return c != 0;
            case BinaryOp::Less:
                return c < 0;
            case BinaryOp::LessEqual:
                return c <= 0;
            case BinaryOp::Greater:
                return c > 0;
            // The default stands for GreaterEqual, the one relation left.
            default:
                return c >= 0;
        }
    }

    const char* symbol() const {
        switch (op_) {
            case BinaryOp::Equal:
                return "=";
            case BinaryOp::ExactEqual:
                return "==";
            case BinaryOp::NotEqual:
                return "!=";
            case BinaryOp::Less:
                return "<";
            case BinaryOp::LessEqual:
                return "<=";
            case BinaryOp::Greater:
                return ">";
            default:
                return ">=";
        }
    }

    BinaryOp op_;
};

class Contains final : public Binary {
  public:
    using Binary::Binary;

    void eval(const ExprContext& context, Value& out) const override {
        Value right = evalOperands(context, out);
        if (!isText(out) || !isText(right)) operandError("$", out, right);
        // An empty left text is never contained, though find would report it at position 0: "" $
        // "abc" is false, "b" $ "abc" true.
        const bool found = !out.text.empty() && right.text.find(out.text) != std::string::npos;
        setLogical(out, found);
    }
};

// .AND. and .OR.: the right operand is skipped once the left one decides.
class Logical final : public Binary {
  public:
    Logical(bool isAnd, NodePtr left, NodePtr right)
        : Binary(std::move(left), std::move(right)), isAnd_(isAnd) {}

    void eval(const ExprContext& context, Value& out) const override {
        left_->eval(context, out);
        check(out);
        // For .AND. a false left value, and for .OR. a true one, is already the result; otherwise
        // the right operand's value, once checked, becomes the result.
        if (out.logical != isAnd_) return;
        right_->eval(context, out);
        check(out);
    }

  private:
    void check(const Value& v) const {
        if (v.type != ValueType::Logical) operandError(isAnd_ ? ".AND." : ".OR.", v);
    }

    bool isAnd_;
};

class Unary final : public Node {
  public:
    Unary(UnaryOp op, NodePtr operand)
        : Node(1 + operand->depth()), op_(op), operand_(std::move(operand)) {}

    void eval(const ExprContext& context, Value& out) const override {
        operand_->eval(context, out);
        if (op_ == UnaryOp::Not) {
            if (out.type != ValueType::Logical) operandError(".NOT.", out);
            out.logical = !out.logical;
            return;
        }
        if (out.type != ValueType::Numeric) operandError(op_ == UnaryOp::Negate ? "-" : "+", out);
        // Unary plus only checks that the operand is numeric and leaves its value alone.
        if (op_ == UnaryOp::Negate) out.number = -out.number;
    }

  private:
    UnaryOp op_;
    NodePtr operand_;
};

// Bytes are compared unsigned by memcmp over the shorter length; then a shorter left text is less,
// and a longer one is greater only when exact. "AB" = "ABC" gives -1, "ABC" = "AB" gives 0, "ABC"
// == "AB" gives 1.
int compareText(const std::string& a, const std::string& b, bool exact) {
    const size_t common = std::min(a.size(), b.size());
    if (common > 0) {
        const int c = std::memcmp(a.data(), b.data(), common);
        if (c != 0) return c;
    }
    if (a.size() == b.size()) return 0;
    if (a.size() < b.size()) return -1;
    return exact ? 1 : 0;
}

// Computed once, on first use, and shared by every later shiftDate call.
int32_t firstJulian() {
    static const int32_t first = Date::fromYmd(1, 1, 1)->julian();
    return first;
}

int32_t lastJulian() {
    static const int32_t last = Date::fromYmd(9999, 12, 31)->julian();
    return last;
}

}  // namespace

int compareValues(const Value& left, const Value& right, bool exact, std::string_view op) {
    if (isText(left) && isText(right)) return compareText(left.text, right.text, exact);
    if (left.type != right.type) operandError(op, left, right);
    switch (left.type) {
        case ValueType::Numeric:
            // Yields -1, 0 or 1; a NaN on either side compares as 0.
            return (left.number > right.number) - (left.number < right.number);
        case ValueType::Date:
            return (left.date > right.date) - (left.date < right.date);
        case ValueType::Logical:
            // False orders before true.
            return static_cast<int>(left.logical) - static_cast<int>(right.logical);
        default:
            // operandError never returns, so no value is needed after it.
            operandError(op, left, right);
    }
}

Date shiftDate(Date d, double days, std::string_view op) {
    // The empty date is handed back unchanged and never range-checked.
    if (d.empty()) return d;
    // std::trunc cuts toward zero: 2.9 days moves 2 days and -2.9 moves back 2.
    const double julian = d.julian() + std::trunc(days);
    // Written as a negated range test so that a NaN day count, for which both comparisons are
    // false, also throws.
    if (!(julian >= firstJulian() && julian <= lastJulian()))
        throw Error(ErrorCode::Overflow, std::string(op), "date beyond the years 1 to 9999");
    return Date::fromJulian(static_cast<int32_t>(julian));
}

NodePtr makeBinary(BinaryOp op, NodePtr left, NodePtr right) {
    switch (op) {
        case BinaryOp::Add:
            return std::make_unique<Add>(std::move(left), std::move(right));
        case BinaryOp::Subtract:
            return std::make_unique<Subtract>(std::move(left), std::move(right));
        case BinaryOp::Multiply:
        case BinaryOp::Divide:
        case BinaryOp::Modulo:
        case BinaryOp::Power:
            return std::make_unique<Arithmetic>(op, std::move(left), std::move(right));
        case BinaryOp::Contains:
            return std::make_unique<Contains>(std::move(left), std::move(right));
        case BinaryOp::And:
        case BinaryOp::Or:
            return std::make_unique<Logical>(op == BinaryOp::And, std::move(left),
                                             std::move(right));
        // Every relational operator, from Equal to GreaterEqual, is built as a Compare.
        default:
            return std::make_unique<Compare>(op, std::move(left), std::move(right));
    }
}

NodePtr makeUnary(UnaryOp op, NodePtr operand) {
    return std::make_unique<Unary>(op, std::move(operand));
}

}  // namespace xbase::expr
