#include "store/shared_open.h"

namespace vitaplena {
namespace {

constexpr int kLockWaitMs = 5000;

}  // namespace

xbase::OpenOptions sharedTableOptions() {
    xbase::OpenOptions options;
    options.mode = xbase::OpenMode::Shared;
    options.durable = true;
    options.lockTimeoutMs = kLockWaitMs;
    return options;
}

}  // namespace vitaplena
