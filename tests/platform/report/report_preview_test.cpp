#include "platform/report/report_preview.h"

#include <gtest/gtest.h>

#include <QScreen>
#include <QTemporaryDir>
#include <QToolBar>
#include <algorithm>

#include "platform/report/rpreport.h"
#include "tests/platform/report/report_tables.h"

namespace vitaplena::report {
namespace {

TEST(ReportPreview, ShowsThePagesWithNavigationZoomAndSaveAsPdf) {
    QTemporaryDir dir;
    testing::writeRecipeTables(dir.path().toStdString());
    testing::copyFixture("Recetas.rpt", dir.path().toStdString());
    RPREPORT report(nullptr, QStringLiteral("Recetas.rpt"), dir.path());
    const RenderedReport pages = report.RENDER();
    int printed = 0;
    ReportPreview preview(nullptr, QStringLiteral("Vitaplena XR - Recetas"), pages,
                          dir.filePath("Receta.pdf"), [&] { ++printed; });
    preview.show();
    EXPECT_EQ(preview.pageCount(), 3);
    preview.goToPage(3);
    EXPECT_EQ(preview.currentPage(), 3);
    preview.goToPage(9);
    EXPECT_EQ(preview.currentPage(), 3);
    preview.goToPage(0);
    EXPECT_EQ(preview.currentPage(), 1);
    const double before = preview.zoomFactor();
    preview.zoomIn();
    EXPECT_GT(preview.zoomFactor(), before);
    preview.zoomOut();
    preview.zoomOut();
    EXPECT_LT(preview.zoomFactor(), before);
    const QString pdf = dir.filePath("vista.pdf");
    ASSERT_TRUE(preview.savePdf(pdf));
    EXPECT_EQ(testing::pdfPages(pdf), 3);
    EXPECT_TRUE(testing::pdfText(pdf).contains(QStringLiteral("Ensalada de nopales")));
    EXPECT_EQ(printed, 0);
}

// On a screen wide enough every command of the bar is in sight; on any screen
// the whole window is on it, so its page and its bar are never cut off.
TEST(ReportPreview, ShowsEveryCommandAndFitsTheScreen) {
    QTemporaryDir dir;
    testing::writeRecipeTables(dir.path().toStdString());
    testing::copyFixture("Recetas.rpt", dir.path().toStdString());
    RPREPORT report(nullptr, QStringLiteral("Recetas.rpt"), dir.path());
    ReportPreview preview(nullptr, QStringLiteral("Recetas"), report.RENDER(),
                          dir.filePath("Receta.pdf"), [] {});
    const QRect available = preview.screen()->availableGeometry();
    const QSize screen = available.size();
    EXPECT_LE(preview.width(), screen.width());
    EXPECT_LE(preview.height(), screen.height());
    EXPECT_TRUE(available.contains(preview.frameGeometry()));
    const int needed = preview.findChild<QToolBar*>()->sizeHint().width();
    EXPECT_EQ(preview.width(), std::min(std::max(900, needed), screen.width()));
}

}  // namespace
}  // namespace vitaplena::report
