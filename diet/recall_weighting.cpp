#include "diet/recall_weighting.h"

namespace vitaplena {

namespace {

// The share of each weekday, the weekend's share and the factor that brings
// the weekdays alone back to a whole day (halves need none: they are whole).
struct WeekdayWeights {
    double eachWeekday;
    double weekend;
    double withoutWeekend;
};

constexpr WeekdayWeights kHalves{0.5, 0, 1};
constexpr WeekdayWeights kThirds{1.0 / 3, 1.0 / 3, 1.5};
constexpr WeekdayWeights kWeek{2.5 / 7, 2.0 / 7, 1.4};

double weekdays(const WeekdayWeights& weights, RecallsPresent present, double day1, double day2,
                double weekend) {
    if (!present.day2) return day1;
    const double both = weights.eachWeekday * day1 + weights.eachWeekday * day2;
    if (present.weekend) return both + weights.weekend * weekend;
    return weights.withoutWeekend * both;
}

}  // namespace

double weightedRecallValue(int NPONDERACN, RecallsPresent present, double day1, double day2,
                           double weekend) {
    switch (NPONDERACN) {
        case 2:
            return weekdays(kHalves, present, day1, day2, weekend);
        case 3:
            return weekdays(kThirds, present, day1, day2, weekend);
        case 4:
            return weekdays(kWeek, present, day1, day2, weekend);
        case 5:
            if (!present.weekend) return day1;
            return (5.0 / 7) * day1 + (2.0 / 7) * weekend;
        default:
            return day1;
    }
}

}  // namespace vitaplena
