/*
 * Turns an LMS curve and a percentile into a reference value: percentileZ gives the z-score and
 * lmsValue applies the curve at that z.
 */
#include "lms.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace refgen {

double lmsValue(double l, double m, double s, double z) {
    // An L within 1e-12 of zero uses the limit form, which avoids dividing by l. Example: l=1,
    // m=10, s=0.1, z=2 gives 10·1.2 = 12.
    if (std::fabs(l) < 1e-12) return m * std::exp(s * z);
    return m * std::pow(1.0 + l * s * z, 1.0 / l);
}

double percentileZ(int percentile) {
    // Standard normal quantiles.
    switch (percentile) {
        case 3:
            return -1.8807936;
        case 5:
            return -1.6448536;
        case 10:
            return -1.2815516;
        case 25:
            return -0.6744898;
        case 50:
            return 0.0;
        case 75:
            return 0.6744898;
        case 85:
            return 1.0364334;
        case 90:
            return 1.2815516;
        case 95:
            return 1.6448536;
        case 97:
            return 1.8807936;
        default:
            // Any percentile not listed here throws.
            throw std::invalid_argument("no z-score for percentile " + std::to_string(percentile));
    }
}

}  // namespace refgen
