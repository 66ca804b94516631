#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace xbase {

enum class OpenMode { Shared, Exclusive };

// Puts the folder's entries (names made, renamed or removed) on the disk.
// Throws Io when the system reports a failure.
void syncFolder(const std::string& folder);
// The folder of a path ("." for a bare name).
std::string folderOf(const std::string& path);

// What a File did to a file of the system, as an observer is told it.
enum class FileEvent { Write, Sync };
using FileObserver = void (*)(FileEvent event, const std::string& path);

// One open file of the operating system, with the byte-range locks of the
// shared-access scheme. Locks are open-file-description locks: they belong to
// this object, so two File objects on one path exclude each other even in
// one process, and closing one does not drop the other's locks.
class File {
  public:
    File() = default;
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();

    // Opens an existing file and marks the open with flock: shared or
    // exclusive, never waiting. Throws InUse when the marks conflict.
    static File open(const std::string& path, OpenMode mode, bool readOnly);
    // Creates or truncates a file, opened exclusively for writing.
    static File create(const std::string& path);

    bool isOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }
    bool readOnly() const { return readOnly_; }

    // Reads up to out.size() bytes at offset; returns how many were read
    // (fewer only at the end of the file).
    size_t readAt(uint64_t offset, std::span<uint8_t> out) const;
    // Reads exactly out.size() bytes or throws Damaged naming what was read.
    void readExact(uint64_t offset, std::span<uint8_t> out, const char* what) const;
    void writeAt(uint64_t offset, std::span<const uint8_t> data);
    // Bytes [offset, offset + length) as the operating system holds them now,
    // through a shared read-only mapping: what any process wrote is there at
    // once, without a system call. Null when the file is shorter (or cannot be
    // mapped); the pointer holds until the next call on this object.
    const uint8_t* view(uint64_t offset, size_t length) const;
    // How much of a file view() keeps in view before it hands the pages back.
    static constexpr uint64_t kViewBudget = uint64_t{256} << 20;
    uint64_t size() const;
    void truncate(uint64_t size);
    // Puts what this object wrote (or truncated) since its last sync on the
    // disk (fdatasync) before it returns; does nothing when it wrote nothing.
    // Throws Io when the system reports a failure.
    void sync();

    // Byte-range locks; false when another holder has a conflicting lock.
    bool tryLock(uint64_t offset, uint64_t length, bool exclusive);
    // Retries for up to timeoutMs before giving up; 0 tries once.
    bool lock(uint64_t offset, uint64_t length, bool exclusive, int timeoutMs);
    void unlock(uint64_t offset, uint64_t length);

    // Gives the open file another name (rename(2), replacing a file of that
    // name); the handle and its locks stay. Throws Io.
    void renameTo(const std::string& path);
    // True while path names this open file (the same device and inode); false
    // once the file was removed or another took its name, as when a lock was
    // had on a file another holder removed meanwhile.
    bool isNamedBy(const std::string& path) const;

    void close();

    // Process-wide: tells observer of every write, truncation (a Write) and
    // sync of every File of the process, as it is made; nullptr tells none.
    // For tests and benches that check what reached the files and in what
    // order. Set it while no other thread uses a File.
    static void setObserver(FileObserver observer);

  private:
    void unmap() const;
    void noteTouched(uint64_t chunk) const;
    // The unit in which pages come into view: the kernel may map a whole
    // large page of its cache at a touch.
    static constexpr uint64_t kViewChunk = uint64_t{2} << 20;

    int fd_ = -1;
    mutable uint8_t* map_ = nullptr;
    mutable uint64_t mapped_ = 0;        // length of the mapping, past the end of the file
    mutable uint64_t viewable_ = 0;      // bytes known to lie inside the file
    mutable std::vector<bool> touched_;  // chunks in view since the last release
    mutable size_t touchedCount_ = 0;
    bool readOnly_ = false;
    bool unsynced_ = false;  // written since the last sync()
    std::string path_;
};

}  // namespace xbase
