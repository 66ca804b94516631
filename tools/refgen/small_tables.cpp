#include "small_tables.h"

#include <cmath>
#include <stdexcept>

#include "layouts.h"
#include "row_builder.h"
#include "tsv.h"

namespace refgen {

namespace {

// Copies every column of the source named like a field of the table into a new row.
std::vector<std::string> copyRow(const ShippedTable& table, const Tsv& source, std::size_t r) {
    RowBuilder row(table);
    for (const auto& field : table.fields) {
        if (!source.hasColumn(field.name)) continue;
        if (field.type == 'N') {
            row.number(field.name, source.number(r, field.name));
        } else {
            row.text(field.name, source.text(r, field.name));
        }
    }
    return row.row();
}

ShippedTable copyAll(ShippedTable table, const std::string& path) {
    const Tsv source(path);
    for (std::size_t r = 0; r < source.size(); ++r)
        table.rows.push_back(copyRow(table, source, r));
    return table;
}

}  // namespace

double siriFatPercent(double density) {
    return (4.95 / density - 4.50) * 100.0;
}

ShippedTable buildIntakeTable(const std::string& sourceDir) {
    ShippedTable table = copyAll(intakeLayout(), sourceDir + "/intakes/dri.tsv");
    const std::size_t special = fieldIndex(table, "ESPECIAL");
    for (auto& row : table.rows) {
        if (row[special].empty()) row[special] = " ";  // the key ends in a blank for no condition
    }
    return table;
}

ShippedTable buildSkinfoldFatTable(const std::string& sourceDir) {
    ShippedTable table = skinfoldFatLayout();
    const Tsv bands(sourceDir + "/bodyfat/durnin_womersley.tsv");
    for (const char* sex : {"H", "M"}) {
        for (int sum = kFirstSkinfoldSum; sum <= kLastSkinfoldSum; sum += 5) {
            RowBuilder row(table);
            row.text("SEXO", sex).number("SUMA", sum);
            for (std::size_t b = 0; b < bands.size(); ++b) {
                if (bands.text(b, "SEXO") != sex) continue;
                const double density =
                    bands.number(b, "C") - bands.number(b, "M") * std::log10(sum);
                row.number(bands.text(b, "COLUMNA"), std::max(0.0, siriFatPercent(density)));
            }
            table.rows.push_back(row.row());
        }
    }
    return table;
}

ShippedTable buildIdealFatTable(const std::string& sourceDir) {
    return copyAll(idealFatLayout(), sourceDir + "/bodyfat/gallagher_2000.tsv");
}

ShippedTable buildEquivalentsTable(const std::string& sourceDir) {
    ShippedTable table = copyAll(equivalentsLayout(), sourceDir + "/equivalents/smae.tsv");
    if (table.rows.size() != 20) throw std::runtime_error("the guide needs exactly 20 group rows");
    return table;
}

ShippedTable buildAnalyserTable(const std::string& sourceDir) {
    return copyAll(analyserLayout(), sourceDir + "/analysers/tanita.tsv");
}

namespace {

// Light activity 15 % below and vigorous 15 % above the moderate requirement, from six years
// on; younger children have one habitual level.
double activityFactor(int level, int fromMonth) {
    if (fromMonth < 72 || level == 2) return 1.0;
    return level == 1 ? 0.85 : 1.15;
}

std::size_t bandOf(const Tsv& bands, const std::string& sex, int month) {
    // The program's month count is completed months plus one: key k is the band of month k-1.
    const int completed = std::max(month - 1, 0);
    for (std::size_t b = 0; b < bands.size(); ++b) {
        if (bands.text(b, "SEXO") == sex && completed >= bands.number(b, "DESDE") &&
            completed < bands.number(b, "HASTA")) {
            return b;
        }
    }
    throw std::runtime_error("no energy band for " + sex + " at month " + std::to_string(month));
}

}  // namespace

ShippedTable buildChildEnergyTable(const std::string& sourceDir) {
    ShippedTable table = childEnergyLayout();
    const Tsv bands(sourceDir + "/children/fao_2004_energy.tsv");
    for (int month = 0; month <= kLastEnergyMonth; ++month) {
        RowBuilder row(table);
        row.number("MESES", month);
        for (const std::string sex : {"H", "M"}) {
            const std::size_t b = bandOf(bands, sex, month);
            const double weight = bands.number(b, "PESO");
            const std::string p = sex + "_";
            row.number(p + "PESO", weight);
            for (int level = 1; level <= 3; ++level) {
                const double perKg =
                    bands.number(b, "KCALKG") * activityFactor(level, bands.number(b, "DESDE"));
                const double perDay =
                    bands.number(b, "KCAL") * activityFactor(level, bands.number(b, "DESDE"));
                const std::string n = std::to_string(level);
                row.number(p + "KCALKG" + n, perKg).number(p + "KCAL" + n, perDay);
                row.number(p + "MJ" + n, perDay * 4.184 / 1000.0);
            }
        }
        table.rows.push_back(row.row());
    }
    return table;
}

}  // namespace refgen
