/*
 * Finds table and file names on a case-sensitive folder whatever their letter case, and compares
 * table names ignoring case and a ".DBF" ending. resolvePath splits the name with splitPath, tries
 * the exact path, then scans the folder.
 */
#include "xbase/file_resolver.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <memory>

namespace xbase {
namespace {

// Joins a relative name to dir (or "." when dir is empty) and cuts at the last slash, which the
// join always supplies: dir "data", name "sub/Pac.dbf" gives folder "data/sub" and leaf "Pac.dbf";
// name "/Pac.dbf" gives folder "/".
void splitPath(const std::string& dir, std::string_view name, std::string& folder,
               std::string& leaf) {
    std::string full = !name.empty() && name[0] == '/'
                           ? std::string(name)
                           : (dir.empty() ? "." : dir) + "/" + std::string(name);
    const size_t slash = full.rfind('/');
    folder = full.substr(0, slash == 0 ? 1 : slash);
    leaf = full.substr(slash + 1);
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

std::string resolvePath(const std::string& dir, std::string_view name) {
    std::string folder, leaf;
    splitPath(dir, name, folder, leaf);
    const std::string direct = folder + "/" + leaf;
    if (exists(direct)) return direct;
    // With several entries that differ only in case, the first one readdir yields wins; an
    // unreadable folder gives the exact path.
    std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(folder.c_str()), ::closedir);
    if (!d) return direct;
    while (const dirent* e = ::readdir(d.get()))
        if (::strcasecmp(e->d_name, leaf.c_str()) == 0) return folder + "/" + e->d_name;
    return direct;
}

bool pathExists(const std::string& dir, std::string_view name) {
    return exists(resolvePath(dir, name));
}

std::string withExtension(std::string_view name, std::string_view extension) {
    const size_t slash = name.rfind('/');
    const size_t dot = name.rfind('.');
    // A dot counts only in the last component, so "a.b/c" gains the extension rather than losing
    // ".b/c".
    const bool hasExtension =
        dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
    std::string out(hasExtension ? name.substr(0, dot) : name);
    out += extension;
    return out;
}

namespace {

std::string_view withoutDbf(std::string_view name) {
    // Longer than four bytes, so a bare ".DBF" stays as it is rather than becoming an empty name.
    const bool hasDbf =
        name.size() > 4 && ::strncasecmp(name.data() + name.size() - 4, ".DBF", 4) == 0;
    return hasDbf ? name.substr(0, name.size() - 4) : name;
}

}  // namespace

bool sameTableName(std::string_view a, std::string_view b) {
    a = withoutDbf(a);
    b = withoutDbf(b);
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

bool namesTable(const std::vector<std::string>& tables, std::string_view table) {
    for (const std::string& name : tables)
        if (sameTableName(name, table)) return true;
    return false;
}

}  // namespace xbase
