#pragma once

#include <QString>
#include <array>
#include <stdexcept>

#include "diet/food_groups.h"

// The food-equivalent guide: the equivalents of each food group a patient
// should eat for an energy requirement and a wished split of protein,
// lipids and carbohydrate, with what they bring, their totals (row 18),
// the adequacy against the targets (row 19) and the energy shares (row 20).
namespace vitaplena {

// One guide row: equivalents and the energy (kcal) and grams they bring.
// Rows 19 and 20 hold per cents in KCAL ... HDEC.
struct GuideRow {
    double NUMEQUIV = 0;
    double KCAL = 0;
    double PROTEINA = 0;
    double LIPIDOS = 0;
    double HDEC = 0;
};

using GuideRows = std::array<GuideRow, kGuideRows>;

// What a calculation starts from: the energy the guide is built for, the
// wished shares, and the equivalents the rows hold now (typed, loaded or 0).
struct GuideRequest {
    double NGET = 0;
    double NPCTPROT = 15;
    double NPCTLIPIDOS = 25;
    std::array<double, kGuideRows> NUMEQUIV{};
    // Rows 1-12 from the energy distribution, discarding what they hold.
    bool LCALCEQUIV = true;
    // Row 13 (fats) or 14 (sugars) typed by hand: kept, not derived.
    bool LMODGRASAS = false;
    bool LMODAZUCARES = false;
};

struct FoodGuide {
    double NPCTHDEC = 0;
    GuideRows rows;
};

// A guide that is not computed; what() is the Spanish text the caller shows.
class GuideRefused : public std::runtime_error {
  public:
    explicit GuideRefused(const QString& message);
    QString message() const;
};

// The guide for request over groups. Equivalents kept from the request are
// taken with one decimal; derived ones are whole and never negative. Throws
// GuideRefused when NGET is not positive, a share is below 0 or the two
// shares sum over 100.
FoodGuide CALCULOS(const FoodGroups& groups, const GuideRequest& request);

// Which of rows 13 (fats) and 14 (sugars) of a stored guide were typed:
// those whose equivalents are not what their rule gives for stored's
// energy, shares and rows 1-12, row 14's rule taking row 13 as stored. The
// flags of stored are not read. A guide the rules refuse tells of none.
struct TypedRows {
    bool fats = false;
    bool sugars = false;
};
TypedRows typedFatsAndSugars(const FoodGroups& groups, const GuideRequest& stored);

// A typed equivalents value as the guide keeps it, with one decimal.
// Throws GuideRefused outside 0 to 99.9.
double checkedEquivalents(double value);

}  // namespace vitaplena
