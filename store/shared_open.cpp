#include "store/shared_open.h"

#include "xbase/file_resolver.h"

namespace vitaplena {
namespace {

constexpr int kLockWaitMs = 5000;
constexpr std::string_view kFoodsTable = "VpIngreds.Dbf";

}  // namespace

xbase::OpenOptions sharedTableOptions() {
    xbase::OpenOptions options;
    options.mode = xbase::OpenMode::Shared;
    options.durable = true;
    options.lockTimeoutMs = kLockWaitMs;
    return options;
}

bool programOnlyReads(std::string_view file) {
    return xbase::sameTableName(file, kFoodsTable);
}

xbase::OpenOptions openingOptions(std::string_view file, xbase::OpenOptions options) {
    if (programOnlyReads(file)) options.readOnly = true;
    return options;
}

std::unique_ptr<xbase::Table> openSharedTable(const std::string& dir, std::string_view file) {
    return xbase::Table::open(xbase::resolvePath(dir, file),
                              openingOptions(file, sharedTableOptions()));
}

}  // namespace vitaplena
