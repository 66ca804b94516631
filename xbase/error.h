#pragma once

#include <stdexcept>
#include <string>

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
};

// Every failure of the engine: a code, the operation that failed and a plain description.
class Error : public std::runtime_error {
  public:
    Error(ErrorCode code, std::string operation, std::string description);

    ErrorCode code() const { return code_; }
    const std::string& operation() const { return operation_; }
    const std::string& description() const { return description_; }

  private:
    ErrorCode code_;
    std::string operation_;
    std::string description_;
};

const char* errorCodeName(ErrorCode code);

}  // namespace xbase
