/*
 * Classifies an adult's frame by comparing the rounded height-to-wrist ratio against limits for
 * each sex.
 */
#include "assessment/body_frame.h"

#include "xbase/expr/number_format.h"

namespace vitaplena {
namespace {

struct FrameLimits {
    double smallAbove;
    double largeBelow;
};

constexpr FrameLimits kWoman{11.0, 10.1};
constexpr FrameLimits kMan{10.4, 9.6};

}  // namespace

std::optional<BodyFrame> bodyFrame(double heightCm, double wristCm, uint32_t ageYears, bool woman) {
    if (ageYears < 18 || wristCm <= 0 || heightCm <= 0) return std::nullopt;
    // A man of 175 cm with a 17 cm wrist has r = 10.294, rounded to 10.3. That is neither above
    // 10.4 nor below 9.6, so he is Medium.
    const double r = xbase::expr::roundHalfAway(heightCm / wristCm, 1);
    const FrameLimits limits = woman ? kWoman : kMan;
    if (r > limits.smallAbove) return BodyFrame::Small;
    if (r < limits.largeBelow) return BodyFrame::Large;
    return BodyFrame::Medium;
}

}  // namespace vitaplena
