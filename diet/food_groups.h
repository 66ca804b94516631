#pragma once

#include <QString>
#include <array>
#include <stdexcept>
#include <string>

// The food groups of the equivalent guide, read once from the shipped
// "Equivalentes.Dbf": record n describes guide row n.
namespace vitaplena {

inline constexpr size_t kGuideRows = 20;

// One group's content per equivalent and the share of the total energy the
// automatic guide gives it (rows 1-12).
struct FoodGroup {
    QString GRUPO;
    double EQKCAL = 0;
    double EQPROT = 0;
    double EQLIP = 0;
    double EQHC = 0;
    double PCT = 0;
};

using FoodGroups = std::array<FoodGroup, kGuideRows>;

// A group table the guide cannot be built on; what() is the Spanish text
// the caller shows, naming the file.
class FoodGroupsFault : public std::runtime_error {
  public:
    explicit FoodGroupsFault(const QString& message);
    QString message() const;
};

// The groups of "Equivalentes.Dbf" in dir, in record order. Throws
// FoodGroupsFault when the file cannot be read, does not hold exactly 20
// rows, or a divisor of the guide (kcal of rows 1-12, lipids of row 13,
// carbohydrate of row 14) is not positive.
FoodGroups readFoodGroups(const std::string& dir);

}  // namespace vitaplena
