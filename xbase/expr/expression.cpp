/*
 * Compiles an expression text into a node tree once and evaluates that tree against a context as
 * often as needed. The text is kept so that evaluation errors can name the expression they came
 * from.
 */
#include "xbase/expr/expression.h"

#include "xbase/error.h"
#include "xbase/expr/node.h"
#include "xbase/expr/parser.h"

namespace xbase {

Expression::Expression() = default;
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;
Expression::~Expression() = default;

Expression Expression::compile(std::string_view text, const ExprResolver& resolver) {
    Expression e;
    e.text_.assign(text);
    // The parser reads e.text_, the copy this Expression owns, not the caller's text.
    e.root_ = expr::Parser(e.text_, resolver).parse();
    return e;
}

Value Expression::evaluate(const ExprContext& context) const {
    Value v;
    evaluate(context, v);
    return v;
}

void Expression::evaluate(const ExprContext& context, Value& out) const {
    try {
        root_->eval(context, out);
    } catch (const Error& e) {
        // The node knows the operator; the text tells the reader which expression.
        throw Error(e.code(), e.operation(), e.description() + " in \"" + text_ + "\"",
                    e.fileName());
    }
    // A non-text result drops any text left in a reused buffer by an earlier evaluation, so
    // out.text is empty unless the value is text.
    if (!expr::isText(out)) out.text.clear();
}

ExprShape Expression::shape() const {
    return root_->shape();
}

const std::string& Expression::text() const {
    return text_;
}

}  // namespace xbase
