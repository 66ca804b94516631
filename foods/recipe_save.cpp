#include "foods/recipe_save.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "controls/valor.h"
#include "foods/food_line.h"
#include "foods/nutrient_totals.h"
#include "foods/order_kept.h"
#include "foods/recipe_lines.h"
#include "foods/recipe_save_steps.h"
#include "foods/recipe_values.h"
#include "platform/ui/quoted_text.h"
#include "store/save_note.h"
#include "xbase/dbf_field_codec.h"
#include "xbase/error.h"
#include "xbase/number_text.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

constexpr int kOrden = 3;
const QString kMasterFile = QStringLiteral("VpRecetasMast.Dbf");
const QString kLinesFile = QStringLiteral("VpRecetasIng.Dbf");
const QString kPersonalFile = QStringLiteral("Personal.DBF");

QString inUseMessage(const QString& file) {
    return QStringLiteral(
               "La tabla %1 está en uso en otra estación; la receta no se guardó. Intente de "
               "nuevo en un momento.")
        .arg(file);
}

bool lockFailed(const xbase::Error& error) {
    return error.code() == xbase::ErrorCode::LockFailed;
}

std::optional<xbase::FieldDescriptor> fieldNamed(const xbase::Table& table,
                                                 const std::string& name) {
    const std::optional<size_t> index = table.fieldIndex(name);
    if (!index) return std::nullopt;
    return table.field(*index);
}

void checkFit(const xbase::Table& table, const QString& file, const StoredNumber& number) {
    const std::optional<xbase::FieldDescriptor> field = fieldNamed(table, number.field);
    if (!field)
        throw xbase::Error(xbase::ErrorCode::NotFound, "save",
                           file.toStdString() + ": " + number.field);
    if (xbase::numberFits(*field, number.value)) return;
    throw RecipeSaveError(
        QStringLiteral("La receta no se guardó: %1 da %2, un valor más ancho que su campo en %3.")
            .arg(number.what,
                 ui::quotedText(
                     QString::fromStdString(xbase::formatFixed(number.value, field->decimals))),
                 file));
}

// The line fields written from a row's positions, with what the user calls them.
struct LineField {
    const char* field;
    int position;
    const char* what;
};
constexpr LineField kLineNumbers[] = {
    {"RICVEING", foodline::kCveIng, "la clave"},
    {"RICANTIDAD", foodline::kCantidad, "la cantidad"},
    {"PesoUnit", foodline::kPesoUnit, "el peso por unidad"},
    {"PorComes", foodline::kPorComes, "la fracción comestible"},
    {"PesoNeto", foodline::kPesoNeto, "el peso neto"},
};

void checkLines(const xbase::Table& lines, const std::vector<BARRAYSERVER::Row>& rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!foodline::storesLine(rows[i])) continue;
        for (const LineField& line : kLineNumbers)
            checkFit(lines, kLinesFile,
                     {line.field, VALORF(foodline::at(rows[i], line.position)),
                      QStringLiteral("%1 del ingrediente %2")
                          .arg(QString::fromUtf8(line.what))
                          .arg(i + 1)});
    }
}

uint32_t drawRecipeNumber(xbase::Table& settings) {
    try {
        return GETNUMINGRED(settings);
    } catch (const IngredientNumberError& error) {
        throw RecipeSaveError(error.message());
    }
}

std::optional<uint32_t> lockRow(xbase::Table& table, uint32_t recno, const QString& file) {
    const bool heldBefore = table.isRecordLocked(recno);
    if (!table.lockRecord(recno)) throw RecipeTableInUse(inUseMessage(file));
    if (heldBefore) return std::nullopt;
    return recno;
}

uint32_t appendRow(xbase::Table& table, const QString& file) {
    try {
        table.append();
    } catch (const xbase::Error& error) {
        if (!lockFailed(error)) throw;
        throw RecipeTableInUse(inUseMessage(file));
    }
    return table.recno();
}

QString missingMasterMessage(uint32_t number) {
    return QStringLiteral("La receta %1 ya no está en %2 (otra estación la borró); no se guardó.")
        .arg(number)
        .arg(kMasterFile);
}

// The master row of a stored recipe: the one it was loaded from while it
// still holds it, else the one its number finds; the master's order stays.
uint32_t findMasterRow(xbase::Table& master, const RecipeDraft& recipe) {
    if (recipe.masterRecno > 0 && recipe.masterRecno <= master.recCount()) {
        master.goTo(recipe.masterRecno);
        if (!master.deleted() && master.getNumber("Campo01") == recipe.number)
            return recipe.masterRecno;
    }
    const OrderKept order(master);
    master.setOrder("NUMERO");
    if (!master.seek(xbase::Value::numeric(recipe.number)))
        throw RecipeSaveError(missingMasterMessage(recipe.number));
    return master.recno();
}

// Writes the save's note for the recipe's number, before the first row.
using NoteWriter = std::function<void(uint32_t number)>;

