#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace vitaplena {

// Which of the two record layouts a text is read in: the configured model decides, never the
// text itself.
enum class AnalyserLayout { Bc418, Tbf300 };

// The layout for the configured model (LBC418).
constexpr AnalyserLayout analyserLayout(bool bc418) {
    return bc418 ? AnalyserLayout::Bc418 : AnalyserLayout::Tbf300;
}

// The composition of one body segment, as a BC-418 measures it.
struct AnalyserSegment {
    double fatPercent = 0;
    double fatMass = 0;     // kg
    double leanMass = 0;    // kg
    double muscleMass = 0;  // kg
};

// Where the segments and limb impedances sit in AnalyserReading's arrays.
enum AnalyserSegmentIndex { kRightLeg = 0, kLeftLeg, kRightArm, kLeftArm, kTrunk };

// Every value a record gives the anthropometry page.
struct AnalyserReading {
    double height = 0;      // cm; the page takes it only onto a height of 0
    double weight = 0;      // kg
    double fatPercent = 0;  // % body fat
    double fatMass = 0;     // kg
    double leanMass = 0;    // kg
    double water = 0;       // kg of total body water
    double impedance = 0;   // whole body, ohm
    // The record's body-mass index; none when the page must compute it from weight and height.
    std::optional<double> bodyMassIndex;
    // BC-418 only (zero for a TBF-300): the four limb impedances in whole ohms and the five
    // segments, indexed by AnalyserSegmentIndex.
    std::array<std::uint32_t, 4> limbImpedances{};
    std::array<AnalyserSegment, 5> segments{};
    // False when the record's last value (the trunk's muscle mass) had no end: the page then
    // keeps the muscle mass it holds.
    bool trunkMuscleMassTaken = false;

    bool mustComputeBodyMassIndex() const { return !bodyMassIndex.has_value(); }
};

// A record read whole, or refused with the Spanish message for the user.
struct AnalyserParse {
    std::optional<AnalyserReading> reading;
    QString refusal;  // empty when read
};

// Reads the analyser record in text, the receive dialog's text as handed over: each control
// byte shown as "[nn]" (four characters) and whatever the user typed included, so positions
// count in that text. Values are taken from character 24 (BC-418) or 5 (TBF-300), separated by
// commas; a value converts by its leading number and an empty value is 0. A text whose values
// run out before the layout's last (or that is shorter than the start), a negative value, or
// one that does not fit its field in the consultation table ("Consulta1.DBF": the height in
// 3 digits, the other values in 7 places with 3 decimals, impedances of limbs as whole ohms)
// is refused whole. Limb impedances are rounded half away from zero.
AnalyserParse parseAnalyserRecord(const QString& text, AnalyserLayout layout);

}  // namespace vitaplena
