#pragma once

namespace refgen {

// Value at z-score z of an LMS curve (Cole's method): M (1 + L S z)^(1/L), or M e^(S z) when
// L is 0.
double lmsValue(double l, double m, double s, double z);

// z-score of a percentile among those the growth tables use (3, 5, 10, 25, 50, 75, 85, 90, 95,
// 97); throws std::invalid_argument for any other.
double percentileZ(int percentile);

}  // namespace refgen
