/*
 * Implements the food-line grid, a view over an owner-supplied array table that shows five of its
 * fields and lets the food, quantity and unit cells be edited. An accepted edit goes from
 * onCellEdit to one take step. That step reads the row into a FoodLineCells copy, checks the typed
 * value, runs the owner's fill rule on a further copy and checks the resulting net grams against
 * the grams field's width. Only when all of this passes does putLine write the line back and the
 * modified callback run. A refusal goes through event.refuse with one of the static messages and
 * leaves the row untouched. Column widths are fitted again on construction, resize and font
 * change.
 */
#include "foods/windows/food_line_grid.h"

#include <QEvent>
#include <QHeaderView>
#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "controls/combo_cell_editor.h"
#include "controls/grid_fit.h"
#include "controls/search_fold.h"
#include "controls/valor.h"
#include "foods/food_rows.h"
#include "foods/typed_quantity.h"
#include "foods/windows/food_name_editor.h"
#include "foods/windows/food_pick_index.h"
#include "platform/ui/engine_error_text.h"
#include "platform/ui/kept_number.h"
#include "platform/ui/quoted_text.h"
#include "platform/ui/typed_number.h"
#include "store/app_context.h"
#include "store/shared_servers.h"
#include "store/windows/closed_tables.h"
#include "xbase/error.h"
#include "xbase/expr/number_format.h"
#include "xbase/number_text.h"

namespace vitaplena {
namespace {

// FIELDPOS reports a missing field as a negative position. Throwing here means every later read
// and write can use the stored positions unchecked.
int requiredField(const BARRAYSERVER& table, const char* name) {
    const int position = table.FIELDPOS(QString::fromLatin1(name));
    if (position < 0)
        throw std::invalid_argument(std::string("a food line needs the field ") + name);
    return position;
}

// The shown columns in their order, as the owner gives their widths.
enum Shown : size_t { kFood, kQuantity, kUnit, kBaseUnit, kNetWeight };

// The food a name reads as in tables; nullopt, the cell refused with its
// message, when no food or several read so. Throws as foodNamed.
std::optional<PickFood> foodReadAs(CellEditEvent& event, FoodTables tables, const QString& name) {
    // foodNamed sorts the name into one food, several foods or none. Only a single food is
    // returned; the other two cases get their matching message.
    const NamedFood named = foodNamed(tables, name);
    if (named.kind == NamedFood::Kind::Food) return named.food;
    event.refuse(named.kind == NamedFood::Kind::SeveralFoods
                     ? FoodLineGrid::severalFoodsMessage(name)
                     : FoodLineGrid::notAFoodMessage(name));
    return std::nullopt;
}

}  // namespace

// Members initialize in declaration order, so lines_ exists before fieldsOf reads it. A missing
// field therefore throws before any model is set.
FoodLineGrid::FoodLineGrid(const AppContext& context, FoodLineGridSetUp setUp, QWidget* parent)
    : BBROWSERPME(parent),
      context_(context),
      lines_(new BARRAYSERVER(std::move(setUp.fields), this)),
      fields_(fieldsOf(*lines_)),
      fill_(std::move(setUp.fill)),
      modified_(std::move(setUp.modified)),
      asked_(setUp.columns) {
    lines_->USE(std::move(setUp.rows));
    setModel(lines_);
    // shown and sides follow the Shown enum and setUp.columns, so one index pairs each field with
    // its asked caption and its alignment. Only the quantity column is centred.
    const std::array<int, 5> shown{fields_.name, fields_.quantity, fields_.unit, fields_.baseUnit,
                                   fields_.netWeight};
    const std::array<Qt::Alignment, 5> sides{Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignLeft,
                                             Qt::AlignLeft, Qt::AlignLeft};
    openColumns({shown.begin(), shown.end()});
    for (size_t column = 0; column < shown.size(); ++column) {
        lines_->setCaption(shown[column], setUp.columns[column].caption);
        setColumnAlignment(shown[column], sides[column] | Qt::AlignVCenter);
    }
    // Only the food, quantity and unit cells are editable. The base unit and net weight change
    // only through the owner's fill rule and putLine.
    for (const int editable : {fields_.name, fields_.quantity, fields_.unit})
        lines_->setEditable(editable, true);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectItems);
    setAutoEdit(AutoEdit::SENSITIVE);
    setCellEditHandler([this](CellEditEvent& event) { onCellEdit(event); });
    // Called before the widget has been resized, fitColumns keeps the asked widths.
    fitColumns();
}

