#include "platform/report/definition_tokens.h"

#include "platform/report/definition_error.h"

namespace vitaplena::report {
namespace {

class Scanner {
  public:
    explicit Scanner(const QString& text) : text_(text) {}

    std::vector<Statement> run() {
        std::vector<Statement> statements;
        while (!atEnd()) {
            skipBlanks();
            if (atEnd()) break;
            if (peek() == '\n') {
                advance();
                continue;
            }
            if (peek() == '#') {
                skipLine();
                continue;
            }
            statements.push_back(statement());
        }
        return statements;
    }

  private:
    bool atEnd() const { return pos_ >= text_.size(); }
    QChar peek() const { return text_[pos_]; }
    void advance() {
        if (text_[pos_] == '\n') ++line_;
        ++pos_;
    }
    void skipBlanks() {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\r'))
            advance();
    }
    void skipLine() {
        while (!atEnd() && peek() != '\n')
            advance();
    }

    Statement statement() {
        Statement s;
        s.line = line_;
        while (true) {
            skipBlanks();
            if (atEnd() || peek() == '\n') break;
            s.tokens.push_back(token());
        }
        return s;
    }

    Token token() {
        Token t;
        t.line = line_;
        if (peek() == '"') {
            t.kind = TokenKind::String;
            t.text = quoted();
            return t;
        }
        if (peek() == '{') {
            t.kind = TokenKind::Expr;
            t.expr = braced();
            return t;
        }
        t.text = word();
        if (atEnd() || peek() != '=') return t;
        advance();
        t.kind = TokenKind::Option;
        if (!atEnd() && peek() == '"') {
            t.valueKind = TokenKind::String;
            t.expr = quoted().toStdString();
        } else if (!atEnd() && peek() == '{') {
            t.valueKind = TokenKind::Expr;
            t.expr = braced();
        } else {
            t.valueKind = TokenKind::Word;
            t.expr = word().toStdString();
        }
        return t;
    }

    QString word() {
        const qsizetype start = pos_;
        while (!atEnd() && !peek().isSpace() && peek() != '=' && peek() != '"' && peek() != '{')
            advance();
        return text_.mid(start, pos_ - start);
    }

    QString quoted() {
        const int startLine = line_;
        advance();
        QString out;
        while (!atEnd() && peek() != '"' && peek() != '\n') {
            if (peek() == '\\' && pos_ + 1 < text_.size() &&
                (text_[pos_ + 1] == '"' || text_[pos_ + 1] == '\\'))
                advance();
            out += peek();
            advance();
        }
        if (atEnd() || peek() != '"')
            throw DefinitionError(startLine,
                                  QStringLiteral("falta la comilla que cierra el texto"));
        advance();
        return out;
    }

    // The expression between braces; quotes inside it may hold braces.
    std::string braced() {
        const int startLine = line_;
        advance();
        const qsizetype start = pos_;
        int depth = 1;
        QChar quote;
        while (!atEnd()) {
            const QChar c = peek();
            if (!quote.isNull()) {
                if (c == quote) quote = QChar();
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '{') {
                ++depth;
            } else if (c == '}' && --depth == 0) {
                break;
            }
            advance();
        }
        if (atEnd())
            throw DefinitionError(startLine,
                                  QStringLiteral("falta la llave que cierra la expresión"));
        QString inner = text_.mid(start, pos_ - start);
        advance();
        inner.replace('\n', ' ').replace('\r', ' ').replace('\t', ' ');
        return inner.trimmed().toStdString();
    }

    const QString& text_;
    qsizetype pos_ = 0;
    int line_ = 1;
};

}  // namespace

std::vector<Statement> splitStatements(const QString& text) {
    return Scanner(text).run();
}

}  // namespace vitaplena::report
