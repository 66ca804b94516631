#pragma once

#include <memory>

#include "record/consultation_section.h"

// The anthropometric evaluation as a consultation section of "Consulta1.DBF".
namespace vitaplena {

// The page values of the anthropometric evaluation that the section keeps
// besides its rows' properties.
namespace anthropometry {
// The ideal range of body fat in %, a QVariantList {lower, upper}; its upper
// bound is stored in PCTIDEALGR and never read back.
inline constexpr const char* kIdealRange = "AIDEAL";
// The % of habitual weight, shown only: worked out again on every load.
inline constexpr const char* kHabitualWeightPercentage = "NPCTPESOHAB";
}  // namespace anthropometry

// The anthropometric evaluation of "Consulta1.DBF" (page EVANTROPOMETRICA):
// every field in table order, the height stored whole, the rest as
// decimals; the frame and the upper ideal fat kept for a new consultation;
// the 24 segmental values of the analyser only in a table of more than 26
// fields. A new consultation also sets the window's NGEB, NIMC and NPESO to
// 0; a loaded one gives the window the page's and works out the % of
// habitual weight again (left as it was when the habitual weight is
// unknown), the page staying unmodified. The page is saved only with a
// basal energy; without it the save names what is missing to work it out
// (the patient's birth date, the weight and height). History: date,
// height, weight, index, the four circumferences, the four skinfolds and
// their sum.
std::unique_ptr<ConsultationSection> makeEVANTROPOMETRICA();

}  // namespace vitaplena
