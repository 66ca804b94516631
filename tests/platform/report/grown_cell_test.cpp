#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetricsF>
#include <QTemporaryDir>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/report/layout_units.h"
#include "platform/report/rpreport.h"
#include "tests/platform/report/report_tables.h"
#include "tests/support/case_names.h"

// A text that grows in a cell of a row: it wraps in its column, its first line
// shares the line of the fixed cells beside it, and the next row starts below
// its last line.
namespace vitaplena::report {
namespace {

constexpr double kSamePlace = 0.01;
constexpr double kCellMargin = 10;

const char* const kLong =
    "Res, costilla, extremo pequeño, magra y grasa, grasa 3mm, prime, cruda, en trozos";
const char* const kShort = "Leche entera";

struct CellCase {
    const char* name;
    double size;       // points
    double boxHeight;  // of the growing cell and of the row
};

QString rowDefinition(const CellCase& c) {
    return QStringLiteral(
               "report \"Renglones\"\n"
               "page paper=letter orientation=portrait margins=10,10,10,10\n"
               "font family=\"DejaVu Sans\" size=%1\n"
               "table Filas file=\"Filas.dbf\"\n"
               "band detail height=%2\n"
               "  field 0 0 60 %2 {AllTrim(Filas.NOMBRE)} grow\n"
               "  field 62 0 20 %2 {Filas.CANTIDAD} align=right decimals=2\n"
               "end\n")
        .arg(c.size)
        .arg(c.boxHeight);
}

class GrownCell : public ::testing::TestWithParam<CellCase> {
  protected:
    // The rows' texts: a short name, a long one, a short one.
    std::vector<TextItem> render() {
        const std::string folder = dir_.path().toStdString();
        testing::TableData table{
            "Filas.dbf", {{"NOMBRE", 'C', 100, 0}, {"CANTIDAD", 'N', 6, 2}}, {}, {}};
        table.rows = {{testing::text(kShort), testing::num(1)},
                      {testing::text(kLong), testing::num(2)},
                      {testing::text(kShort), testing::num(3)}};
        testing::writeTable(folder, table);
        QFile file(dir_.filePath(QStringLiteral("Renglones.rpt")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(rowDefinition(GetParam()).toUtf8());
        file.close();
        RPREPORT report(nullptr, QStringLiteral("Renglones.rpt"), dir_.path());
        EXPECT_TRUE(report.ISVALID()) << report.ERRORTEXT().toStdString();
        const RenderedReport rendered = report.RENDER();
        report.CLOSE();
        EXPECT_EQ(rendered.pages.size(), 1u);
        return rendered.pages.empty() ? std::vector<TextItem>{} : rendered.pages[0].texts;
    }

    QTemporaryDir dir_;
};

std::optional<TextItem> quantityShown(const std::vector<TextItem>& texts, const char* shown) {
    for (const TextItem& t : texts)
        if (t.text == QString::fromUtf8(shown)) return t;
    return std::nullopt;
}

// The name's lines, top to bottom, whose tops lie between from and to.
std::vector<TextItem> cellLines(const std::vector<TextItem>& texts, double from, double to) {
    std::vector<TextItem> lines;
    for (const TextItem& t : texts)
        if (std::abs(t.rect.left() - kCellMargin) < kSamePlace &&
            t.rect.top() >= from - kSamePlace && t.rect.top() < to - kSamePlace)
            lines.push_back(t);
    return lines;
}

TEST_P(GrownCell, WrapsInItsColumnOnTheLineOfItsNeighboursAndPushesTheNextRowDown) {
    const CellCase& c = GetParam();
    const std::vector<TextItem> texts = render();
    const auto first = quantityShown(texts, "1.00");
    const auto second = quantityShown(texts, "2.00");
    const auto third = quantityShown(texts, "3.00");
    ASSERT_TRUE(first && second && third);
    const double lineHeight =
        toMm(QFontMetricsF(
                 layoutFont(FontSpec{QStringLiteral("DejaVu Sans"), c.size, false, false, false},
                            FontSpec{}),
                 layoutDevice())
                 .lineSpacing());
    const bool oneLineBox = c.boxHeight < 2 * lineHeight;

    // A short name stands where a fixed text would: beside its quantity.
    const auto shortName = cellLines(texts, first->rect.top(), second->rect.top());
    ASSERT_EQ(shortName.size(), 1u);
    EXPECT_EQ(shortName[0].text, QString::fromUtf8(kShort));
    if (oneLineBox) {
        EXPECT_NEAR(shortName[0].rect.center().y(), first->rect.center().y(), kSamePlace);
    } else {
        EXPECT_NEAR(shortName[0].rect.top(), first->rect.top(), kSamePlace);
    }
    EXPECT_NEAR(second->rect.top() - first->rect.top(), c.boxHeight, kSamePlace);

    // A long one wraps: its lines follow one another in its column, whole.
    const auto longName = cellLines(texts, second->rect.top(), third->rect.top());
    ASSERT_GE(longName.size(), 2u);
    QStringList joined;
    for (size_t i = 0; i < longName.size(); ++i) {
        joined << longName[i].text;
        EXPECT_NEAR(longName[i].rect.width(), 60, kSamePlace);
        if (i > 0) {
            EXPECT_NEAR(longName[i].rect.top(), longName[i - 1].rect.bottom(), kSamePlace);
        }
    }
    EXPECT_EQ(joined.join(' '), QString::fromUtf8(kLong));
    if (oneLineBox) {
        EXPECT_NEAR(longName[0].rect.center().y(), second->rect.center().y(), kSamePlace);
    } else {
        EXPECT_NEAR(longName[0].rect.top(), second->rect.top(), kSamePlace);
    }
    // The next row starts below the last line, as far below it as the first
    // line stands below the row's top.
    const double margin = longName[0].rect.top() - second->rect.top();
    EXPECT_NEAR(third->rect.top(),
                std::max(longName.back().rect.bottom() + margin, second->rect.top() + c.boxHeight),
                kSamePlace);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GrownCell,
    ::testing::Values(CellCase{"nine points in a row of five millimetres", 9, 5},
                      CellCase{"seven points in a row of five millimetres", 7, 5},
                      CellCase{"twelve points in a row of six millimetres", 12, 6},
                      CellCase{"nine points in a box of three lines", 9, 12}),
    [](const auto& p) { return vitaplena::testing::caseName(p.param.name); });

}  // namespace
}  // namespace vitaplena::report
