#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

namespace vitaplena::testing {

// A process of another workstation that opens a table shared and, when given
// a record, holds that record locked, until the object goes. The constructor
// returns once the other process holds what it was asked to; it throws
// std::runtime_error when it could not.
class OtherStation {
  public:
    explicit OtherStation(const std::string& path, std::optional<uint32_t> lockedRecord = {});
    ~OtherStation();
    OtherStation(const OtherStation&) = delete;
    OtherStation& operator=(const OtherStation&) = delete;

  private:
    pid_t pid_ = -1;
    int release_[2] = {-1, -1};
};

}  // namespace vitaplena::testing
