#pragma once

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "controls/barrayserver.h"
#include "controls/browsers.h"
#include "foods/windows/food_line_cells.h"

namespace vitaplena {

struct AppContext;
struct FoodMatch;
struct FoodTables;
class FoodPickIndex;

// One shown column of a food-line grid: its caption and width in pixels.
struct FoodLineColumn {
    QString caption;
    int width = 0;
};

// What the owner of a food-line grid (a recall meal, a recipe, a menu meal)
// gives it.
struct FoodLineGridSetUp {
    // The fields of a line, in the owner's order. Whatever else they hold,
    // they hold "CveIng", "Cantidad", "Unidad", "Unidadb", "PesoUnit",
    // "PorComes", "PesoNeto" and "Platillo" (any letter case).
    std::vector<ArrayField> fields;
    // The lines the grid starts with.
    std::vector<BARRAYSERVER::Row> rows;
    // Captions and widths of the five shown columns, in this order: the
    // food, the quantity, the unit, the base unit, the net weight. The grid
    // may widen the unit columns and narrow the food column (see below).
    std::array<FoodLineColumn, 5> columns;
    // Fills a line once one of its cells is accepted.
    FoodLineRule fill;
    // Called after each accepted cell, one that changes nothing included;
    // the owner marks its own modified flag.
    std::function<void()> modified;
};

// The grid of food lines of a recall meal, a recipe or a menu meal: five
// columns over the owner's line fields, the food, the quantity and the unit
// editable, an editor opened by typing. The food cell's editor lists the
// pick-list (read from the application context each time an editor opens,
// as it may have been rebuilt) and narrows it as the user types; the unit
// cell's lists the household units; both sorted. An accepted food is a name
// of the list, or else the name of a row of the foods tables (a food saved
// since the list was built, here or at another station) matched as the list
// matches its own (case and accents aside, refused when it reads as two
// names), or empties the line. The list only names foods: the food the line and the owner's rule
// take is its row in the foods tables as it is now (the context's shared
// foods servers), its name included. A name that is no food, a listed food
// whose row is gone from the tables, and any name while those tables are
// closed (the message names the table and what brings it back) or cannot be
// read are refused with a message and the line, like the owner's flag, stays
// as it was; so is a quantity that is no quantity, a negative one, one too
// small for the cell to show, and one too wide for the line's quantity field
// (a run of digits no double holds included) or whose grams, weighed by the
// owner's rule on a copy of the line, are too wide for its grams field; so is
// a unit in which the line's quantity weighs such grams, and a food in whose
// unit it does (the line keeps its quantity when its food changes). An accepted cell has
// its line filled by the owner's rule before the owner is told. The unit and
// base-unit columns are never narrower than the widest household unit needs
// in the grid's font, so that no two units read alike; the food column gives
// up what the grid's width then lacks, down to its caption's width.
class FoodLineGrid : public BBROWSERPME {
    Q_OBJECT
  public:
    // REQUIRES: setUp.fields hold the eight fields named above; setUp.fill and
    // setUp.modified are set. context outlives the grid.
    FoodLineGrid(const AppContext& context, FoodLineGridSetUp setUp, QWidget* parent = nullptr);
    ~FoodLineGrid() override;

    // The table of the lines: the owner replaces its rows (USE) and reads them.
    BARRAYSERVER& lines() { return *lines_; }
    const BARRAYSERVER& lines() const { return *lines_; }

    // The table positions of the shown fields, in the columns' order.
    int foodField() const { return fields_.name; }
    int quantityField() const { return fields_.quantity; }
    int unitField() const { return fields_.unit; }
    int baseUnitField() const { return fields_.baseUnit; }
    int netWeightField() const { return fields_.netWeight; }

