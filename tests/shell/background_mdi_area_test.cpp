/*
 * Tests where backgroundTarget puts the 1000×600 program picture in an area, and that the
 * program's pictures load from the resources at their expected sizes.
 */
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>

#include "shell/background_mdi_area.h"
#include "shell/pictures.h"

namespace vitaplena {
namespace {

TEST(Background, PictureIsCentredWhenItFitsAndStretchedOverTheAreaWhenNot) {
    // Offsets are half the spare room in integer division: 1200×800 leaves 200×200, so the picture
    // sits at (100, 100). Any client smaller than the picture in either direction gets the picture
    // stretched over the whole client.
    const QSize picture(1000, 600);
    const struct {
        QSize client;
        QRect target;
    } cases[] = {
        {{1200, 800}, {100, 100, 1000, 600}},  // fits: centred, unscaled
        {{1000, 800}, {0, 100, 1000, 600}},    // as wide: x 0, centred vertically
        {{1001, 601}, {0, 0, 1000, 600}},      // odd remainder: offsets dropped
        {{900, 800}, {0, 0, 900, 800}},        // narrower but taller: stretched both ways
        {{988, 620}, {0, 0, 988, 620}},        // the shell at its first size
    };
    for (const auto& c : cases)
        EXPECT_EQ(backgroundTarget(c.client, picture), c.target);
}

TEST(Background, ProgramPicturesAreDrawnFromTheResources) {
    EXPECT_EQ(backgroundPicture().size(), QSize(1000, 600));
    EXPECT_EQ(splashPicture().size(), QSize(200, 220));
    EXPECT_FALSE(AA_ICONO().isNull());
    EXPECT_FALSE(toolbarPicture(7).isNull());
    BackgroundMdiArea area;
    area.setCentredPicture(backgroundPicture());
    area.resize(300, 200);
    // Painting the area with its centred picture at a size smaller than the picture must still
    // give an image.
    EXPECT_FALSE(area.grab().isNull());
}

TEST(Background, TheReportButtonPicturesAreDrawnAtSixtyFourPixels) {
    // Both report button icons are checked at 64×64.
    for (const QIcon& picture : {VISTAPREVIA(), IMPRIMIR()}) {
        const QImage image = picture.pixmap(64, 64).toImage();
        EXPECT_EQ(image.size(), QSize(64, 64));
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                drawn += qAlpha(image.pixel(x, y)) > 0;
        // More than a quarter of the 4096 pixels, so over 1024, must be at least partly opaque for
        // the picture to count as drawn.
        EXPECT_GT(drawn, 64 * 64 / 4);
    }
}

}  // namespace
}  // namespace vitaplena
