// Reading the compound indexes another program of the convention wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "tests/support/case_names.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/cdx_cursor.h"
#include "xbase/cdx_index.h"
#include "xbase/cdx_verify.h"
#include "xbase/codepage.h"

namespace xbase {
namespace {

using testing::fixturePath;

struct FixtureTag {
    const char* file;
    const char* name;
    uint16_t keyLength;
    uint8_t fill;
    size_t keys;
    int levels;
    bool descending;
    bool unique;
    const char* keyExpr;
    const char* forExpr;
    uint32_t firstRecno;
    std::string lastKey;
    uint32_t lastRecno;
};

// Learnt by decoding the files with a separate script.
const FixtureTag kTags[] = {
    {"DEMO.CDX", "PRINCIPAL", 14, ' ', 10, 1, true, false, "Str( NUMERO, 6,0)+DToS( FECHA )", "", 1,
     "    1020240101", 7},
    {"DEMO.CDX", "NOMBRE", 30, ' ', 10, 1, false, false, "Upper(NOMBRE)", "", 6,
     "\xD3SCAR MART\xCDN                  ", 5},
    {"BIG.CDX", "PRINCIPAL", 14, ' ', 5300, 3, true, false, "Str( NUMERO, 6,0)+DToS( FECHA )", "",
     3856, "  166620131007", 2618},
    {"BIG.CDX", "NOMBRE", 30, ' ', 5300, 3, false, false, "Upper(NOMBRE)", "", 751,
     "\xD3SCAR \xC1LVAREZ 9.00            ", 2109},
    {"BIG.CDX", "PESO", 8, 0, 5300, 3, false, false, "PESO", "", 4192,
     std::string("\xC0\xB3\x85O\\(\xF5\xC3", 8), 3707},
    {"BIG.CDX", "FECHA", 8, 0, 5300, 3, false, false, "FECHA", "", 97,
     std::string("\xC1"
                 "B\xC5\xC0\x80\x00\x00\x00",
                 8),
     2591},
    {"BIG.CDX", "ACTIVOS", 30, ' ', 2675, 3, false, false, "NOMBRE", "ACTIVO", 5010,
     "\xD3scar \xC1lvarez 9.00            ", 1609},
    {"BIG.CDX", "NUMUNI", 8, 0, 1585, 2, false, true, "NUMERO", "", 984,
     std::string("\xC0\x9A\x08\x00\x00\x00\x00\x00", 8), 2618},
    {"BIG.CDX", "ACTIVO", 1, ' ', 5300, 2, false, false, "ACTIVO", "", 2, "T", 5300},
    {"MISC.cdx", "DESC_C", 12, ' ', 400, 2, false, false, "Descend( C )", "", 9,
     "\x9F\xD0\xD2\xD0\xD0\xE0\xE0\xE0\xE0\xE0\xE0\xE0", 328},
    {"MISC.cdx", "SZ", 20, ' ', 360, 2, false, false, "StrZero( Abs( N ) * 1000, 8 ) + C",
     "! Deleted()", 92,
     "00018125\xF1"
     "5.00       ",
     333},
    {"MISC.cdx", "NUNI", 8, 0, 37, 1, true, true, "N", "", 37,
     std::string("\xC0"
                 "1\xE0\x00\x00\x00\x00\x00",
                 8),
     36},
    {"MISC.cdx", "DD", 8, 0, 192, 2, false, false, "D", "N > 0", 26,
     std::string("\xC1"
                 "B\xC5Q\x80\x00\x00\x00",
                 8),
     389},
    {"MISC.cdx", "L2", 2, ' ', 400, 2, false, false, "Left( C, 2 )", "", 41,
     "\xF1"
     "9",
     378},
};

CdxIndex openFixture(const std::string& name) {
    return CdxIndex::open(File::open(fixturePath(name), OpenMode::Shared, true));
}

int levelsOf(CdxTag& tag) {
    tag.refresh();
    int levels = 1;
    for (auto n = tag.node(tag.root()); !n->leaf; n = tag.node(n->children.front()))
        ++levels;
    return levels;
}

std::string text(std::span<const uint8_t> key) {
    return std::string(key.begin(), key.end());
}

class CdxFixtureTags : public ::testing::TestWithParam<FixtureTag> {};

TEST_P(CdxFixtureTags, EveryTagReadsTheSameForwardAndBackward) {
    const FixtureTag& f = GetParam();
    CdxIndex index = openFixture(f.file);
    CdxTag* tag = index.findTag(f.name);
    ASSERT_NE(tag, nullptr);
    tag->setFill(f.fill);
    EXPECT_EQ(tag->spec().keyLength, f.keyLength);
    EXPECT_EQ(tag->spec().descending, f.descending);
    EXPECT_EQ(tag->spec().unique, f.unique);
    EXPECT_EQ(tag->spec().keyExpr, f.keyExpr);
    EXPECT_EQ(tag->spec().forExpr, f.forExpr);
    EXPECT_EQ(levelsOf(*tag), f.levels);

    std::vector<std::pair<std::string, uint32_t>> forward, backward;
    CdxCursor cursor(*tag);
    for (auto p = cursor.first(); p; p = cursor.next())
        forward.emplace_back(text(p->key), p->recno);
    for (auto p = cursor.last(); p; p = cursor.prev())
        backward.emplace_back(text(p->key), p->recno);
    std::reverse(backward.begin(), backward.end());
    ASSERT_EQ(forward.size(), f.keys);
    EXPECT_EQ(forward, backward);
    EXPECT_TRUE(std::is_sorted(forward.begin(), forward.end()));
    EXPECT_EQ(forward.front().second, f.firstRecno);
    EXPECT_EQ(forward.back(), std::make_pair(f.lastKey, f.lastRecno));
    EXPECT_TRUE(verifyTag(*tag).empty());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CdxFixtureTags, ::testing::ValuesIn(kTags), [](const auto& p) {
    return vitaplena::testing::caseName(std::string(p.param.file) + " " + p.param.name);
});

TEST(CdxFixture, TagsComeInCreationOrderAndNamesMatchInAnyCase) {
    CdxIndex index = openFixture("BIG.CDX");
    ASSERT_EQ(index.tagCount(), 7u);
    const char* order[] = {"PRINCIPAL", "NOMBRE", "PESO", "FECHA", "ACTIVOS", "NUMUNI", "ACTIVO"};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(index.tag(i).spec().name, order[i]);
    EXPECT_EQ(index.findTag("numuni"), &index.tag(5));
    EXPECT_EQ(index.findTag("nothing"), nullptr);
}

TEST(CdxFixture, SeeksLandWhereTheKeysSay) {
    CdxIndex index = openFixture("DEMO.CDX");
    CdxTag& nombre = *index.findTag("NOMBRE");
    CdxCursor cursor(nombre);
    const std::string ana = "ANA L\xD3PEZ";
    auto p = cursor.lowerBound({reinterpret_cast<const uint8_t*>(ana.data()), ana.size()});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->recno, 6u);
    p = cursor.next();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->recno, 7u);  // equal keys follow the record order
    p = cursor.upperBound({reinterpret_cast<const uint8_t*>(ana.data()), ana.size()});
    ASSERT_TRUE(p);
    EXPECT_EQ(text(p->key).substr(0, 5), "BEGO\xD1");
    const std::string after = "\xFF";
    EXPECT_FALSE(cursor.lowerBound({reinterpret_cast<const uint8_t*>(after.data()), 1}));
}

