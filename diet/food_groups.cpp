/*
 * Reads the food guide's groups from "Equivalentes.Dbf", opened read-only. It skips deleted rows
 * and requires exactly kGuideRows rows, then checks the values the guide divides by. Every refusal
 * becomes a FoodGroupsFault whose Spanish message names the table and says the guide is not
 * calculated.
 */
#include "diet/food_groups.h"

#include <memory>
#include <vector>

#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

const char kFile[] = "Equivalentes.Dbf";

QString faultText(const QString& why) {
    return QStringLiteral("La tabla \"%1\" no es válida: %2. No se calcula la guía alimentaria.")
        .arg(QString::fromLatin1(kFile), why);
}

std::vector<FoodGroup> readRecords(const std::string& dir) {
    xbase::OpenOptions options;
    options.readOnly = true;
    std::unique_ptr<xbase::Table> table;
    // Any failure to open is reported as one fault, without the engine's own cause.
    try {
        table = xbase::Table::open(xbase::resolvePath(dir, kFile), options);
    } catch (const std::exception&) {
        throw FoodGroupsFault(faultText(QStringLiteral("no se pudo abrir")));
    }
    std::vector<FoodGroup> rows;
    for (table->goTop(); !table->eof(); table->skip(1)) {
        if (table->deleted()) continue;
        rows.push_back({QString::fromStdString(table->getText("GRUPO")).trimmed(),
                        table->getNumber("EQKCAL"), table->getNumber("EQPROT"),
                        table->getNumber("EQLIP"), table->getNumber("EQHC"),
                        table->getNumber("PCT")});
    }
    return rows;
}

// The values the guide divides by: kcal for the automatic rows, lipids for
// the fats row and carbohydrate for the sugars row.
void checkDivisors(const FoodGroups& groups) {
    // Rows 1 to 12 are checked for kilocalories, row 13 for lipids and row 14 for carbohydrate.
    // Zero or negative values are refused because the guide divides by them.
    for (size_t n = 0; n < 12; ++n) {
        if (groups[n].EQKCAL <= 0)
            throw FoodGroupsFault(faultText(
                QStringLiteral("las kilocalorías del renglón %1 deben ser positivas").arg(n + 1)));
    }
    if (groups[12].EQLIP <= 0)
        throw FoodGroupsFault(
            faultText(QStringLiteral("los lípidos del renglón 13 deben ser positivos")));
    if (groups[13].EQHC <= 0)
        throw FoodGroupsFault(faultText(
            QStringLiteral("los hidratos de carbono del renglón 14 deben ser positivos")));
}

}  // namespace

FoodGroupsFault::FoodGroupsFault(const QString& message)
    : std::runtime_error(message.toStdString()) {}

QString FoodGroupsFault::message() const {
    return QString::fromStdString(what());
}

FoodGroups readFoodGroups(const std::string& dir) {
    const std::vector<FoodGroup> rows = readRecords(dir);
    // The count is checked before checkDivisors, so its fixed indexes up to 13 always fall within
    // the rows read.
    if (rows.size() != kGuideRows)
        throw FoodGroupsFault(faultText(
            QStringLiteral("debe tener %1 renglones y tiene %2").arg(kGuideRows).arg(rows.size())));
    FoodGroups groups;
    for (size_t n = 0; n < kGuideRows; ++n)
        groups[n] = rows[n];
    checkDivisors(groups);
    return groups;
}

}  // namespace vitaplena
