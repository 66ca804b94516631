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
// and the % of habitual weight.
// Returns true when the basal energy needs the birth date the record lacks
// (missingBirthDateMessage()); the reading's values stay on the page.
bool importAnalyserReading(const AnalyserReading& reading, AnalyserLayout layout,
                           AnthropometryIndicators& indicators, RecordModel& model,
                           AnthropometryFields& page, SegmentValues& segments);

// The page's segmental values as the section holds them, and back.
SegmentValues segmentsOf(const DatedPageValues& page);
void putSegments(DatedPageValues& page, const SegmentValues& segments);

}  // namespace vitaplena