FoodLineGrid::~FoodLineGrid() = default;

void FoodLineGrid::resizeEvent(QResizeEvent* event) {
    BBROWSERPME::resizeEvent(event);
    fitColumns();
}

void FoodLineGrid::changeEvent(QEvent* event) {
    BBROWSERPME::changeEvent(event);
    if (event->type() == QEvent::FontChange) fitColumns();
}

// Example: asked widths of food 200, quantity 60, unit 80, base 80 and net 60, with a widest unit
// of 95 and a caption of 70. Both unit columns become 95, and others is 60+95+95+60=310. With room
// 450 the food column is clamp(140, 70, 200)=140; with room 600 it stays 200; with room 350 it
// falls to 70 and the grid scrolls.
void FoodLineGrid::fitColumns() {
    // The widest household unit is measured in the grid's current font, so a font change can widen
    // the unit columns.
    const int units = widestCellWidth(*this, context_.lists.AUNIDADES);
    setColumnWidth(fields_.quantity, asked_[kQuantity].width);
    setColumnWidth(fields_.unit, std::max(asked_[kUnit].width, units));
    setColumnWidth(fields_.baseUnit, std::max(asked_[kBaseUnit].width, units));
    setColumnWidth(fields_.netWeight, asked_[kNetWeight].width);
    const int others = columnWidth(fields_.quantity) + columnWidth(fields_.unit) +
                       columnWidth(fields_.baseUnit) + columnWidth(fields_.netWeight);
    // Never so narrow that the food's caption is cut; past that the grid scrolls.
    const int own = asked_[kFood].width;
    // least is capped at own because std::clamp needs a lower bound that is not above its upper
    // one.
    const int least = std::min(own, captionWidth(fields_.name));
    // A grid not sized yet has no room to go by: it keeps the width asked.
    const int room = testAttribute(Qt::WA_Resized) ? columnsRoom(*this) : others + own;
    setColumnWidth(fields_.name, std::clamp(room - others, least, own));
}

// These messages quote the user's text through ui::quotedText, except goneFoodMessage, which
// inserts the name taken from the list as it is.
QString FoodLineGrid::notAFoodMessage(const QString& name) {
    return QStringLiteral(
               "«%1» no está en la lista de alimentos: escriba o elija un "
               "alimento de la lista.")
        .arg(ui::quotedText(name));
}

QString FoodLineGrid::severalFoodsMessage(const QString& name) {
    return QStringLiteral(
               "«%1» se lee como más de un alimento de la lista: escríbalo como aparece en "
               "la lista, con sus mayúsculas y acentos.")
        .arg(ui::quotedText(name));
}

QString FoodLineGrid::goneFoodMessage(const QString& name) {
    return QStringLiteral(
               "«%1» ya no está en las tablas de alimentos: se borró después de abrir esta "
               "lista. Elija otro alimento.")
        .arg(name);
}

QString FoodLineGrid::notAQuantityMessage(const QString& typed) {
    return QStringLiteral(
               "«%1» no es una cantidad. Escriba números con punto decimal, por ejemplo 1.5, "
               "0.25 o 1/2.")
        .arg(ui::quotedText(typed));
}

QString FoodLineGrid::negativeQuantityMessage() {
    return QStringLiteral("La cantidad no puede ser negativa.");
}

QString FoodLineGrid::tooLargeQuantityMessage(const QString& typed, const QString& largest) {
    return QStringLiteral(
               "La cantidad «%1» es demasiado grande: escriba una cantidad de a lo más %2.")
        .arg(ui::quotedText(typed), largest);
}

QString FoodLineGrid::tooManyGramsMessage(const QString& typed, const QString& unit,
                                          const QString& largest) {
    return QStringLiteral(
               "La cantidad «%1» es demasiado grande para sus gramos: en %2 escriba una "
               "cantidad de a lo más %3.")
        .arg(ui::quotedText(typed), unit.trimmed(), largest);
}

