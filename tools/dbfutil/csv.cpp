/*
 * Writes and reads CSV text: csvField quotes a field only when it must and doubles each quote
 * inside it, and readCsvRecord undoes that quoting one character at a time. A quoted field written
 * by the first comes back whole through the second.
 */
#include "tools/dbfutil/csv.h"

namespace dbfutil {

std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::optional<std::vector<std::string>> readCsvRecord(std::istream& in) {
    // Starts with one empty field, so an empty line reads as a record of one empty field rather
    // than as the end.
    std::vector<std::string> fields(1);
    bool quoted = false, any = false;
    char c;
    while (in.get(c)) {
        any = true;
        if (quoted) {
            if (c != '"') {
                fields.back() += c;
            } else if (in.peek() == '"') {
                fields.back() += static_cast<char>(in.get());
            } else {
                quoted = false;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else if (c == '\n') {
            return fields;
        } else if (c != '\r') {
            fields.back() += c;
        }
    }
    if (!any) return std::nullopt;
    return fields;
}

}  // namespace dbfutil
