/*
 * Decides the family-history page's lab-test advice from a PatientRow and the patient's age.
 */
#include "record/lab_tests_advice.h"

#include <algorithm>
#include <array>

namespace vitaplena {
namespace {

constexpr int kConditions = 3;
constexpr uint32_t kAdultAge = 18;

}  // namespace

bool labTestsAdvised(const PatientRow& row, uint32_t NEDAD) {
    const std::array<bool, 8> metabolic = {row.LOBESIDAD,       row.LDIABETES1,  row.LDIABETES2,
                                           row.LCARDIOVASCULAR, row.LCOLESTEROL, row.LTRIGLICERIDO,
                                           row.LARTERIAL,       row.LGOTA};
    // Obesity, gout and hypertension at age 18 give true; the same at 17, or two conditions at any
    // age, give false.
    return std::count(metabolic.begin(), metabolic.end(), true) >= kConditions &&
           NEDAD >= kAdultAge;
}

}  // namespace vitaplena
