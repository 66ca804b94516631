#include "platform/report/report_preview.h"

#include <gtest/gtest.h>

#include <QPrintPreviewWidget>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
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

RenderedReport recipePages(const QTemporaryDir& dir) {
    testing::writeRecipeTables(dir.path().toStdString());
    testing::copyFixture("Recetas.rpt", dir.path().toStdString());
    return RPREPORT(nullptr, QStringLiteral("Recetas.rpt"), dir.path()).RENDER();
}

// The recipes' three pages, over their tables in a folder of their own, and
// their preview, which reads the pages as long as it stands.
struct RecipesPreview {
    QTemporaryDir dir;
    RenderedReport pages = recipePages(dir);
    ReportPreview preview{nullptr, QStringLiteral("Recetas"), pages, dir.filePath("Receta.pdf"),
                          [] {}};
};

// On a screen wide enough every command of the bar is in sight; on any screen
// the whole window is on it, so its page and its bar are never cut off.
TEST(ReportPreview, ShowsEveryCommandAndFitsTheScreen) {
    RecipesPreview recipes;
    ReportPreview& preview = recipes.preview;
    const QRect available = preview.screen()->availableGeometry();
    const QSize screen = available.size();
    EXPECT_LE(preview.width(), screen.width());
    EXPECT_LE(preview.height(), screen.height());
    EXPECT_TRUE(available.contains(preview.frameGeometry()));
    const int needed = preview.findChild<QWidget*>(QStringLiteral("Commands"))->sizeHint().width();
    EXPECT_EQ(preview.width(), std::min(std::max(900, needed), screen.width()));
}

// However narrow the window, down to a small screen's width and below, no
// command hides behind a bar's overflow button: each one's button shows whole
// inside the window, above the pages.
TEST(ReportPreview, ShowsTheButtonOfEveryCommandAtAnyWidth) {
    RecipesPreview recipes;
    ReportPreview& preview = recipes.preview;
    const QStringList captions{
        QStringLiteral("Primera"),         QStringLiteral("Anterior"),
        QStringLiteral("Siguiente"),       QStringLiteral("Última"),
        QStringLiteral("Reducir"),         QStringLiteral("Ampliar"),
        QStringLiteral("Página completa"), QStringLiteral("Ancho de página"),
        QStringLiteral("Imprimir..."),     QStringLiteral("Guardar como PDF..."),
        QStringLiteral("Cerrar")};
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    const auto* pages = preview.findChild<QPrintPreviewWidget*>();
    const auto* commands = preview.findChild<QWidget*>(QStringLiteral("Commands"));
    for (const int width : {1200, 800, 640, 500}) {
        SCOPED_TRACE(width);
        preview.resize(width, 600);
        ASSERT_TRUE(QTest::qWaitFor([&] { return commands->width() == width; }));
        QStringList shown;
        for (const QToolBar* bar : preview.findChildren<QToolBar*>()) {
            for (QAction* action : bar->actions()) {
                const auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
                if (button == nullptr || !button->isVisible()) continue;
                const QRect where(button->mapTo(&preview, QPoint(0, 0)), button->size());
                EXPECT_TRUE(preview.rect().contains(where)) << action->text().toStdString();
                EXPECT_LE(where.bottom(), pages->geometry().top()) << action->text().toStdString();
                shown.append(action->text());
            }
            const auto* more =
                bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
            EXPECT_TRUE(more == nullptr || !more->isVisible());
        }
        EXPECT_EQ(shown, captions);
    }
}

}  // namespace
}  // namespace vitaplena::report
