/*
 * Gives INIFILESPEC its behaviour by reloading the whole file on every call and converting texts
 * between UTF-8 and the file's Windows-1252 at the boundary. Reads go through readValue, which
 * parses the file and looks up the converted names; GETSTRING and GETINT then shape its result.
 * Every change, including both deletions, goes through WRITESTRING, which edits the loaded
 * document and saves it only when IniDocument reports a change. Nothing is kept between calls
 * besides fullPath_.
 */
#include "store/inifilespec.h"

#include <filesystem>
#include <fstream>

#include "store/ini_document.h"
#include "store/ini_storage.h"
#include "xbase/codepage.h"
#include "xbase/error.h"
#include "xbase/file_resolver.h"

namespace vitaplena {
namespace fs = std::filesystem;
namespace {

std::string toFile(std::string_view utf8) {
    return xbase::utf8ToCp1252(utf8);
}
std::string fromFile(std::string_view cp1252) {
    return xbase::cp1252ToUtf8(cp1252);
}

// Every rejected text reports "WRITESTRING" as the operation, with a message such as: INI key
// cannot be "a=b".
[[noreturn]] void reject(const char* what, std::string_view text) {
    throw xbase::Error(xbase::ErrorCode::Type, "WRITESTRING",
                       std::string("INI ") + what + " cannot be \"" + std::string(text) + "\"");
}

// Texts that would end a line early or read back as something else never reach the file.
void checkSection(std::string_view s) {
    // A blank name is refused, and so is a ']' that would close the header early or a line break.
    if (s.find_first_not_of(" \t") == std::string_view::npos ||
        s.find_first_of("\r\n]") != std::string_view::npos)
        reject("section", s);
}

void checkKey(std::string_view k) {
    // A key whose first non-blank character is ';' or '[' would read back as a comment or a
    // section header, and an '=' would split the key.
    const auto first = k.find_first_not_of(" \t");
    if (first == std::string_view::npos || k[first] == ';' || k[first] == '[' ||
        k.find_first_of("\r\n=") != std::string_view::npos)
        reject("key", k);
}

void checkValue(std::string_view v) {
    if (v.find_first_of("\r\n") != std::string_view::npos) reject("value", v);
}

// Reads an optional sign, then digits up to the first non-digit, with unsigned arithmetic that
// wraps modulo 2^32: "12kg" gives 12, "-1" gives 0u - 1 = 4294967295, and "x" gives 0. No leading
// blanks are skipped, because the document has already trimmed the value.
std::uint32_t leadingNumber(std::string_view text) {
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) i = 1;
    std::uint32_t n = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        n = n * 10u + static_cast<std::uint32_t>(text[i] - '0');
    return negative ? 0u - n : n;
}

// Only spaces are removed. An all-space text becomes empty because npos + 1 is 0.
std::string rtrim(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

}  // namespace

INIFILESPEC::INIFILESPEC(std::string_view fileName) {
    const fs::path given(fileName);
    const fs::path full = given.is_absolute() ? given : fs::current_path() / given;
    // Only the name's letter case is looked up; the folder stays as completed.
    const fs::path found =
        xbase::resolvePath(full.parent_path().string(), full.filename().string());
    fullPath_ = (full.parent_path() / found.filename()).string();
}

// "/data/vp.ini" gives "/data/", and "/vp.ini" gives "/" without a second slash. A bare "vp.ini"
// set through setFullPath gives empty text.
std::string INIFILESPEC::Path() const {
    const fs::path parent = fs::path(fullPath_).parent_path();
    if (parent.empty()) return {};
    const std::string folder = parent.string();
    return folder.back() == '/' ? folder : folder + "/";
}

std::string INIFILESPEC::FileName() const {
    return fs::path(fullPath_).stem().string();
}

std::string INIFILESPEC::Extension() const {
    return fs::path(fullPath_).extension().string();
}

// A missing file parses as empty text, so reads find nothing and the first change creates the
// file.
IniDocument INIFILESPEC::load() const {
    return IniDocument::parse(readIniText(fullPath_).value_or(std::string()));
}

void INIFILESPEC::save(const IniDocument& doc) const {
    writeIniText(fullPath_, doc.text());
}

std::optional<std::string> INIFILESPEC::readValue(std::string_view section,
                                                  std::string_view key) const {
    const auto value = load().value(toFile(section), toFile(key));
    if (!value) return std::nullopt;
    return fromFile(*value);
}

INIFILESPEC& INIFILESPEC::DELETEENTRY(std::string_view section, std::string_view key) {
    return WRITESTRING(section, std::string(key), std::nullopt);
}

INIFILESPEC& INIFILESPEC::DELETESECTION(std::string_view section) {
    return WRITESTRING(section, std::nullopt, std::nullopt);
}

// The key names come from one load, but each value is read through the virtual GETSTRING, which
// loads the file again and lets a subclass choose the trimming.
std::vector<IniPair> INIFILESPEC::GETSECTION(std::string_view section) const {
    std::vector<IniPair> pairs;
    for (const std::string& key : load().keys(toFile(section))) {
        const std::string name = fromFile(key);
        pairs.emplace_back(name, GETSTRING(section, name));
    }
    return pairs;
}

// Upper-casing runs byte by byte on the Windows-1252 text, so accented letters change too.
std::string INIFILESPEC::GETSTRINGUPPER(std::string_view section, std::string_view key) const {
    std::string text = toFile(GETSTRING(section, key));
    for (char& c : text)
        c = xbase::cp1252Upper(c);
    return fromFile(text);
}

INIFILESPEC& INIFILESPEC::WRITEINT(std::string_view section, std::string_view key,
                                   std::int64_t number) {
    return WRITESTRING(section, std::string(key), std::to_string(number));
}

// Only setting a value checks its texts, in UTF-8 before conversion; removals skip the checks. A
// call that changes nothing, such as removing a missing key, does not rewrite the file.
INIFILESPEC& INIFILESPEC::WRITESTRING(std::string_view section,
                                      const std::optional<std::string>& key,
                                      const std::optional<std::string>& value) {
    IniDocument doc = load();
    bool changed = false;
    if (!key) {
        changed = doc.removeSection(toFile(section));
    } else if (!value) {
        changed = doc.removeKey(toFile(section), toFile(*key));
    } else {
        checkSection(section);
        checkKey(*key);
        checkValue(*value);
        changed = doc.setValue(toFile(section), toFile(*key), toFile(*value));
    }
    if (changed) save(doc);
    return *this;
}

std::uint32_t INIFILESPEC::GETINT(std::string_view section, std::string_view key) const {
    return leadingNumber(readValue(section, key).value_or(std::string()));
}

// A missing key yields " ", which rtrim turns into empty text.
std::string INIFILESPEC::GETSTRING(std::string_view section, std::string_view key) const {
    return rtrim(readValue(section, key).value_or(" "));
}

// A stem spelled "win" in any case is skipped. An error from exists counts as no file, and opening
// the ofstream then creates the file empty but not its folder, so a missing folder throws Io.
INIFILESPEC& INIFILESPEC::CREATE() {
    std::string stem = FileName();
    for (char& c : stem)
        c = xbase::cp1252Upper(c);
    std::error_code ec;
    if (stem == "WIN" || fs::exists(fullPath_, ec)) return *this;
    std::ofstream file(fullPath_, std::ios::binary);
    if (!file) throw xbase::Error(xbase::ErrorCode::Io, "CREATE", "cannot create " + fullPath_);
    return *this;
}

}  // namespace vitaplena
