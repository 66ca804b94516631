#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vitaplena {

// The lines of one INI file, kept as they were written so that comments, blank lines and the
// order of sections and keys survive every change. Works on Windows-1252 bytes.
//
// Reading follows the private-profile rules: section and key names compare without regard to
// letter case (accented letters included) and to surrounding blanks; a line starting with ';' is
// a comment; a value loses its surrounding blanks and one pair of matching quotes ("..." or
// '...'). When a name appears twice, the first occurrence wins.
class IniDocument {
  public:
    // REQUIRES: nothing; lines that are neither sections, keys nor comments are kept and ignored.
    static IniDocument parse(std::string_view text);
    // The file's text, with the line ending the parsed text used ("\n" for a new file).
    std::string text() const;

    // The value of the key, or nothing when the section or the key is missing.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // The key names of the section, each once, in the order of the file.
    std::vector<std::string> keys(std::string_view section) const;

    // Each returns whether the document changed.
    // Replaces the value of an existing key, else adds the key at the end of the section's keys,
    // else adds the section at the end of the file.
    bool setValue(std::string_view section, std::string_view key, std::string_view value);
    // Removes every line of that key in every section of that name.
    bool removeKey(std::string_view section, std::string_view key);
    // Removes every section of that name with all its lines.
    bool removeSection(std::string_view section);

  private:
    enum class Kind { Other, Section, Key };
    struct Line {
        std::string raw;
        Kind kind = Kind::Other;
        std::string name;   // section or key name, trimmed
        std::string value;  // key value as read
    };

    static Line parseLine(std::string raw);
    // Index of the section header a line belongs to, or -1 before the first header.
    std::vector<int> owners() const;
    bool inSection(const std::vector<int>& owner, size_t line, std::string_view section) const;
    std::optional<size_t> findKey(std::string_view section, std::string_view key) const;
    // Removes the lines for which drop(index) holds; returns whether any went.
    bool dropLines(const std::function<bool(size_t)>& drop);
    void appendSection(std::string_view section, std::string_view key, std::string_view value);

    std::vector<Line> lines_;
    std::string eol_ = "\n";
};

}  // namespace vitaplena
