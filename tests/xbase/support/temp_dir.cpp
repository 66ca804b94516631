#include "tests/xbase/support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace xbase::testing {

TempDir::TempDir() {
    const auto base = std::filesystem::temp_directory_path() / "xbase-test-XXXXXX";
    std::string pattern = base.string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string fixturePath(const std::string& name) {
    return std::string(VITAPLENA_FIXTURES) + "/dbfcdx/" + name;
}

}  // namespace xbase::testing
