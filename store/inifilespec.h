#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vitaplena {

class IniDocument;

// One {key, value} pair of a section, in the order of the file.
using IniPair = std::pair<std::string, std::string>;

// One INI file, read and written by section and key with the private-profile rules (see
// IniDocument): comments, blank lines and order are kept; section and key names ignore letter
// case; a missing file, section or key reads as empty text or 0.
//
// Texts are UTF-8 here and Windows-1252 in the file. Every change rewrites the file through a
// temporary file and a rename. Failures to read an existing file or to write one throw
// xbase::Error; so do section, key and value texts that would break the file's lines.
class INIFILESPEC {
  public:
    // A name without a folder, or with a relative one, is completed once, here, against the
    // current folder: a later change of the current folder does not move the file. An existing
    // file whose name differs only in letter case is the one named.
    explicit INIFILESPEC(std::string_view fileName);
    virtual ~INIFILESPEC() = default;
    INIFILESPEC(const INIFILESPEC&) = default;
    INIFILESPEC& operator=(const INIFILESPEC&) = default;

    // The parts of the file's path: FullPath "/data/vp.ini" has Path "/data/", FileName "vp"
    // and Extension ".ini". Setting FullPath takes the text as it is.
    const std::string& FullPath() const { return fullPath_; }
    void setFullPath(std::string_view path) { fullPath_ = path; }
    std::string Path() const;
    std::string FileName() const;
    std::string Extension() const;

    INIFILESPEC& DELETEENTRY(std::string_view section, std::string_view key);
    INIFILESPEC& DELETESECTION(std::string_view section);
    // The keys of the section with their values as GETSTRING gives them; empty when missing.
    std::vector<IniPair> GETSECTION(std::string_view section) const;
    std::string GETSTRINGUPPER(std::string_view section, std::string_view key) const;
    // Stores the number's decimal digits, with a '-' when negative and no blanks.
    INIFILESPEC& WRITEINT(std::string_view section, std::string_view key, std::int64_t number);
    // Sets the key to the value; with no value removes the key, with no key and no value
    // removes the whole section. A removal that finds nothing leaves the file alone.
    virtual INIFILESPEC& WRITESTRING(std::string_view section,
                                     const std::optional<std::string>& key,
                                     const std::optional<std::string>& value);
    // The value's leading decimal number, taken modulo 2^32 as the profile functions give it
    // (so "-1" reads 4294967295); 0 when the key is missing or its value is not a number.
    std::uint32_t GETINT(std::string_view section, std::string_view key) const;
    // The value without trailing blanks; empty when the key is missing.
    virtual std::string GETSTRING(std::string_view section, std::string_view key) const;
    // Creates the file empty when it does not exist yet; an existing file is left as it is.
    // Does nothing for a file named "WIN" (any case, any extension).
    INIFILESPEC& CREATE();

  protected:
    // The value as the profile functions read it, or nothing when the key is missing.
    std::optional<std::string> readValue(std::string_view section, std::string_view key) const;

  private:
    IniDocument load() const;
    void save(const IniDocument& doc) const;

    std::string fullPath_;
};

}  // namespace vitaplena