QString FoodLineGrid::tooManyGramsForFoodMessage(const QString& quantity, const QString& food,
                                                 const QString& unit, const QString& largest) {
    return QStringLiteral(
               "La cantidad «%1» es demasiado grande para los gramos de «%2»: en %3 escriba "
               "antes una cantidad de a lo más %4.")
        .arg(quantity, food, unit.trimmed(), largest);
}

QString FoodLineGrid::tooSmallQuantityMessage(int decimals) {
    return QStringLiteral("La cantidad es demasiado pequeña: escriba una cantidad de al menos %1.")
        .arg(ui::leastKept(decimals));
}

// The order matches the Fields members: key, quantity, unit, baseUnit, unitWeight, edibleFraction,
// netWeight, name.
FoodLineGrid::Fields FoodLineGrid::fieldsOf(const BARRAYSERVER& table) {
    return {requiredField(table, "CveIng"),   requiredField(table, "Cantidad"),
            requiredField(table, "Unidad"),   requiredField(table, "Unidadb"),
            requiredField(table, "PesoUnit"), requiredField(table, "PorComes"),
            requiredField(table, "PesoNeto"), requiredField(table, "Platillo")};
}

// Edits to any other column are left to the view. The CreateEditor stage builds an editor, and
// every other stage counts as acceptance.
void FoodLineGrid::onCellEdit(CellEditEvent& event) {
    if (event.column != fields_.name && event.column != fields_.quantity &&
        event.column != fields_.unit)
        return;
    if (event.stage == CellEditStage::CreateEditor)
        makeEditor(event);
    else
        accept(event);
}

// Only the food and unit cells get editors of their own; the quantity cell keeps the view's
// default editor.
void FoodLineGrid::makeEditor(CellEditEvent& event) {
    if (event.column == fields_.name)
        event.editor = new FoodNameEditor(event.editorParent, pickIndex());
    else if (event.column == fields_.unit)
        event.editor = new ComboCellEditor(event.editorParent, context_.lists.AUNIDADES, true);
}

// The line is read fresh from the row and changed on a copy by exactly one take step. It is
// written back, and the owner told, only when that step accepts.
void FoodLineGrid::accept(CellEditEvent& event) {
    FoodLineCells line = lineAt(event.row);
    if (event.column == fields_.name) {
        if (!takeFood(event, line)) return;
    } else if (event.column == fields_.quantity) {
        if (!takeQuantity(event, line)) return;
    } else if (!takeUnit(event, line)) {
        return;
    }
    putLine(event.row, line);
    modified_();
}

// Examples: "abc" is refused as no quantity and "-1" as negative. A text of hundreds of digits
// cannot be parsed, but tooLargeToHold flags it, so it is refused as too large. With two decimals,
// "0.004" rounds to 0 and is refused as too small.
std::optional<double> FoodLineGrid::cellQuantity(CellEditEvent& event) const {
    const QString text = event.value.toString();
    const std::optional<double> typed = typedValue(text);
    // A run of digits no double holds is a quantity all the same, too large.
    const bool huge = !typed && ui::tooLargeToHold(text);
    if (!typed && !huge) {
        event.refuse(notAQuantityMessage(text));
        return std::nullopt;
    }
    // When the text could not be parsed, the sign is read from its first non-blank character, so a
    // huge negative run still gets the negative message.
    if (typed ? *typed < 0 : text.trimmed().startsWith(u'-')) {
        event.refuse(negativeQuantityMessage());
        return std::nullopt;
    }
    const ArrayField& field = quantityFormat();
    // A huge text gets 0 only so that quantity has a value; the next test refuses it before that
    // value is used.
    const double quantity = huge ? 0 : xbase::expr::roundHalfAway(*typed, field.decimals);
    if (huge || !fits(quantity, field)) {
        event.refuse(tooLargeQuantityMessage(text, ui::largestKept(field.length, field.decimals)));
        return std::nullopt;
    }
    // A quantity the cell would show as 0 would keep the line's old grams
    // and drop the line at the next save.
    if (*typed > 0 && quantity == 0) {
        event.refuse(tooSmallQuantityMessage(field.decimals));
        return std::nullopt;
    }
    return quantity;
}

