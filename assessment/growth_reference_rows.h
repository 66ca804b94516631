#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vitaplena {

// The fields of one row of "IMCNinos.Dbf" the percentiles read: the age in
// months is the key; fields 2 to 11 are the boys' body-mass-index cut-offs
// and 12 to 21 the girls', for the percentiles of kBmiPercentiles.
struct GrowthBmiRow {
    uint32_t months = 0;
    std::array<double, 10> boys{};
    std::array<double, 10> girls{};
};

// The fields of one row of "NinosRef1.Dbf" the percentiles read: the key is
// the sex letter ("H" boy, "M" girl) and the age in months; fields 6 to 14
// are the weight-for-age cut-offs (kg), 18 to 26 the height-for-age ones (cm)
// and 30 to 38 the head-circumference ones (cm), for kGrowthPercentiles.
struct GrowthAgeRow {
    char sex = 'H';
    uint32_t months = 0;
    std::array<double, 9> weight{};
    std::array<double, 9> height{};
    std::array<double, 9> headCircumference{};
};

// The fields of one row of "NinosRef2.Dbf", the weight-for-height
// reference: the height in whole centimetres is the key; fields 5 to 13 are
// the boys' weight cut-offs (kg) and 17 to 25 the girls'.
struct GrowthHeightRow {
    uint32_t heightCm = 0;
    std::array<double, 9> boys{};
    std::array<double, 9> girls{};
};

// Returns the key of "NinosRef1.Dbf" for a child: "M" for a girl, else "H",
// then the months right-aligned in three characters ("H 31", "M120"); an age
// that does not fit gives three asterisks, as the key expression does.
std::string growthAgeKey(bool isGirl, uint32_t months);

// Returns the body-mass-index row of exactly that age; nullptr when the
// reference has none (an age before its first or past its last row), for
// a next row's cut-offs are no reference for this age. The pointer lives
// as long as rows is unchanged.
const GrowthBmiRow* growthBmiRowFor(const std::vector<GrowthBmiRow>& rows, uint32_t months);

// Returns the row of exactly that sex-and-age key; nullptr when the
// reference has none. The pointer lives as long as rows is unchanged.
// REQUIRES: rows in ascending order of growthAgeKey.
const GrowthAgeRow* growthAgeRowFor(const std::vector<GrowthAgeRow>& rows, const std::string& key);

// Returns the weight-for-height row of a height rounded half away to whole
// centimetres, found exactly; nullptr when the reference has no such height.
// The pointer lives as long as rows is unchanged.
const GrowthHeightRow* growthHeightRowFor(const std::vector<GrowthHeightRow>& rows,
                                          double heightCm);

}  // namespace vitaplena