// Locks a stored recipe's rows, and appends its mirror again when the
// personal foods lost it. Leaves the master and the mirror on their rows.
uint32_t lockStoredRecipe(const RecipeTables& tables, const RecipeDraft& recipe,
                          RecipeSaveLocks& locks, const NoteWriter& writeNote) {
    const StoredRecipeRows rows = lockStoredRows(tables, recipe, locks);
    writeNote(recipe.number);
    tables.master.goTo(rows.master);
    if (rows.mirror)
        tables.personal.goTo(*rows.mirror);
    else
        appendMirror(tables, recipe.number, locks);
    return rows.master;
}

// Locks the line table, draws the number and appends the recipe's two rows.
std::pair<uint32_t, uint32_t> lockNewRecipe(const RecipeTables& tables, RecipeSaveLocks& locks,
                                            const NoteWriter& writeNote) {
    locks.lockLines();
    const uint32_t number = drawRecipeNumber(tables.settings);
    writeNote(number);
    const uint32_t masterRecno = locks.appendMaster();
    tables.master.putNumber("Campo01", number);
    try {
        locks.appendMirror();
    } catch (const RecipeSaveError&) {
        locks.dropAppendedMaster();
        throw;
    }
    tables.personal.putNumber("Campo02", number);
    return {number, masterRecno};
}

void putNumbers(xbase::Table& table, const std::vector<StoredNumber>& numbers) {
    for (const StoredNumber& number : numbers)
        table.putNumber(number.field, number.value);
}

std::string utf8(const QVariant& text) {
    return text.toString().toStdString();
}

std::string lineKey(uint32_t number, double order) {
    return recipeKey(number) + xbase::keyDigits(order, 2);
}

void writeLine(xbase::Table& lines, const BARRAYSERVER::Row& row) {
    lines.putNumber("RIORDEN", VALORF(foodline::at(row, kOrden)));
    for (const LineField& field : kLineNumbers)
        lines.putNumber(field.field, VALORF(foodline::at(row, field.position)));
    lines.putString("RIUNIDAD", utf8(foodline::at(row, foodline::kUnidad)));
    lines.putString("UNIDADB", utf8(foodline::at(row, foodline::kUnidadb)));
}

// GRABA: the rows over the recipe's stored lines, each found by its Orden2
// and renumbered to its Orden.
void GRABA(xbase::Table& lines, uint32_t number, std::vector<BARRAYSERVER::Row>& rows) {
    const OrderKept order(lines);
    lines.setOrder("RECETA");
    for (BARRAYSERVER::Row& row : rows) {
        if (VALORF(foodline::at(row, foodline::kCveIng)) == 0) continue;
        const double orden2 = VALORF(foodline::at(row, foodline::kOrden2));
        const bool found = lines.seek(xbase::Value::character(lineKey(number, orden2)));
        if (foodline::storesLine(row)) {
            if (!found) {
                lines.append();
                lines.putNumber("RIRECETA", number);
            }
            writeLine(lines, row);
        } else if (found) {
            lines.deleteRecord();
        }
        // A deleted line's row takes its position too: the number it had
        // may now be another row's.
        foodline::put(row, foodline::kOrden2, foodline::at(row, kOrden));
    }
}

// The recipes list and the personal foods show a recipe by its master row
// and its mirror: the lines are committed first, then the master, the mirror
// last, so that a save cut short never lists a recipe without its lines. A
// mirror lost that way comes back at the recipe's next save. The rows
// appended for a new recipe stay blank until their commits.
void writeRecipe(const RecipeTables& tables, const RecipeDraft& recipe, uint32_t number,
                 PreparedRecipe& prepared) {
    GRABA(tables.lines, number, prepared.rows);
    tables.lines.commit();
    writeRecipeValues(tables, recipe, prepared);
}

}  // namespace

RecipeSaveError::RecipeSaveError(QString message)
    : std::runtime_error(message.toStdString()), message_(std::move(message)) {}

PreparedRecipe prepareRecipe(const RecipeTables& tables, const RecipeDraft& recipe) {
    if (!(std::trunc(recipe.portions) >= 1))
        throw RecipeSaveError(QStringLiteral("El número de Porciones debe ser mayor a 0"));
    // Wider than the portions' field: refused below, by that field's check.
    const auto portions = static_cast<uint32_t>(std::min(std::trunc(recipe.portions), 1e9));
    PreparedRecipe prepared;
    prepared.rows.assign(recipe.lines.begin(),
                         recipe.lines.begin() + std::min<size_t>(recipe.lines.size(), kRecipeRows));
    NutrientVector perPortion;
    try {
        perPortion = CALCULADATOS(tables.foods, tables.personal, prepared.rows, portions);
    } catch (const UnitWeightError& error) {
        throw RecipeSaveError(error.message());
    }
    if (!(perPortion.slot(kNetWeightSlot) > 0))
        throw RecipeSaveError(QStringLiteral("Debe de anotar al menos un ingrediente"));
    if (recipe.cocinado.trimmed() == QStringLiteral("Cocinado")) applyCookingLosses(perPortion);
    prepared.master = masterNumbers(perPortion, portions);
    prepared.mirror = mirrorNumbers(perPortion);
    for (const StoredNumber& number : prepared.master)
        checkFit(tables.master, kMasterFile, number);
    for (const StoredNumber& number : prepared.mirror)
        checkFit(tables.personal, kPersonalFile, number);
    checkLines(tables.lines, prepared.rows);
    return prepared;
}