// The fill rule runs on weighed, so a refusal leaves the caller's line as it was. On success the
// event's value becomes the rounded quantity, so the cell stores that instead of the typed text.
bool FoodLineGrid::takeQuantity(CellEditEvent& event, FoodLineCells& line) {
    const std::optional<double> quantity = cellQuantity(event);
    if (!quantity) return false;
    FoodLineCells weighed = line;
    weighed.quantity = *quantity;
    fill_(weighed, FoodLineCell::Quantity, nullptr);
    if (!fits(weighed.netWeight, netWeightFormat())) {
        event.refuse(
            tooManyGramsMessage(event.value.toString(), weighed.unit, largestWeighed(weighed)));
        return false;
    }
    line = weighed;
    event.value = line.quantity;
    return true;
}

// The unit is taken as typed, with no check against the household units list. A refusal quotes the
// line's existing quantity, because the unit is what changed.
bool FoodLineGrid::takeUnit(CellEditEvent& event, FoodLineCells& line) {
    FoodLineCells weighed = line;
    weighed.unit = event.value.toString();
    fill_(weighed, FoodLineCell::Unit, nullptr);
    if (!fits(weighed.netWeight, netWeightFormat())) {
        event.refuse(
            tooManyGramsMessage(quantityText(line), weighed.unit, largestWeighed(weighed)));
        return false;
    }
    line = weighed;
    return true;
}

QString FoodLineGrid::quantityText(const FoodLineCells& line) const {
    return QString::fromStdString(xbase::formatFixed(line.quantity, quantityFormat().decimals));
}

// Both formats are the owner's field descriptors, so length and decimals are the ones the stored
// line must fit.
const ArrayField& FoodLineGrid::quantityFormat() const {
    return lines_->fields()[static_cast<size_t>(fields_.quantity)];
}

const ArrayField& FoodLineGrid::netWeightFormat() const {
    return lines_->fields()[static_cast<size_t>(fields_.netWeight)];
}

// The value fails to fit when formatFixedWidth returns nothing, that is, when the rounded value
// needs more characters than the field's length.
bool FoodLineGrid::fits(double value, const ArrayField& field) {
    return xbase::formatFixedWidth(value, field.length, field.decimals).has_value();
}

// Example: a quantity field with 2 decimals, a largest grams value of 9999.9 and 25 grams per
// unit. The first guess is floor(9999.9/25/0.01)*0.01 = 399.99, whose grams of about 9999.8 fit,
// so "399.99" is returned. The loop steps down by 0.01 only while rounding pushes the grams past
// the field.
QString FoodLineGrid::largestWeighed(const FoodLineCells& line) const {
    const ArrayField& quantity = quantityFormat();
    const ArrayField& grams = netWeightFormat();
    // The owner weighs a quantity in proportion: grams per unit of the line.
    const double perUnit = line.netWeight / line.quantity;
    const double step = std::pow(10.0, -quantity.decimals);
    const double most =
        xbase::parseNumber(ui::largestKept(grams.length, grams.decimals).toStdString());
    double largest = std::floor(most / perUnit / step) * step;
    while (largest > 0 &&
           !fits(xbase::expr::roundHalfAway(largest * perUnit, grams.decimals), grams))
        largest -= step;
    // Taking the max with 0 keeps the text from going negative when no positive step fits.
    return QString::fromStdString(xbase::formatFixed(std::max(largest, 0.0), quantity.decimals));
}

