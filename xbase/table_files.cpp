/*
 * Finds, names and tidies the FPT memo and CDX index files beside a DBF, matching them in any
 * letter case. companionFiles lists the folder and ranks the case variants, and findCompanion and
 * settleCompanionNames build on that list. settleCompanionNames deletes the extra variants,
 * renames the first to companionName and then syncs the folder. tidyTableFiles runs swap recovery,
 * holds the DBF open exclusively, then clears swap leftovers and settles the names.
 */
#include "xbase/table_files.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "xbase/error.h"
#include "xbase/file.h"
#include "xbase/file_swap.h"

namespace xbase {
namespace {

std::string leafOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string stemOf(const std::string& dbfPath) {
    std::string leaf = leafOf(dbfPath);
    const size_t dot = leaf.rfind('.');
    // A dot at position 0 counts as part of the stem, so ".dbf" stays ".dbf" while "a.b.dbf" gives
    // "a.b".
    return dot == std::string::npos || dot == 0 ? leaf : leaf.substr(0, dot);
}

const char* extensionOf(Companion kind) {
    return kind == Companion::Memo ? ".fpt" : ".cdx";
}

// Lower ranks first: the name other programs look for, then a lowercase
// extension, then the DBF's own base name in another extension case.
int rank(const std::string& leaf, const std::string& stem, const char* extension) {
    // Only called for leaves equal to stem plus extension ignoring case, so the tail after
    // stem.size() is the extension. For stem "Data": "Data.fpt" ranks 0, "DATA.fpt" 1, "Data.FPT"
    // 2, "data.FPT" 3.
    const std::string ext = leaf.substr(stem.size());
    const bool lowerExtension = ext == extension;
    const bool sameStem = leaf.compare(0, stem.size(), stem) == 0;
    if (lowerExtension && sameStem) return 0;
    if (lowerExtension) return 1;
    return sameStem ? 2 : 3;
}

}  // namespace

std::string companionName(const std::string& dbfPath, Companion kind) {
    return folderOf(dbfPath) + "/" + stemOf(dbfPath) + extensionOf(kind);
}

std::vector<std::string> companionFiles(const std::string& dbfPath, Companion kind) {
    const std::string folder = folderOf(dbfPath);
    const std::string stem = stemOf(dbfPath);
    const std::string wanted = stem + extensionOf(kind);
    std::vector<std::pair<int, std::string>> found;
    std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(folder.c_str()), ::closedir);
    // A folder that cannot be opened yields no files rather than an error.
    if (!d) return {};
    while (const dirent* e = ::readdir(d.get())) {
        const std::string leaf = e->d_name;
        if (::strcasecmp(leaf.c_str(), wanted.c_str()) == 0)
            found.emplace_back(rank(leaf, stem, extensionOf(kind)), leaf);
    }
    // Pairs sort by rank and then by name, so variants of equal rank come out in a fixed byte
    // order.
    std::sort(found.begin(), found.end());
    std::vector<std::string> paths;
    for (const auto& [order, leaf] : found)
        paths.push_back(folder + "/" + leaf);
    return paths;
}

std::string findCompanion(const std::string& dbfPath, Companion kind) {
    // The name other programs look for wins over any other: no need to list the folder.
    const std::string wanted = companionName(dbfPath, kind);
    struct stat st {};
    if (::stat(wanted.c_str(), &st) == 0) return wanted;
    const std::vector<std::string> files = companionFiles(dbfPath, kind);
    return files.empty() ? wanted : files.front();
}

bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    // Equal device and inode mean one file; if either path cannot be stat'ed the result is false.
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

void settleCompanionNames(const std::string& dbfPath) {
    bool changed = false;
    for (Companion kind : {Companion::Memo, Companion::Index}) {
        const std::vector<std::string> files = companionFiles(dbfPath, kind);
        if (files.empty()) continue;
        for (size_t i = 1; i < files.size(); ++i) {
            // A file system that ignores letter case lists one file once;
            // never remove the table's own file under another name.
            if (sameFile(files[i], files.front())) continue;
            if (::unlink(files[i].c_str()) != 0)
                throw Error(ErrorCode::Io, "open", files[i] + ": " + std::strerror(errno),
                            files[i]);
            changed = true;
        }
        const std::string wanted = companionName(dbfPath, kind);
        if (files.front() == wanted) continue;
        if (::rename(files.front().c_str(), wanted.c_str()) != 0) {
            const int error = errno;  // a folder that must grow can find the disk full
            throw Error(codeOfErrno(error), "open",
                        files.front() + " to " + wanted + ": " + std::strerror(error), wanted);
        }
        changed = true;
    }
    // One folder sync after all removals and renames makes them durable together.
    if (changed) syncFolder(folderOf(dbfPath));
}

void tidyTableFiles(const std::string& dbfPath) {
    finishInterruptedSwap(dbfPath);
    // guard keeps the DBF open exclusively until return, so the removals and renames below happen
    // only under that open.
    const File guard = File::open(dbfPath, OpenMode::Exclusive, true);
    removeSwapLeftovers(dbfPath);
    settleCompanionNames(dbfPath);
}

void removeCompanion(const std::string& dbfPath, Companion kind) {
    // Unlink failures are ignored here, unlike in settleCompanionNames.
    for (const std::string& file : companionFiles(dbfPath, kind))
        ::unlink(file.c_str());
}

}  // namespace xbase
