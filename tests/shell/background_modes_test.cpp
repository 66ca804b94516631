/*
 * Tests the shell's three workspace backgrounds. The free helpers come first: gradientRowColour,
 * GRADIENTFILL, shellBitmapTiles, DRAWSHELLBITMAP and captionRects, each checked on plain images.
 * After that a shown STANDARDSHELLWINDOW is checked, whose BackgroundMdiArea switches between the
 * centred picture, the gradient and the tiled picture. The shell's checks grab the viewport and
 * compare its pixels with what the helpers paint.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTest>
#include <functional>

#include "platform/ui/colour.h"
#include "shell/background_mdi_area.h"
#include "shell/pictures.h"
#include "shell/standardshellwindow.h"

namespace vitaplena {
namespace {

TEST(Gradient, RowColourRunsFromNearCyanToBlackInWholeSteps) {
    const struct {
        int row;
        int height;
        // n is how far each channel has dropped from 255, so the colour is (0, 255 − n, 255 − n).
        // For example, row 300 of 600 gives n = 127, and the last row of any height gives 255,
        // which is black.
        int n;
    } cases[] = {
        {1, 1, 255},                                // a single row is black
        {1, 2, 127}, {2, 2, 255},                   //
        {1, 3, 85},  {2, 3, 170},     {3, 3, 255},  //
        {1, 255, 1}, {2, 255, 2},     {255, 255, 255}, {1, 256, 1},
        {2, 256, 1}, {255, 256, 254}, {256, 256, 255}, {1, 257, 1},
        {3, 257, 2}, {256, 257, 254}, {257, 257, 255}, {1, 600, 1},
        {3, 600, 1}, {300, 600, 127}, {599, 600, 254}, {600, 600, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " of " << c.height);
        EXPECT_EQ(gradientRowColour(c.row, c.height), ui::MAKERGB(0, 255 - c.n, 255 - c.n));
    }
}

// Rows are counted from 1, so gradient row r lands on pixel row r − 1.
TEST(Gradient, RowIPaintsPixelRowIMinusOneAcrossTheWholeWidth) {
    for (int height : {1, 2, 3, 255, 256, 257, 600}) {
        SCOPED_TRACE(height);
        QImage image(7, height, QImage::Format_RGB32);
        // The red fill makes any pixel the gradient skipped fail the comparison.
        image.fill(Qt::red);
        {
            QPainter painter(&image);
            GRADIENTFILL(painter, image.rect());
        }
        for (int row = 1; row <= height; ++row) {
            const QRgb expected = ui::toQColor(gradientRowColour(row, height)).rgb();
            // Sampling the left edge, the middle and the right edge of the 7‑pixel width checks
            // that each row is one solid colour.
            for (int x : {0, 3, 6})
                ASSERT_EQ(image.pixel(x, row - 1), expected) << row;
        }
    }
}

TEST(TiledPicture, TilesStartAtTheCornerAndReachPastEveryEdge) {
    // The tiles are the top‑left corners of 100×60 tiles, in row order, left to right.
    const QSize tile(100, 60);
    const struct {
        QSize client;
        QList<QPoint> tiles;
    } cases[] = {
        {{0, 0}, {{0, 0}}},               // no area: the corner tile only
        {{40, 30}, {{0, 0}}},             // smaller than the tile
        {{100, 30}, {{0, 0}, {100, 0}}},  // as wide: the edge tile too
        {{250, 70}, {{0, 0}, {100, 0}, {200, 0}, {0, 60}, {100, 60}, {200, 60}}},
        {{99, 121}, {{0, 0}, {0, 60}, {0, 120}}},  // one pixel into a third row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.client.width() << "x" << c.client.height());
        EXPECT_EQ(shellBitmapTiles(c.client, tile), c.tiles);
    }
    // A tile with zero width, or an empty size, gives no tiles at all, whatever the area.
    EXPECT_TRUE(shellBitmapTiles({300, 200}, {0, 60}).isEmpty());
    EXPECT_TRUE(shellBitmapTiles({300, 200}, {}).isEmpty());
}

TEST(TiledPicture, EveryPixelOfTheAreaShowsThePictureAtItsPlaceInTheTile) {
    // Each pixel of the 3×2 tile has its own colour, so a tile painted out of place shows up in
    // the comparison.
    QImage tileImage(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            tileImage.setPixel(x, y, qRgb(40 * x, 100 * y, 7));
    const QPixmap tile = QPixmap::fromImage(tileImage);
    for (QSize client : {QSize(2, 1), QSize(3, 2), QSize(8, 5)}) {
        QImage image(client, QImage::Format_RGB32);
        image.fill(Qt::red);
        {
            QPainter painter(&image);
            DRAWSHELLBITMAP(painter, image.rect(), tile);
        }
        for (int y = 0; y < client.height(); ++y)
            for (int x = 0; x < client.width(); ++x)
                ASSERT_EQ(image.pixel(x, y), tileImage.pixel(x % 3, y % 2)) << x << "," << y;
    }
}

TEST(Caption, ShadowSitsSixPixelsRightAndDownOfTheFace) {
    const struct {
        QRect client;
        QRect shadow;
    } cases[] = {
        {{0, 0, 988, 620}, {6, 6, 988, 620}},
        {{0, 0, 1, 1}, {6, 6, 1, 1}},
        {{10, 20, 31, 17}, {16, 26, 31, 17}},
    };
    for (const auto& c : cases) {
        // The face always fills the client, and the shadow is the same size moved 6 pixels right
        // and 6 down, even for a 1×1 client.
        const CaptionRects rects = captionRects(c.client);
        EXPECT_EQ(rects.face, c.client);
        EXPECT_EQ(rects.shadow, c.shadow);
    }
}

struct ShellBackground : ::testing::Test {
    STANDARDSHELLWINDOW shell;
    BackgroundMdiArea* area = nullptr;

    void SetUp() override {
        // The shell's MDI area must be a BackgroundMdiArea, otherwise every test of this fixture
        // stops here.
        area = qobject_cast<BackgroundMdiArea*>(shell.mdiArea());
        ASSERT_NE(area, nullptr);
        shell.show();
        // The pixel checks need the window really exposed, so that grabbing the viewport shows
        // painted content.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell));
    }
    // Only the viewport is grabbed, which is the part the background paints.
    QImage workspace() const { return area->viewport()->grab().toImage(); }
};

TEST_F(ShellBackground, StartsWithTheCentredPictureAndNoCaption) {
    EXPECT_EQ(area->mode(), BackgroundMode::Centred);
    EXPECT_EQ(area->picture().size(), QSize(1000, 600));
    EXPECT_TRUE(area->caption().isEmpty());
}

// Called without an argument, SHELLWITHGRADIENT sets the caption "Gradient Fill", while
// SHELLWITHTEXTUREDBITMAP clears it. In every mode but the gradient, the area keeps the 1000×600
// picture.
TEST_F(ShellBackground, SwitchesBetweenItsBackgroundsAndBackToTheCentredPicture) {
    const struct {
        std::function<void()> select;
        BackgroundMode mode;
        QString caption;
    } steps[] = {
        {[this] { shell.SHELLWITHGRADIENT(); }, BackgroundMode::Gradient, "Gradient Fill"},
        {[this] { shell.SHELLWITHTEXTUREDBITMAP(QStringLiteral("Textura")); },
         BackgroundMode::Tiled, "Textura"},
        {[this] { shell.SHELLWITHGRADIENT(QStringLiteral("Degradado")); }, BackgroundMode::Gradient,
         "Degradado"},
        {[this] { shell.SHELLWITHTEXTUREDBITMAP(); }, BackgroundMode::Tiled, ""},
        {[this] { shell.SHELLWITHCENTREDBITMAP(); }, BackgroundMode::Centred, ""},
    };
    for (const auto& step : steps) {
        step.select();
        EXPECT_EQ(area->mode(), step.mode);
        EXPECT_EQ(area->caption(), step.caption);
        if (step.mode != BackgroundMode::Gradient) {
            EXPECT_EQ(area->picture().size(), QSize(1000, 600));
        }
    }
}

TEST_F(ShellBackground, TheGradientFillsTheWorkspaceFromTopToBottom) {
    // Each mode call returns the shell itself. An empty QString is passed here, so the gradient is
    // painted with no caption text over it.
    EXPECT_EQ(&shell.SHELLWITHGRADIENT(QString()), &shell);
    const QImage image = workspace();
    const int height = image.height();
    // The gradient is sampled at the first row, a quarter of the way down and the last row, on
    // both the left and right edges.
    for (int row : {1, height / 4, height}) {
        EXPECT_EQ(image.pixel(0, row - 1), ui::toQColor(gradientRowColour(row, height)).rgb());
        EXPECT_EQ(image.pixel(image.width() - 1, row - 1),
                  ui::toQColor(gradientRowColour(row, height)).rgb());
    }
}

TEST_F(ShellBackground, TheTiledPictureRepeatsAcrossAWorkspaceWiderThanIt) {
    // Enlarging the shell makes the viewport wider than the 1000‑pixel picture, so a second column
    // of tiles must appear.
    shell.resize(1400, 900);
    shell.SHELLWITHTEXTUREDBITMAP();
    const QImage image = workspace();
    ASSERT_GT(image.width(), 1000);
    const QImage tile = area->picture().toImage();
    for (QPoint place : {QPoint(10, 10), QPoint(200, 150), QPoint(300, 20)}) {
        EXPECT_EQ(image.pixel(place), tile.pixel(place));
        // A point 1000 pixels to the right shows the same tile pixel, which proves the picture
        // repeats instead of stretching.
        EXPECT_EQ(image.pixel(place + QPoint(1000, 0)), tile.pixel(place));
    }
}

TEST_F(ShellBackground, BackToTheCentredPictureTheCaptionIsNotDrawn) {
    // A caption is set in tiled mode first, to prove the switch back to the centred picture drops
    // it.
    shell.SHELLWITHTEXTUREDBITMAP(QStringLiteral("Textura"));
    EXPECT_EQ(&shell.SHELLWITHCENTREDBITMAP(), &shell);
    const QImage image = workspace();
    QPixmap expected(area->viewport()->size());
    expected.fill(area->background().color());
    {
        QPainter painter(&expected);
        CENTREBITMAP(painter, expected.rect(), area->picture());
    }
    // The expected image is only the area's background colour plus CENTREBITMAP's picture; any
    // caption left on screen would make the images differ.
    EXPECT_EQ(image, expected.toImage());
}

}  // namespace
}  // namespace vitaplena
