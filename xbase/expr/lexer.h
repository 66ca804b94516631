#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace xbase::expr {

enum class TokenKind {
    End,
    Number,
    Text,
    Name,
    LeftParen,
    RightParen,
    Comma,
    Dot,    // "alias.field"
    Arrow,  // "alias->field"
    Plus,
    Minus,
    Star,
    Slash,
    Percent,
    Power,  // ** and ^
    Equal,
    ExactEqual,
    NotEqual,  // != <> #
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    Contains,  // $
    And,
    Or,
    Not,  // .NOT. and !
    True,
    False,
};

struct Token {
    TokenKind kind = TokenKind::End;
    size_t offset = 0;      // byte offset of the token in the expression text
    std::string_view text;  // the token as written; for Text, without the quotes
    double number = 0;      // Number: value, and the width and decimals Str() gives it
    int width = 0;
    int decimals = 0;
};

// Splits an expression text into tokens; throws Error(Syntax) on a character
// that starts no token and on an unterminated text literal.
class Lexer {
  public:
    explicit Lexer(std::string_view text) : text_(text) {}
    Token next();

  private:
    Token number(size_t start);
    Token text(size_t start);
    Token name(size_t start);
    Token dotted(size_t start);
    Token symbol(size_t start);
    bool at(size_t pos, char c) const { return pos < text_.size() && text_[pos] == c; }

    std::string_view text_;
    size_t pos_ = 0;
};

// Error(Syntax) "<what> at position N in "<text>"", N counting characters
// from 1; a fault at the end of the text is placed on its last character.
[[noreturn]] void syntaxError(std::string_view text, size_t offset, const std::string& what);

// How a token reads in an error message.
std::string describe(const Token& token);

}  // namespace xbase::expr
