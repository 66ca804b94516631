#pragma once

#include <cstdint>
#include <optional>

// The body frame of an adult from the ratio of height to wrist.
namespace vitaplena {

// The frame list's values ("Pequeña", "Mediana", "Grande").
enum class BodyFrame { Small = 1, Medium = 2, Large = 3 };

// The frame from r = height / wrist rounded to 1 decimal: for a woman small
// above 11.0, large below 10.1; for a man small above 10.4, large below 9.6;
// medium between, both limits included. nullopt below 18 years or without a
// positive height and wrist. REQUIRES: ageYears > 0 (the page shows the
// missing-age box instead of asking).
std::optional<BodyFrame> bodyFrame(double heightCm, double wristCm, uint32_t ageYears, bool woman);

}  // namespace vitaplena
