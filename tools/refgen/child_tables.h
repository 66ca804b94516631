#pragma once

#include <string>

#include "shipped_table.h"

namespace refgen {

// Growth references from the CDC 2000 LMS parameters in sourceDir/children/cdc_lms.tsv.
// The program's age count is completed months plus one, so the row of key k holds the
// reference at k - 0.5 months, the middle of month k - 1, as the CDC tables give it.
ShippedTable buildChildBmiTable(const std::string& sourceDir);     // IMCNinos.Dbf, keys 24-241
ShippedTable buildChildAgeTable(const std::string& sourceDir);     // NinosRef1.Dbf, keys 0-241
ShippedTable buildChildHeightTable(const std::string& sourceDir);  // NinosRef2.Dbf, 45-121 cm

constexpr int kFirstBmiMonth = 24;
constexpr int kLastChildMonth = 241;
constexpr int kLastInfantChartMonth = 24;  // keys up to here use the infant (length) charts
constexpr int kLastHeadMonth = 24;         // the program classifies head circumference to here
// Weight for height comes from the CDC weight-for-length chart (45 to 103.5 cm) up to its last
// whole centimetre, then from the weight-for-stature chart (77 to 121.5 cm).
constexpr int kFirstHeightCm = 45;
constexpr int kLastLengthChartCm = 103;
constexpr int kLastHeightCm = 121;

}  // namespace refgen
