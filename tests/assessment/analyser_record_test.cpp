/*
 * Exercises parseAnalyserRecord on text as the receive dialog shows it, where control bytes appear
 * as bracketed codes such as [13][10]. The analyser simulator builds that text: recordFields gives
 * a Measurement's values, withField swaps one, recordBytes frames them for the model and
 * terminalText renders them. Each test can then compare the parsed reading with the Measurement it
 * came from. The cases cover a full read of both layouts, how a TBF-300 record's ending decides
 * the body-mass index, number parsing, limb-impedance rounding, whole-record refusals, and
 * positions counted in the shown text.
 */
#include "assessment/analyser_record.h"

#include <gtest/gtest.h>

#include "tools/analyser_sim/analyser_records.h"

namespace vitaplena {
namespace {

namespace sim = analyser_sim;

// What the receive dialog shows for a record of those values.
QString shown(sim::Model model, const std::vector<std::string>& fields) {
    return sim::terminalText(sim::recordBytes(model, fields));
}

QString shown(sim::Model model, const sim::Measurement& m = {}) {
    return shown(model, sim::recordFields(model, m));
}

// The record's values with value n (from 1) written as text.
std::vector<std::string> withField(sim::Model model, int n, const std::string& text,
                                   const sim::Measurement& m = {}) {
    std::vector<std::string> fields = sim::recordFields(model, m);
    // fields is indexed from 0 while n counts from 1, so n must lie within the model's field
    // count.
    fields[n - 1] = text;
    return fields;
}

AnalyserReading read(const QString& text, AnalyserLayout layout) {
    const AnalyserParse parse = parseAnalyserRecord(text, layout);
    // An accepted record carries an empty refusal; comparing the two as std::string prints the
    // message if one appears.
    EXPECT_EQ(parse.refusal.toStdString(), "");
    // On a refusal a default reading is returned, so the calling test goes on to report its own
    // mismatches instead of dereferencing an empty optional.
    return parse.reading.value_or(AnalyserReading{});
}

TEST(AnalyserRecordTest, ABc418RecordGivesEveryValueAndItsOwnBodyMassIndex) {
    const sim::Measurement m;
    const AnalyserReading r = read(shown(sim::Model::Bc418, m), AnalyserLayout::Bc418);
    EXPECT_DOUBLE_EQ(r.height, m.height);
    EXPECT_DOUBLE_EQ(r.weight, m.weight);
    EXPECT_DOUBLE_EQ(r.fatPercent, m.fatPercent);
    EXPECT_DOUBLE_EQ(r.fatMass, m.fatMass);
    EXPECT_DOUBLE_EQ(r.leanMass, m.leanMass);
    EXPECT_DOUBLE_EQ(r.water, m.water);
    EXPECT_DOUBLE_EQ(r.impedance, m.impedance);
    // The record carries its own index, so the page need not compute one; the ASSERT stops the
    // test before dereferencing an index that is absent.
    ASSERT_FALSE(r.mustComputeBodyMassIndex());
    EXPECT_DOUBLE_EQ(*r.bodyMassIndex, m.bodyMassIndex);
    for (int limb = 0; limb < 4; ++limb)
        EXPECT_EQ(r.limbImpedances[limb], m.limbImpedances[limb]) << "limb " << limb;
    for (int s = 0; s < 5; ++s) {
        EXPECT_DOUBLE_EQ(r.segments[s].fatPercent, m.segments[s].fatPercent) << "segment " << s;
        EXPECT_DOUBLE_EQ(r.segments[s].fatMass, m.segments[s].fatMass) << "segment " << s;
        EXPECT_DOUBLE_EQ(r.segments[s].leanMass, m.segments[s].leanMass) << "segment " << s;
        EXPECT_DOUBLE_EQ(r.segments[s].muscleMass, m.segments[s].muscleMass) << "segment " << s;
    }
    // The default record ends in CR LF, so its last value, the trunk muscle mass, is taken.
    EXPECT_TRUE(r.trunkMuscleMassTaken);
}

TEST(AnalyserRecordTest, ATbf300RecordGivesItsValuesAndNoSegments) {
    const sim::Measurement m;
    const AnalyserReading r = read(shown(sim::Model::Tbf300, m), AnalyserLayout::Tbf300);
    EXPECT_DOUBLE_EQ(r.height, m.height);
    EXPECT_DOUBLE_EQ(r.weight, m.weight);
    EXPECT_DOUBLE_EQ(r.impedance, m.impedance);
    EXPECT_DOUBLE_EQ(r.fatPercent, m.fatPercent);
    EXPECT_DOUBLE_EQ(r.fatMass, m.fatMass);
    EXPECT_DOUBLE_EQ(r.leanMass, m.leanMass);
    EXPECT_DOUBLE_EQ(r.water, m.water);
    ASSERT_FALSE(r.mustComputeBodyMassIndex());
    EXPECT_DOUBLE_EQ(*r.bodyMassIndex, m.bodyMassIndex);
    // A TBF-300 sends no limb impedances or segments, so these keep their zero defaults.
    EXPECT_EQ(r.limbImpedances, (std::array<std::uint32_t, 4>{}));
    EXPECT_DOUBLE_EQ(r.segments[kTrunk].muscleMass, 0);
}

// A TBF-300 text and what it gives: the water, and the body-mass index or none when the page
// must compute it.
struct Tbf300EndingCase {
    const char* name;
    QString text;
    double water;
    std::optional<double> bodyMassIndex;
};

class Tbf300EndingTest : public ::testing::TestWithParam<Tbf300EndingCase> {};

TEST_P(Tbf300EndingTest, TheEndingDecidesWhoGivesTheBodyMassIndex) {
    const Tbf300EndingCase& c = GetParam();
    const AnalyserReading r = read(c.text, AnalyserLayout::Tbf300);
    EXPECT_DOUBLE_EQ(r.water, c.water);
    EXPECT_EQ(r.bodyMassIndex, c.bodyMassIndex);
    EXPECT_DOUBLE_EQ(r.weight, 70.4);
}

// The index counts only when a comma follows it: ",24.4,7050" gives 24.4. Ending straight after
// the water, a tail with no commas, or an index followed directly by [13][10] give none. An empty
// value between two commas gives 0, not none. The water needs an end: with CR LF after 40.6 it
// reads 40.6, with no end at all it reads 0. The weight is 70.4 in every case.
INSTANTIATE_TEST_SUITE_P(
    Endings, Tbf300EndingTest,
    ::testing::Values(
        Tbf300EndingCase{"FullRecord", "[ 2]170,70.4,512,21.3,15,55.4,40.6,57.7,24.4,7050[13][10]",
                         40.6, 24.4},
        Tbf300EndingCase{"EndsAfterTheWater", "[ 2]170,70.4,512,21.3,15,55.4,40.6[13][10]", 40.6,
                         std::nullopt},
        Tbf300EndingCase{"WaterWithoutAnyEnd", "[ 2]170,70.4,512,21.3,15,55.4,40.6", 0,
                         std::nullopt},
        Tbf300EndingCase{"LongTailWithoutCommas", "[ 2]170,70.4,512,21.3,15,55.4,40.6[13][10]xx",
                         40.6, std::nullopt},
        Tbf300EndingCase{"IndexWithoutCommaAfterIt",
                         "[ 2]170,70.4,512,21.3,15,55.4,40.6,57.7,24.4[13][10]", 40.6,
                         std::nullopt},
        Tbf300EndingCase{"EmptyIndex", "[ 2]170,70.4,512,21.3,15,55.4,40.6,57.7,,7050[13][10]",
                         40.6, 0.0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(AnalyserRecordTest, ABc418LastValueWithoutAnyEndIsNotTakenAndTheRestIs) {
    QString text = shown(sim::Model::Bc418);
    // Removing the final CR LF text leaves the last value without an end, so the trunk muscle mass
    // is marked not taken while the earlier values, such as the trunk lean mass and the weight,
    // still come through.
    text.chop(QStringLiteral("[13][10]").size());
    const AnalyserReading r = read(text, AnalyserLayout::Bc418);
    EXPECT_FALSE(r.trunkMuscleMassTaken);
    EXPECT_DOUBLE_EQ(r.segments[kTrunk].leanMass, sim::Measurement{}.segments[kTrunk].leanMass);
    EXPECT_DOUBLE_EQ(r.weight, sim::Measurement{}.weight);
}

TEST(AnalyserRecordTest, ABc418LastValueEndsAtACommaOrAtTheFirstBracket) {
    const AnalyserReading byBracket = read(shown(sim::Model::Bc418), AnalyserLayout::Bc418);
    QString text = shown(sim::Model::Bc418);
    // The default trunk muscle mass is 27.8. Rewriting it as 27.9 followed by a comma shows that
    // the last value may end at either a comma or a bracket, and the changed figure proves that
    // the comma-ended value was the one read.
    text.replace(QStringLiteral("27.8[13][10]"), QStringLiteral("27.9,[13][10]"));
    const AnalyserReading byComma = read(text, AnalyserLayout::Bc418);
    EXPECT_DOUBLE_EQ(byBracket.segments[kTrunk].muscleMass, 27.8);
    EXPECT_DOUBLE_EQ(byComma.segments[kTrunk].muscleMass, 27.9);
}

// A value's text and the number taken from it, in the weight of a TBF-300 record.
struct NumberCase {
    const char* name;
    const char* text;
    double number;
};

class AnalyserNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(AnalyserNumberTest, AValueIsItsLeadingNumber) {
    const NumberCase& c = GetParam();
    // Field 2 of a TBF-300 record is the weight.
    const QString text = shown(sim::Model::Tbf300, withField(sim::Model::Tbf300, 2, c.text));
    EXPECT_DOUBLE_EQ(read(text, AnalyserLayout::Tbf300).weight, c.number);
}

// Blanks before the number are skipped, trailing text such as a unit is ignored, and a plus sign
// or a leading point is accepted. Text that does not start with a number after the blanks gives 0,
// so " x70" reads as 0, not 70.
INSTANTIATE_TEST_SUITE_P(
    Numbers, AnalyserNumberTest,
    ::testing::Values(NumberCase{"Plain", "70.4", 70.4},
                      NumberCase{"LeadingBlanks", "   70.4", 70.4},
                      NumberCase{"TrailingUnit", "70.4kg", 70.4}, NumberCase{"Sign", "+70", 70},
                      NumberCase{"PointFirst", ".5", 0.5}, NumberCase{"Empty", "", 0},
                      NumberCase{"Letters", "abc", 0}, NumberCase{"BlankThenLetters", " x70", 0}),
    [](const auto& param) { return std::string(param.param.name); });

// A limb impedance as sent and as the page gets it: whole ohms, halves away from zero.
struct OhmsCase {
    const char* name;
    const char* text;
    std::uint32_t ohms;
};

class LimbImpedanceTest : public ::testing::TestWithParam<OhmsCase> {};

TEST_P(LimbImpedanceTest, AFractionalLimbImpedanceIsRoundedHalfAwayFromZero) {
    const OhmsCase& c = GetParam();
    // Field 12 of a BC418 record is the left leg's impedance.
    const QString text = shown(sim::Model::Bc418, withField(sim::Model::Bc418, 12, c.text));
    EXPECT_EQ(read(text, AnalyserLayout::Bc418).limbImpedances[kLeftLeg], c.ohms);
}

// 250.5 gives 251, 250.49 gives 250 and 0.5 gives 1. 999.4 rounds to 999, the widest accepted;
// 999.5 in field 14 rounds past it and is refused below as too wide.
INSTANTIATE_TEST_SUITE_P(
    Rounding, LimbImpedanceTest,
    ::testing::Values(OhmsCase{"Whole", "251", 251}, OhmsCase{"Half", "250.5", 251},
                      OhmsCase{"BelowHalf", "250.49", 250}, OhmsCase{"AboveHalf", "250.51", 251},
                      OhmsCase{"HalfOhm", "0.5", 1}, OhmsCase{"Widest", "999.4", 999}),
    [](const auto& param) { return std::string(param.param.name); });

// A text refused whole, and what its message must say.
struct RefusalCase {
    const char* name;
    AnalyserLayout layout;
    QString text;
    const char* says;
};

class AnalyserRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(AnalyserRefusalTest, ARecordThatCannotBeTakenWholeIsRefusedWithAMessage) {
    const RefusalCase& c = GetParam();
    const AnalyserParse parse = parseAnalyserRecord(c.text, c.layout);
    EXPECT_FALSE(parse.reading.has_value());
    EXPECT_TRUE(parse.refusal.contains(QString::fromUtf8(c.says))) << parse.refusal.toStdString();
    // Every refusal returns no reading and ends with the same closing sentence, whatever its
    // cause; contains checks only the part each case names.
    EXPECT_TRUE(parse.refusal.endsWith(QStringLiteral("No se tomó ningún dato.")));
}

constexpr auto kBc = sim::Model::Bc418;
constexpr auto kTbf = sim::Model::Tbf300;
constexpr auto kBcLayout = AnalyserLayout::Bc418;
constexpr auto kTbfLayout = AnalyserLayout::Tbf300;

QString bcRecord() {
    return shown(kBc);
}
QString tbfRecord() {
    return shown(kTbf);
}

// A garbled or short text names the value whose end was not found: cut to 20 characters it fails
// at the height, and empty text fails there too. Cut to 60 characters, or a TBF-300 text read with
// the BC418 layout, it is called incomplete or damaged. A negative value, or one too wide for the
// record's field, is refused by name; the weight's messages also quote the text received.
INSTANTIATE_TEST_SUITE_P(
    Refusals, AnalyserRefusalTest,
    ::testing::Values(
        RefusalCase{"Bc418Garbled", kBcLayout,
                    sim::terminalText(
                        sim::garbled(sim::recordBytes(kBc, sim::recordFields(kBc, {})), kBc, 4)),
                    "no se encontró el final de la masa grasa"},
        RefusalCase{"Bc418Truncated", kBcLayout, bcRecord().left(60), "incompleto o dañado"},
        RefusalCase{"Bc418ShorterThanItsStart", kBcLayout, bcRecord().left(20),
                    "no se encontró el final de la estatura"},
        RefusalCase{"Tbf300ReadAsBc418", kBcLayout, tbfRecord(), "incompleto o dañado"},
        RefusalCase{"Bc418NegativeWeight", kBcLayout, shown(kBc, withField(kBc, 2, "-70.4")),
                    "El valor del peso recibido del analizador es negativo (-70.4)."},
        RefusalCase{"Bc418NegativeLimbImpedance", kBcLayout, shown(kBc, withField(kBc, 13, "-0.4")),
                    "de la impedancia del brazo derecho recibido del analizador es negativo"},
        RefusalCase{"Bc418NegativeTrunkMuscle", kBcLayout, shown(kBc, withField(kBc, 34, "-1")),
                    "la masa muscular del tronco"},
        RefusalCase{"Bc418WeightTooWide", kBcLayout, shown(kBc, withField(kBc, 2, "12345678.9")),
                    "El valor del peso recibido del analizador (12345678.9) no cabe en el "
                    "expediente."},
        RefusalCase{"Bc418WeightJustTooWide", kBcLayout, shown(kBc, withField(kBc, 2, "999.9996")),
                    "del peso"},
        RefusalCase{"Bc418HeightTooWide", kBcLayout, shown(kBc, withField(kBc, 1, "999.5")),
                    "de la estatura"},
        RefusalCase{"Bc418LimbImpedanceTooWide", kBcLayout, shown(kBc, withField(kBc, 14, "999.5")),
                    "de la impedancia del brazo izquierdo"},
        RefusalCase{"Bc418SegmentTooWide", kBcLayout, shown(kBc, withField(kBc, 32, "1000")),
                    "de la masa grasa del tronco"},
        RefusalCase{"Tbf300Garbled", kTbfLayout,
                    sim::terminalText(
                        sim::garbled(sim::recordBytes(kTbf, sim::recordFields(kTbf, {})), kTbf, 2)),
                    "no se encontró el final del peso"},
        RefusalCase{"Tbf300Truncated", kTbfLayout, tbfRecord().left(12), "incompleto"},
        RefusalCase{"Tbf300NegativeWater", kTbfLayout, shown(kTbf, withField(kTbf, 7, "-2")),
                    "del agua corporal total"},
        RefusalCase{"Tbf300NegativeIndex", kTbfLayout, shown(kTbf, withField(kTbf, 9, "-24")),
                    "del índice de masa corporal"},
        RefusalCase{"Tbf300ImpedanceTooWide", kTbfLayout, shown(kTbf, withField(kTbf, 3, "1000")),
                    "de la impedancia"},
        RefusalCase{"Empty", kTbfLayout, QString(), "de la estatura"}),
    [](const auto& param) { return std::string(param.param.name); });

// Field 9 of a BC418 record is not among the values the parse takes, so even a huge negative there
// is accepted: checks apply only to values that are read.
TEST(AnalyserRecordTest, ValuesNeverReadAreNeverChecked) {
    const QString text = shown(kBc, withField(kBc, 9, "-123456789"));
    EXPECT_TRUE(parseAnalyserRecord(text, kBcLayout).reading.has_value());
}

TEST(AnalyserRecordTest, PositionsCountInTheTextAsShownWithWhatTheUserTyped) {
    // Three typed characters move the start three places into the header, whose last
    // characters "01," then read as the height, and every value moves one place on.
    sim::Measurement m;
    // The energy gets a figure of its own so that finding it in the impedance proves that every
    // value moved one place.
    m.energy = 700;
    const AnalyserReading typed = read("abc" + shown(kBc, m), kBcLayout);
    EXPECT_DOUBLE_EQ(typed.height, 1);
    EXPECT_DOUBLE_EQ(typed.weight, m.height);
    EXPECT_DOUBLE_EQ(typed.impedance, m.energy);
    // A control byte shows as four characters: one more before a TBF-300 record moves its
    // start four places, onto the record's STX.
    const AnalyserParse shifted = parseAnalyserRecord("[ 0]" + tbfRecord(), kTbfLayout);
    ASSERT_TRUE(shifted.reading.has_value());
    // The height taken from the STX's own text reads 0, yet the weight is still found in its usual
    // place.
    EXPECT_DOUBLE_EQ(shifted.reading->height, 0);
    EXPECT_DOUBLE_EQ(shifted.reading->weight, sim::Measurement{}.weight);
}

}  // namespace
}  // namespace vitaplena
