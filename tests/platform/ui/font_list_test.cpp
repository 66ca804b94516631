#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QSet>
#include <algorithm>

#include "platform/ui/font_list.h"

namespace vitaplena::ui {
namespace {

TEST(FontList, FaceNamesKeepWholeCharactersInTheirThirtyTwoBytes) {
    const QString a29(29, QLatin1Char('a'));
    const QString a30(30, QLatin1Char('a'));
    const QString a31(31, QLatin1Char('a'));
    const QString enye = QStringLiteral("ñ");
    const struct {
        const char* name;
        QString family;
        QString kept;
    } cases[] = {
        {"short", "Serif Sans", "Serif Sans"},
        {"empty", "", ""},
        {"31 bytes fit beside the zero", a31, a31},
        {"32 bytes lose the last", a31 + "b", a31},
        {"long", QString(60, QLatin1Char('x')), QString(31, QLatin1Char('x'))},
        {"a two-byte letter that fits", a29 + enye, a29 + enye},
        {"a two-byte letter cut in half is dropped", a30 + enye, a30},
    };
    for (const auto& c : cases) {
        const FontFace face = fontFace(c.family);
        EXPECT_EQ(faceName(face), c.kept) << c.name;
        EXPECT_EQ(face.faceName.back(), '\0') << c.name;
    }
}

TEST(FontList, CallbackListsScalableFamiliesOnceAndAlwaysGoesOn) {
    QStringList list;
    const struct {
        const char* name;
        QString family;
        unsigned type;
        QStringList after;
    } steps[] = {
        {"scalable", "Uno", kScalableFontType, {"Uno"}},
        {"bitmap", "Dos", 0, {"Uno"}},
        {"scalable among other bits", "Tres", kScalableFontType | 0x1, {"Uno", "Tres"}},
        {"listed already", "Uno", kScalableFontType, {"Uno", "Tres"}},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(FONTFAMILYCALLBACK(fontFace(s.family), s.type, list), 1) << s.name;
        EXPECT_EQ(list, s.after) << s.name;
    }
}

// Which fonts the machine has is not known here: the list is checked against
// the font database, whatever it holds.
TEST(FontList, ASecondListHoldsEachScalableFamilyOnce) {
    const QStringList first = BUILDFONTLIST(nullptr);
    const QStringList& second = BUILDFONTLIST(nullptr);
    EXPECT_EQ(&second, &BUILDFONTLIST(nullptr)) << "one list for the process";
    EXPECT_EQ(second, first);
    EXPECT_EQ(QSet<QString>(second.begin(), second.end()).size(), second.size());
    const QStringList families = QFontDatabase::families();
    for (const QString& name : second) {
        const bool known = std::any_of(families.begin(), families.end(), [&](const QString& f) {
            return faceName(fontFace(f)) == name && QFontDatabase::isScalable(f);
        });
        EXPECT_TRUE(known) << name.toStdString();
    }
    for (const QString& family : families) {
        if (!QFontDatabase::isScalable(family)) continue;
        EXPECT_TRUE(second.contains(faceName(fontFace(family)))) << family.toStdString();
    }
}

}  // namespace
}  // namespace vitaplena::ui
