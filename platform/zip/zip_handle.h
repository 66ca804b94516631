#pragma once

#include <zip.h>

#include <string>

namespace vitaplena::zipdetail {

// Throws xbase::Error for a libzip error, its code mapped to ours.
[[noreturn]] void fail(const char* operation, const std::string& archive, zip_error_t* error);
[[noreturn]] void fail(const char* operation, const std::string& archive, int zipErrorCode);

// An open archive, discarded (never written) unless close() succeeds.
class ZipHandle {
  public:
    // Opens read-only, checking the archive's directory against itself.
    static ZipHandle openForReading(const std::string& archive, const char* operation);
    // Opens for changes, creating the archive when missing.
    static ZipHandle openForWriting(const std::string& archive, const char* operation);

    ZipHandle(ZipHandle&& other) noexcept : zip_(other.zip_) { other.zip_ = nullptr; }
    ZipHandle(const ZipHandle&) = delete;
    ZipHandle& operator=(const ZipHandle&) = delete;
    ZipHandle& operator=(ZipHandle&&) = delete;
    ~ZipHandle();

    zip_t* get() const { return zip_; }
    // Writes the changes; throws when the archive could not be written whole.
    void close(const std::string& archive, const char* operation);

  private:
    explicit ZipHandle(zip_t* z) : zip_(z) {}
    static ZipHandle open(const std::string& archive, int flags, const char* operation);
    zip_t* zip_;
};

}  // namespace vitaplena::zipdetail
