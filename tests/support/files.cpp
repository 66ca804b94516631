#include "tests/support/files.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <chrono>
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

void addUncommittedAppend(const std::filesystem::path& path) {
    std::string bytes = slurp(path);
    const auto u8 = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
    const size_t headerLength = u8(8) | u8(9) << 8, recordLength = u8(10) | u8(11) << 8;
    const uint32_t count = u8(4) | u8(5) << 8 | u8(6) << 16;
    bytes.resize(headerLength + count * recordLength);
    bytes.append(recordLength, ' ');
    bytes.push_back('\x1A');
    bytes[4] = static_cast<char>(count + 1);
    spit(path, bytes);
}

std::map<std::string, FileState> folderState(const std::filesystem::path& dir) {
    std::map<std::string, FileState> state;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        state[entry.path().filename().string()] = {slurp(entry.path()),
                                                   std::filesystem::last_write_time(entry.path())};
    return state;
}

void ageFolder(const std::filesystem::path& dir) {
    const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 365);
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        std::filesystem::last_write_time(entry.path(), past);
}

void expectFolderUntouched(const std::filesystem::path& dir,
                           const std::map<std::string, FileState>& before) {
    const std::map<std::string, FileState> after = folderState(dir);
    for (const auto& [name, state] : after)
        EXPECT_TRUE(before.contains(name)) << name << " was created";
    for (const auto& [name, state] : before) {
        const auto found = after.find(name);
        if (found == after.end()) {
            ADD_FAILURE() << name << " was removed";
            continue;
        }
        EXPECT_TRUE(found->second.bytes == state.bytes) << name << " was rewritten";
        EXPECT_TRUE(found->second.modified == state.modified) << name << " was written";
    }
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
