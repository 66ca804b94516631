#pragma once

#include <optional>

namespace vitaplena {

// Returns the basal energy the page works with: its own when it has one (a
// non-zero value stays even after the record's changes), else the record's.
double basalEnergyOnPage(double pageBasalEnergy, double recordBasalEnergy);

// Returns the energy of physical activity, kcal: the basal energy times the
// level's coefficient, rounded to a whole number.
double activityEnergy(double basalEnergy, double coefficient);

// Returns the pregnancy or lactation extra, kcal. An extra already on the
// page (non-zero) stays whatever the patient's status; otherwise lactation
// gives 500 (also when pregnant as well), pregnancy 300, and neither 0.
double pregnancyExtra(double currentExtra, bool pregnant, bool lactating);

// The text colour of the body-mass-index correction, among the framework's
// predefined colours.
enum class CorrectionColour { Black, Green, Red };

// The body-mass-index correction, kcal, and the colour it is shown in.
struct BmiCorrection {
    double kcal = 0;
    CorrectionColour colour = CorrectionColour::Black;
};

// Returns the correction for an adult: -500 in red from a body-mass index of
// 25, +200 in green below 19 unless pregnant, else 0 in black. Returns
// nothing under 18 years, where the page keeps its previous correction.
std::optional<BmiCorrection> bmiCorrection(double ageYears, double bodyMassIndex, bool pregnant);

// The terms of an adult's total energy requirement, kcal.
struct AdultEnergy {
    double basal = 0;
    double activity = 0;
    double pregnancy = 0;
    double bmiCorrection = 0;
    double adjustment = 0;
};

// Returns the total energy requirement: the sum of the terms.
double totalEnergy(const AdultEnergy& energy);

// Returns whether a page's total replaces the record's total: only a total
// above 0 does.
bool totalReplacesRecordTotal(double total);

}  // namespace vitaplena
