#pragma once

#include <string_view>

#include "xbase/expr/lexer.h"
#include "xbase/expr/node.h"
#include "xbase/expr/operators.h"

namespace xbase::expr {

// Recursive descent over the xBase precedence levels, loosest first:
// .OR.; .AND.; .NOT. and !; the relational operators and $; + and -;
// * / %; ** and ^; unary + and -.
class Parser {
  public:
    // REQUIRES: text and resolver outlive the parser.
    Parser(std::string_view text, const ExprResolver& resolver);

    // The whole text as one tree. Throws Error(Syntax) naming the position of
    // the fault, Error(NotFound) for an unknown field or function.
    NodePtr parse();

  private:
    NodePtr parseOr();
    NodePtr parseAnd();
    NodePtr parseNot();
    NodePtr parseRelational();
    NodePtr parseAdditive();
    NodePtr parseMultiplicative();
    NodePtr parsePower();
    NodePtr parseUnary();
    NodePtr parsePrimary();
    NodePtr parseGroup();
    NodePtr parseName();
    NodePtr parseCall(const Token& name);
    NodePtr parseField(std::string_view alias, const Token& name);

    void advance() { current_ = lexer_.next(); }
    void expect(TokenKind kind, const char* missing);
    NodePtr binary(BinaryOp op, NodePtr left, NodePtr right, size_t offset);
    NodePtr checked(NodePtr node, size_t offset);
    [[noreturn]] void fail(size_t offset, const std::string& what) const;

    // Counts parentheses, calls and prefix operators open at once.
    class Nesting {
      public:
        Nesting(Parser& parser, size_t offset);
        ~Nesting() { --parser_.nesting_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

      private:
        Parser& parser_;
    };

    std::string_view text_;
    const ExprResolver& resolver_;
    Lexer lexer_;
    Token current_;
    int nesting_ = 0;
};

}  // namespace xbase::expr
