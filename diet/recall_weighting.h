#pragma once

// How the recalls of one date are weighted into the consumption the diet
// analysis reports, by the practice's choice (the settings' PONDERACN).
namespace vitaplena {

// Which recalls of the date exist (a recall exists when its day-total row
// does). A missing day-1 recall needs no flag: its values are 0.
struct RecallsPresent {
    bool day2 = false;
    bool weekend = false;
};

// One value of the day-1, day-2 and weekend recalls weighted into one:
//   1: day 1 alone;
//   2: half of each weekday;
//   3: a third of each of the three days;
//   4: a week of 2.5 days like day 1, 2.5 like day 2 and 2 like the weekend;
//   5: a week of 5 weekdays like day 1 and 2 like the weekend.
// Options 2 to 4 without day 2 give day 1. Options 3 and 4 without the
// weekend scale the weekdays' shares back up to the whole (x 1.5, x 1.4).
// Option 5 ignores day 2 and without the weekend gives day 1. Any other
// option behaves as 1.
double weightedRecallValue(int NPONDERACN, RecallsPresent present, double day1, double day2,
                           double weekend);

}  // namespace vitaplena
