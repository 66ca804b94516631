#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "assessment/ideal_fat.h"
#include "assessment/skinfold_fat.h"

// REVISACALCS of the anthropometric page: fills in, from the measurements,
// the indicators that are still zero, leaving those already there alone.
namespace vitaplena {

// The page's values that the review reads and writes, by property name.
struct AnthropometricValues {
    double NPESO = 0;          // kg
    double NALTURA = 0;        // cm
    double NCINTURA = 0;       // cm
    double NCADERA = 0;        // cm
    double NBRAZO = 0;         // cm
    double NBICIPITAL = 0;     // mm
    double NTRICIPITAL = 0;    // mm
    double NSUBESCAPULAR = 0;  // mm
    double NSUPRAILIACO = 0;   // mm
    double NSUMPLIEGUES = 0;
    double NPCTGRASACORP = 0;
    double NPCTPESOHAB = 0;
    double NIMC = 0;
    double NGEB = 0;
    double NAMB = 0;
    double NICC = 0;
    double NMGRASA = 0;
    double NMMAGRA = 0;
    double NEXCESOGRASA = 0;
    IdealFatRange AIDEAL;
    QString CPCTIDEALGRASA;
};

// The record window's facts about the patient that the review reads.
struct BodyReviewFacts {
    uint32_t NEDAD = 0;  // whole years; 0 also for a child under one
    bool LESMUJER = false;
    bool LEMBARAZO = false;
    double NPESOHABITUAL = 0;   // kg
    bool hasBirthDate = false;  // DNACIMIENTO is not empty
};

// Runs, in order: basal energy and body-mass index when a weight and a
// height are there and either is 0; % of habitual weight when it is ≤ 0, or
// 0 when there is no habitual weight (hasHabitualWeight); the waist-hip
// ratio, the arm muscle area and the skinfold sum when 0; the % of body fat
// from the sum when 0, as the table's rule allows (skinfoldTableFat); the
// ideal range and
// its text when a bound is 0 or the text blank; then, with a % of body fat,
// the excess fat and, when 0, the fat mass (to 1 decimal) and lean mass.
// The fat tables are the rows of "GrasaPliegue.DBF" and "GrasaIdeal.DBF".
// Returns true when the basal energy was due but the birth date is missing:
// the caller shows missingBirthDateMessage(), and the energy and index stay
// as they were. A child under one (NEDAD 0) with a birth date gets both.
// The caller copies NGEB and NIMC to the record window.
bool REVISACALCS(AnthropometricValues& page, const BodyReviewFacts& patient,
                 const std::vector<SkinfoldFatRow>& skinfoldFat,
                 const std::vector<IdealFatRow>& idealFat);

}  // namespace vitaplena
