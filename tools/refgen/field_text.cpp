/*
 * Turns values into the text that the shipped tables store and checks that text against its field.
 * numberText formats a number to the field's decimals and refuses to cut it. checkTable runs every
 * non-empty value of every row through problem(). The remaining helpers count UTF-8 characters,
 * lower-case ASCII and trim spaces.
 */
#include "field_text.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace refgen {

namespace {

std::string fixed(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // A nudge before rounding so 2.675 stored as 2.67499... still rounds the way it is written.
    const double scaled = value * scale;
    double rounded = std::round(scaled + (scaled >= 0 ? 1e-9 : -1e-9));
    if (rounded == 0.0) rounded = 0.0;  // no "-0"
    char buffer[64];
    // For 2.675 with 2 decimals, 267.5 plus the nudge rounds to 268, which is printed as 2.68.
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded / scale);
    return buffer;
}

bool isNumberText(const std::string& text) {
    // Accepts an optional leading minus, digits and at most one point. A second point or any other
    // character fails, and text without a digit, such as "-" or ".", is not a number.
    std::size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] == '.' && !point) {
            point = true;
        } else if (text[i] >= '0' && text[i] <= '9') {
            digits = true;
        } else {
            return false;
        }
    }
    return digits;
}

int decimalsOf(const std::string& text) {
    const auto point = text.find('.');
    // "12.50" has 2 decimals, "12." has 0, and "12" has 0 because it has no point.
    return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

std::string problem(const std::string& value, const FieldDef& field) {
    switch (field.type) {
        case 'C':
            // Width is counted in characters, so an accented letter stored in two bytes takes one
            // place.
            return characterCount(value) > static_cast<std::size_t>(field.length) ? "too long" : "";
        case 'N':
            if (!isNumberText(value)) return "not a number";
            // The whole text counts, sign and point included: "-1.25" needs a length of 5.
            if (static_cast<int>(value.size()) > field.length) return "too wide";
            return decimalsOf(value) > field.decimals ? "too many decimals" : "";
        case 'D':
            return value.size() == 8 && isNumberText(value) ? "" : "not a YYYYMMDD date";
        case 'L':
            return value == "T" || value == "F" ? "" : "not T or F";
        case 'M':
            return "";
        default:
            return "unknown field type";
    }
}

}  // namespace

std::size_t characterCount(const std::string& utf8) {
    std::size_t count = 0;
    for (unsigned char c : utf8)
        count += (c & 0xC0) != 0x80;
    return count;
}

std::string numberText(double value, const FieldDef& field) {
    std::string text = fixed(value, field.decimals);
    if (static_cast<int>(text.size()) > field.length) {
        throw std::range_error(text + " does not fit " + field.name + " N" +
                               std::to_string(field.length) + "." + std::to_string(field.decimals));
    }
    return text;
}

void checkTable(const ShippedTable& table) {
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const auto& row = table.rows[r];
        if (row.size() != table.fields.size()) {
            throw std::range_error(table.fileName + " row " + std::to_string(r + 1) + " has " +
                                   std::to_string(row.size()) + " values");
        }
        for (std::size_t f = 0; f < row.size(); ++f) {
            // An empty value is stored blank and never checked, whatever the field type.
            if (row[f].empty()) continue;
            const std::string what = problem(row[f], table.fields[f]);
            if (!what.empty()) {
                throw std::range_error(table.fileName + " row " + std::to_string(r + 1) + " " +
                                       table.fields[f].name + " \"" + row[f] + "\": " + what);
            }
        }
    }
}

std::string lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    // Only spaces are trimmed; tabs and other blanks stay.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace refgen
