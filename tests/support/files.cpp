#include "tests/support/files.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <csignal>
#include <fstream>
#include <sstream>

namespace vitaplena::testing {

std::string slurp(const std::filesystem::path& path) {
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

void spit(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

void craftArchive(const std::filesystem::path& path,
                  const std::vector<std::pair<std::string, std::string>>& entries) {
    std::filesystem::create_directories(path.parent_path());
    int error = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    for (const auto& [name, data] : entries) {
        zip_source_t* source = zip_source_buffer(z, data.data(), data.size(), 0);
        const zip_int64_t index = name.back() == '/' ? zip_dir_add(z, name.c_str(), 0)
                                                     : zip_file_add(z, name.c_str(), source, 0);
        ASSERT_GE(index, 0) << name;
        if (name.back() == '/')
            zip_source_free(source);
        else
            zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

}  // namespace vitaplena::testing
