/*
 * Wraps a libzip archive handle and turns libzip error codes into xbase::Error with a category:
 * NotFound, Damaged, Unsupported, or Io for any other code. Both open calls ask libzip for
 * consistency checks. close saves the archive, and a handle never closed is discarded with its
 * changes.
 */
#include "platform/zip/zip_handle.h"

#include "xbase/error.h"

namespace vitaplena::zipdetail {
namespace {

xbase::ErrorCode codeFor(int zipError) {
    switch (zipError) {
        case ZIP_ER_NOENT:
            return xbase::ErrorCode::NotFound;
        case ZIP_ER_NOZIP:
        case ZIP_ER_INCONS:
        case ZIP_ER_CRC:
        case ZIP_ER_EOF:
        case ZIP_ER_ZLIB:
        case ZIP_ER_COMPRESSED_DATA:
            return xbase::ErrorCode::Damaged;
        case ZIP_ER_COMPNOTSUPP:
        case ZIP_ER_ENCRNOTSUPP:
        case ZIP_ER_NOPASSWD:
        case ZIP_ER_WRONGPASSWD:
        case ZIP_ER_MULTIDISK:
            return xbase::ErrorCode::Unsupported;
        default:
            return xbase::ErrorCode::Io;
    }
}

}  // namespace

void fail(const char* operation, const std::string& archive, zip_error_t* error) {
    throw xbase::Error(codeFor(zip_error_code_zip(error)), operation,
                       archive + ": " + zip_error_strerror(error));
}

// zip_open reports only an int code, so the message text comes from a zip_error_t built and
// released around it.
void fail(const char* operation, const std::string& archive, int zipErrorCode) {
    zip_error_t error;
    zip_error_init_with_code(&error, zipErrorCode);
    const std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw xbase::Error(codeFor(zipErrorCode), operation, archive + ": " + text);
}

ZipHandle ZipHandle::open(const std::string& archive, int flags, const char* operation) {
    int code = 0;
    zip_t* z = zip_open(archive.c_str(), flags, &code);
    if (!z) fail(operation, archive, code);
    return ZipHandle(z);
}

ZipHandle ZipHandle::openForReading(const std::string& archive, const char* operation) {
    return open(archive, ZIP_RDONLY | ZIP_CHECKCONS, operation);
}

ZipHandle ZipHandle::openForWriting(const std::string& archive, const char* operation) {
    return open(archive, ZIP_CREATE | ZIP_CHECKCONS, operation);
}

ZipHandle::~ZipHandle() {
    if (zip_) zip_discard(zip_);
}

void ZipHandle::close(const std::string& archive, const char* operation) {
    if (zip_close(zip_) == 0) {
        // After a successful close the pointer is cleared so the destructor does not discard it;
        // on failure it stays set and the destructor discards it.
        zip_ = nullptr;
        return;
    }
    fail(operation, archive, zip_get_error(zip_));
}

}  // namespace vitaplena::zipdetail
