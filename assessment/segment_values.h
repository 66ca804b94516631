#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace vitaplena {

// The analyser's segmental values as the anthropometry page holds them: the four limb
// impedances as whole ohms and, for each of the five segments, % fat, fat mass, lean mass and
// predicted muscle mass. Segments run right leg, left leg, right arm, left arm, trunk (the
// trunk has no impedance).
struct SegmentValues {
    std::array<std::uint32_t, 4> impedances{};  // NIMPEDANCIAPD, PI, BD, BI
    std::array<double, 5> fatPercent{};         // NPCTGRASACORPPD ... TR
    std::array<double, 5> fatMass{};            // NMGRASAPD ... TR
    std::array<double, 5> leanMass{};           // NMMAGRAPD ... TR
    std::array<double, 5> muscleMass{};         // NMMUSCEPD ... TR

    bool operator==(const SegmentValues&) const = default;
};

// How many values a SegmentValues holds, and their names in the order they are copied both
// ways: the four impedances, then % fat, fat mass, lean mass and muscle mass, each over the
// five segments.
inline constexpr int kSegmentValueCount = 24;
const std::array<const char*, kSegmentValueCount>& segmentValueNames();

// Whether the name (one of segmentValueNames) is a limb impedance.
bool isSegmentImpedance(const QString& name);

// The value of that name. REQUIRES: name is one of segmentValueNames.
double segmentValue(const SegmentValues& values, const QString& name);

// Sets the value of that name, an impedance rounded half away from zero to whole ohms.
// REQUIRES: name is one of segmentValueNames and the value is accepted by segmentValueRefusal.
void setSegmentValue(SegmentValues& values, const QString& name, double value);

// Why a value typed for that name cannot be kept, as a Spanish message for the user: it is
// negative, or it does not fit its field of the consultation table (7 places with 3 decimals;
// an impedance once rounded to whole ohms). None when it can be kept.
std::optional<QString> segmentValueRefusal(const QString& name, double value);

}  // namespace vitaplena
