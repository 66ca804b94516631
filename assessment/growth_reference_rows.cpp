/*
 * Finds reference rows by exact key. Ages in months and sex-and-age text keys are found by binary
 * search, heights by a linear scan after rounding. Each lookup returns a pointer into the caller's
 * vector, or nullptr when no row matches exactly.
 */
#include "assessment/growth_reference_rows.h"

#include <algorithm>

#include "xbase/expr/number_format.h"

namespace vitaplena {
namespace {

// Rebuilds a row's key in the same format as a child's, so the search compares like with like.
std::string keyOf(const GrowthAgeRow& row) {
    return growthAgeKey(row.sex == 'M', row.months);
}

}  // namespace

std::string growthAgeKey(bool isGirl, uint32_t months) {
    std::string number;
    xbase::expr::formatNumber(months, 3, 0, number);
    return (isGirl ? "M" : "H") + number;
}

const GrowthBmiRow* growthBmiRowFor(const std::vector<GrowthBmiRow>& rows, uint32_t months) {
    const auto found =
        std::lower_bound(rows.begin(), rows.end(), months,
                         [](const GrowthBmiRow& row, uint32_t key) { return row.months < key; });
    // lower_bound gives the first row whose age is not below the sought one; it is taken only when
    // equal, so a gap in the ages gives nullptr rather than the next row.
    return found == rows.end() || found->months != months ? nullptr : &*found;
}

const GrowthAgeRow* growthAgeRowFor(const std::vector<GrowthAgeRow>& rows, const std::string& key) {
    const auto found = std::lower_bound(
        rows.begin(), rows.end(), key,
        [](const GrowthAgeRow& row, const std::string& wanted) { return keyOf(row) < wanted; });
    // The keys compare as strings, so a space sorts before digits and "H" before "M"; the rows
    // must already be in that order.
    return found == rows.end() || keyOf(*found) != key ? nullptr : &*found;
}

const GrowthHeightRow* growthHeightRowFor(const std::vector<GrowthHeightRow>& rows,
                                          double heightCm) {
    // Rounding comes first, so 99.5 cm seeks the 100 row and 99.4 the 99 row; the match against
    // the whole-number keys is then exact.
    const double rounded = xbase::expr::roundHalfAway(heightCm, 0);
    const auto found =
        std::find_if(rows.begin(), rows.end(),
                     [rounded](const GrowthHeightRow& row) { return row.heightCm == rounded; });
    return found == rows.end() ? nullptr : &*found;
}

}  // namespace vitaplena
