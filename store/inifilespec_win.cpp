/*
 * Fixes the path of the user's win.ini from the environment when the object is built and adapts
 * the base class to it. Writes that set a value first create the file's folder, and reads return
 * values untrimmed.
 */
#include "store/inifilespec_win.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "xbase/error.h"

namespace vitaplena {
namespace fs = std::filesystem;
namespace {

// A relative or empty XDG_CONFIG_HOME is ignored in favour of a non-empty HOME, then the password
// entry's home folder. If none of these is available, NotFound is thrown.
fs::path configFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && fs::path(xdg).is_absolute()) return xdg;
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".config";
    if (const passwd* pw = getpwuid(getuid())) return fs::path(pw->pw_dir) / ".config";
    throw xbase::Error(xbase::ErrorCode::NotFound, "WININIFILESPEC",
                       "no home folder for the user's configuration");
}

}  // namespace

WININIFILESPEC::WININIFILESPEC() : INIFILESPEC(defaultPath()) {}

std::string WININIFILESPEC::defaultPath() {
    return (configFolder() / "Vitaplena" / "win.ini").string();
}

INIFILESPEC& WININIFILESPEC::WRITESTRING(std::string_view section,
                                         const std::optional<std::string>& key,
                                         const std::optional<std::string>& value) {
    std::error_code ec;
    // Only setting a value creates folders: a removal on a missing file finds nothing and writes
    // nothing.
    if (key && value) fs::create_directories(Path(), ec);
    if (ec)
        throw xbase::Error(xbase::ErrorCode::Io, "WRITESTRING",
                           "cannot create " + Path() + ": " + ec.message());
    return INIFILESPEC::WRITESTRING(section, key, value);
}

std::string WININIFILESPEC::GETSTRING(std::string_view section, std::string_view key) const {
    return readValue(section, key).value_or(std::string());
}

}  // namespace vitaplena
