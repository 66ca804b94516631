/*
 * Replaces a table's files with files built in a hidden staging folder inside dir, keeping the old
 * files under another base name. swapInNewTable first refuses when a kept name is taken, then
 * builds, then renames the old files to their kept names and the staged files into place, all
 * through a MoveLog. The MoveLog renames everything back, last first, unless keep is reached, and
 * renameNoReplace never overwrites a file whatever its letter case. The staging folder and
 * whatever is still in it are removed when the swap returns or throws.
 */
#include "shell/table_swap.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/ui/engine_error_text.h"
#include "xbase/error.h"
#include "xbase/file_resolver.h"
#include "xbase/table_files.h"

namespace vitaplena {
namespace {

namespace fs = std::filesystem;

// The names a table's files keep: the memo and index files take the
// lowercase extensions other programs look for.
const std::vector<std::string>& tableExtensions() {
    // keptNameTaken checks exactly these three names, so a kept file of any of the three kinds
    // blocks the swap.
    static const std::vector<std::string> extensions = {".DBF", ".cdx", ".fpt"};
    return extensions;
}

// The table's existing files, each with the extension its kept name takes.
std::vector<std::pair<fs::path, std::string>> tableFiles(const std::string& dir,
                                                         const std::string& baseName) {
    std::vector<std::pair<fs::path, std::string>> files;
    const std::string dbf = baseName + ".DBF";
    // Without the .DBF no old file is listed, even when an index or memo is present, so the swap
    // only moves the staged files in.
    if (!xbase::pathExists(dir, dbf)) return files;
    const std::string dbfPath = xbase::resolvePath(dir, dbf);
    files.emplace_back(dbfPath, ".DBF");
    for (const auto& [kind, extension] :
         {std::pair{xbase::Companion::Index, ".cdx"}, std::pair{xbase::Companion::Memo, ".fpt"}}) {
        const std::vector<std::string> found = xbase::companionFiles(dbfPath, kind);
        // Only the first file companionFiles gives for each kind is moved aside.
        if (!found.empty()) files.emplace_back(found.front(), extension);
    }
    return files;
}

// A rename that refuses to replace an existing file, whatever its letter case.
bool renameNoReplace(const fs::path& from, const fs::path& to) {
    // pathExists matches the name in any letter case, so "PACIENTESX.cdx" blocks a move to
    // "PacientesX.CDX".
    if (xbase::pathExists(to.parent_path().string(), to.filename().string())) {
        errno = EEXIST;
        return false;
    }
    // With RENAME_NOREPLACE the kernel itself fails the rename with EEXIST if the target appears
    // after the check.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // File systems without the flag: the check above has to do.
    if (errno != EINVAL && errno != ENOSYS) return false;
    return std::rename(from.c_str(), to.c_str()) == 0;
}

struct Move {
    fs::path from;
    fs::path to;
};

// Renames that are undone, last first, unless kept.
class MoveLog {
  public:
    // Runs when swapInNewTable returns a problem or an exception leaves its try block; the result
    // of each undoing rename is ignored.
    ~MoveLog() {
        if (kept_) return;
        for (auto move = moves_.rbegin(); move != moves_.rend(); ++move)
            std::rename(move->to.c_str(), move->from.c_str());
    }
    // Empty when the file moved; else why not.
    std::string move(const fs::path& from, const fs::path& to) {
        // A failed rename is not logged, so only the renames that happened are undone.
        if (!renameNoReplace(from, to)) return "No se pudieron renombrar los archivos de la tabla.";
        moves_.push_back({from, to});
        return {};
    }
    void keep() { kept_ = true; }

  private:
    std::vector<Move> moves_;
    bool kept_ = false;
};

class StagingFolder {
  public:
    explicit StagingFolder(const std::string& dir) {
        // mkdtemp replaces the six X's in place, giving a new folder that the destructor removes.
        std::string pattern = dir + "/.vp-upgrade-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            throw fs::filesystem_error("staging folder", pattern,
                                       std::error_code(errno, std::generic_category()));
        path_ = pattern;
    }
    ~StagingFolder() {
        std::error_code ignored;
        // After a kept swap the folder is empty; after an undone one it holds the staged files
        // moved back.
        fs::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// Returns a sentence naming the first kept file that exists, in the order .DBF, .cdx, .fpt; empty
// when none does.
std::string keptNameTaken(const std::string& dir, const std::string& keptBase) {
    for (const std::string& extension : tableExtensions()) {
        const std::string kept = keptBase + extension;
        if (xbase::pathExists(dir, kept)) return "Ya existe el archivo " + kept + ".";
    }
    return {};
}

std::vector<fs::path> stagedFiles(const std::string& staging) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(staging))
        files.push_back(entry.path());
    return files;
}

}  // namespace

std::string swapInNewTable(const std::string& dir, const std::string& baseName,
                           const std::string& keptBase, const TableBuilder& build) {
    // Checked before building, so a taken kept name costs no build.
    if (std::string taken = keptNameTaken(dir, keptBase); !taken.empty()) return taken;
    try {
        StagingFolder staging(dir);
        build(staging.path());
        // Declared after staging, so it is destroyed first: undone staged files return to the
        // staging folder before it is removed.
        MoveLog moves;
        // Old files move first so that their names are free when the staged files take them.
        for (const auto& [old, extension] : tableFiles(dir, baseName)) {
            const std::string problem = moves.move(old, fs::path(dir) / (keptBase + extension));
            if (!problem.empty()) return problem;
        }
        for (const fs::path& file : stagedFiles(staging.path())) {
            const std::string problem = moves.move(file, fs::path(dir) / file.filename());
            if (!problem.empty()) return problem;
        }
        // Reached only when every rename succeeded; from here the destructor undoes nothing.
        moves.keep();
        return {};
    } catch (const xbase::Error& error) {
        // Engine errors are worded as if the .DBF failed, spelled as baseName gives it.
        return ui::errorSentence(error, baseName + ".DBF").toStdString();
    } catch (const std::exception& error) {
        return ui::failureText(error).toStdString();
    }
}

}  // namespace vitaplena
