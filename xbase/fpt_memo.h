#pragma once

#include <cstdint>
#include <string>

#include "xbase/file.h"

namespace xbase {

// The FPT memo file of a table: texts kept in blocks, reached by block number.
class FptMemo {
  public:
    static constexpr uint16_t kBlockSize = 64;
    static constexpr uint32_t kHeaderSize = 512;

    // Creates an empty memo file (512-byte header, 64-byte blocks).
    static void create(const std::string& path);
    // Reads the header of an opened memo file; throws Damaged when it is unusable.
    static FptMemo open(File file);

    // The bytes of the memo at block; throws Damaged when the block or its
    // length lies outside the file.
    std::string read(uint32_t block) const;
    // Writes text to fresh blocks at the end of the file and returns the
    // first. A memo is never rewritten in place: until the record that points
    // at the old blocks is written, they must still hold the old text, so a
    // write cut short leaves the record with a whole memo. Pack reclaims the
    // blocks no record points at. Takes the memo lock for the write.
    uint32_t append(const std::string& text, int lockTimeoutMs);

    uint16_t blockSize() const { return blockSize_; }
    File& file() { return file_; }

  private:
    explicit FptMemo(File file) : file_(std::move(file)) {}
    uint32_t blocksFor(uint64_t bytes) const;
    uint32_t nextFreeBlock() const;

    File file_;
    uint16_t blockSize_ = kBlockSize;
};

}  // namespace xbase
