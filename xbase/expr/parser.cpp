/*
 * Parses expression text by recursive descent into a Node tree, one method per precedence level
 * from loosest to tightest: .OR., .AND., .NOT., the relations and $, + and -, * / and %, **, the
 * prefix signs, and primaries. Each binary level loops left to right, so every binary operator
 * groups to the left. Two guards bound stack use: Nesting counts recursion through prefix
 * operators, parentheses and calls against kMaxDepth, and checked rejects any built node deeper
 * than kMaxDepth. Fields go through the resolver and functions through findFunction while parsing,
 * so unknown names throw Error(NotFound) at compile time; syntax faults are reported through fail
 * with the offset of the token at fault.
 */
#include "xbase/expr/parser.h"

#include <optional>
#include <vector>

#include "xbase/codepage.h"
#include "xbase/error.h"
#include "xbase/expr/functions.h"
#include "xbase/expr/leaves.h"

namespace xbase::expr {
namespace {

// $ is mapped here, so it shares the precedence and left grouping of the comparisons.
std::optional<BinaryOp> relational(TokenKind kind) {
    switch (kind) {
        case TokenKind::Equal:
            return BinaryOp::Equal;
        case TokenKind::ExactEqual:
            return BinaryOp::ExactEqual;
        case TokenKind::NotEqual:
            return BinaryOp::NotEqual;
        case TokenKind::Less:
            return BinaryOp::Less;
        case TokenKind::LessEqual:
            return BinaryOp::LessEqual;
        case TokenKind::Greater:
            return BinaryOp::Greater;
        case TokenKind::GreaterEqual:
            return BinaryOp::GreaterEqual;
        case TokenKind::Contains:
            return BinaryOp::Contains;
        default:
            return std::nullopt;
    }
}

std::optional<BinaryOp> multiplicative(TokenKind kind) {
    switch (kind) {
        case TokenKind::Star:
            return BinaryOp::Multiply;
        case TokenKind::Slash:
            return BinaryOp::Divide;
        case TokenKind::Percent:
            return BinaryOp::Modulo;
        default:
            return std::nullopt;
    }
}

// Gives "1 argument", "2 arguments" or "1 to 3 arguments" for the arity message in parseCall.
std::string argumentCount(const FunctionDef& f) {
    if (f.minArgs == f.maxArgs)
        return std::to_string(f.minArgs) + (f.minArgs == 1 ? " argument" : " arguments");
    return std::to_string(f.minArgs) + " to " + std::to_string(f.maxArgs) + " arguments";
}

}  // namespace

Parser::Nesting::Nesting(Parser& parser, size_t offset) : parser_(parser) {
    // The counter is raised first and put back before reporting, so it stays in step when the
    // limit is passed.
    if (++parser_.nesting_ > kMaxDepth) {
        --parser_.nesting_;
        parser_.fail(offset, "expression nested too deeply");
    }
}

Parser::Parser(std::string_view text, const ExprResolver& resolver)
    : text_(text), resolver_(resolver), lexer_(text) {}

NodePtr Parser::parse() {
    // Loads the first token into current_, which every parse method reads before advancing.
    advance();
    NodePtr root = parseOr();
    // A leftover ')' gets its own message rather than the generic one below.
    if (current_.kind == TokenKind::RightParen) fail(current_.offset, "unbalanced ')'");
    if (current_.kind != TokenKind::End) fail(current_.offset, "unexpected " + describe(current_));
    return root;
}

void Parser::fail(size_t offset, const std::string& what) const {
    syntaxError(text_, offset, what);
}

void Parser::expect(TokenKind kind, const char* missing) {
    if (current_.kind != kind) fail(current_.offset, std::string("missing ") + missing);
    advance();
}

// Loops such as a+b+c+... build ever deeper left trees without deeper recursion, so Nesting alone
// misses them; 201 chained additions give depth 202 and fail here.
NodePtr Parser::checked(NodePtr node, size_t offset) {
    if (node->depth() > kMaxDepth) fail(offset, "expression nested too deeply");
    return node;
}

NodePtr Parser::binary(BinaryOp op, NodePtr left, NodePtr right, size_t offset) {
    return checked(makeBinary(op, std::move(left), std::move(right)), offset);
}

NodePtr Parser::parseOr() {
    NodePtr left = parseAnd();
    while (current_.kind == TokenKind::Or) {
        // The operator's own offset is kept for the depth error, since advance moves current_ past
        // it.
        const size_t at = current_.offset;
        advance();
        left = binary(BinaryOp::Or, std::move(left), parseAnd(), at);
    }
    return left;
}

NodePtr Parser::parseAnd() {
    NodePtr left = parseNot();
    while (current_.kind == TokenKind::And) {
        const size_t at = current_.offset;
        advance();
        left = binary(BinaryOp::And, std::move(left), parseNot(), at);
    }
    return left;
}

NodePtr Parser::parseNot() {
    // Recursing lets .NOT. .NOT. x nest; Nesting bounds a long run of .NOT.s.
    if (current_.kind != TokenKind::Not) return parseRelational();
    const size_t at = current_.offset;
    Nesting nesting(*this, at);
    advance();
    return checked(makeUnary(UnaryOp::Not, parseNot()), at);
}

NodePtr Parser::parseRelational() {
    NodePtr left = parseAdditive();
    // Loops while the token is relational, so a = b = c parses as (a = b) = c.
    while (const auto op = relational(current_.kind)) {
        const size_t at = current_.offset;
        advance();
        left = binary(*op, std::move(left), parseAdditive(), at);
    }
    return left;
}

NodePtr Parser::parseAdditive() {
    NodePtr left = parseMultiplicative();
    while (current_.kind == TokenKind::Plus || current_.kind == TokenKind::Minus) {
        const auto op = current_.kind == TokenKind::Plus ? BinaryOp::Add : BinaryOp::Subtract;
        const size_t at = current_.offset;
        advance();
        left = binary(op, std::move(left), parseMultiplicative(), at);
    }
    return left;
}

NodePtr Parser::parseMultiplicative() {
    NodePtr left = parsePower();
    while (const auto op = multiplicative(current_.kind)) {
        const size_t at = current_.offset;
        advance();
        left = binary(*op, std::move(left), parsePower(), at);
    }
    return left;
}

// Left to right, as xBase groups it: 2 ** 3 ** 2 is 64.
NodePtr Parser::parsePower() {
    NodePtr left = parseUnary();
    while (current_.kind == TokenKind::Power) {
        const size_t at = current_.offset;
        advance();
        left = binary(BinaryOp::Power, std::move(left), parseUnary(), at);
    }
    return left;
}

// Binds tighter than **: -2 ** 2 is 4.
NodePtr Parser::parseUnary() {
    if (current_.kind != TokenKind::Minus && current_.kind != TokenKind::Plus)
        return parsePrimary();
    const auto op = current_.kind == TokenKind::Minus ? UnaryOp::Negate : UnaryOp::Plus;
    const size_t at = current_.offset;
    Nesting nesting(*this, at);
    advance();
    // Recursion takes repeated signs such as - - 2, each one a Unary node.
    return checked(makeUnary(op, parseUnary()), at);
}

NodePtr Parser::parsePrimary() {
    const Token token = current_;
    switch (token.kind) {
        case TokenKind::Number:
            advance();
            // The literal keeps the width and decimals the lexer read from the number's text.
            return makeLiteral(Value::numeric(token.number, token.width, token.decimals));
        case TokenKind::Text:
            advance();
            // Text literals are converted from UTF-8 to cp1252 before they become values.
            return makeLiteral(Value::character(utf8ToCp1252(token.text)));
        case TokenKind::True:
        case TokenKind::False:
            advance();
            return makeLiteral(Value::ofLogical(token.kind == TokenKind::True));
        case TokenKind::LeftParen:
            return parseGroup();
        case TokenKind::Name:
            return parseName();
        // Reached when the text ends where an operand is due, as in "1 +".
        case TokenKind::End:
            fail(token.offset, "missing operand");
        default:
            fail(token.offset, "unexpected " + describe(token));
    }
}

NodePtr Parser::parseGroup() {
    // Parentheses build no node of their own, so "(((1)))" has depth 1; the Nesting guard is what
    // counts their recursion.
    Nesting nesting(*this, current_.offset);
    advance();
    NodePtr inner = parseOr();
    expect(TokenKind::RightParen, "')'");
    return inner;
}

// A function call, "alias.field", "alias->field" or a bare field name.
NodePtr Parser::parseName() {
    const Token name = current_;
    advance();
    // A name followed by '(' is a call; followed by '.' or '->' it is an alias and the next name
    // is the field.
    if (current_.kind == TokenKind::LeftParen) return parseCall(name);
    if (current_.kind != TokenKind::Dot && current_.kind != TokenKind::Arrow)
        return parseField({}, name);
    advance();
    if (current_.kind != TokenKind::Name) fail(current_.offset, "missing field name");
    const Token field = current_;
    advance();
    return parseField(name.text, field);
}

NodePtr Parser::parseField(std::string_view alias, const Token& name) {
    // A bare field name is resolved with an empty alias.
    const auto ref = resolver_.resolve(alias, name.text);
    if (!ref) {
        const std::string full = alias.empty() ? std::string(name.text)
                                               : std::string(alias) + "." + std::string(name.text);
        // The message names the field in dotted form even when it was written with '->'.
        throw Error(ErrorCode::NotFound, "compile",
                    "unknown field \"" + full + "\" in \"" + std::string(text_) + "\"");
    }
    return makeField(*ref);
}

NodePtr Parser::parseCall(const Token& name) {
    // The function is looked up before its arguments are parsed, so an unknown name is reported
    // ahead of any syntax fault inside the parentheses.
    const FunctionDef* def = findFunction(name.text);
    if (!def)
        throw Error(ErrorCode::NotFound, "compile",
                    "unknown function \"" + std::string(name.text) + "\" in \"" +
                        std::string(text_) + "\"");
    Nesting nesting(*this, name.offset);
    advance();  // the '('
    std::vector<NodePtr> args;
    // Empty parentheses give zero arguments; a stray comma as in "f(,)" fails in parsePrimary.
    if (current_.kind != TokenKind::RightParen) {
        args.push_back(parseOr());
        while (current_.kind == TokenKind::Comma) {
            advance();
            args.push_back(parseOr());
        }
    }
    expect(TokenKind::RightParen, "')'");
    const auto count = static_cast<int>(args.size());
    // Arity is checked after the ')' and reported at the function name: Round(1) gives "Round
    // takes 2 arguments, not 1".
    if (count < def->minArgs || count > def->maxArgs)
        fail(name.offset, std::string(def->name) + " takes " + argumentCount(*def) + ", not " +
                              std::to_string(count));
    return checked(std::make_unique<Call>(*def, std::move(args)), name.offset);
}

}  // namespace xbase::expr
