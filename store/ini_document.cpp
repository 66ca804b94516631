#include "store/ini_document.h"

#include <algorithm>
#include <functional>

#include "xbase/codepage.h"

namespace vitaplena {
namespace {

constexpr std::string_view kBlanks = " \t\r\v\f";

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(kBlanks);
    return s.substr(first, last - first + 1);
}

bool sameName(std::string_view a, std::string_view b) {
    a = trim(a);
    b = trim(b);
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (xbase::cp1252Lower(a[i]) != xbase::cp1252Lower(b[i])) return false;
    return true;
}

// One pair of matching quotes around a value belongs to the file, not to the value.
std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

IniDocument::Line IniDocument::parseLine(std::string raw) {
    Line line;
    const std::string_view body = trim(raw);
    if (!body.empty() && body.front() == '[') {
        const auto close = body.find(']');
        line.kind = Kind::Section;
        line.name = trim(body.substr(1, close == std::string_view::npos ? close : close - 1));
    } else if (!body.empty() && body.front() != ';' && body.find('=') != std::string_view::npos) {
        const auto eq = body.find('=');
        line.kind = Kind::Key;
        line.name = trim(body.substr(0, eq));
        line.value = unquote(trim(body.substr(eq + 1)));
    }
    line.raw = std::move(raw);
    return line;
}

IniDocument IniDocument::parse(std::string_view text) {
    IniDocument doc;
    if (text.find("\r\n") != std::string_view::npos) doc.eol_ = "\r\n";
    size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        doc.lines_.push_back(parseLine(std::string(raw)));
        start = end + 1;
    }
    return doc;
}

std::string IniDocument::text() const {
    std::string out;
    for (const Line& line : lines_)
        out += line.raw + eol_;
    return out;
}

std::vector<int> IniDocument::owners() const {
    std::vector<int> owner(lines_.size(), -1);
    int current = -1;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind == Kind::Section) current = static_cast<int>(i);
        owner[i] = current;
    }
    return owner;
}

bool IniDocument::inSection(const std::vector<int>& owner, size_t line,
                            std::string_view section) const {
    return owner[line] >= 0 && sameName(lines_[owner[line]].name, section);
}

std::optional<size_t> IniDocument::findKey(std::string_view section, std::string_view key) const {
    const auto owner = owners();
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Kind::Key && inSection(owner, i, section) &&
            sameName(lines_[i].name, key))
            return i;
    return std::nullopt;
}

std::optional<std::string> IniDocument::value(std::string_view section,
                                              std::string_view key) const {
    const auto at = findKey(section, key);
    if (!at) return std::nullopt;
    return lines_[*at].value;
}

std::vector<std::string> IniDocument::keys(std::string_view section) const {
    std::vector<std::string> names;
    const auto owner = owners();
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind != Kind::Key || !inSection(owner, i, section)) continue;
        const auto seen = [&](const std::string& n) { return sameName(n, lines_[i].name); };
        if (std::none_of(names.begin(), names.end(), seen)) names.push_back(lines_[i].name);
    }
    return names;
}

bool IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value) {
    if (const auto at = findKey(section, key)) {
        Line& line = lines_[*at];
        const std::string raw = line.name + "=" + std::string(value);
        if (raw == line.raw) return false;
        line = parseLine(raw);
        return true;
    }
    const auto owner = owners();
    std::optional<size_t> insertAfter;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (!inSection(owner, i, section)) continue;
        if (insertAfter && owner[i] != owner[*insertAfter]) break;  // first block only
        if (lines_[i].kind != Kind::Other) insertAfter = i;
    }
    if (!insertAfter) {
        appendSection(section, key, value);
        return true;
    }
    const Line line = parseLine(std::string(key) + "=" + std::string(value));
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*insertAfter + 1), line);
    return true;
}

void IniDocument::appendSection(std::string_view section, std::string_view key,
                                std::string_view value) {
    if (!lines_.empty() && !trim(lines_.back().raw).empty()) lines_.push_back(parseLine(""));
    lines_.push_back(parseLine("[" + std::string(section) + "]"));
    lines_.push_back(parseLine(std::string(key) + "=" + std::string(value)));
}

bool IniDocument::removeKey(std::string_view section, std::string_view key) {
    const auto owner = owners();
    return dropLines([&](size_t i) {
        return lines_[i].kind == Kind::Key && inSection(owner, i, section) &&
               sameName(lines_[i].name, key);
    });
}

bool IniDocument::removeSection(std::string_view section) {
    const auto owner = owners();
    return dropLines([&](size_t i) { return inSection(owner, i, section); });
}

bool IniDocument::dropLines(const std::function<bool(size_t)>& drop) {
    std::vector<bool> dropped(lines_.size());
    for (size_t i = 0; i < lines_.size(); ++i)
        dropped[i] = drop(i);
    std::vector<Line> kept;
    for (size_t i = 0; i < lines_.size(); ++i)
        if (!dropped[i]) kept.push_back(std::move(lines_[i]));
    const bool changed = kept.size() != lines_.size();
    lines_ = std::move(kept);
    return changed;
}

}  // namespace vitaplena
