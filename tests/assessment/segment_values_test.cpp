/*
 * Checks how SegmentValues is reached by field name. The names list 24 values in a fixed order:
 * four impedances, then fat percent, fat mass, lean mass and muscle mass, each over five segments.
 * setSegmentValue and segmentValue map each name to its slot in these arrays. segmentValueRefusal
 * returns a message for a typed value the field cannot keep.
 */
#include "assessment/segment_values.h"

#include <gtest/gtest.h>

namespace vitaplena {
namespace {

// The four impedances take indices 0 to 3. Each measure after them starts five later: fat percent
// at 4, fat mass at 9, lean mass at 14 and muscle mass at 19.
TEST(SegmentValuesTest, NamesRunImpedancesThenEachMeasureOverTheFiveSegments) {
    const auto& names = segmentValueNames();
    EXPECT_STREQ(names[0], "NIMPEDANCIAPD");
    EXPECT_STREQ(names[3], "NIMPEDANCIABI");
    EXPECT_STREQ(names[4], "NPCTGRASACORPPD");
    EXPECT_STREQ(names[8], "NPCTGRASACORPTR");
    EXPECT_STREQ(names[9], "NMGRASAPD");
    EXPECT_STREQ(names[14], "NMMAGRAPD");
    EXPECT_STREQ(names[19], "NMMUSCEPD");
    EXPECT_STREQ(names[23], "NMMUSCETR");
}

TEST(SegmentValuesTest, EachNameReadsAndWritesItsOwnMember) {
    SegmentValues values;
    // Writing 10 + i under the i-th name lets each array show which names landed in it. A name
    // mapped to the wrong slot shows up as a number out of sequence.
    for (int i = 0; i < kSegmentValueCount; ++i)
        setSegmentValue(values, segmentValueNames()[static_cast<size_t>(i)], 10 + i);
    EXPECT_EQ(values.impedances, (std::array<std::uint32_t, 4>{10, 11, 12, 13}));
    EXPECT_EQ(values.fatPercent, (std::array<double, 5>{14, 15, 16, 17, 18}));
    EXPECT_EQ(values.fatMass, (std::array<double, 5>{19, 20, 21, 22, 23}));
    EXPECT_EQ(values.leanMass, (std::array<double, 5>{24, 25, 26, 27, 28}));
    EXPECT_EQ(values.muscleMass, (std::array<double, 5>{29, 30, 31, 32, 33}));
    for (int i = 0; i < kSegmentValueCount; ++i)
        EXPECT_EQ(segmentValue(values, segmentValueNames()[static_cast<size_t>(i)]), 10 + i);
}

// An impedance is stored as a whole number, so 245.5 becomes 246 and 245.4 becomes 245.
TEST(SegmentValuesTest, AnImpedanceIsRoundedHalfAwayFromZeroToWholeOhms) {
    SegmentValues values;
    setSegmentValue(values, "NIMPEDANCIAPI", 245.5);
    setSegmentValue(values, "NIMPEDANCIABD", 245.4);
    EXPECT_EQ(values.impedances[1], 246u);
    EXPECT_EQ(values.impedances[2], 245u);
    EXPECT_TRUE(isSegmentImpedance("NIMPEDANCIABI"));
    EXPECT_FALSE(isSegmentImpedance("NMMUSCETR"));
}

// A value typed for a name and whether it is kept, else a word its refusal holds.
struct ValueCheck {
    const char* name;
    const char* field;
    double value;
    const char* refusalHolds;  // empty when kept
};

// Only the case name is printed, so the generated test names and failure messages stay short.
void PrintTo(const ValueCheck& c, std::ostream* out) {
    *out << c.name;
}

class SegmentValueCheckTest : public ::testing::TestWithParam<ValueCheck> {};

TEST_P(SegmentValueCheckTest, KeepsOnlyWhatItsFieldCanHold) {
    const auto refusal = segmentValueRefusal(GetParam().field, GetParam().value);
    // An empty refusalHolds means the value must be kept. If a refusal is returned anyway, its
    // text is printed with the failure.
    if (std::string(GetParam().refusalHolds).empty()) {
        EXPECT_FALSE(refusal.has_value()) << refusal->toStdString();
        return;
    }
    ASSERT_TRUE(refusal.has_value());
    EXPECT_TRUE(refusal->contains(QString::fromUtf8(GetParam().refusalHolds)))
        << refusal->toStdString();
}

// The cases sit at the edges of each field. A mass field keeps 999.999 but refuses 1000. An
// impedance of 999.4 fits, while 999.5 rounds to 1000 and is refused.
INSTANTIATE_TEST_SUITE_P(
    Values, SegmentValueCheckTest,
    ::testing::Values(ValueCheck{"ZeroFat", "NPCTGRASACORPTR", 0, ""},
                      ValueCheck{"WidestFat", "NMGRASABD", 999.999, ""},
                      ValueCheck{"FatWiderThanItsField", "NMGRASABD", 1000, "no cabe"},
                      ValueCheck{"NegativeMuscle", "NMMUSCEPI", -0.1, "negativa"},
                      ValueCheck{"NegativeImpedance", "NIMPEDANCIAPD", -3, "negativa"},
                      ValueCheck{"WidestImpedance", "NIMPEDANCIAPD", 999.4, ""},
                      ValueCheck{"ImpedanceRoundedPastItsField", "NIMPEDANCIABI", 999.5, "no cabe"},
                      ValueCheck{"RefusalNamesTheSegment", "NMMAGRAPI", -1, "pierna izquierda"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace vitaplena
