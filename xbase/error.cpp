#include "xbase/error.h"

namespace xbase {

Error::Error(ErrorCode code, std::string operation, std::string description)
    : std::runtime_error(operation + ": " + description),
      code_(code),
      operation_(std::move(operation)),
      description_(std::move(description)) {}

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
    }
    return "unknown";
}

}  // namespace xbase
