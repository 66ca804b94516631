/*
 * Makes the replacement of a table's files survive a crash through a marker file beside the DBF.
 * writeSwapMarker records each rename (new file, final name, size, sum) and each removal, sealed
 * by a checksum line, and puts it on disk; finishSwap then renames, removes, syncs the folder and
 * deletes the marker. After a crash, finishInterruptedSwap completes the swap when every file
 * still matches the marker, and otherwise removes the new files, temporaries and marker.
 */
#include "xbase/file_swap.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>

#include "xbase/error.h"
#include "xbase/table_files.h"

namespace xbase {
namespace {

constexpr const char* kMarkerFirstLine = "swap 1";
constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr uint64_t kFnvPrime = 0x100000001b3ull;

// FNV-1a (xor each byte, then multiply) continuing from sum, so hashing a file chunk by chunk, as
// fileChecksum and matches do, gives the same value as one pass over it.
uint64_t addBytes(uint64_t sum, const uint8_t* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i)
        sum = (sum ^ bytes[i]) * kFnvPrime;
    return sum;
}

uint64_t textChecksum(const std::string& text) {
    return addBytes(kFnvOffset, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

std::string leafOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// Marker fields split on tabs, lines on newlines, and a leaf is joined to the folder, so a name
// that is empty, "." or "..", or holds a slash, tab or newline, is refused both when writing and
// when reading.
bool isPlainName(const std::string& leaf) {
    return !leaf.empty() && leaf != "." && leaf != ".." &&
           leaf.find_first_of("/\t\n") == std::string::npos;
}

// Only what is there: a failing call is still a call that changes the folder
// to whoever counts them.
void removeQuietly(const std::string& path) {
    if (exists(path)) ::unlink(path.c_str());
}

// True when the file at path is the one the marker describes. Read without
// the open marks, which would meet those the caller holds on the same file.
bool matches(const std::string& path, uint64_t size, uint64_t sum) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // A wrong size skips the hashing; EINTR retries the read, any other read error gives false.
    bool same = ::fstat(fd, &st) == 0 && static_cast<uint64_t>(st.st_size) == size;
    std::vector<uint8_t> chunk(1 << 20);
    uint64_t total = kFnvOffset;
    while (same) {
        const ssize_t got = ::read(fd, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) same = false;
        if (got <= 0) break;
        total = addBytes(total, chunk.data(), static_cast<size_t>(got));
    }
    ::close(fd);
    return same && total == sum;
}

// Every rename either still to make, with its new file whole, or made, with
// the file in place whole.
bool filesIntact(const SwapPlan& plan) {
    for (const SwapRename& r : plan.renames) {
        // rename(2) replaces in one step, so each rename is either not made (from still exists) or
        // made (the content now sits at to); whichever holds is checked.
        const std::string& at = exists(r.from) ? r.from : r.to;
        if (!matches(at, r.size, r.sum)) return false;
    }
    return true;
}

void abandon(const std::string& dbfPath, const std::optional<SwapPlan>& plan,
             const std::string& markerPath) {
    // With a plan, every new file not yet renamed into place goes as well as the temporaries and
    // the marker; the folder sync puts these removals on disk.
    if (plan)
        for (const SwapRename& r : plan->renames)
            removeQuietly(r.from);
    removeSwapLeftovers(dbfPath);
    removeQuietly(markerPath);
    syncFolder(folderOf(markerPath));
}

}  // namespace

std::string swapTempName(const std::string& finalPath) {
    // A hidden name beside the final file: "data/Pac.dbf" gives "data/.Pac.dbf.new", a bare
    // "Pac.dbf" gives "./.Pac.dbf.new".
    return folderOf(finalPath) + "/." + leafOf(finalPath) + ".new";
}

std::string swapMarkerName(const std::string& dbfPath) {
    return folderOf(dbfPath) + "/." + leafOf(dbfPath) + ".swap";
}

uint64_t fileChecksum(const File& file) {
    // The same hash as matches, read through File::readAt; a short read ends it, so a size that is
    // a multiple of the chunk ends on a read of zero bytes.
    std::vector<uint8_t> chunk(1 << 20);
    uint64_t sum = kFnvOffset;
    for (uint64_t offset = 0;;) {
        const size_t got = file.readAt(offset, chunk);
        sum = addBytes(sum, chunk.data(), got);
        offset += got;
        if (got < chunk.size()) return sum;
    }
}

void writeSwapMarker(const std::string& markerPath, const SwapPlan& plan) {
    std::ostringstream text;
    text << kMarkerFirstLine << "\n";
    auto name = [&](const std::string& path) {
        const std::string leaf = leafOf(path);
        if (!isPlainName(leaf))
            throw Error(ErrorCode::Io, "swap", path + ": a name the marker cannot hold", path);
        return leaf;
    };
    for (const SwapRename& r : plan.renames)
        text << "rename\t" << name(r.from) << "\t" << name(r.to) << "\t" << r.size << "\t" << r.sum
             << "\n";
    for (const std::string& removal : plan.removals)
        text << "remove\t" << name(removal) << "\n";
    std::string body = text.str();
    // The end line carries the checksum of every line before it, so readSwapMarker takes a marker
    // cut short or altered as no marker.
    body += "end\t" + std::to_string(textChecksum(body)) + "\n";
    // The file sync and then the folder sync put both the marker's bytes and its name on disk
    // before this returns.
    File marker = File::create(markerPath);
    marker.writeAt(0, {reinterpret_cast<const uint8_t*>(body.data()), body.size()});
    marker.sync();
    marker.close();
    syncFolder(folderOf(markerPath));
}

std::optional<SwapPlan> readSwapMarker(const std::string& markerPath) {
    std::string body;
    try {
        const File marker = File::open(markerPath, OpenMode::Shared, true);
        if (marker.size() > (1 << 16)) return std::nullopt;
        body.resize(marker.size());
        marker.readExact(0, {reinterpret_cast<uint8_t*>(body.data()), body.size()}, "marker");
    } catch (const Error&) {
        return std::nullopt;
    }
    const size_t endLine = body.rfind("end\t");
    // The compare runs to the end of the body, so text after the end line, or a missing final
    // newline, rejects the marker.
    if (endLine == std::string::npos || body.empty() || body.back() != '\n') return std::nullopt;
    if (body.compare(endLine + 4, std::string::npos,
                     std::to_string(textChecksum(body.substr(0, endLine))) + "\n") != 0)
        return std::nullopt;
    const std::string folder = folderOf(markerPath);
    std::istringstream lines(body.substr(0, endLine));
    std::string line;
    if (!std::getline(lines, line) || line != kMarkerFirstLine) return std::nullopt;
    SwapPlan plan;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string kind, from, to;
        std::getline(fields, kind, '\t');
        if (kind == "rename") {
            SwapRename r;
            std::getline(fields, from, '\t');
            std::getline(fields, to, '\t');
            if (!(fields >> r.size >> r.sum) || !isPlainName(from) || !isPlainName(to))
                return std::nullopt;
            r.from = folder + "/" + from;
            r.to = folder + "/" + to;
            plan.renames.push_back(r);
        } else if (kind == "remove") {
            std::getline(fields, from);
            if (!isPlainName(from)) return std::nullopt;
            plan.removals.push_back(folder + "/" + from);
        } else {
            return std::nullopt;
        }
    }
    return plan;
}

