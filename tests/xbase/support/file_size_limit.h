#pragma once

#include <sys/resource.h>

namespace xbase::testing {

// Limits the size of the files this process writes while it lives: a full disk
// for any user, without root.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
};

}  // namespace xbase::testing
