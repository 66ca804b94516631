/*
 * Checks the body frame from height over wrist, rounded to one decimal. The frame is small above
 * the sex's upper limit, large below its lower limit and medium between them. There is no frame
 * under 18 or without a height or wrist.
 */
#include "assessment/body_frame.h"

#include <gtest/gtest.h>

namespace vitaplena {
namespace {

struct FrameCase {
    const char* patient;
    double heightCm;
    double wristCm;
    uint32_t ageYears;
    bool woman;
    std::optional<BodyFrame> frame;
};

// A woman's medium runs from 10.1 to 11.0 and a man's from 9.6 to 10.4, both ends included. The
// ratio is rounded first, so 153/16 = 9.5625 becomes 9.6 and stays medium.
TEST(BodyFrame, ComparesTheRoundedHeightToWristRatioWithEachSexsLimits) {
    const FrameCase cases[] = {
        {"woman 160/15: 10.7", 160, 15, 30, true, BodyFrame::Medium},
        {"woman 165/15: 11.0 is still medium", 165, 15, 30, true, BodyFrame::Medium},
        {"woman 166.5/15: 11.1", 166.5, 15, 30, true, BodyFrame::Small},
        {"woman 151.5/15: 10.1 is still medium", 151.5, 15, 30, true, BodyFrame::Medium},
        {"woman 150/15: 10.0", 150, 15, 30, true, BodyFrame::Large},
        {"man 175/16.5: 10.6", 175, 16.5, 30, false, BodyFrame::Small},
        {"man 166.4/16: 10.4 is still medium", 166.4, 16, 30, false, BodyFrame::Medium},
        {"man 153/16: 9.5625 rounds to 9.6, medium", 153, 16, 30, false, BodyFrame::Medium},
        {"man 152/16: 9.5", 152, 16, 30, false, BodyFrame::Large},
        {"man 160/15: 10.7 is small for a man", 160, 15, 30, false, BodyFrame::Small},
        {"an adult of 18", 160, 15, 18, true, BodyFrame::Medium},
        {"a patient of 17 keeps the frame", 160, 15, 17, true, std::nullopt},
        {"no wrist", 160, 0, 30, true, std::nullopt},
        {"no height", 0, 15, 30, false, std::nullopt},
    };
    for (const FrameCase& c : cases)
        EXPECT_EQ(bodyFrame(c.heightCm, c.wristCm, c.ageYears, c.woman), c.frame) << c.patient;
}

}  // namespace
}  // namespace vitaplena
