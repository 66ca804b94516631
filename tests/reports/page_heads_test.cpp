/*
 * Renders each patient print of the cases from a freshly stored folder and checks that every page
 * it lays out names the patient, carries the record number once and shows the date. Each case
 * stores only the rows its print reads. It filters the report to one patient and day, sets the
 * header variables, and may force A5 paper. The rendered pages are then exported one at a time to
 * plain text and searched. A print that fits on one page fails outright, since no later page would
 * be checked.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>

#include "platform/report/rpreport.h"
#include "platform/report/text_export.h"
#include "tests/reports/clinical_report_folder.h"
#include "tests/support/case_names.h"
#include "tests/support/dates.h"

// Each patient's print long enough for two pages or more says on every page
// whose it is: the patient, the record number and the date.
namespace vitaplena::testing {
namespace {

using Folder = ClinicalReportFolder;

const xbase::Date kMay = ymd(2013, 5, 6);
// Passed as the paper size only when a case asks for A5; cases with no paper choice never set it.
constexpr int kA5 = 11;

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Stores one recall header for the patient on kMay, then five meals of nine lines each, 45 lines
// in all, enough for the print to need more than one page.
void storeRecall(const Folder& folder) {
    auto day = folder.open("Recordatorio.DBF");
    day->append();
    day->putNumber("Campo01", Folder::kAna);
    day->putDate("Campo02", kMay);
    // Campo03 and Campo04 must stay 1 and 0, because the recall case's filter selects exactly
    // those values and a row with others is filtered out.
    day->putNumber("Campo03", 1);
    day->putNumber("Campo04", 0);
    day->putNumber("Campo05", 1590);
    auto lines = folder.open("RecordatDet.DBF");
    for (int meal = 1; meal <= 5; ++meal) {
        for (int order = 1; order <= 9; ++order) {
            lines->append();
            lines->putNumber("NUMERO", Folder::kAna);
            lines->putDate("FECHA", kMay);
            lines->putNumber("DIA", 1);
            lines->putNumber("COMIDA", meal);
            lines->putNumber("ORDEN", order);
            lines->putNumber("CLAVE", order);
            lines->putNumber("CANTIDAD", 1);
            lines->putString("UNIDAD", "pieza");
        }
    }
}

void storeGuide(Folder& folder) {
    const double counts[17] = {5, 5, 10, 1, 1, 2, 1, 1, 1, 1, 1, 1, 9, 3, 1, 1, 1};
    folder.storeGuide(Folder::kAna, kMay, 2250, counts);
}

void storeAnalysis(Folder& folder) {
    folder.storeAnalysis(Folder::kAna, kMay, {5, 5, 11, 1, 4, 2, 9, 3, 2250, 2},
                         {3.5, 2, 9.5, 0.5, 5, 1, 7.5, 6, 1913, 0});
}

void storeDatedRow(const Folder& folder, const char* file) {
    auto table = folder.open(file);
    table->append();
    table->putNumber("NUMERO", Folder::kAna);
    table->putDate("FECHA", kMay);
}

// Stores one dated header row plus twenty chosen lines. CLAVE counts down as ORDEN counts up, so
// order 1 takes key 20 and order 20 takes key 1.
void storeRecommendations(const Folder& folder) {
    storeDatedRow(folder, "Consulta10.DBF");
    auto chosen = folder.open("Consulta11.DBF");
    for (int order = 1; order <= 20; ++order) {
        chosen->append();
        chosen->putNumber("NUMERO", Folder::kAna);
        chosen->putDate("FECHA", kMay);
        chosen->putNumber("ORDEN", order);
        chosen->putNumber("CLAVE", 21 - order);
    }
}

struct PrintCase {
    const char* name;
    const char* file;
    // Fills a new folder with the rows the print reads; it runs before the report opens the
    // folder.
    std::function<void(Folder&)> store;
    const char* filter;  // the patient's date, on this print's date field
    const char* date;    // as the print shows it
    // A5 paper for the prints of a fixed length, landscape when told; the
    // prints of many rows keep their own paper.
    std::optional<bool> a5Landscape;
    const char* more = nullptr;  // shown on every page too
};

QString filterOf(const PrintCase& c) {
    return QStringLiteral("Pacientes.Numero == %1 .and. %2")
        .arg(Folder::kAna)
        .arg(QString::fromUtf8(c.filter));
}

class PatientPrintPages : public ::testing::TestWithParam<PrintCase> {};

// Each page's lines as the plain-text export writes them.
QStringList pageTexts(const report::RenderedReport& rendered) {
    QStringList pages;
    for (const report::Page& page : rendered.pages)
        pages << report::exportLines({rendered.setup, {page}}).join('\n');
    return pages;
}

// The pages are read as laid out, not from a PDF: on A5 paper the guide's
// columns run past the paper's edge, where a PDF's text is lost.
TEST_P(PatientPrintPages, EveryPageSaysWhoseItIs) {
    const PrintCase& c = GetParam();
    Folder folder;
    c.store(folder);
    // The report reads its tables from the folder's directory, so it is opened only after store
    // has written them.
    report::RPREPORT report(nullptr, text(c.file), QString::fromStdString(folder.path()));
    ASSERT_TRUE(report.ISVALID()) << report.ERRORTEXT().toStdString();
    report.FILTEREXPRESSION(filterOf(c));
    for (const auto& [name, value] : headerVariables())
        report.SETVARIABLEVALUE(name, value);
    report.SETVARIABLEVALUE(text("NumPaciente"), Folder::kAna);
    report.SETVARIABLEVALUE(text("cFecha"), QString::fromStdString(kMay.dtos()));
    // Without a value the print keeps its own paper; true or false sets A5 and picks landscape or
    // portrait.
    if (c.a5Landscape) {
        report.SETPAPERSIZE(kA5);
        report.SETLANDSCAPE(*c.a5Landscape);
    }
    const QStringList pages = pageTexts(report.RENDER());
    report.CLOSE();
    ASSERT_GE(pages.size(), 2) << pages.join("\n\f").toStdString();
    // The \b keeps a longer number that begins with 12, such as 120, from counting. Exactly one
    // match per page means the record number is neither missing nor repeated.
    static const QRegularExpression recordNumber(QStringLiteral("Expediente:\\s+12\\b"));
    for (qsizetype p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1) + ":\n" + pages[p].toStdString());
        EXPECT_TRUE(pages[p].contains(text(Folder::kAnaName)));
        EXPECT_EQ(pages[p].count(recordNumber), 1);
        EXPECT_TRUE(pages[p].contains(text(c.date)));
        if (c.more != nullptr) {
            EXPECT_TRUE(pages[p].contains(text(c.more)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Prints, PatientPrintPages,
    ::testing::Values(
        PrintCase{"recall", "Recordatorios.RPT", storeRecall,
                  "DToS(Recordatorio.Campo02) == '20130506' .and. Recordatorio.Campo03 == 1 .and. "
                  "Recordatorio.Campo04 == 0",
                  "06/05/2013", std::nullopt, "Recordatorio Día 1"},
        PrintCase{"guide", "GuiaAlim.RPT", storeGuide, "Dtos(Consulta9.Fecha) == '20130506'",
                  "06/05/2013", true},
        PrintCase{"diet analysis", "AnalisisDieta.RPT", storeAnalysis,
                  "Consultar1.cFecha == '20130506'", "06/05/2013", false},
        PrintCase{"adult diagnosis", "Diagnostico.RPT",
                  [](Folder& f) { storeDatedRow(f, "ConsultaR2.DBF"); },
                  "Dtos(Consultar2.Fecha) == '20130506'", "06/05/2013", false},
        PrintCase{"childrens diagnosis", "Ninos.RPT",
                  [](Folder& f) { storeDatedRow(f, "ConsultaR3.DBF"); },
                  "Dtos(Consultar3.Fecha) == '20130506'", "06/05/2013", true},
        PrintCase{"recommendations", "Recomendaciones.RPT", storeRecommendations,
                  "Dtos(Consulta10.Fecha) == '20130506'", "6 de mayo de 2013", std::nullopt}),
    [](const auto& p) { return caseName(p.param.name); });

}  // namespace
}  // namespace vitaplena::testing
