#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QSet>

#include "shell/pictures.h"

namespace vitaplena {
namespace {

struct SmallPicture {
    const char* name;
    QPixmap (*picture)();
    QSize size;
};

const SmallPicture kSmallPictures[] = {
    {"ELBLOCK", ELBLOCK, {16, 16}},     {"ELFOLDER", ELFOLDER, {16, 16}},
    {"LAIP", LAIP, {16, 16}},           {"LA_PREGUNTA", LA_PREGUNTA, {16, 16}},
    {"LOSLIBROS", LOSLIBROS, {16, 16}}, {"MIBARRA", MIBARRA, {80, 16}},
    {"MILISTON", MILISTON, {112, 16}},
};

// What a picture paints: a drawn one covers much of its area in several
// colours, a missing or unreadable one nothing.
struct Painted {
    int pixels = 0;
    QSet<QRgb> colours;
};

Painted painted(const QPixmap& picture) {
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    Painted result;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 0) continue;
            ++result.pixels;
            if (qAlpha(pixel) == 255) result.colours.insert(pixel);
        }
    }
    return result;
}

TEST(Pictures, SmallPicturesComeAtTheirSizesAndAreDrawn) {
    for (const SmallPicture& want : kSmallPictures) {
        const QPixmap picture = want.picture();
        EXPECT_EQ(picture.size(), want.size) << want.name;
        const Painted drawn = painted(picture);
        EXPECT_GT(drawn.pixels, want.size.width() * want.size.height() / 4) << want.name;
        EXPECT_GE(drawn.colours.size(), 3) << want.name;
    }
}

}  // namespace
}  // namespace vitaplena
