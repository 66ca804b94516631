#include "platform/report/text_export.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "tests/platform/richtext/qstring_printer.h"

namespace vitaplena::report {
namespace {

TextItem item(double x, double y, double w, const char* text, Align align = Align::Left) {
    return TextItem{QRectF(x, y, w, 5), QString::fromUtf8(text), {}, align, {}};
}

TEST(TextExport, PlacesTextsInTheirColumnsLineByLineAndPageByPage) {
    RenderedReport report;
    report.setup.exportCell = 2;
    Page first;
    first.texts = {item(10, 20.4, 20, "b"), item(0, 20, 20, "Nombre"),
                   item(20, 20, 20, "Peso", Align::Right), item(0, 10, 40, "Título", Align::Center),
                   item(0, 30, 40, "   ")};
    Page second;
    second.texts = {item(0, 10, 20, "Página 2")};
    report.pages = {first, second};
    const QStringList expected = {"       Título", "Nombre b        Peso", "Página 2"};
    EXPECT_EQ(exportLines(report), expected);
}

TEST(TextExport, ATextThatWouldOverlapMovesRightOneBlankAfterTheOneBefore) {
    RenderedReport report;
    report.setup.exportCell = 2.5;
    Page page;
    page.texts = {item(0, 0, 5, "Pechuga de pollo asada"), item(10, 0, 10, "120.00")};
    report.pages = {page};
    EXPECT_EQ(exportLines(report), QStringList{"Pechuga de pollo asada 120.00"});
}

TEST(TextExport, TheFileStartsWithTheByteOrderMarkOnlyWhenAsked) {
    RenderedReport report;
    Page page;
    page.texts = {item(0, 0, 20, "Día")};
    report.pages = {page};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        TextStart start;
        QByteArray expected;
    } cases[] = {{TextStart::Plain,
                  "D\xC3\xAD"
                  "a\r\n"},
                 {TextStart::ByteOrderMark,
                  "\xEF\xBB\xBF"
                  "D\xC3\xAD"
                  "a\r\n"}};
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("salida.csv"));
        ASSERT_TRUE(writeText(report, path, c.start));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.expected);
    }
}

}  // namespace
}  // namespace vitaplena::report
