#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace vitaplena {

// The fields of one row of "EnergiaNinos.Dbf" the children's requirement
// reads, by position: the age in months is the key, the reference weight is
// field 2 (boys) or 12 (girls), the kcal per kg of the levels 1 to 3 are the
// fields 4, 7, 10 (boys) or 14, 17, 20 (girls).
struct ChildEnergyRow {
    uint32_t months = 0;
    double boysReferenceWeight = 0;
    std::array<double, 3> boysKcalPerKg{};
    double girlsReferenceWeight = 0;
    std::array<double, 3> girlsKcalPerKg{};
};

// The activity level a professional chooses for a child; None when no level
// is chosen. The numbers are the ones stored.
enum class ChildActivityLevel { None = 0, Sedentary = 1, Moderate = 2, Vigorous = 3 };

// Returns the row of the table for an age in months as a soft seek finds it:
// the row with that key, else the one with the next greater key. Past the
// table's end, the last row: the age in months counts the month of the 18th
// birthday as reached, a month before the child counts as an adult. No rows
// give a row of zeros. REQUIRES: rows in ascending key order.
ChildEnergyRow childEnergyRowFor(const std::vector<ChildEnergyRow>& rows, uint32_t months);

// A child's requirements, kcal, whole numbers.
struct ChildEnergy {
    // With the child's real weight; nothing when no level is chosen, where
    // the page keeps its previous value.
    std::optional<double> realWeightKcal;
    // With the table's reference weight; 0 when no level is chosen.
    double referenceWeightKcal = 0;
};

// Returns the requirements of a child of `weightKg` at `level`, read from
// `row` for a girl when isGirl, else (a boy or no sex recorded) for a boy.
// REQUIRES: level is one of the named levels.
ChildEnergy childEnergy(const ChildEnergyRow& row, bool isGirl, ChildActivityLevel level,
                        double weightKg);

// Returns the children's total: the real-weight requirement plus the
// adjustment typed by the user.
double childEnergyTotal(double realWeightKcal, double adjustment);

}  // namespace vitaplena
