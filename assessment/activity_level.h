#pragma once

#include <QString>

namespace vitaplena {

// A 24-hour diary of an adult: the hours spent at each of the five intensity
// levels of the energy page.
struct ActivityHours {
    double rest = 0;
    double veryLight = 0;
    double light = 0;
    double moderate = 0;
    double intense = 0;
};

// The level a diary's activity factor falls into: the text shown as the
// diagnosis and the coefficient the basal energy is multiplied by to give
// the activity energy.
struct ActivityLevel {
    QString diagnosis;
    double coefficient = 0;
};

// Returns the hours of the diary added up.
double totalHours(const ActivityHours& hours);

// Returns the activity factor, each level's hours weighted (1, 1.5, 2.5, 5,
// 7) and divided by 24, unrounded: the level test works on this value.
double activityFactor(const ActivityHours& hours);

// Returns the level row of an activity factor: the first row whose limit is
// strictly greater than it (a factor on a limit belongs to the next row),
// "Excepcional" above them all. Women have lower limits for "Muy Ligera" and
// "Moderada" than men; anyone not known to be a woman gets the men's.
ActivityLevel levelForFactor(double factor, bool isWoman);

// Returns the level of a diary: "Debe sumar 24 horas" with coefficient 0
// when its hours do not add up to exactly 24, else the level of its factor.
ActivityLevel activityLevel(const ActivityHours& hours, bool isWoman);

}  // namespace vitaplena
