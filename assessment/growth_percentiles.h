#pragma once

#include <array>
#include <span>

namespace vitaplena {

// The percentiles of the body-mass-index-for-age cut-offs, lowest first.
inline constexpr std::array<int, 10> kBmiPercentiles{3, 5, 10, 25, 50, 75, 85, 90, 95, 97};

// The percentiles of the weight, height and head-circumference cut-offs.
inline constexpr std::array<int, 9> kGrowthPercentiles{3, 5, 10, 25, 50, 75, 90, 95, 97};

// Returns the percentile class of `value`: the percentile of the first
// cut-off, among all but the last, that is strictly greater than it (a value
// on a cut-off belongs to the next class), else the last percentile. The
// last cut-off is never compared, so anything from the one before it up
// gives the last class. REQUIRES: cutoffs and percentiles of one non-zero
// size.
int percentileClass(double value, std::span<const double> cutoffs,
                    std::span<const int> percentiles);

}  // namespace vitaplena