// The records of BIG.DBF, field by field, to recompute keys from.
class DbfRecords {
  public:
    explicit DbfRecords(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        data_.assign(std::istreambuf_iterator<char>(in), {});
        count_ = readLe(4, 4);
        headerLength_ = readLe(8, 2);
        recordLength_ = readLe(10, 2);
        size_t offset = 1;
        for (size_t d = 32; static_cast<uint8_t>(data_[d]) != 0x0D; d += 32) {
            const size_t length = static_cast<uint8_t>(data_[d + 16]);
            fields_[std::string(data_.c_str() + d)] = {offset, length};
            offset += length;
        }
    }
    size_t count() const { return count_; }
    std::string field(size_t recno, const std::string& name) const {
        const auto [offset, length] = fields_.at(name);
        return data_.substr(headerLength_ + (recno - 1) * recordLength_ + offset, length);
    }

  private:
    size_t readLe(size_t at, int bytes) const {
        size_t v = 0;
        for (int i = bytes - 1; i >= 0; --i)
            v = v << 8 | static_cast<uint8_t>(data_[at + i]);
        return v;
    }
    std::string data_;
    size_t count_ = 0, headerLength_ = 0, recordLength_ = 0;
    std::map<std::string, std::pair<size_t, size_t>> fields_;
};

std::string bytesOf(const cdx::NumericKey& key) {
    return std::string(key.begin(), key.end());
}

TEST(CdxFixture, KeysEqualThoseRecomputedFromTheRecords) {
    const DbfRecords dbf(fixturePath("BIG.DBF"));
    ASSERT_EQ(dbf.count(), 5300u);
    std::map<std::string, std::vector<std::pair<std::string, uint32_t>>> expected;
    for (uint32_t r = 1; r <= dbf.count(); ++r) {
        std::string upper = dbf.field(r, "NOMBRE");
        for (char& c : upper)
            c = cp1252Upper(c);
        expected["NOMBRE"].emplace_back(upper, r);
        expected["PESO"].emplace_back(
            bytesOf(cdx::encodeNumericKey(std::atof(dbf.field(r, "PESO").c_str()))), r);
        expected["FECHA"].emplace_back(
            bytesOf(cdx::encodeDateKey(*Date::fromDtos(dbf.field(r, "FECHA")))), r);
        expected["PRINCIPAL"].emplace_back(dbf.field(r, "NUMERO") + dbf.field(r, "FECHA"), r);
        if (dbf.field(r, "ACTIVO") == "T")
            expected["ACTIVOS"].emplace_back(dbf.field(r, "NOMBRE"), r);
    }
    CdxIndex index = openFixture("BIG.CDX");
    for (auto& [name, keys] : expected) {
        std::sort(keys.begin(), keys.end());
        CdxTag& tag = *index.findTag(name);
        tag.setFill(name == "PESO" || name == "FECHA" ? 0 : ' ');
        std::vector<std::pair<std::string, uint32_t>> listed;
        for (const KeyEntry& e : listKeys(tag))
            listed.emplace_back(std::string(e.key.begin(), e.key.end()), e.recno);
        EXPECT_EQ(listed, keys) << name;
    }
}

}  // namespace
}  // namespace xbase
