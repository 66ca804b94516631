/*
 * Matches file names against masks with '*' and '?' wildcards, folding ASCII letters to lower case
 * on both sides; matchesAnyMask is true when any one mask matches, so an empty list matches
 * nothing.
 */
#include "platform/zip/file_mask.h"

#include <algorithm>

namespace vitaplena {
namespace {

char fold(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

// Greedy matching that returns to the last '*' on a mismatch: linear in practice and never
// exponential, whatever the mask.
bool matchesMask(std::string_view name, std::string_view mask) {
    size_t n = 0, m = 0;
    size_t starMask = std::string_view::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (m < mask.size() && (mask[m] == '?' || fold(mask[m]) == fold(name[n]))) {
            ++m;
            ++n;
        } else if (starMask != std::string_view::npos) {
            // The last '*' takes one more character: "ab.dbf" against "*.dbf" retries '.' at n=1,
            // then at n=2, where the rest matches.
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

bool matchesAnyMask(std::string_view name, const std::vector<std::string>& masks) {
    return std::any_of(masks.begin(), masks.end(),
                       [&](const std::string& mask) { return matchesMask(name, mask); });
}

}  // namespace vitaplena