void finishSwap(const SwapPlan& plan, const std::vector<File*>& files,
                const std::string& markerPath) {
    // files runs parallel to plan.renames; a null entry is a rename already made and is skipped.
    // renameTo keeps each handle and its locks on the file under its new name.
    for (size_t i = 0; i < plan.renames.size(); ++i)
        if (files[i]) files[i]->renameTo(plan.renames[i].to);
    for (const std::string& removal : plan.removals) {
        bool renamedOver = false;
        // A removal that a rename replaced now names the new file and is kept; one already gone is
        // skipped, so a second run after a crash finishes where the first stopped.
        for (const SwapRename& r : plan.renames)
            renamedOver = renamedOver || r.to == removal || sameFile(removal, r.to);
        if (renamedOver || !exists(removal)) continue;
        if (::unlink(removal.c_str()) != 0)
            throw Error(ErrorCode::Io, "swap", removal + ": " + std::strerror(errno), removal);
    }
    const std::string folder = folderOf(markerPath);
    // Renames and removals reach the disk before the marker goes, so a crash in between leaves a
    // marker a later run completes; the second sync puts the marker's removal on disk.
    syncFolder(folder);
    if (::unlink(markerPath.c_str()) != 0)
        throw Error(ErrorCode::Io, "swap", markerPath + ": " + std::strerror(errno), markerPath);
    syncFolder(folder);
}

bool finishInterruptedSwap(const std::string& dbfPath) {
    const std::string markerPath = swapMarkerName(dbfPath);
    if (!exists(markerPath)) return false;
    // Whoever made the swap holds the table, its old DBF or its new one,
    // until the swap is done.
    const File guard = File::open(dbfPath, OpenMode::Exclusive, false);
    const std::optional<SwapPlan> plan = readSwapMarker(markerPath);
    if (!plan || !filesIntact(*plan)) {
        abandon(dbfPath, plan, markerPath);
        return true;
    }
    std::vector<File> held;
    std::vector<File*> files;
    // The reserve keeps held from reallocating, so the pointers taken with &held.back() stay valid
    // while finishSwap uses them.
    held.reserve(plan->renames.size());
    for (const SwapRename& r : plan->renames) {
        // A from still present is a rename not yet made and is held exclusively; a null tells
        // finishSwap to skip that rename.
        if (exists(r.from)) {
            held.push_back(File::open(r.from, OpenMode::Exclusive, false));
            files.push_back(&held.back());
        } else {
            files.push_back(nullptr);
        }
    }
    finishSwap(*plan, files, markerPath);
    return true;
}

void removeSwapLeftovers(const std::string& dbfPath) {
    for (const std::string& finalPath : {dbfPath, companionName(dbfPath, Companion::Memo),
                                         companionName(dbfPath, Companion::Index)})
        removeQuietly(swapTempName(finalPath));
}

}  // namespace xbase
