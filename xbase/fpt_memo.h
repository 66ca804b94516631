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
    // Writes text and returns its block: in place when it fits the blocks of
    // oldBlock, else at the end. Takes the memo lock for the write.
    uint32_t write(const std::string& text, uint32_t oldBlock, int lockTimeoutMs);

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