    // The message a food name that is no food of the list gets.
    static QString notAFoodMessage(const QString& name);
    // The message a food name gets that reads as several foods of the list,
    // their names differing only in case and accents.
    static QString severalFoodsMessage(const QString& name);
    // The message a listed food whose row is gone from the foods tables gets.
    static QString goneFoodMessage(const QString& name);
    // The message a quantity cell's text that is no quantity (typed_quantity.h)
    // gets, quoting it as ui::quotedText does; the cell keeps its quantity.
    static QString notAQuantityMessage(const QString& typed);
    // The message a negative quantity gets; the cell keeps its quantity.
    static QString negativeQuantityMessage();
    // The message a quantity too wide for the line's quantity field gets
    // (typed as ui::quotedText quotes it), with the largest it holds; the
    // cell keeps its quantity.
    static QString tooLargeQuantityMessage(const QString& typed, const QString& largest);
    // The message a quantity whose net grams in unit are too wide for the
    // line's grams field gets, with the largest quantity in unit they hold;
    // the cell keeps its quantity and the line its grams.
    static QString tooManyGramsMessage(const QString& typed, const QString& unit,
                                       const QString& largest);
    // The message a food gets whose unit the line's quantity (written with
    // the cell's decimals) weighs in grams too wide for the line's grams
    // field, with the largest quantity in unit they hold; the line keeps its
    // food, quantity, unit and grams.
    static QString tooManyGramsForFoodMessage(const QString& quantity, const QString& food,
                                              const QString& unit, const QString& largest);
    // The message a positive quantity too small for the cell's decimals to
    // show (it would read 0) gets, with the least it shows; the cell keeps
    // its quantity.
    static QString tooSmallQuantityMessage(int decimals);

  protected:
    // The columns fitted again to the grid's new width or font.
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // Positions of the line's fields in the owner's table.
    struct Fields {
        int key, quantity, unit, baseUnit, unitWeight, edibleFraction, netWeight, name;
    };
    static Fields fieldsOf(const BARRAYSERVER& table);

    void onCellEdit(CellEditEvent& event);
    void makeEditor(CellEditEvent& event);
    void accept(CellEditEvent& event);
    // Takes the cell's food into line, weighed by the owner's rule; false,
    // the cell refused, when it is no food or the line's quantity in its unit
    // weighs grams too wide for the line.
    bool takeFood(CellEditEvent& event, FoodLineCells& line);
    // The food the accepted name of the food cell stands for (match, in the
    // list offered), as its row in the foods tables holds it now; nullopt,
    // the cell refused with its message, when there is none or the tables
    // cannot tell.
    std::optional<PickFood> rowFood(CellEditEvent& event, const FoodPickIndex& offered,
                                    const FoodMatch& match) const;
    // The shared foods servers; nullopt while either is closed.
    std::optional<FoodTables> foodTables() const;
    // The quantity the accepted text of a quantity cell stands for, rounded
    // to the cell's decimals; nullopt, the cell refused with its message,
    // when it is no quantity, negative, too wide or too small for the cell.
    std::optional<double> cellQuantity(CellEditEvent& event) const;
    // Takes the cell's quantity into line, weighed by the owner's rule;
    // false, the cell refused, when its grams are too wide for the line.
    bool takeQuantity(CellEditEvent& event, FoodLineCells& line);
    // Takes the cell's unit into line, weighed by the owner's rule; false,
    // the cell refused, when the line's quantity in it weighs grams too wide
    // for the line.
    bool takeUnit(CellEditEvent& event, FoodLineCells& line);
    // The line's quantity written with the cell's decimals.
    QString quantityText(const FoodLineCells& line) const;
    // The line fields of the quantity and the net grams.
    const ArrayField& quantityFormat() const;
    const ArrayField& netWeightFormat() const;
    // value, rounded to field's decimals, fits its width.
    static bool fits(double value, const ArrayField& field);
    // The largest quantity, in the cell's decimals, whose grams fit the grams
    // field, for line weighed too heavy by the owner's rule.
    QString largestWeighed(const FoodLineCells& line) const;
    std::shared_ptr<const FoodPickIndex> pickIndex();
    FoodLineCells lineAt(int row) const;
    void putLine(int row, const FoodLineCells& line);
    // The widths the owner asked for, the unit columns widened to the
    // widest unit and the food column narrowed to the grid's room.
    void fitColumns();

    const AppContext& context_;
    BARRAYSERVER* lines_;  // a child of the grid, so it outlives the view's use of it
    Fields fields_;
    FoodLineRule fill_;
    std::function<void()> modified_;
    std::shared_ptr<const FoodPickIndex> pickIndex_;
    std::array<FoodLineColumn, 5> asked_;
};

}  // namespace vitaplena
