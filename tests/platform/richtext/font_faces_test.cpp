#include "platform/richtext/font_faces.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QTextBlock>
#include <QTextDocument>

#include "platform/richtext/rich_text.h"
#include "tests/platform/richtext/qstring_printer.h"

namespace vitaplena::fonts {
namespace {

struct FaceCase {
    const char* name;  // the test's name
    const char* face;  // as a definition or a memo names it
    const char* installed;
};

void PrintTo(const FaceCase& c, std::ostream* os) {
    *os << c.name;
}

class InstalledFace : public ::testing::TestWithParam<FaceCase> {};

TEST_P(InstalledFace, StandsForTheNamedFaceAndIsTheOneDrawn) {
    const FaceCase& c = GetParam();
    EXPECT_EQ(installedFace(QString::fromUtf8(c.face)), QString::fromUtf8(c.installed));
    const QFont font = installedFont(QString::fromUtf8(c.face));
    EXPECT_EQ(QFontInfo(font).family(), QString::fromUtf8(c.installed));
    EXPECT_EQ(font.styleStrategy() & QFont::NoFontMerging, QFont::NoFontMerging);
}

INSTANTIATE_TEST_SUITE_P(
    WindowsAndInstalledFaces, InstalledFace,
    ::testing::Values(FaceCase{"Arial", "Arial", "Liberation Sans"},
                      FaceCase{"ArialInAnyCase", " aRIAL ", "Liberation Sans"},
                      FaceCase{"Helvetica", "Helvetica", "Liberation Sans"},
                      FaceCase{"MsSansSerif", "MS Sans Serif", "Liberation Sans"},
                      FaceCase{"MicrosoftSansSerif", "Microsoft Sans Serif", "Liberation Sans"},
                      FaceCase{"MsShellDlg", "MS Shell Dlg", "Liberation Sans"},
                      FaceCase{"MsShellDlg2", "MS Shell Dlg 2", "Liberation Sans"},
                      FaceCase{"Tahoma", "Tahoma", "DejaVu Sans"},
                      FaceCase{"Verdana", "Verdana", "DejaVu Sans"},
                      FaceCase{"TimesNewRoman", "Times New Roman", "Liberation Serif"},
                      FaceCase{"Times", "Times", "Liberation Serif"},
                      FaceCase{"CourierNew", "Courier New", "Liberation Mono"},
                      FaceCase{"Courier", "Courier", "Liberation Mono"},
                      FaceCase{"DejaVuSans", "DejaVu Sans", "DejaVu Sans"},
                      FaceCase{"DejaVuSerif", "DejaVu Serif", "DejaVu Serif"},
                      FaceCase{"DejaVuSansMono", "DejaVu Sans Mono", "DejaVu Sans Mono"},
                      FaceCase{"LiberationSerif", "Liberation Serif", "Liberation Serif"},
                      FaceCase{"UnknownFace", "Comic Sans MS", "Liberation Sans"},
                      FaceCase{"NoName", "", "Liberation Sans"}),
    [](const auto& p) { return std::string(p.param.name); });

QStringList warnings;

void keepWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg) warnings << message;
}

TEST(CheckFace, TellsOnceThatAFaceIsMissingAndWhichOneDrawsInstead) {
    warnings.clear();
    const QtMessageHandler before = qInstallMessageHandler(keepWarnings);
    QFont missing;
    missing.setFamilies({QStringLiteral("Cara Que No Existe")});
    const bool first = checkFace(missing);
    const bool second = checkFace(missing);
    const bool installed = checkFace(installedFont(QStringLiteral("Arial")));
    qInstallMessageHandler(before);

    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(installed);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("«Cara Que No Existe»")))
        << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].contains(QFontInfo(missing).family())) << warnings[0].toStdString();
}

constexpr const char* kMemo =
    R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}{\f1\froman Times New Roman;}{\f2 Tahoma;}})"
    R"(\f0\fs20 uno \f1 dos \f2 tres\par\f1 cuatro\par})";

TEST(UseInstalledFaces, DrawsEveryRunWithTheInstalledFaceForItsName) {
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("Verdana"), 9));
    readMemo(QString::fromUtf8(kMemo), doc);
    useInstalledFaces(doc);

    EXPECT_EQ(doc.defaultFont().families(), QStringList{QStringLiteral("DejaVu Sans")});
    EXPECT_EQ(doc.defaultFont().pointSizeF(), 9);
    QStringList drawn;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            drawn << f.fontFamilies().toStringList().join('|') + " for " +
                         f.property(kMemoFaceProperty).toString();
            EXPECT_EQ(f.fontStyleStrategy() & QFont::NoFontMerging, QFont::NoFontMerging);
        }
    }
    EXPECT_EQ(drawn,
              (QStringList{"Liberation Sans for Arial", "Liberation Serif for Times New Roman",
                           "DejaVu Sans for Tahoma", "Liberation Serif for Times New Roman"}));
}

TEST(UseInstalledFaces, AMemoWrittenBackNamesItsOwnFaces) {
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("MS Sans Serif"), 9));
    readMemo(QString::fromUtf8(kMemo), doc);
    useInstalledFaces(doc);
    const QString rtf = writeMemo(doc);
    EXPECT_TRUE(rtf.contains(QStringLiteral("{\\f0\\fnil MS Sans Serif;}"))) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(QStringLiteral(" Arial;}"))) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(QStringLiteral(" Times New Roman;}"))) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(QStringLiteral(" Tahoma;}"))) << rtf.toStdString();
    EXPECT_FALSE(rtf.contains(QStringLiteral("Liberation"))) << rtf.toStdString();
    EXPECT_FALSE(rtf.contains(QStringLiteral("DejaVu"))) << rtf.toStdString();
    QTextDocument back;
    readMemo(rtf, back);
    EXPECT_EQ(back.toPlainText(), doc.toPlainText());
}

}  // namespace
}  // namespace vitaplena::fonts
