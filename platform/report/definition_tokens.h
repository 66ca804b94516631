#pragma once

#include <QString>
#include <string>
#include <vector>

namespace vitaplena::report {

// The words of a definition file, grouped into statements: one statement per
// line, except that an expression in braces may run over several lines.
enum class TokenKind {
    Word,    // a bare word or number: band, 12.5, bold
    String,  // "text", with \" and \\ inside
    Expr,    // {xBase expression}
    Option,  // name=value; the value is the token's `value`
};

struct Token {
    TokenKind kind = TokenKind::Word;
    QString text;      // Word, String and Option name: as written (UTF-8 decoded)
    std::string expr;  // Expr, or an Option whose value is an expression
    TokenKind valueKind = TokenKind::Word;  // Option: the kind of its value
    int line = 0;
};

struct Statement {
    int line = 0;
    std::vector<Token> tokens;  // never empty
};

// Splits the text into statements, dropping blank lines and lines whose first
// character is '#'. Throws DefinitionError for an unterminated string or brace.
std::vector<Statement> splitStatements(const QString& text);

}  // namespace vitaplena::report
