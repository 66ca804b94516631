#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/xbase/support/temp_dir.h"
#include "xbase/error.h"
#include "xbase/table.h"

namespace xbase {
namespace {

using testing::TempDir;

std::vector<char> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeAll(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Copies the DEMO fixture (table and memo, no index) and applies a change.
std::string damagedDemo(const TempDir& dir, const std::function<void(std::vector<char>&)>& damage) {
    auto bytes = readAll(testing::fixturePath("DEMO.DBF"));
    damage(bytes);
    writeAll(dir.file("DEMO.DBF"), bytes);
    std::filesystem::copy_file(testing::fixturePath("DEMO.FPT"), dir.file("DEMO.FPT"));
    return dir.file("DEMO.DBF");
}

ErrorCode openAndReadAll(const std::string& path) {
    try {
        auto t = Table::open(path);
        for (t->goTop(); !t->eof(); t->skip())
            for (size_t i = 0; i < t->fieldCount(); ++i)
                t->get(i);
    } catch (const Error& e) {
        return e.code();
    }
    return ErrorCode::Unsupported;  // no error at all
}

struct DamageCase {
    const char* name;
    std::function<void(std::vector<char>&)> damage;
};

TEST(TableDamage, DamagedTablesGiveDamageErrorsNotCrashes) {
    const DamageCase cases[] = {
        {"count above what the file holds", [](auto& b) { b[4] = 50; }},
        {"truncated in the records", [](auto& b) { b.resize(500); }},
        {"truncated in the header", [](auto& b) { b.resize(40); }},
        {"unknown version byte", [](auto& b) { b[0] = 0x42; }},
        {"record length disagrees", [](auto& b) { b[10] = 3; }},
        {"header length beyond the file",
         [](auto& b) {
             b[8] = 0;
             b[9] = 0x40;
         }},
        {"memo pointer out of range",
         [](auto& b) { std::copy_n("  99999999", 10, b.begin() + 226 + 52); }},
    };
    for (const auto& c : cases) {
        TempDir dir;
        EXPECT_EQ(openAndReadAll(damagedDemo(dir, c.damage)), ErrorCode::Damaged) << c.name;
    }
}

TEST(TableDamage, MissingMemoFileIsReported) {
    TempDir dir;
    std::filesystem::copy_file(testing::fixturePath("DEMO.DBF"), dir.file("DEMO.DBF"));
    EXPECT_EQ(openAndReadAll(dir.file("DEMO.DBF")), ErrorCode::NotFound);
}

}  // namespace
}  // namespace xbase
