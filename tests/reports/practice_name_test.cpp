/*
 * Checks that the practice's name, passed in the Usuario variable, heads the first page of two
 * portrait prints whole. A long name must come out no larger than the print's own size and no
 * wider than the box it is drawn in, measured with the drawn font on the layout device. A short
 * name must keep the own size exactly. Each check renders the print afresh from a newly stored
 * folder.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <functional>

#include "platform/report/layout_units.h"
#include "platform/report/rpreport.h"
#include "tests/reports/clinical_report_folder.h"
#include "tests/support/case_names.h"
#include "tests/support/dates.h"

// The practice's name heads every print whole, however long the settings let
// it be: it is measured with the face the page draws it in, so the test holds
// whichever fonts the machine has.
namespace vitaplena::testing {
namespace {

using Folder = ClinicalReportFolder;

const xbase::Date kHeadDay = ymd(2013, 5, 6);
// As long as the settings' field takes.
const QString kLongPractice =
    QStringLiteral("Consultorio de Nutrición y Dietética Pediátrica Lic. María José Ibáñez");
const QString kShortPractice = QStringLiteral("Consultorio Vida Plena");

struct HeadCase {
    const char* name;
    const char* file;
    std::function<void(Folder&)> store;
    const char* filter;
    double points;  // the name's own size
};

class PracticeNameHead : public ::testing::TestWithParam<HeadCase> {
  protected:
    // The practice's name as the first page draws it.
    report::TextItem headOf(const QString& practice) const {
        // Uses EXPECT rather than ASSERT because a fatal assertion cannot be used in a function
        // that returns a value. When there are no pages or no matching line, it returns an empty
        // item, whose empty text the long-name test rejects.
        const HeadCase& c = GetParam();
        Folder folder;
        c.store(folder);
        report::RPREPORT report(nullptr, QString::fromUtf8(c.file),
                                QString::fromStdString(folder.path()));
        EXPECT_TRUE(report.ISVALID()) << report.ERRORTEXT().toStdString();
        report.FILTEREXPRESSION(QString::fromUtf8(c.filter));
        for (const auto& [name, value] : headerVariables())
            report.SETVARIABLEVALUE(name, value);
        report.SETVARIABLEVALUE(QStringLiteral("Usuario"), practice);
        const report::RenderedReport rendered = report.RENDER();
        report.CLOSE();
        EXPECT_FALSE(rendered.setup.landscape);
        if (rendered.pages.empty()) return {};
        // Only a line whose text equals the whole name counts, so a name cut short or split over
        // two lines is not found.
        for (const report::TextItem& t : rendered.pages.front().texts)
            if (t.text == practice) return t;
        ADD_FAILURE() << "the first page has no line " << practice.toStdString();
        return {};
    }
};

// Measures the text with the item's own font on the layout device, so the width is in that
// device's units and compares with the box width through toTwips.
double widthInTwips(const report::TextItem& item) {
    return QFontMetricsF(item.font, report::layoutDevice()).horizontalAdvance(item.text);
}

TEST_P(PracticeNameHead, ALongNameShrinksToFitTheLineWhole) {
    // Pins the long name at 70 characters, the length the settings' field takes; a shorter name
    // could pass without any shrinking.
    ASSERT_EQ(kLongPractice.size(), 70);
    const report::TextItem head = headOf(kLongPractice);
    ASSERT_FALSE(head.text.isEmpty());
    // Font sizes here count twentieths of a point, so 15 points gives 300, the most the long name
    // may have.
    const int own = static_cast<int>(GetParam().points * 20);
    EXPECT_LE(head.font.pixelSize(), own);
    EXPECT_LE(widthInTwips(head), report::toTwips(head.rect.width()));
}

TEST_P(PracticeNameHead, AShortNameKeepsItsOwnSize) {
    const report::TextItem head = headOf(kShortPractice);
    EXPECT_EQ(head.font.pixelSize(), static_cast<int>(GetParam().points * 20));
}

INSTANTIATE_TEST_SUITE_P(Prints, PracticeNameHead,
                         ::testing::Values(HeadCase{"diet analysis", "AnalisisDieta.RPT",
                                                    [](Folder& f) {
                                                        f.storeAnalysis(
                                                            Folder::kAna, kHeadDay,
                                                            {5, 5, 11, 1, 4, 2, 9, 3, 2250, 2},
                                                            {3.5, 2, 9.5, 0.5, 5, 1, 7.5, 6, 1913,
                                                             0});
                                                    },
                                                    "Consultar1.cFecha == '20130506'", 15},
                                           HeadCase{"childrens diagnosis", "Ninos.RPT",
                                                    [](const Folder& f) {
                                                        auto rows = f.open("ConsultaR3.DBF");
                                                        rows->append();
                                                        rows->putNumber("NUMERO", Folder::kAna);
                                                        rows->putDate("FECHA", kHeadDay);
                                                    },
                                                    "Dtos(Consultar3.Fecha) == '20130506'", 15}),
                         [](const auto& p) { return caseName(p.param.name); });

}  // namespace
}  // namespace vitaplena::testing
