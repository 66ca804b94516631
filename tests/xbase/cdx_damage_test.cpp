// Damaged index files are reported as damage, never followed into a crash or a loop.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <optional>

#include "tests/xbase/cdx_test_support.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/cdx_index.h"
#include "xbase/cdx_verify.h"
#include "xbase/error.h"

namespace xbase {
namespace {

using testing::paddedKey;

constexpr uint16_t kKeyLength = 30;

struct Pages {
    uint32_t root = 0, firstLeaf = 0, lastLeaf = 0;
    uint64_t size = 0;
};

// Patches bytes of the file at an offset.
void patch(const std::string& path, uint64_t offset, std::vector<uint8_t> bytes) {
    File f = File::open(path, OpenMode::Exclusive, false);
    f.writeAt(offset, bytes);
}

std::vector<uint8_t> le32(uint32_t v) {
    std::vector<uint8_t> b(4);
    cdx::writeLe32(b.data(), v);
    return b;
}

std::vector<uint8_t> be32(uint32_t v) {
    std::vector<uint8_t> b(4);
    cdx::writeBe32(b.data(), v);
    return b;
}

struct DamageCase {
    const char* what;
    std::function<void(const std::string&, const Pages&)> apply;
};

class CdxDamage : public ::testing::TestWithParam<DamageCase> {
  protected:
    // A tag of three levels.
    Pages build() {
        CdxIndex index = CdxIndex::create(path_);
        CdxTag& tag = index.addTag(testing::characterTag("NAME", kKeyLength));
        std::vector<KeyEntry> keys;
        for (uint32_t r = 1; r <= 3000; ++r)
            keys.push_back({paddedKey("NAME " + std::to_string(r * 7 % 3001), kKeyLength), r});
        tag.rebuild(std::move(keys));
        tag.refresh();
        Pages p;
        p.root = tag.root();
        auto n = tag.node(p.root);
        while (!n->leaf)
            n = tag.node(n->children.front());
        p.firstLeaf = n->offset;
        n = tag.node(p.root);
        while (!n->leaf)
            n = tag.node(n->children.back());
        p.lastLeaf = n->offset;
        p.size = std::filesystem::file_size(path_);
        return p;
    }

    // Opens the file and walks every tag both ways; returns the code of the failure.
    std::optional<ErrorCode> walkAll() {
        try {
            CdxIndex index = CdxIndex::open(File::open(path_, OpenMode::Shared, true));
            for (size_t t = 0; t < index.tagCount(); ++t) {
                CdxCursor cursor(index.tag(t));
                for (auto p = cursor.first(); p; p = cursor.next()) {
                }
                for (auto p = cursor.last(); p; p = cursor.prev()) {
                }
            }
        } catch (const Error& e) {
            EXPECT_NE(e.description().find(path_), std::string::npos) << e.description();
            return e.code();
        }
        return std::nullopt;
    }

    // How many contradictions verification finds; nullopt when the file does not even open.
    std::optional<size_t> findings() {
        try {
            CdxIndex index = CdxIndex::open(File::open(path_, OpenMode::Shared, true));
            return verifyTag(index.tag(0)).size();
        } catch (const Error& e) {
            if (e.code() != ErrorCode::Damaged) throw;
            return std::nullopt;
        }
    }

    testing::TempDir dir_;
    std::string path_ = dir_.file("D.CDX");
};

TEST_P(CdxDamage, DamageIsReportedNotFollowed) {
    const Pages pages = build();
    ASSERT_EQ(walkAll(), std::nullopt);
    ASSERT_EQ(findings(), size_t(0));
    GetParam().apply(path_, pages);
    EXPECT_EQ(walkAll(), ErrorCode::Damaged);
    const std::optional<size_t> found = findings();
    if (found) {
        EXPECT_GT(*found, 0u);
    }
}

const DamageCase kCases[] = {
    {"truncated", [](const std::string& path,
                     const Pages& p) { std::filesystem::resize_file(path, p.size / 2); }},
    {"child outside the file",
     [](const std::string& path, const Pages& p) {
         patch(path, p.root + cdx::node::kInteriorEntries + kKeyLength + 4, be32(0x7FFFFE00));
     }},
    {"child pointing at its own parent",
     [](const std::string& path, const Pages& p) {
         patch(path, p.root + cdx::node::kInteriorEntries + kKeyLength + 4, be32(p.root));
     }},
    {"child not on a page boundary",
     [](const std::string& path, const Pages& p) {
         patch(path, p.root + cdx::node::kInteriorEntries + kKeyLength + 4, be32(1030));
     }},
    {"sibling loop",
     [](const std::string& path, const Pages& p) {
         patch(path, p.lastLeaf + cdx::node::kRight, le32(p.firstLeaf));
         patch(path, p.firstLeaf + cdx::node::kLeft, le32(p.lastLeaf));
     }},
    {"leaf pointing at itself",
     [](const std::string& path, const Pages& p) {
         patch(path, p.firstLeaf + cdx::node::kRight, le32(p.firstLeaf));
     }},
    {"wild key count",
     [](const std::string& path, const Pages& p) {
         patch(path, p.firstLeaf + cdx::node::kKeyCount, {0xFF, 0xFF});
     }},
    {"wild interior key count",
     [](const std::string& path, const Pages& p) {
         patch(path, p.root + cdx::node::kKeyCount, {0x00, 0x40});
     }},
    {"impossible bit widths",
     [](const std::string& path, const Pages& p) {
         patch(path, p.firstLeaf + cdx::leaf::kRecordBits, {40, 9, 9, 2});
     }},
    {"root outside the file",
     [](const std::string& path, const Pages&) {
         patch(path, 1536 + cdx::header::kRoot, le32(0x10000000));
     }},
    {"tag header outside the file",
     [](const std::string& path, const Pages&) {
         // The directory's only entry: its record number is the tag header's offset.
         File f = File::open(path, OpenMode::Exclusive, false);
         std::vector<uint8_t> entry(3);
         f.readExact(1024 + cdx::leaf::kEntries, entry, "entry");
         entry[0] = 0xFF;
         entry[1] = 0xFF;
         f.writeAt(1024 + cdx::leaf::kEntries, entry);
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, CdxDamage, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DamageCase>& param) {
                             std::string name = param.param.what;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
}  // namespace xbase
