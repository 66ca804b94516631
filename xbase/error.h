#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace xbase {

// What went wrong, in terms a caller can act on.
enum class ErrorCode {
    NotFound,       // a file, field, tag or alias that does not exist
    Io,             // the operating system refused a read, write or open
    Damaged,        // a file whose contents contradict themselves
    Syntax,         // an expression that does not parse
    Type,           // an expression or value of the wrong type
    Overflow,       // a value that does not fit its field
    LockFailed,     // a lock held by another handle or process
    InUse,          // an exclusive open refused because another holder has the file
    ReadOnly,       // a change through a read-only handle
    NotPositioned,  // a field change or lock with no current record
    Unsupported,    // a valid file variant this engine does not handle
    DiskFull,       // a write, extension or truncation the disk has no room for
};

// Every failure of the engine: a code, the operation that failed, a plain
// English description and, when the failure concerns one file, that file's name.
class Error : public std::runtime_error {
  public:
    // file is the path (or the name) of the file concerned; empty for none.
    Error(ErrorCode code, std::string operation, std::string description,
          std::string_view file = {});

    ErrorCode code() const { return code_; }
    const std::string& operation() const { return operation_; }
    const std::string& description() const { return description_; }
    // The file's name without its folder, as the user knows it; empty for none.
    const std::string& fileName() const { return fileName_; }

  private:
    ErrorCode code_;
    std::string operation_;
    std::string description_;
    std::string fileName_;
};

const char* errorCodeName(ErrorCode code);

// The code for a system call that failed with errno `error`: DiskFull when the
// disk or the user's quota has no room left, Io otherwise.
ErrorCode codeOfErrno(int error);

}  // namespace xbase
