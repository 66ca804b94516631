/*
 * Splits expression text into tokens on demand. next() skips blanks and picks a scanner by the
 * first character: number, quoted text, name, dotted word or symbol. Each scanner sets pos_ past
 * what it consumed. Tokens hold views into the text, so the text must outlive them. Faults are
 * reported at a 1-based character position, counting UTF-8 characters rather than bytes.
 */
#include "xbase/expr/lexer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "xbase/error.h"
#include "xbase/expr/number_format.h"

namespace xbase::expr {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool isNameChar(char c) {
    return isNameStart(c) || isDigit(c);
}
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Only a is upper-cased, so b must already be upper case, as every word in kDottedWords is.
bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const char x = (a[i] >= 'a' && a[i] <= 'z') ? static_cast<char>(a[i] - 32) : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

struct DottedWord {
    std::string_view word;
    TokenKind kind;
};

// Each word is read between dots in any case, e.g. ".y." is true and ".n." false.
constexpr std::array<DottedWord, 7> kDottedWords = {{
    {"AND", TokenKind::And},
    {"OR", TokenKind::Or},
    {"NOT", TokenKind::Not},
    {"T", TokenKind::True},
    {"Y", TokenKind::True},
    {"F", TokenKind::False},
    {"N", TokenKind::False},
}};

// Counts the bytes before offset that are not UTF-8 continuation bytes, giving a 1-based character
// position. For "é+" (3 bytes), offset 2 gives 2. At the end of a non-empty text the count itself
// is returned: for "ab", offset 2 gives 2, the last character.
size_t characterPosition(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    size_t chars = 0;
    for (size_t i = 0; i < offset; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++chars;
    const bool atEnd = offset == text.size();
    return atEnd && chars > 0 ? chars : chars + 1;
}

}  // namespace

void syntaxError(std::string_view text, size_t offset, const std::string& what) {
    throw Error(ErrorCode::Syntax, "compile",
                what + " at position " + std::to_string(characterPosition(text, offset)) +
                    " in \"" + std::string(text) + "\"");
}

std::string describe(const Token& token) {
    switch (token.kind) {
        case TokenKind::End:
            return "end of text";
        case TokenKind::Text:
            return "text literal";
        default: {
            std::string quoted(1, '\'');
            quoted.append(token.text).push_back('\'');
            return quoted;
        }
    }
}

Token Lexer::next() {
    while (pos_ < text_.size() && isBlank(text_[pos_]))
        ++pos_;
    const size_t start = pos_;
    if (start >= text_.size()) return Token{TokenKind::End, start, {}};
    const char c = text_[start];
    // A dot starts a number only when a digit follows, so ".5" is a number while ".AND." and
    // "P.NOMBRE" go to dotted.
    if (isDigit(c) || (c == '.' && pos_ + 1 < text_.size() && isDigit(text_[pos_ + 1])))
        return number(start);
    if (c == '"' || c == '\'') return text(start);
    if (isNameStart(c)) return name(start);
    if (c == '.') return dotted(start);
    return symbol(start);
}

Token Lexer::number(size_t start) {
    size_t end = start;
    while (end < text_.size() && isDigit(text_[end]))
        ++end;
    const size_t integerDigits = end - start;
    size_t decimals = 0;
    bool hasPoint = false;
    // The point is taken only when a digit follows it, so "1." reads as the number 1 followed by a
    // Dot.
    if (at(end, '.') && end + 1 < text_.size() && isDigit(text_[end + 1])) {
        hasPoint = true;
        ++end;
        while (end < text_.size() && isDigit(text_[end])) {
            ++end;
            ++decimals;
        }
    }
    pos_ = end;
    Token token{TokenKind::Number, start, text_.substr(start, end - start)};
    const auto result =
        std::from_chars(token.text.data(), token.text.data() + token.text.size(), token.number);
    if (result.ec == std::errc::result_out_of_range) token.number = HUGE_VAL;
    // A decimal literal prints with the default width plus its decimals; an
    // integer literal of ten digits or more gets one position beyond them.
    token.decimals = static_cast<int>(std::min<size_t>(decimals, kMaxDecimals));
    // For example "1234567890" gives width 11. Shorter integers leave width 0 and get the default
    // width.
    if (!hasPoint && integerDigits >= 10)
        token.width = static_cast<int>(std::min<size_t>(integerDigits + 1, kMaxStrWidth));
    return token;
}

Token Lexer::text(size_t start) {
    const char quote = text_[start];
    // A literal ends at the next quote of the same kind and has no escape, so text containing one
    // kind of quote must be enclosed in the other.
    const size_t close = text_.find(quote, start + 1);
    if (close == std::string_view::npos) syntaxError(text_, start, "unterminated text");
    pos_ = close + 1;
    return Token{TokenKind::Text, start, text_.substr(start + 1, close - start - 1)};
}

Token Lexer::name(size_t start) {
    size_t end = start;
    while (end < text_.size() && isNameChar(text_[end]))
        ++end;
    pos_ = end;
    return Token{TokenKind::Name, start, text_.substr(start, end - start)};
}

// ".AND." and its kin, or else the dot between an alias and a field name.
Token Lexer::dotted(size_t start) {
    constexpr size_t kLongestWord = 3;
    size_t end = start + 1;
    // Reads at most three letters after the dot, the length of the longest dotted word.
    while (end < text_.size() && end - start <= kLongestWord && isNameStart(text_[end]))
        ++end;
    if (at(end, '.')) {
        const std::string_view word = text_.substr(start + 1, end - start - 1);
        for (const auto& dw : kDottedWords) {
            if (!equalsNoCase(word, dw.word)) continue;
            pos_ = end + 1;
            return Token{dw.kind, start, text_.substr(start, pos_ - start)};
        }
    }
    // Anything else is a lone Dot, and scanning resumes right after it, so "P.NOMBRE" gives Name,
    // Dot, Name, and ".ANDY." gives Dot, then the name ANDY.
    pos_ = start + 1;
    return Token{TokenKind::Dot, start, text_.substr(start, 1)};
}

Token Lexer::symbol(size_t start) {
    struct Symbol {
        std::string_view text;
        TokenKind kind;
    };
    // Longer symbols first, so that "==" is not read as two "=".
    static constexpr std::array<Symbol, 22> kSymbols = {{
        {"->", TokenKind::Arrow},        {"**", TokenKind::Power},    {"==", TokenKind::ExactEqual},
        {"!=", TokenKind::NotEqual},     {"<>", TokenKind::NotEqual}, {"<=", TokenKind::LessEqual},
        {">=", TokenKind::GreaterEqual}, {"(", TokenKind::LeftParen}, {")", TokenKind::RightParen},
        {",", TokenKind::Comma},         {"+", TokenKind::Plus},      {"-", TokenKind::Minus},
        {"*", TokenKind::Star},          {"/", TokenKind::Slash},     {"%", TokenKind::Percent},
        {"^", TokenKind::Power},         {"=", TokenKind::Equal},     {"#", TokenKind::NotEqual},
        {"<", TokenKind::Less},          {">", TokenKind::Greater},   {"$", TokenKind::Contains},
        {"!", TokenKind::Not},
    }};
    const std::string_view rest = text_.substr(start);
    for (const auto& s : kSymbols) {
        if (rest.substr(0, s.text.size()) != s.text) continue;
        pos_ = start + s.text.size();
        return Token{s.kind, start, text_.substr(start, s.text.size())};
    }
    const auto byte = static_cast<unsigned char>(text_[start]);
    // Control and non-ASCII bytes are left out of the message, since a single byte of a UTF-8
    // character would not print.
    if (byte < 0x20 || byte >= 0x7F) syntaxError(text_, start, "unexpected character");
    syntaxError(text_, start, std::string("unexpected character '") + text_[start] + "'");
}

}  // namespace xbase::expr
