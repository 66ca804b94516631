/*
 * Parses the command-line text that describes new table fields and index tags. A field list is
 * split on semicolons and then on commas into FieldSpec values, and a tag is split on its first
 * equals sign. Every malformed piece throws std::invalid_argument quoting the offending text.
 */
#include "tools/dbfutil/field_list.h"

#include <sstream>
#include <stdexcept>

namespace dbfutil {
namespace {

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    // Empty pieces are dropped, so a doubled or trailing separator is ignored: "A,C;;" gives a
    // single item.
    while (std::getline(in, part, separator))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

int number(const std::string& text, const std::string& where) {
    try {
        size_t used = 0;
        const int n = std::stoi(text, &used);
        // Trailing characters, as in "6x", leave used short of the size and fall through to the
        // throw, as do stoi's own exceptions for no digits or out of range.
        if (used == text.size()) return n;
    } catch (const std::exception&) {
    }
    throw std::invalid_argument("not a number: \"" + text + "\" in " + where);
}

}  // namespace

std::vector<xbase::FieldSpec> parseFieldList(const std::string& text) {
    std::vector<xbase::FieldSpec> fields;
    for (const std::string& item : split(text, ';')) {
        const auto parts = split(item, ',');
        if (parts.size() < 2 || parts.size() > 4 || parts[1].size() != 1)
            throw std::invalid_argument("a field is NAME,TYPE[,LENGTH[,DECIMALS]]: \"" + item +
                                        "\"");
        xbase::FieldSpec f{parts[0], parts[1][0], 0, 0};
        if (parts.size() > 2) f.length = number(parts[2], item);
        if (parts.size() > 3) f.decimals = number(parts[3], item);
        fields.push_back(f);
    }
    return fields;
}

TagRequest parseTagRequest(const std::string& text) {
    const size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == text.size())
        throw std::invalid_argument("a tag is NAME=key text: \"" + text + "\"");
    TagRequest tag{text.substr(0, eq), text.substr(eq + 1), false};
    if (tag.name[0] == '-') {
        tag.descending = true;
        tag.name.erase(0, 1);
    }
    return tag;
}

}  // namespace dbfutil
