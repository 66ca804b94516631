#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "tests/support/case_names.h"
#include "xbase/cdx_format.h"
#include "xbase/cdx_node.h"
#include "xbase/error.h"

namespace xbase {
namespace {

using cdx::NumericKey;

TEST(CdxKeyEncoding, ZeroAndNegativeZeroEncodeAlike) {
    const NumericKey zero{0x80, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(cdx::encodeNumericKey(0.0), zero);
    EXPECT_EQ(cdx::encodeNumericKey(-0.0), zero);
}

TEST(CdxKeyEncoding, DateKeyIsTheJulianDayAsANumber) {
    const NumericKey expected{0xC1, 0x42, 0xB4, 0x2C, 0x80, 0, 0, 0};
    EXPECT_EQ(cdx::encodeDateKey(*Date::fromYmd(2000, 1, 1)), expected);
    EXPECT_EQ(cdx::encodeDateKey(Date()), cdx::encodeNumericKey(0));
    EXPECT_EQ(cdx::decodeDateKey(expected), *Date::fromYmd(2000, 1, 1));
}

TEST(CdxKeyEncoding, NumericKeysSortLikeTheirValues) {
    const std::vector<double> values{-1e300, -1666, -2.5, -0.001, 0,    1e-9,
                                     0.5,    1,     72.5, 1666,   1e300};
    for (size_t i = 1; i < values.size(); ++i) {
        EXPECT_LT(cdx::encodeNumericKey(values[i - 1]), cdx::encodeNumericKey(values[i]))
            << values[i - 1] << " vs " << values[i];
    }
    for (double v : values)
        EXPECT_EQ(cdx::decodeNumericKey(cdx::encodeNumericKey(v)), v);
}

TEST(CdxKeyEncoding, LogicalKeysAreTOrF) {
    EXPECT_EQ(cdx::encodeLogicalKey(true), 'T');
    EXPECT_EQ(cdx::encodeLogicalKey(false), 'F');
}

struct WidthCase {
    uint16_t keyLength;
    uint32_t maxRecno;
    uint8_t bytes;
    uint8_t recordBits;
    uint8_t countBits;
};

class CdxLeafWidths : public ::testing::TestWithParam<WidthCase> {};

// The widths common writers choose, as seen in their files.
TEST_P(CdxLeafWidths, LeafHeaderCarriesTheWidthsCommonWritersUse) {
    const WidthCase c = GetParam();
    cdx::Node leaf;
    leaf.root = true;
    std::vector<uint8_t> key(c.keyLength, 'A');
    leaf.insert(0, key.data(), c.keyLength, c.maxRecno, 0);
    std::array<uint8_t, cdx::kPageSize> page{};
    cdx::encodeNode(leaf, {c.keyLength, ' '}, page);
    EXPECT_EQ(page[cdx::leaf::kEntryBytes], c.bytes);
    EXPECT_EQ(page[cdx::leaf::kRecordBits], c.recordBits);
    EXPECT_EQ(page[cdx::leaf::kDupBits], c.countBits);
    EXPECT_EQ(page[cdx::leaf::kTrailBits], c.countBits);
    EXPECT_EQ(cdx::readLe32(page.data() + cdx::leaf::kRecordMask),
              c.recordBits == 32 ? 0xFFFFFFFFu : (1u << c.recordBits) - 1);
    const cdx::Node back = cdx::decodeNode(page, 1024, {c.keyLength, ' '}, "test");
    EXPECT_EQ(back.recnos, leaf.recnos);
    EXPECT_EQ(back.keys, leaf.keys);
}

INSTANTIATE_TEST_SUITE_P(
    Widths, CdxLeafWidths,
    ::testing::Values(WidthCase{1, 5300, 3, 22, 1}, WidthCase{2, 400, 3, 20, 2},
                      WidthCase{10, 3, 3, 16, 4}, WidthCase{10, 197632, 4, 24, 4},
                      WidthCase{14, 65535, 3, 16, 4}, WidthCase{30, 16383, 3, 14, 5},
                      WidthCase{30, 16384, 4, 22, 5}, WidthCase{240, 255, 3, 8, 8},
                      WidthCase{240, 0xFFFFFFFF, 6, 32, 8}),
    [](const auto& p) {
        return "key_" + std::to_string(p.param.keyLength) + "_recno_" +
               std::to_string(p.param.maxRecno);
    });

TEST(CdxLeafPacking, SharedPrefixAndTrailingFillAreNotStored) {
    cdx::Node leaf;
    leaf.root = true;
    const std::string a = "ANA       ", b = "ANA       ", c = "ANAIS     ";
    leaf.insert(0, reinterpret_cast<const uint8_t*>(a.data()), 10, 1, 0);
    leaf.insert(1, reinterpret_cast<const uint8_t*>(b.data()), 10, 2, 0);
    leaf.insert(2, reinterpret_cast<const uint8_t*>(c.data()), 10, 3, 0);
    std::array<uint8_t, cdx::kPageSize> page{};
    cdx::encodeNode(leaf, {10, ' '}, page);
    // "ANA" + nothing + "IS": 5 key bytes, 3 entries of 3 bytes.
    EXPECT_EQ(cdx::readLe16(page.data() + cdx::leaf::kFreeBytes), 488 - 9 - 5);
    const uint32_t second = cdx::readLe32(page.data() + cdx::leaf::kEntries + 3) & 0xFFFFFF;
    EXPECT_EQ(second & 0xFFFF, 2u);
    EXPECT_EQ((second >> 16) & 0xF, 3u);  // shares "ANA", the rest is fill
    EXPECT_EQ(second >> 20, 7u);
}

TEST(CdxLeafPacking, DecodingRejectsAFreeCountThatContradictsTheKeys) {
    cdx::Node leaf;
    leaf.root = true;
    const std::string a = "KEY       ";
    leaf.insert(0, reinterpret_cast<const uint8_t*>(a.data()), 10, 1, 0);
    std::array<uint8_t, cdx::kPageSize> page{};
    cdx::encodeNode(leaf, {10, ' '}, page);
    page[cdx::leaf::kFreeBytes] ^= 1;
    try {
        cdx::decodeNode(page, 4096, {10, ' '}, "X.CDX");
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), ErrorCode::Damaged);
        EXPECT_NE(e.description().find("X.CDX"), std::string::npos);
        EXPECT_NE(e.description().find("4096"), std::string::npos);
    }
}

}  // namespace
}  // namespace xbase