RecipeSaveLocks::~RecipeSaveLocks() {
    try {
        release();
    } catch (...) {
        // The locks went all the same; the failed write is the one the save
        // already reports.
    }
}

void RecipeSaveLocks::lockMasterRow(uint32_t recno) {
    masterRow_ = lockRow(tables_.master, recno, kMasterFile);
}

void RecipeSaveLocks::lockMirrorRow(uint32_t recno) {
    mirrorRow_ = lockRow(tables_.personal, recno, kPersonalFile);
}

void RecipeSaveLocks::lockLines() {
    if (!tables_.lines.lockFile()) throw RecipeTableInUse(inUseMessage(kLinesFile));
    linesLocked_ = true;
}

uint32_t RecipeSaveLocks::appendMaster() {
    masterRow_ = appendRow(tables_.master, kMasterFile);
    return *masterRow_;
}

uint32_t RecipeSaveLocks::appendMirror() {
    mirrorRow_ = appendRow(tables_.personal, kPersonalFile);
    return *mirrorRow_;
}

void RecipeSaveLocks::dropAppendedMaster() {
    tables_.master.deleteRecord();
    tables_.master.commit();
}

void RecipeSaveLocks::release() {
    if (linesLocked_) tables_.lines.unlockAll();
    linesLocked_ = false;
    if (mirrorRow_) tables_.personal.unlockRecord(*mirrorRow_);
    mirrorRow_.reset();
    if (masterRow_) tables_.master.unlockRecord(*masterRow_);
    masterRow_.reset();
}

StoredRecipeRows lockStoredRows(const RecipeTables& tables, const RecipeDraft& recipe,
                                RecipeSaveLocks& locks) {
    StoredRecipeRows rows;
    rows.master = findMasterRow(tables.master, recipe);
    locks.lockMasterRow(rows.master);
    tables.master.goTo(rows.master);
    // The lock read the row afresh: another station may have taken it away.
    if (tables.master.deleted() || tables.master.getNumber("Campo01") != recipe.number)
        throw RecipeSaveError(missingMasterMessage(recipe.number));
    if (tables.personal.seek(xbase::Value::numeric(recipe.number))) {
        rows.mirror = tables.personal.recno();
        locks.lockMirrorRow(*rows.mirror);
    }
    locks.lockLines();
    return rows;
}

void appendMirror(const RecipeTables& tables, uint32_t number, RecipeSaveLocks& locks) {
    locks.appendMirror();
    tables.personal.putNumber("Campo02", number);
}

void writeRecipeValues(const RecipeTables& tables, const RecipeDraft& recipe,
                       const PreparedRecipe& prepared) {
    const std::string name = recipe.name.toStdString();
    tables.master.putString("Campo03", name);
    tables.master.putString("Campo22", recipe.cocinado.toStdString());
    putNumbers(tables.master, prepared.master);
    tables.master.commit();
    tables.personal.putString("Campo03", name);
    tables.personal.putString("Campo06", "porción");
    putNumbers(tables.personal, prepared.mirror);
    tables.personal.commit();
}

void saveRecipe(const RecipeTables& tables, RecipeDraft& recipe) {
    PreparedRecipe prepared = prepareRecipe(tables, recipe);
    const OrderKept personalOrder(tables.personal);
    tables.personal.setOrder("CLAVE");
    RecipeSaveLocks locks(tables);
    std::optional<SaveNote> note;
    const NoteWriter writeNote = [&](uint32_t drawn) {
        note.emplace(
            tables.master,
            SaveSubject{SaveKind::Recipe, drawn, recipe.name, {}, {}, 0, recipe.number == 0});
    };
    uint32_t number = recipe.number;
    uint32_t masterRecno = 0;
    try {
        if (number == 0)
            std::tie(number, masterRecno) = lockNewRecipe(tables, locks, writeNote);
        else
            masterRecno = lockStoredRecipe(tables, recipe, locks, writeNote);
    } catch (const RecipeSaveError&) {
        // A row that could not be appended refuses the save with nothing of
        // the recipe written: there is nothing for a start to finish.
        if (note) note->finish();
        throw;
    }
    writeRecipe(tables, recipe, number, prepared);
    locks.release();
    recipe.number = number;
    recipe.masterRecno = masterRecno;
    std::copy(prepared.rows.begin(), prepared.rows.end(), recipe.lines.begin());
    note->finish();
}

}  // namespace vitaplena
