/*
 * Builds the engine's Error values and turns error codes and errno values into names and codes.
 * The constructor makes the runtime_error message "operation: description" and also keeps each
 * part, and the file's base name, apart. That lets a caller rethrow with a longer description.
 */
#include "xbase/error.h"

#include <cerrno>

namespace xbase {
namespace {

// Keeps only what follows the last '/', so "data/PAC.DBF" gives "PAC.DBF"; a path with no slash,
// or an empty one, comes back whole.
std::string baseName(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

// The what() text is built from operation and description before the member initializers move them
// away, since the base class is constructed first.
Error::Error(ErrorCode code, std::string operation, std::string description, std::string_view file)
    : std::runtime_error(operation + ": " + description),
      code_(code),
      operation_(std::move(operation)),
      description_(std::move(description)),
      fileName_(baseName(file)) {}

const char* errorCodeName(ErrorCode code) {
    switch (code) {
        case ErrorCode::NotFound:
            return "not found";
        case ErrorCode::Io:
            return "i/o";
        case ErrorCode::Damaged:
            return "damaged file";
        case ErrorCode::Syntax:
            return "syntax";
        case ErrorCode::Type:
            return "type";
        case ErrorCode::Overflow:
            return "overflow";
        case ErrorCode::LockFailed:
            return "lock failed";
        case ErrorCode::InUse:
            return "in use";
        case ErrorCode::ReadOnly:
            return "read only";
        case ErrorCode::NotPositioned:
            return "not positioned";
        case ErrorCode::Unsupported:
            return "unsupported";
        case ErrorCode::DiskFull:
            return "disk full";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "unknown";
}

ErrorCode codeOfErrno(int error) {
    return error == ENOSPC || error == EDQUOT ? ErrorCode::DiskFull : ErrorCode::Io;
}

}  // namespace xbase
