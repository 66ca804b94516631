/*
 * Converts text between UTF-8 and Windows-1252 and maps letter case for single Windows-1252 bytes.
 * Bytes outside 0x80..0x9F stand for the code point of the same value. Bytes in that range go
 * through kHigh. Encoding decodes one UTF-8 sequence at a time and searches for a matching byte.
 * Anything undecodable or unmatched becomes '?'.
 */
#include "xbase/codepage.h"

#include <array>
#include <cstdint>

namespace xbase {
namespace {

// Unicode code points of bytes 0x80..0x9F; 0 marks the five unassigned bytes.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t toUnicode(unsigned char b) {
    // A byte whose kHigh entry is 0 maps to the code point of the same value.
    if (b >= 0x80 && b < 0xA0) return kHigh[b - 0x80] ? kHigh[b - 0x80] : b;
    return b;
}

int fromUnicode(char32_t cp) {
    // Code points 0x80..0x9F are left out of the same-value ranges because those bytes carry other
    // characters. Since cp is at least 0x80 when the loop runs, the zero entries of kHigh never
    // match.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp) return 0x80 + i;
    return -1;
}

// Writes one to three bytes. Code points reaching this function come from toUnicode and stay below
// 0x10000, so three bytes are always enough here.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at s[i]; advances i; returns U+FFFD on a bad sequence.
char32_t decodeUtf8(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80) return b0;
    // The lead byte fixes how many continuation bytes follow. 0xC0..0xDF takes one, 0xE0..0xEF
    // takes two, and 0xF0 and above take three. A stray continuation byte 0x80..0xBF returns
    // U+FFFD.
    int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // The mask keeps the lead byte's payload bits. For "é" (C3 A9), 0xC3 & 0x1F gives 3, and (3 <<
    // 6) | 0x29 gives 0xE9.
    char32_t cp = b0 & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // On a truncated or bad sequence, i stays at the offending byte, so that byte is decoded
        // on its own on the next call.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

}  // namespace

std::string utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        // U+FFFD and any code point without a Windows-1252 byte give -1, which is written as '?'.
        const int b = fromUnicode(decodeUtf8(utf8, i));
        out += static_cast<char>(b < 0 ? '?' : b);
    }
    return out;
}

std::string cp1252ToUtf8(std::string_view cp1252) {
    std::string out;
    // Reserves an eighth extra for bytes that grow into multi-byte sequences; appending still
    // works if the guess is short.
    out.reserve(cp1252.size() + cp1252.size() / 8);
    for (char c : cp1252)
        appendUtf8(out, toUnicode(static_cast<unsigned char>(c)));
    return out;
}

char cp1252Upper(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
    // Maps 0xE0..0xFE to 0xC0..0xDE, skipping 0xF7, which has no case partner. 0xDF is left
    // unchanged.
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 32);
    // Lower case 0x9A, 0x9C and 0x9E sit 16 above their upper case forms at 0x8A, 0x8C and 0x8E.
    if (b == 0x9A || b == 0x9C || b == 0x9E) return static_cast<char>(b - 16);  // š œ ž
    if (b == 0xFF) return static_cast<char>(0x9F);                              // ÿ
    return c;
}

char cp1252Lower(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 32);
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 32);
    if (b == 0x8A || b == 0x8C || b == 0x8E) return static_cast<char>(b + 16);
    if (b == 0x9F) return static_cast<char>(0xFF);
    return c;
}

}  // namespace xbase
