/*
 * Checks the clinical report definitions against a folder that holds two patients and two dates.
 * Each test stores rows for several patient-date pairs, through the folder's helpers or by writing
 * tables directly. It then prints one pair at a time with a filter built by Print::filter, and
 * expectOnly checks that only that pair's name, date and marker show. Each report also gets its
 * own checks: row labels and their order, sections shown by condition, and numbering across pages.
 * Edge cases cover a guide without rows, an analysis without a guide, and recommendations that run
 * over several pages.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QTextDocument>
#include <array>
#include <cmath>

#include "platform/report/rpreport.h"
#include "platform/richtext/rich_text.h"
#include "shell/shipped_files.h"
#include "tests/reports/clinical_report_folder.h"
#include "tests/support/dates.h"

namespace vitaplena::testing {
namespace {

using Folder = ClinicalReportFolder;
using Variables = std::vector<std::pair<QString, QVariant>>;

// otherDate switches between exactly these two dates, and treats any date other than kMay as June.
const xbase::Date kMay = ymd(2013, 5, 6);
const xbase::Date kJune = ymd(2013, 6, 10);

// One patient's print of one date among the folder's two patients and two dates.
struct Print {
    int patient;
    xbase::Date date;
    const char* marker;  // a text only this patient's print of this date shows

    // Any patient other than kAna resolves to Luis's name.
    const char* name() const {
        return patient == Folder::kAna ? Folder::kAnaName : Folder::kLuisName;
    }
    const char* otherName() const {
        return patient == Folder::kAna ? Folder::kLuisName : Folder::kAnaName;
    }
    xbase::Date otherDate() const { return date == kMay ? kJune : kMay; }
    // For Ana in May with "Dtos(Consulta9.Fecha)" this gives "Pacientes.Numero== 12 .and.
    // Dtos(Consulta9.Fecha) == '20130506'". The two-argument arg fills %2 and %3 in one pass, so
    // text inside the condition is never substituted again.
    QString filter(const char* dateCondition) const {
        return QStringLiteral("Pacientes.Numero== %1 .and. %2 == '%3'")
            .arg(patient)
            .arg(QString::fromUtf8(dateCondition), QString::fromStdString(date.dtos()));
    }
};

// Reorders the yyyymmdd text as dd/mm/yyyy: 20130506 becomes 06/05/2013.
QString shortDate(xbase::Date d) {
    const QString s = QString::fromStdString(d.dtos());
    return s.mid(6, 2) + '/' + s.mid(4, 2) + '/' + s.left(4);
}

// Decodes as UTF-8, so accented literals compare equal to the PDF's text.
QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The print shows its patient, its date and its own values once, and nothing
// of the other patient or the other date.
void expectOnly(const QString& pdf, const Print& p, const char* title, const QString& date,
                const QString& otherDate) {
    SCOPED_TRACE(pdf.toStdString());
    // Exactly one title: a repeated title fails as surely as a missing one.
    EXPECT_EQ(pdf.count(text(title)), 1) << title;
    EXPECT_TRUE(pdf.contains(text(p.name())));
    EXPECT_FALSE(pdf.contains(text(p.otherName())));
    EXPECT_TRUE(pdf.contains(date)) << date.toStdString();
    EXPECT_FALSE(pdf.contains(otherDate)) << otherDate.toStdString();
    EXPECT_TRUE(pdf.contains(text(p.marker))) << p.marker;
    EXPECT_TRUE(pdf.contains(QStringLiteral("Consultorio Vida Plena")));
}

// The header variables come first and the report's own are appended after them.
Variables withVariables(Variables more) {
    Variables all = headerVariables();
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

// Installs into a bare folder and loads each definition with RPREPORT. No table is created first,
// so loading alone must succeed.
TEST(ClinicalReports, TheFiveDefinitionsAreInstalledWithTheProgramsFilesAndLoad) {
    xbase::testing::TempDir dir;
    const QStringList installed = installShippedFiles(dir.path());
    for (const char* file : {"GuiaAlim.RPT", "AnalisisDieta.RPT", "Diagnostico.RPT", "Ninos.RPT",
                             "Recomendaciones.RPT"}) {
        EXPECT_TRUE(installed.contains(text(file))) << file;
        report::RPREPORT report(nullptr, text(file), QString::fromStdString(dir.path()));
        EXPECT_TRUE(report.ISVALID()) << report.ERRORTEXT().toStdString();
    }
}

// Each marker is the guide's energy with a thousands separator; the test strips the comma to get
// the number back.
const std::array<Print, 4> kGuides = {
    Print{Folder::kAna, kMay, "2,250"}, Print{Folder::kAna, kJune, "1,850"},
    Print{Folder::kLuis, kMay, "2,650"}, Print{Folder::kLuis, kJune, "1,450"}};

TEST(ClinicalReports, TheGuidePrintsThePatientsGuideOfTheDateWithItsRowsNamedByRecordNumber) {
    Folder folder;
    // Counts for 2250 kcal, scaled to each energy and rounded: at 1850 a count of 10 becomes
    // round(8.22) = 8 and a count of 5 becomes 4.
    const double counts[17] = {5, 5, 10, 1, 1, 2, 1, 1, 0, 1, 1, 0, 9, 3, 0, 0, 0};
    for (const Print& p : kGuides) {
        const double energy = QString::fromUtf8(p.marker).remove(',').toDouble();
        double scaled[17];
        for (int i = 0; i < 17; ++i)
            scaled[i] = std::round(counts[i] * energy / 2250);
        folder.storeGuide(p.patient, p.date, energy, scaled);
    }
    for (const Print& p : kGuides) {
        // Filters on the totals table's date, as dtos text, and passes the patient and the date as
        // variables.
        const QString pdf =
            folder.pdfOf(text("GuiaAlim.RPT"), p.filter("Dtos(Consulta9.Fecha)"),
                         withVariables({{text("nPaciente"), p.patient},
                                        {text("dFecha"), QString::fromStdString(p.date.dtos())}}));
        expectOnly(pdf, p, "Guía de Alimentación por Equivalentes", shortDate(p.date),
                   shortDate(p.otherDate()));
        SCOPED_TRACE(pdf.toStdString());
        for (const char* row :
             {"Verduras", "Leguminosas", "Origen animal alto aporte de grasa", "Azúcares con grasa",
              "% de Adecuación", "Distribución de la energía (%)"})
            EXPECT_EQ(pdf.count(text(row)), 1) << row;
        // Rows must print in group order, not merely be present.
        EXPECT_LT(pdf.indexOf(text("Verduras")), pdf.indexOf(text("Frutas")));
        EXPECT_LT(pdf.indexOf(text("Leche entera")), pdf.indexOf(text("Aceites y grasas sin")));
        EXPECT_EQ(pdf.count('\f'), 1) << "the guide fits one page";
    }
}

// Stores only a totals row, with no group rows in Consulta8.
TEST(ClinicalReports, AGuideWithoutItsRowsPrintsItsTotalsAndNoBlankGroup) {
    Folder folder;
    {
        auto totals = folder.open("Consulta9.DBF");
        totals->append();
        totals->putNumber("NUMERO", Folder::kAna);
        totals->putDate("FECHA", kMay);
        totals->putNumber("GENERTOT", 2250);
    }
    const Print p{Folder::kAna, kMay, "2,250"};
    const QString pdf = folder.pdfOf(
        text("GuiaAlim.RPT"), p.filter("Dtos(Consulta9.Fecha)"),
        withVariables({{text("nPaciente"), p.patient}, {text("dFecha"), text("20130506")}}));
    SCOPED_TRACE(pdf.toStdString());
    EXPECT_TRUE(pdf.contains(text(p.marker)));
    // An absent detail must not print as a group numbered 0, nor pull in the adequacy row.
    EXPECT_FALSE(pdf.contains(text("Grupo 0")));
    EXPECT_FALSE(pdf.contains(text("% de Adecuación")));
}

// The caller's values of a diet analysis: consumed energy e, the guide's
// energy g, and the shares, cholesterol, fibre and sodium.
Variables analysisVariables(const Print& p, double e, double g) {
    return withVariables({{text("NumPaciente"), p.patient},
                          {text("cFecha"), QString::fromStdString(p.date.dtos())},
                          {text("Edad"), 34},
                          {text("Disfruta"), text("Casi Siempre")},
                          {text("Apetito"), text("Bueno")},
                          {text("Cuando"), text("Hambre, Ansiedad")},
                          {text("Sintomas"), text("Gastritis")},
                          {text("EnergiaC"), e},
                          {text("EnergiaG"), g},
                          {text("PctProt"), 16.2},
                          {text("PctLipidos"), 31.4},
                          {text("Colesterol"), 287.0},
                          {text("PctHdeC"), 52.4},
                          {text("PctSaturados"), 9.8},
                          {text("Sodio"), 2310.0},
                          {text("Fibra"), 21.5},
                          {text("PctMono"), 12.1},
                          {text("PctPoli"), 6.7}});
}

// Markers are the consumed energy; each analysis below stores it as the ninth analysed group's
// consumption.
const std::array<Print, 4> kAnalyses = {
    Print{Folder::kAna, kMay, "1,913"}, Print{Folder::kAna, kJune, "1,724"},
    Print{Folder::kLuis, kMay, "2,087"}, Print{Folder::kLuis, kJune, "1,566"}};

TEST(ClinicalReports, TheDietAnalysisPrintsThePatientsGroupRowsOfTheDate) {
    Folder folder;
    for (const Print& p : kAnalyses) {
        const double energy = QString::fromUtf8(p.marker).remove(',').toDouble();
        // The ninth position carries energy: 2250 recommended against the marker's value consumed.
        // The tenth prints as the alcohol line, as the test after this one shows.
        folder.storeAnalysis(p.patient, p.date, {5, 5, 11, 1, 4, 2, 9, 3, 2250, 2},
                             {3.5, 2, 9.5, 0.5, 5, 1, 7.5, 6, energy, 0});
    }
    for (const Print& p : kAnalyses) {
        const double energy = QString::fromUtf8(p.marker).remove(',').toDouble();
        // cFecha is already dtos text, so the condition compares it without Dtos.
        const QString pdf = folder.pdfOf(text("AnalisisDieta.RPT"), p.filter("Consultar1.cFecha"),
                                         analysisVariables(p, energy, 2250));
        expectOnly(pdf, p, "Análisis de la Dieta", shortDate(p.date), shortDate(p.otherDate()));
        SCOPED_TRACE(pdf.toStdString());
        // "2,310" and "287" come only from the Sodio and Colesterol variables, so each must print
        // exactly once.
        for (const char* row : {"Verduras", "Origen animal", "Azúcares", "Energía (kcal)",
                                "Alcohol (máximo)", "Casi Siempre", "Gastritis", "2,310", "287"})
            EXPECT_EQ(pdf.count(text(row)), 1) << row;
        EXPECT_EQ(pdf.count('\f'), 1) << "the analysis fits one page";
    }
}

// Lines of the PDF text with their runs of blanks made one.
QStringList simplifiedLines(const QString& pdf) {
    // Collapses the spacing between columns, so a printed row can be matched as "label value
    // value".
    QStringList lines = pdf.split('\n');
    for (QString& line : lines)
        line = line.simplified();
    return lines;
}

// Zero recommendations and a guide energy of 0 leave the recommended cells empty. "Verduras 3.5"
// then shows only the consumption, while the alcohol line keeps its 2.0 maximum beside 0.5.
TEST(ClinicalReports, WithoutAStoredGuideTheRecommendedValuesPrintBlank) {
    Folder folder;
    const Print p{Folder::kAna, kMay, "1,913"};
    folder.storeAnalysis(p.patient, p.date, {0, 0, 0, 0, 0, 0, 0, 0, 0, 2},
                         {3.5, 2, 9.5, 0.5, 5, 1, 7.5, 6, 1913, 0.5});
    const QStringList lines = simplifiedLines(folder.pdfOf(
        text("AnalisisDieta.RPT"), p.filter("Consultar1.cFecha"), analysisVariables(p, 1913, 0)));
    SCOPED_TRACE(lines.join('\n').toStdString());
    for (const char* line :
         {"Verduras 3.5", "Energía (kcal) 1,913", "Alcohol (máximo) 2.0 0.5", "Recomendada (guía)"})
        EXPECT_TRUE(lines.contains(text(line))) << line;
}

Variables diagnosisVariables(const Print& p) {
    return withVariables({{text("NumPaciente"), p.patient},
                          {text("cFecha"), QString::fromStdString(p.date.dtos())}});
}

// An adult's diagnosis row; the weight is the print's marker.
struct AdultRow {
    // weeks is the number of pregnancy weeks; 0 means not pregnant.
    Print print;
    double weeks;
    const char* bmiClass;
};

TEST(ClinicalReports, TheAdultDiagnosisPrintsThePatientsRowOfTheDate) {
    const std::array<AdultRow, 4> rows = {AdultRow{{Folder::kAna, kMay, "71.4"}, 0, "Sobrepeso"},
                                          AdultRow{{Folder::kAna, kJune, "66.2"}, 20, "Normal"},
                                          AdultRow{{Folder::kLuis, kMay, "88.9"}, 0, "Obesidad I"},
                                          AdultRow{{Folder::kLuis, kJune, "54.3"}, 0, "Bajo Peso"}};
    Folder folder;
    {
        auto table = folder.open("ConsultaR2.DBF");
        for (const AdultRow& r : rows) {
            table->append();
            table->putNumber("NUMERO", r.print.patient);
            table->putDate("FECHA", r.print.date);
            // Every row shares these values except the weight and the pregnancy fields. PESO1 and
            // PESO2 move with weeks: at 0 they are 52.5 and 65.3, at 20 they are 57.62 and 70.42.
            for (const auto& [field, value] :
                 {std::pair{"COMPLEXION", 2.0},
                  {"ESTATURA", 162.0},
                  {"PESO", QString::fromUtf8(r.print.marker).toDouble()},
                  {"CINTURA", 86.0},
                  {"IMC", 27.2},
                  {"ICC", 0.85},
                  {"PCTGRASA", 33.5},
                  {"FACTORACT", 1.55},
                  {"PESO1", 52.5 + 0.256 * r.weeks},
                  {"PESO2", 65.3 + 0.256 * r.weeks},
                  {"PCTGRASA1", 21.0},
                  {"PCTGRASA2", 33.0},
                  {"SEMEMBARZO", r.weeks},
                  {"GLUCOSA", 98.0},
                  {"COLESTEROL", 214.0},
                  {"LDL", 131.0},
                  {"HDL", 47.0},
                  {"TRIGLICER", 168.0}})
                table->putNumber(field, value);
            table->putString("DXIMC", r.bmiClass);
            table->putString("DXICC", "RIESGO");
            table->putString("DXCINTURA", "Riesgo Bajo");
            table->putString("DXGRASA", "Alto");
        }
    }
    for (const AdultRow& r : rows) {
        const QString pdf =
            folder.pdfOf(text("Diagnostico.RPT"), r.print.filter("Dtos(Consultar2.Fecha)"),
                         diagnosisVariables(r.print));
        expectOnly(pdf, r.print, "Diagnóstico Clínico", shortDate(r.print.date),
                   shortDate(r.print.otherDate()));
        SCOPED_TRACE(pdf.toStdString());
        for (const char* shown : {r.bmiClass, "RIESGO", "Riesgo Bajo", "de 21.0 a 33.0 %", "214"})
            EXPECT_TRUE(pdf.contains(text(shown))) << shown;
        // The pregnancy line and the plain weight range are exclusive. Only the 20-week row shows
        // the gestation text, and only rows with 0 weeks show "de 52.5 a 65.3 kg".
        EXPECT_EQ(pdf.contains(text("20 semanas de gestación")), r.weeks > 0);
        EXPECT_EQ(pdf.contains(text("de 52.5 a 65.3 kg")), r.weeks == 0);
        EXPECT_EQ(pdf.count('\f'), 1) << "the diagnosis fits one page";
    }
}

// A minor's diagnosis row; the age text is the print's marker.
struct ChildRow {
    // underTwo is stored as MENOR2A and decides which measures the print shows.
    Print print;
    bool underTwo;
};

TEST(ClinicalReports, TheChildrensDiagnosisPrintsThePatientsRowOfTheDate) {
    const std::array<ChildRow, 4> rows = {ChildRow{{Folder::kAna, kMay, "5 años 3 mes"}, false},
                                          ChildRow{{Folder::kAna, kJune, "5 años 4 mes"}, false},
                                          ChildRow{{Folder::kLuis, kMay, "1 año 7 mese"}, true},
                                          ChildRow{{Folder::kLuis, kJune, "1 año 8 mese"}, true}};
    Folder folder;
    {
        auto table = folder.open("ConsultaR3.DBF");
        for (const ChildRow& r : rows) {
            table->append();
            table->putNumber("NUMERO", r.print.patient);
            table->putDate("FECHA", r.print.date);
            table->putString("EDAD", r.print.marker);
            // A row written before the child turned two keeps its head
            // circumference; the print shows what the age asks for.
            for (const auto& [field, value] : {std::pair{"PESO", 18.35},
                                               {"ESTATURA", 109.0},
                                               {"IMC", 15.4},
                                               {"CIRCCEF", 47.5},
                                               {"PCTPESOED", 55.0},
                                               {"PCTESTEDAD", 60.0},
                                               {"PCTPESOEST", 45.0},
                                               {"PCTCCEDAD", 35.0},
                                               {"PCTIMCEDAD", 40.0},
                                               {"HEMOGLOBIN", 12.6},
                                               {"ALBUMINA", 4.1},
                                               {"GLUCOSA", 87.0}})
                table->putNumber(field, value);
            table->putLogical("MENOR2A", r.underTwo);
        }
    }
    for (const ChildRow& r : rows) {
        const QString pdf =
            folder.pdfOf(text("Ninos.RPT"), r.print.filter("Dtos(Consultar3.Fecha)"),
                         diagnosisVariables(r.print));
        expectOnly(pdf, r.print, "Diagnóstico Clínico Pediátrico", shortDate(r.print.date),
                   shortDate(r.print.otherDate()));
        SCOPED_TRACE(pdf.toStdString());
        for (const char* shown : {"18.35", "109", "12.6", "4.1", "87", "Peso para la estatura"})
            EXPECT_TRUE(pdf.contains(text(shown))) << shown;
        // Head circumference (47.5) shows only for rows under two, and BMI (15.4) only from two
        // on, although both are stored in every row.
        EXPECT_EQ(pdf.contains(text("47.5")), r.underTwo);
        EXPECT_EQ(pdf.contains(text("15.4")), !r.underTwo);
        EXPECT_EQ(pdf.count('\f'), 1) << "the diagnosis fits one page";
    }
}

// The text as the recommendations page's rich edit stores it.
QString rtf(const char* utf8) {
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("Arial"), 12));
    doc.setPlainText(text(utf8));
    return writeMemo(doc);
}

// A date's recommendations: its texts and the chosen catalogue keys by position.
struct ChosenSet {
    Print print;  // the marker is the opening text
    const char* closing;
    // Pairs in ORDEN order, each with its catalogue key; an empty list stores no chosen rows.
    std::vector<std::pair<int, int>> chosen;  // ORDEN, CLAVE
};

TEST(ClinicalReports, TheRecommendationsPrintTheDatesTextsAndEachChosenOneInOrder) {
    const std::array<ChosenSet, 4> sets = {
        ChosenSet{{Folder::kAna, kMay, "Inicio para Ana en mayo"},
                  "Cierre para Ana en mayo",
                  {{1, 3}, {2, 1}}},
        ChosenSet{
            {Folder::kAna, kJune, "Inicio para Ana en junio"}, "Cierre para Ana en junio", {}},
        ChosenSet{{Folder::kLuis, kMay, "Inicio para Luis en mayo"},
                  "Cierre para Luis en mayo",
                  {{1, 2}}},
        ChosenSet{{Folder::kLuis, kJune, "Inicio para Luis en junio"},
                  "Cierre para Luis en junio",
                  {{3, 4}}}};
    Folder folder;
    {
        auto texts = folder.open("Consulta10.DBF");
        auto chosen = folder.open("Consulta11.DBF");
        for (const ChosenSet& set : sets) {
            const std::string day = set.print.date.dtos();
            // Right-aligned in six characters, like the folder's cnumero: 12 becomes "    12".
            const std::string number = QStringLiteral("%1").arg(set.print.patient, 6).toStdString();
            texts->append();
            texts->putNumber("NUMERO", set.print.patient);
            texts->putDate("FECHA", set.print.date);
            texts->putString("INICIAL", rtf(set.print.marker).toStdString());
            texts->putString("FINAL", rtf(set.closing).toStdString());
            texts->putString("CNUMERO", number);
            texts->putString("CFECHA", day);
            for (const auto& [order, key] : set.chosen) {
                chosen->append();
                chosen->putNumber("NUMERO", set.print.patient);
                chosen->putDate("FECHA", set.print.date);
                chosen->putNumber("ORDEN", order);
                chosen->putNumber("CLAVE", key);
                chosen->putString("CNUMERO", number);
                chosen->putString("CFECHA", day);
            }
        }
    }
    // The titles the test expects for keys 1-4; index 0 is padding so that a key indexes its title
    // directly.
    const char* titles[] = {"", "Hidratación diaria", "Agua en lugar de bebidas azucaradas",
                            "Más fibra en su alimentación", "Cereales integrales"};
    for (const ChosenSet& set : sets) {
        const QString pdf = folder.pdfOf(
            text("Recomendaciones.RPT"), set.print.filter("Consulta10.cFecha"),
            withVariables({{text("NumPaciente"), set.print.patient},
                           {text("cFecha"), QString::fromStdString(set.print.date.dtos())}}));
        // This report prints the date in long Spanish form, not as dd/mm/yyyy.
        const QString day =
            set.print.date == kMay ? text("6 de mayo de 2013") : text("10 de junio de 2013");
        const QString otherDay =
            set.print.date == kMay ? text("10 de junio de 2013") : text("6 de mayo de 2013");
        expectOnly(pdf, set.print, "Recomendaciones", day, otherDay);
        SCOPED_TRACE(pdf.toStdString());
        EXPECT_EQ(pdf.count(text(set.closing)), 1);
        // Each chosen title must follow the previous one. Ana in May has ORDEN 1 with key 3 and
        // ORDEN 2 with key 1, so "Más fibra" must come before "Hidratación diaria", which is ORDEN
        // order, not key order.
        qsizetype at = pdf.indexOf(text(set.print.marker));
        for (const auto& [order, key] : set.chosen) {
            const qsizetype title = pdf.indexOf(text(titles[key]));
            EXPECT_GT(title, at) << titles[key] << " after what comes before it";
            at = title;
        }
        EXPECT_GT(pdf.indexOf(text(set.closing)), at);
        // The titles shown add up to the number chosen for this date, so none leaks in from
        // another date. Ana's June set shows none.
        int shown = 0;
        for (int key = 1; key <= 4; ++key)
            shown += pdf.count(text(titles[key]));
        EXPECT_EQ(shown, static_cast<int>(set.chosen.size()));
    }
}

TEST(ClinicalReports, ManyRecommendationsFlowOverPagesEachNumberedInOrder) {
    Folder folder;
    const Print p{Folder::kAna, kMay, "Inicio para Ana en mayo"};
    {
        auto texts = folder.open("Consulta10.DBF");
        texts->append();
        texts->putNumber("NUMERO", p.patient);
        texts->putDate("FECHA", p.date);
        texts->putString("INICIAL", rtf(p.marker).toStdString());
        texts->putString("FINAL", rtf("Cierre para Ana en mayo").toStdString());
        texts->putString("CFECHA", p.date.dtos());
        auto chosen = folder.open("Consulta11.DBF");
        // Twenty chosen rows with keys running from 20 down to 1, so key order is the reverse of
        // ORDEN.
        for (int order = 1; order <= 20; ++order) {
            chosen->append();
            chosen->putNumber("NUMERO", p.patient);
            chosen->putDate("FECHA", p.date);
            chosen->putNumber("ORDEN", order);
            chosen->putNumber("CLAVE", 21 - order);
        }
    }
    const QString pdf = folder.pdfOf(
        text("Recomendaciones.RPT"), p.filter("Consulta10.cFecha"),
        withVariables({{text("NumPaciente"), p.patient}, {text("cFecha"), text("20130506")}}));
    SCOPED_TRACE(pdf.toStdString());
    const int pages = static_cast<int>(pdf.count('\f'));
    EXPECT_GE(pages, 2);
    // Expects the header text exactly once more than the count of form feeds.
    EXPECT_EQ(pdf.count(text("Consultorio Vida Plena")), pages + 1) << "a header on every page";
    qsizetype at = pdf.indexOf(text(p.marker));
    for (int n = 1; n <= 20; ++n) {
        // Each search starts where the last number was found, so "1. " to "20. " must appear in
        // increasing order across the page breaks.
        const qsizetype numbered = pdf.indexOf(QStringLiteral("%1. ").arg(n), at);
        EXPECT_GT(numbered, at) << n;
        at = numbered;
    }
    // The closing text must follow the last numbered recommendation.
    EXPECT_GT(pdf.indexOf(text("Cierre para Ana en mayo")), at);
}

}  // namespace
}  // namespace vitaplena::testing