// When an editor is present, its own list is used, so its chosen entry indexes the list the user
// saw even if the context's list has since been rebuilt. Without an editor, the current index is
// used with no chosen entry (-1).
bool FoodLineGrid::takeFood(CellEditEvent& event, FoodLineCells& line) {
    const auto* editor = qobject_cast<const FoodNameEditor*>(event.editor);
    const std::shared_ptr<const FoodPickIndex> foods = pickIndex();
    const FoodPickIndex& offered = editor ? editor->foods() : *foods;
    const QString text = event.value.toString();
    const FoodMatch match = offered.resolve(text, editor ? editor->chosenEntry() : -1);
    // An empty match clears every field, key included, without running the fill rule or touching
    // the tables.
    if (match.kind == FoodMatch::Kind::Empty) {
        line = FoodLineCells();
        event.value = line.name;
        return true;
    }
    const std::optional<PickFood> food = rowFood(event, offered, match);
    if (!food) return false;
    FoodLineCells weighed = line;
    weighed.name = trimmedRight(food->name);
    fill_(weighed, FoodLineCell::Food, &*food);
    // The line keeps its quantity, now in the new food's unit.
    if (!fits(weighed.netWeight, netWeightFormat())) {
        event.refuse(tooManyGramsForFoodMessage(quantityText(line), weighed.name, weighed.unit,
                                                largestWeighed(weighed)));
        return false;
    }
    line = weighed;
    event.value = line.name;
    return true;
}

// A listed match is looked up by its key in the current tables, and an unlisted text by name
// through foodReadAs. An xbase error from either read becomes a refusal quoting its failure text.
std::optional<PickFood> FoodLineGrid::rowFood(CellEditEvent& event, const FoodPickIndex& offered,
                                              const FoodMatch& match) const {
    const bool listed = match.kind == FoodMatch::Kind::Food;
    const QString name =
        trimmedRight(listed ? offered.food(match.entry).name : event.value.toString());
    const std::optional<FoodTables> tables = foodTables();
    // With either server closed, the refusal text is built from closedFoodTables.
    if (!tables) {
        event.refuse(closedTablesText(context_, closedFoodTables(context_)));
        return std::nullopt;
    }
    try {
        // The list only names foods: a listed food is taken as its row holds
        // it now, and a name the list lacks may be a food saved since.
        if (!listed) return foodReadAs(event, *tables, name);
        std::optional<PickFood> food = FoodRows(*tables).food(offered.food(match.entry).key);
        if (!food) event.refuse(goneFoodMessage(name));
        return food;
    } catch (const xbase::Error& error) {
        event.refuse(QStringLiteral("No se pudo leer la tabla de alimentos: %1")
                         .arg(ui::failureText(error)));
        return std::nullopt;
    }
}

std::optional<FoodTables> FoodLineGrid::foodTables() const {
    const SharedServers& servers = context_.servers;
    if (!servers.OBDINGREDS || !servers.OBDPERSONAL) return std::nullopt;
    return FoodTables{*servers.OBDINGREDS, *servers.OBDPERSONAL};
}

// The index is shared, so an open editor can keep the one it was given after a new one replaces it
// here. A new index is built only when builtFrom does not accept the context's current list.
std::shared_ptr<const FoodPickIndex> FoodLineGrid::pickIndex() {
    const std::vector<PickFood>& foods = context_.lists.AINGREDS;
    if (!pickIndex_ || !pickIndex_->builtFrom(foods))
        pickIndex_ = std::make_shared<const FoodPickIndex>(foods);
    return pickIndex_;
}

FoodLineCells FoodLineGrid::lineAt(int row) const {
    // Numbers go through VALORF and texts through toString. The initializer's order follows
    // FoodLineCells' members, as brace initialization requires.
    const auto number = [&](int field) { return VALORF(lines_->value(row, field)); };
    const auto text = [&](int field) { return lines_->value(row, field).toString(); };
    return {number(fields_.key),       number(fields_.quantity),   text(fields_.unit),
            text(fields_.baseUnit),    number(fields_.unitWeight), number(fields_.edibleFraction),
            number(fields_.netWeight), text(fields_.name)};
}

// All eight fields are written, the unchanged ones included, with one setData call each.
void FoodLineGrid::putLine(int row, const FoodLineCells& line) {
    const auto put = [&](int field, const QVariant& value) {
        lines_->setData(lines_->index(row, field), value);
    };
    put(fields_.key, line.key);
    put(fields_.quantity, line.quantity);
    put(fields_.unit, line.unit);
    put(fields_.baseUnit, line.baseUnit);
    put(fields_.unitWeight, line.unitWeight);
    put(fields_.edibleFraction, line.edibleFraction);
    put(fields_.netWeight, line.netWeight);
    put(fields_.name, line.name);
}

}  // namespace vitaplena
