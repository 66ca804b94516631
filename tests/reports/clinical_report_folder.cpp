/*
 * Builds a temporary practice folder that the report tests print from, and writes the rows those
 * reports read. The constructor must run first: it creates the empty tables, installs the shipped
 * files (including "Equivalentes.Dbf", which storeGuide and storeAnalysis read back) and adds the
 * two patients. storeGuide and storeAnalysis turn the caller's counts into the stored rows a
 * consultation would leave. pdfOf then loads a report definition from the same folder, applies the
 * caller's filter and variables, writes a PDF beside the tables and returns the PDF's text.
 */
#include "tests/reports/clinical_report_folder.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/report/page_painter.h"
#include "platform/report/rpreport.h"
#include "shell/shipped_files.h"
#include "store/creators.h"
#include "tests/platform/report/report_tables.h"

namespace vitaplena::testing {
namespace {

// One row of the shipped equivalents table. It holds each equivalent's kcal and macronutrient
// grams, the group's energy share (PCT), its printed texts, and CONSUMO; storeAnalysis analyses
// only groups whose CONSUMO is positive.
struct Equivalent {
    double kcal, protein, lipids, carbohydrate, pct;
    std::string print, guideText;
    double consumo;
};

// Rows come back in table order, so index n-1 is group n for both store methods.
std::vector<Equivalent> readEquivalents(const std::string& dir) {
    auto table = xbase::Table::open(dir + "/Equivalentes.Dbf", xbase::OpenOptions{});
    std::vector<Equivalent> rows;
    for (table->goTop(); !table->eof(); table->skip())
        rows.push_back({table->getNumber("EQKCAL"), table->getNumber("EQPROT"),
                        table->getNumber("EQLIP"), table->getNumber("EQHC"),
                        table->getNumber("PCT"), table->getText("IMPRESION"),
                        table->getText("GUIATXT"), table->getNumber("CONSUMO")});
    return rows;
}

// Rounds to one decimal, halves away from zero: 12.34 gives 123.4, then 123, then 12.3.
double round1(double v) {
    return std::round(v * 10) / 10;
}

// Starts a new record keyed by patient and date; the caller writes the rest of its fields to this
// same current record.
void appendDated(xbase::Table& table, int patient, xbase::Date date) {
    table.append();
    table.putNumber("NUMERO", patient);
    table.putDate("FECHA", date);
}

// Right-aligns the number in six characters: 12 gives "    12". storeAnalysis writes the same text
// into ConsultaR1.
std::string cnumero(int patient) {
    std::string s = std::to_string(patient);
    return std::string(6 - s.size(), ' ') + s;
}

}  // namespace

// Each creator makes one empty table in the folder before the shipped files are installed beside
// them.
ClinicalReportFolder::ClinicalReportFolder() {
    for (auto create : {CREATE_PACIENTES, CREATE_CONSULTA8, CREATE_CONSULTA9, CREATE_CONSULTA10,
                        CREATE_CONSULTA11, CREATE_CONSULTAR1, CREATE_CONSULTAR2, CREATE_CONSULTAR3,
                        CREATE_RECORDATORIO, CREATE_RECORDATDET, CREATE_PERSONAL})
        create(path());
    installShippedFiles(path());
    auto patients = open("Pacientes.DBF");
    for (const auto& [number, names, surnames, sex] :
         {std::tuple{kAna, "Ana María", "Pérez Ruiz", "M"},
          std::tuple{kLuis, "Luis", "Gómez Sol", "H"}}) {
        patients->append();
        patients->putNumber("NUMERO", number);
        patients->putString("NOMBRES", names);
        patients->putString("APELLIDOS", surnames);
        patients->putString("SEXO", sex);
        patients->putString("CNUMERO", cnumero(number));
    }
    patients->close();
}

std::unique_ptr<xbase::Table> ClinicalReportFolder::open(const std::string& file) const {
    return xbase::Table::open(path() + "/" + file, xbase::OpenOptions::exclusiveUse());
}

// Works on a grid of 21 rows by 5 columns. Row 0 is unused, rows 1-17 are food groups, row 18
// holds the sums, row 19 the adequacy against the targets and row 20 the energy distribution. The
// columns are count, kcal, protein, lipids and carbohydrate. A failed ASSERT returns before
// anything is written.
void ClinicalReportFolder::storeGuide(int patient, xbase::Date date, double energy,
                                      const double (&equivalents)[17]) {
    const std::vector<Equivalent> groups = readEquivalents(path());
    ASSERT_EQ(groups.size(), 20u);
    double rows[21][5] = {};
    for (int n = 1; n <= 17; ++n) {
        const Equivalent& g = groups[static_cast<size_t>(n - 1)];
        const double e = equivalents[n - 1];
        const double values[5] = {e, e * g.kcal, e * g.protein, e * g.lipids, e * g.carbohydrate};
        for (int c = 0; c < 5; ++c) {
            rows[n][c] = values[c];
            // Column 0 holds counts of different groups, so it is not summed and rows[18][0] stays
            // 0.
            if (c > 0) rows[18][c] += values[c];
        }
    }
    // Grams that give 15 %, 25 % and 60 % of the energy, at 4, 9 and 4 kcal per gram. With energy
    // 2000 the targets are 75 g protein, 55.6 g lipids and 300 g carbohydrate.
    const double targets[4] = {energy, 15 * energy / 400, 25 * energy / 900, 60 * energy / 400};
    for (int c = 1; c < 5; ++c)
        rows[19][c] = round1(100 * rows[18][c] / targets[c - 1]);
    rows[20][1] = 100;
    // Share of the total kcal that each macronutrient supplies: 80 g protein in 2000 kcal gives
    // 16.0. If every count is zero the total kcal is zero, and these shares are not finite.
    rows[20][2] = round1(400 * rows[18][2] / rows[18][1]);
    rows[20][3] = round1(900 * rows[18][3] / rows[18][1]);
    rows[20][4] = round1(400 * rows[18][4] / rows[18][1]);

    auto lines = open("Consulta8.DBF");
    // Writes all 20 grid rows as groups 1-20, so the sums, adequacy and distribution are stored as
    // groups 18-20. Each row's ENERGIA comes from the matching equivalents row, which is why
    // exactly 20 rows are required.
    for (int n = 1; n <= 20; ++n) {
        appendDated(*lines, patient, date);
        lines->putNumber("GRUPO", n);
        lines->putNumber("ENERGIA", groups[static_cast<size_t>(n - 1)].pct);
        for (const auto& [c, field] :
             {std::pair{0, "NUMEQUIV"}, std::pair{1, "KCAL"}, std::pair{2, "PROTEINA"},
              std::pair{3, "LIPIDOS"}, std::pair{4, "HDEC"}})
            lines->putNumber(field, round1(rows[n][c]));
    }
    lines->close();
    // The totals row pairs the energy with the fixed 15/25/60 split used for the targets. TKCAL is
    // rounded to a whole number and the grams to one decimal.
    auto totals = open("Consulta9.DBF");
    appendDated(*totals, patient, date);
    totals->putNumber("GENERTOT", energy);
    totals->putNumber("PCTPROTEIN", 15);
    totals->putNumber("PCTLIPIDOS", 25);
    totals->putNumber("PCTHDEC", 60);
    totals->putNumber("TKCAL", std::round(rows[18][1]));
    totals->putNumber("TPROTEINAS", round1(rows[18][2]));
    totals->putNumber("TLIPIDOS", round1(rows[18][3]));
    totals->putNumber("THDEC", round1(rows[18][4]));
    totals->close();
}

// Walks the equivalents in order and writes one row per group with positive CONSUMO. The i-th such
// group takes recommended[i] and consumed[i], and its GRUPO is its 1-based table position. Fewer
// or more than ten such groups fail the test.
void ClinicalReportFolder::storeAnalysis(int patient, xbase::Date date,
                                         const double (&recommended)[10],
                                         const double (&consumed)[10]) {
    const std::vector<Equivalent> groups = readEquivalents(path());
    auto rows = open("ConsultaR1.DBF");
    size_t i = 0;
    for (size_t n = 0; n < groups.size(); ++n) {
        if (groups[n].consumo <= 0) continue;
        ASSERT_LT(i, 10u);
        appendDated(*rows, patient, date);
        rows->putNumber("GRUPO", static_cast<double>(n + 1));
        rows->putNumber("NUMEQUIV", recommended[i]);
        rows->putString("IMPRESION", groups[n].print);
        rows->putString("GUIATXT", groups[n].guideText);
        rows->putNumber("CONSUMO", consumed[i]);
        rows->putString("CNUMERO", cnumero(patient));
        rows->putString("CFECHA", date.dtos());
        ++i;
    }
    rows->close();
    ASSERT_EQ(i, 10u);
}

// Returns an empty string after recording the failure when the definition does not load. Otherwise
// the filter is set and the variables are applied before RENDER, and the PDF is written into the
// folder under pdfName.
QString ClinicalReportFolder::pdfOf(const QString& file, const QString& filter,
                                    const std::vector<std::pair<QString, QVariant>>& variables,
                                    const QString& pdfName) const {
    report::RPREPORT report(nullptr, file, QString::fromStdString(path()));
    EXPECT_TRUE(report.ISVALID()) << report.ERRORTEXT().toStdString();
    if (!report.ISVALID()) return {};
    report.FILTEREXPRESSION(filter);
    for (const auto& [name, value] : variables)
        report.SETVARIABLEVALUE(name, value);
    const QString pdf = QString::fromStdString(path() + "/") + pdfName;
    EXPECT_TRUE(report::writePdf(report.RENDER(), pdf, file));
    report.CLOSE();
    // The PDF's text keeps the ligatures its fonts drew.
    return report::testing::pdfText(pdf)
        .replace(QChar(0xFB01), QStringLiteral("fi"))
        .replace(QChar(0xFB02), QStringLiteral("fl"));
}

std::vector<std::pair<QString, QVariant>> headerVariables() {
    return {{QStringLiteral("Usuario"), QStringLiteral("Consultorio Vida Plena")},
            {QStringLiteral("dgp"), QStringLiteral("4455667")},
            {QStringLiteral("ssa"), QStringLiteral("SSA-8899")},
            {QStringLiteral("Direccion"), QStringLiteral("Av. Juárez 120, Centro")},
            {QStringLiteral("Telefonos"), QStringLiteral("55 1234 5678")},
            {QStringLiteral("Email"), QStringLiteral("consulta@vidaplena.mx")}};
}

}  // namespace vitaplena::testing
