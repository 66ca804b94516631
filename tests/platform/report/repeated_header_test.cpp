#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>

#include "platform/report/rpreport.h"
#include "tests/platform/report/report_tables.h"
#include "tests/support/case_names.h"

namespace vitaplena::report {
namespace {

// Letter paper with margins of 10 mm and a page header of 10 mm: the body runs
// from 20 mm to 269.4 mm, so a page holds 24 bands of 10 mm below its header.
QString definition(const char* patientFlags, const char* dayBand, int footerHeight) {
    return QStringLiteral(
               "report \"Repeticiones\"\n"
               "page paper=letter orientation=portrait margins=10,10,10,10\n"
               "table Filas file=\"Filas.dbf\"\n"
               "group Paciente key={Filas.PAC}\n"
               "group Dia key={Filas.DIA}\n"
               "band page-header height=10\n"
               "  text 0 0 100 5 \"Consultorio\"\n"
               "end\n"
               "band group-header Paciente height=10 %1\n"
               "  field 0 0 100 5 {\"Paciente \" + AllTrim(Str(Filas.PAC))}\n"
               "end\n"
               "%2"
               "band detail height=10\n"
               "  field 0 0 100 5 {\"Línea \" + AllTrim(Str(Filas.LINEA))}\n"
               "end\n"
               "band group-footer Paciente height=%3\n"
               "  text 0 0 100 5 \"Fin\"\n"
               "end\n")
        .arg(QString::fromUtf8(patientFlags), QString::fromUtf8(dayBand))
        .arg(footerHeight);
}

constexpr const char* kRepeatedDay =
    "band group-header Dia height=10 repeat\n"
    "  field 0 0 100 5 {\"Día \" + AllTrim(Str(Filas.DIA))}\n"
    "end\n";

// One letter for each text of a page, top to bottom: H the page header, A and
// B the headers of patients 1 and 2, D a day's header, d a detail line, F a
// patient's footer.
QString shape(const Page& page) {
    std::vector<TextItem> texts = page.texts;
    std::stable_sort(texts.begin(), texts.end(), [](const TextItem& a, const TextItem& b) {
        return a.rect.top() < b.rect.top();
    });
    QString s;
    for (const TextItem& t : texts) {
        if (t.text == QStringLiteral("Consultorio")) {
            s += 'H';
        } else if (t.text.startsWith(QStringLiteral("Paciente"))) {
            s += t.text.endsWith('1') ? 'A' : 'B';
        } else if (t.text.startsWith(QStringLiteral("Día"))) {
            s += 'D';
        } else if (t.text.startsWith(QStringLiteral("Línea"))) {
            s += 'd';
        } else {
            s += 'F';
        }
    }
    return s;
}

// How many detail lines each patient has; every line is of day 1.
struct Case {
    const char* name;
    const char* patientFlags;
    const char* dayBand;
    int footerHeight;
    std::vector<int> lines;          // per patient, in order
    std::vector<const char*> pages;  // each page's shape, as a pattern
};

class RepeatedHeader : public ::testing::TestWithParam<Case> {};

TEST_P(RepeatedHeader, HeadsEveryPageItsGroupGoesOnOver) {
    const Case& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    testing::TableData table{
        "Filas.dbf", {{"PAC", 'N', 3, 0}, {"DIA", 'N', 2, 0}, {"LINEA", 'N', 3, 0}}, {}, {}};
    for (size_t p = 0; p < c.lines.size(); ++p)
        for (int l = 1; l <= c.lines[p]; ++l)
            table.rows.push_back(
                {testing::num(static_cast<double>(p + 1)), testing::num(1), testing::num(l)});
    testing::writeTable(folder, table);
    QFile file(dir.filePath(QStringLiteral("Repeticiones.rpt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(definition(c.patientFlags, c.dayBand, c.footerHeight).toUtf8());
    file.close();

    RPREPORT report(nullptr, QStringLiteral("Repeticiones.rpt"), dir.path());
    ASSERT_TRUE(report.ISVALID()) << report.ERRORTEXT().toStdString();
    const RenderedReport rendered = report.RENDER();
    report.CLOSE();
    ASSERT_EQ(rendered.pages.size(), c.pages.size());
    for (size_t p = 0; p < c.pages.size(); ++p) {
        const QString s = shape(rendered.pages[p]);
        EXPECT_TRUE(QRegularExpression(QString::fromUtf8(c.pages[p])).match(s).hasMatch())
            << "page " << p + 1 << ": " << s.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RepeatedHeader,
    ::testing::Values(
        Case{"rows go on below the repeated header",
             "repeat",
             "",
             10,
             {30},
             {"^HAd{23}$", "^HAd{7}F$"}},
        Case{"without the flag only the page header", "", "", 10, {30}, {"^HAd{23}$", "^Hd{7}F$"}},
        Case{"a footer alone on the next page has its header",
             "repeat",
             "",
             30,
             {23},
             {"^HAd{23}$", "^HAF$"}},
        Case{"the next group starts below the repeat of the ending one",
             "repeat",
             "",
             10,
             {23, 5},
             {"^HAd{23}$", "^HAFBd{5}F$"}},
        Case{"a group that starts a page is not repeated before its own header",
             "repeat",
             "",
             10,
             {22, 5},
             {"^HAd{22}F$", "^HBd{5}F$"}},
        Case{"nested groups repeat outer first",
             "repeat",
             kRepeatedDay,
             10,
             {30},
             {"^HADd{22}$", "^HADd{8}F$"}}),
    [](const auto& p) { return vitaplena::testing::caseName(p.param.name); });

}  // namespace
}  // namespace vitaplena::report
