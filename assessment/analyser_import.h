#pragma once

#include "assessment/analyser_record.h"
#include "assessment/anthropometry_indicators.h"
#include "assessment/segment_values.h"

namespace vitaplena {

struct DatedPageValues;

// Puts an analyser's reading onto the anthropometric page: the height only
// onto a height of 0; weight, % fat, fat and lean mass, water and impedance;
// the record's body-mass index when it gives one; with a BC-418 the limb
// impedances and the five segments (the trunk's muscle mass kept when the
// record's last value had no end). The record window's weight and index
// follow the page's. Then the basal energy is always worked out, the
// record's index kept over the computed one, so the evaluation can be saved,
// and the % of habitual weight; then, from the measures on the page, the
// waist-hip ratio, the arm muscle area, the skinfold sum, the % of body fat
// from the four-fold table when the reading gives none (as the table's rule
// allows), the ideal range and the excess fat (0 without a % of body fat).
// Body frame, fat mass and lean mass stay as the reading left them.
// Returns true when the basal energy needs the birth date the record lacks
// (missingBirthDateMessage()); the reading's values stay on the page.
// Throws xbase::Error when a body-fat table cannot be read.
bool importAnalyserReading(const AnalyserReading& reading, AnalyserLayout layout,
                           AnthropometryIndicators& indicators, RecordModel& model,
                           AnthropometryFields& page, SegmentValues& segments);

// The page's segmental values as the section holds them, and back.
SegmentValues segmentsOf(const DatedPageValues& page);
void putSegments(DatedPageValues& page, const SegmentValues& segments);

}  // namespace vitaplena
