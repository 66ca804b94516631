/*
 * Builds the three children's growth reference tables from CDC LMS parameters. Charts loads every
 * curve of the source file once, and at() interpolates a curve at an age or a length. Each builder
 * walks its key range, turns the LMS triple into percentile values with setCurve and then appends
 * the row. The age-keyed tables move each key back half a month with chartAge, while the height
 * table looks up its centimetre directly.
 */
#include "child_tables.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <tuple>

#include "layouts.h"
#include "lms.h"
#include "row_builder.h"
#include "tsv.h"

namespace refgen {

namespace {

struct Lms {
    double l;
    double m;
    double s;
};

// The LMS curves of the source, by chart and sex ("1" boys, "2" girls), each by age or length.
class Charts {
  public:
    explicit Charts(const std::string& sourceDir) {
        const Tsv source(sourceDir + "/children/cdc_lms.tsv");
        for (std::size_t r = 0; r < source.size(); ++r) {
            // Each line of the file becomes one point of its curve, keyed by chart and sex and
            // then by X; a repeated X overwrites the earlier point.
            curves_[{source.text(r, "TABLA"), source.text(r, "SEXO")}][source.number(r, "X")] = {
                source.number(r, "L"), source.number(r, "M"), source.number(r, "S")};
        }
    }

    // LMS at x, interpolated linearly between the two nearest points of the curve. The last
    // half month of a chart that ends on a whole month takes the chart's last point.
    Lms at(const std::string& chart, const std::string& sex, double x) const {
        const auto curve = curves_.find({chart, sex});
        if (curve == curves_.end()) throw std::runtime_error("no CDC chart " + chart + " " + sex);
        const auto& points = curve->second;
        const double last = points.rbegin()->first;
        // For example, a chart ending at 240 that is asked for 240.5 answers with its point at
        // 240.
        if (x > last && x <= last + 0.5) x = last;
        // The tolerance lets an x that equals a point up to rounding land on that point rather
        // than after it; upper is then the first point at or above x.
        auto upper = points.lower_bound(x - 1e-9);
        if (upper == points.end() || (upper == points.begin() && upper->first > x + 1e-9)) {
            throw std::runtime_error("CDC chart " + chart + " does not reach " + std::to_string(x));
        }
        if (upper->first <= x + 1e-9) return upper->second;
        const auto lower = std::prev(upper);
        // t is the share of the way from lower to upper: x = 30 between points 29.5 and 30.5 gives
        // t = 0.5, the mean of the two triples.
        const double t = (x - lower->first) / (upper->first - lower->first);
        const Lms& a = lower->second;
        const Lms& b = upper->second;
        return {a.l + t * (b.l - a.l), a.m + t * (b.m - a.m), a.s + t * (b.s - a.s)};
    }

  private:
    std::map<std::pair<std::string, std::string>, std::map<double, Lms>> curves_;
};

void setCurve(RowBuilder& row, const std::string& prefix, const Lms& lms,
              const std::vector<int>& percentiles, bool withLms) {
    // Only the age and height tables also store the raw L, M and S; the BMI table keeps just its
    // percentiles.
    if (withLms)
        row.number(prefix + "L", lms.l).number(prefix + "M", lms.m).number(prefix + "S", lms.s);
    for (int p : percentiles) {
        row.number(prefix + "P" + std::to_string(p), lmsValue(lms.l, lms.m, lms.s, percentileZ(p)));
    }
}

double chartAge(int key) {
    // Key 25 gives 24.5 months; key 0 would give -0.5 and is held at 0.
    return std::max(key - 0.5, 0.0);
}

}  // namespace

ShippedTable buildChildBmiTable(const std::string& sourceDir) {
    const Charts charts(sourceDir);
    ShippedTable table = childBmiLayout();
    for (int key = kFirstBmiMonth; key <= kLastChildMonth; ++key) {
        RowBuilder row(table);
        row.number("MESES", key);
        // Key 24 gives 23.5, before the point where BMI keys start, so it is raised to 24.
        const double age = std::max(chartAge(key), static_cast<double>(kFirstBmiMonth));
        setCurve(row, "H_", charts.at("bmiagerev", "1", age), kBmiPercentiles, false);
        setCurve(row, "M_", charts.at("bmiagerev", "2", age), kBmiPercentiles, false);
        table.rows.push_back(row.row());
    }
    return table;
}

ShippedTable buildChildAgeTable(const std::string& sourceDir) {
    const Charts charts(sourceDir);
    ShippedTable table = childAgeLayout();
    for (const auto& [letter, sex] : {std::pair{"H", "1"}, std::pair{"M", "2"}}) {
        for (int key = 0; key <= kLastChildMonth; ++key) {
            RowBuilder row(table);
            row.text("SEXO", letter).number("MESES", key);
            const double age = chartAge(key);
            // Up to key 24, weight and length come from the infant charts; after that they come
            // from the weight and stature charts.
            const bool infant = key <= kLastInfantChartMonth;
            setCurve(row, "PESO_", charts.at(infant ? "wtageinf" : "wtage", sex, age),
                     kGrowthPercentiles, true);
            setCurve(row, "TALLA_", charts.at(infant ? "lenageinf" : "statage", sex, age),
                     kGrowthPercentiles, true);
            if (key <= kLastHeadMonth) {
                setCurve(row, "CC_", charts.at("hcageinf", sex, age), kGrowthPercentiles, true);
            }
            table.rows.push_back(row.row());
        }
    }
    return table;
}

ShippedTable buildChildHeightTable(const std::string& sourceDir) {
    const Charts charts(sourceDir);
    ShippedTable table = childHeightLayout();
    for (int cm = kFirstHeightCm; cm <= kLastHeightCm; ++cm) {
        RowBuilder row(table);
        row.number("TALLA", cm);
        const char* chart = cm <= kLastLengthChartCm ? "wtleninf" : "wtstat";
        setCurve(row, "H_", charts.at(chart, "1", cm), kGrowthPercentiles, true);
        setCurve(row, "M_", charts.at(chart, "2", cm), kGrowthPercentiles, true);
        table.rows.push_back(row.row());
    }
    return table;
}

}  // namespace refgen
