/*
 * Defines the two leaves of an expression tree, a constant and a field read, each of depth 1 and
 * each reporting its own shape. They are reachable only through makeLiteral and makeField.
 */
#include "xbase/expr/leaves.h"

namespace xbase::expr {
namespace {

class Literal final : public Node {
  public:
    explicit Literal(Value value) : Node(1), value_(std::move(value)) {}

    // Fields are set one by one instead of assigning the whole Value, so out's text buffer keeps
    // its capacity. Text is copied only for a text literal; Expression::evaluate clears any text
    // left behind otherwise.
    void eval(const ExprContext&, Value& out) const override {
        out.type = value_.type;
        out.number = value_.number;
        out.width = value_.width;
        out.decimals = value_.decimals;
        out.logical = value_.logical;
        if (isText(value_)) out.text.assign(value_.text);
    }

    ExprShape shape() const override {
        ExprShape s;
        s.kind = ExprShape::Kind::Literal;
        s.literal = value_;
        return s;
    }

  private:
    Value value_;
};

class Field final : public Node {
  public:
    explicit Field(FieldRef ref) : Node(1), ref_(ref) {}

    void eval(const ExprContext& context, Value& out) const override {
        // Goes through readField so that a context overriding it can fill out in place.
        context.readField(ref_, out);
    }

    ExprShape shape() const override {
        ExprShape s;
        s.kind = ExprShape::Kind::Field;
        s.field = ref_;
        return s;
    }

  private:
    FieldRef ref_;
};

}  // namespace

NodePtr makeLiteral(Value value) {
    return std::make_unique<Literal>(std::move(value));
}

NodePtr makeField(FieldRef ref) {
    return std::make_unique<Field>(ref);
}

}  // namespace xbase::expr
