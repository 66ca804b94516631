/*
 * Turns a 24-hour activity diary into a diagnosis and a coefficient. totalHours checks the diary,
 * activityFactor weights its hours, and levelForFactor walks the limit table to the first row
 * whose limit lies above the factor.
 */
#include "assessment/activity_level.h"

#include <array>

namespace vitaplena {
namespace {

struct LevelRow {
    double womanLimit;
    double manLimit;
    const char* diagnosis;
    double coefficient;
};

// The last row catches every factor at or above the limits before it.
constexpr std::array<LevelRow, 5> kLimitedRows{{
    {1.3, 1.3, "Sedentaria", 0.1},
    {1.5, 1.6, "Muy Ligera", 0.15},
    {1.6, 1.7, "Ligera", 0.2},
    {1.9, 2.1, "Moderada", 0.25},
    {2.2, 2.2, "Intensa", 0.3},
}};
// Its limits are never read; only rows of kLimitedRows are compared.
constexpr LevelRow kExceptional{0, 0, "Excepcional", 0.4};

ActivityLevel levelOf(const LevelRow& row) {
    return {QString::fromUtf8(row.diagnosis), row.coefficient};
}

}  // namespace

double totalHours(const ActivityHours& hours) {
    return hours.rest + hours.veryLight + hours.light + hours.moderate + hours.intense;
}

double activityFactor(const ActivityHours& hours) {
    return (hours.rest * 1 + hours.veryLight * 1.5 + hours.light * 2.5 + hours.moderate * 5 +
            hours.intense * 7) /
           24;
}

ActivityLevel levelForFactor(double factor, bool isWoman) {
    for (const LevelRow& row : kLimitedRows) {
        const double limit = isWoman ? row.womanLimit : row.manLimit;
        // For example, 8 hours each of rest, very light and light give (8 + 12 + 20) / 24 ≈ 1.667.
        // A woman passes 1.3, 1.5 and 1.6 and stops at 1.9, "Moderada" 0.25. A man stops at 1.7,
        // "Ligera" 0.2.
        if (limit > factor) return levelOf(row);
    }
    return levelOf(kExceptional);
}

ActivityLevel activityLevel(const ActivityHours& hours, bool isWoman) {
    // The sum is compared exactly, so a diary of 23.5 hours gets the message and coefficient 0.
    if (totalHours(hours) != 24) return {QStringLiteral("Debe sumar 24 horas"), 0};
    return levelForFactor(activityFactor(hours), isWoman);
}

}  // namespace vitaplena
