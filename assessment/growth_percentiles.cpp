/*
 * Maps a measure to its percentile class by a linear scan of the cut-offs.
 */
#include "assessment/growth_percentiles.h"

namespace vitaplena {

int percentileClass(double value, std::span<const double> cutoffs,
                    std::span<const int> percentiles) {
    // With cut-offs 10, 20, 30: 15 gives the middle percentile, and 20 gives the last.
    for (size_t i = 0; i + 1 < cutoffs.size(); ++i)
        if (cutoffs[i] > value) return percentiles[i];
    return percentiles.back();
}

}  // namespace vitaplena
