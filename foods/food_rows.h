#pragma once

#include <QString>
#include <optional>

#include "foods/order_kept.h"
#include "store/app_context.h"

namespace xbase {
class Table;
}

// A food line's food as the foods tables hold it now: the rows the nutrient
// totals weigh a line by, and what a line takes from its food (its own unit,
// the grams of that unit, the edible fraction) read from the same rows, so
// that the grams a line shows are the grams its totals count.
namespace vitaplena {

// The two tables of foods.
struct FoodTables {
    xbase::Table& foods;     // the shipped foods, keys below 20000
    xbase::Table& personal;  // "Personal.DBF", keys from 20000 on
};

// The food rows by key: a key below 20000 in foods, else in personal, sought
// exactly in the tag CLAVE. While it lives both tables are in that order;
// afterwards back in their own ones, their record positions where the last
// look-up put them.
class FoodRows {
  public:
    // Throws xbase::Error when a table has no tag CLAVE.
    explicit FoodRows(FoodTables tables);
    FoodRows(const FoodRows&) = delete;
    FoodRows& operator=(const FoodRows&) = delete;

    // The table standing on the row of key; null when no row has it.
    // Throws xbase::Error when the table cannot be read.
    xbase::Table* seek(double key);
    // The food of key as its row holds it; nullopt when no row has it.
    // Throws as seek.
    std::optional<PickFood> food(double key);

  private:
    FoodTables tables_;
    OrderKept foodsOrder_;
    OrderKept personalOrder_;
};

// What a typed name reads as in the foods tables.
struct NamedFood {
    enum class Kind {
        Food,          // food is the row it names
        NotAFood,      // no name reads so
        SeveralFoods,  // several names that differ only in case and accents do
    };
    Kind kind = Kind::NotAFood;
    PickFood food;
};

// The food whose name is name, trailing blanks aside, matched as the
// pick-list matches a typed name: the first row of that very name, foods
// before personal; else the first row of the one name that reads as name
// with letter case and accents set aside ("tortilla de maiz" for "Tortilla
// de Maíz"). Both tables are back in their own orders afterwards. Throws
// xbase::Error when a table cannot be read.
NamedFood foodNamed(FoodTables tables, const QString& name);

}  // namespace vitaplena
