#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/report/fragment.h"
#include "platform/report/layout_units.h"
#include "platform/report/page_painter.h"
#include "platform/report/rpreport.h"
#include "platform/report/text_export.h"
#include "tests/platform/report/report_tables.h"
#include "tests/platform/richtext/qstring_printer.h"
#include "tests/support/case_names.h"
#include "xbase/codepage.h"

namespace vitaplena::report {
namespace {

// Letter paper, margins of 15 mm, a page footer of 6 mm and a page header of
// 12 mm, as both definitions have them.
constexpr double kBodyTop = 15 + 12;
constexpr double kBodyBottom = 279.4 - 15 - 6;
constexpr double kMemoLeft = 20 + 2;
constexpr double kEpsilon = 0.01;

// Every line of a memo is a short one that no face wraps, ended by a line
// break, so that a paragraph has exactly the lines it is given and the page
// holds a number of them that only the line height decides. Each line names
// its paragraph and its place in it, so that the order shows.
QString memoLine(int paragraph, int line) {
    return QStringLiteral("Indicación %1, línea %2: beba agua natural y camine.")
        .arg(paragraph, 3, 10, QChar('0'))
        .arg(line, 3, 10, QChar('0'));
}

// Each paragraph of the memo holds the number of lines given.
using Memo = std::vector<int>;

std::string cp1252Rtf(const QString& text) {
    std::string rtf;
    for (const unsigned char c : xbase::utf8ToCp1252(text.toStdString())) {
        if (c < 0x80) {
            rtf += static_cast<char>(c);
        } else {
            rtf += QStringLiteral("\\'%1").arg(c, 2, 16, QChar('0')).toStdString();
        }
    }
    return rtf;
}

std::string rtfMemo(const Memo& memo) {
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs18 ";
    for (size_t p = 0; p < memo.size(); ++p) {
        for (int l = 1; l <= memo[p]; ++l) {
            rtf += cp1252Rtf(memoLine(static_cast<int>(p + 1), l));
            rtf += l < memo[p] ? "\\line " : "\\par ";
        }
    }
    return rtf + "}";
}

std::string plainMemo(const Memo& memo) {
    QStringList lines;
    for (size_t p = 0; p < memo.size(); ++p)
        for (int l = 1; l <= memo[p]; ++l)
            lines << memoLine(static_cast<int>(p + 1), l);
    return xbase::utf8ToCp1252(lines.join(QStringLiteral("\r\n")).toStdString());
}

// A memo line's paragraph and place in it.
using LinePlace = std::pair<int, int>;

std::optional<LinePlace> placeOf(const QString& text) {
    static const QRegularExpression line(QStringLiteral("^Indicación (\\d+), línea (\\d+):"));
    const auto m = line.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    return LinePlace{m.captured(1).toInt(), m.captured(2).toInt()};
}

// Every line of the memo in order.
std::vector<LinePlace> allPlaces(const Memo& memo) {
    std::vector<LinePlace> places;
    for (size_t p = 0; p < memo.size(); ++p)
        for (int l = 1; l <= memo[p]; ++l)
            places.emplace_back(static_cast<int>(p + 1), l);
    return places;
}

// The places of the memo lines a text names, in the order it names them.
std::vector<LinePlace> placesIn(const QStringList& lines) {
    std::vector<LinePlace> places;
    for (const QString& line : lines)
        if (const auto place = placeOf(line)) places.push_back(*place);
    return places;
}

// The lines a page prints, texts and memo lines alike, top to bottom.
std::vector<TextItem> printedLines(const Page& page) {
    std::vector<TextItem> lines = page.texts;
    for (const RichItem& r : page.riches)
        lines.insert(lines.end(), r.lines.begin(), r.lines.end());
    std::stable_sort(lines.begin(), lines.end(), [](const TextItem& a, const TextItem& b) {
        return a.rect.top() < b.rect.top();
    });
    return lines;
}

std::optional<TextItem> find(const Page& page, const QString& text) {
    for (const TextItem& t : printedLines(page))
        if (t.text == text) return t;
    return std::nullopt;
}

// The page's memo lines, top to bottom.
std::vector<TextItem> memoLines(const Page& page) {
    std::vector<TextItem> lines;
    for (const TextItem& t : printedLines(page))
        if (placeOf(t.text)) lines.push_back(t);
    return lines;
}

// One letter for each exported line: H the page header, C a consultation's
// title, I a line of its memo, F the signature, P the page footer.
QString shape(const QStringList& lines) {
    QString s;
    for (const QString& line : lines) {
        const QString t = line.trimmed();
        if (t == QStringLiteral("Consultorio de nutrición")) {
            s += 'H';
        } else if (t.startsWith(QStringLiteral("Consulta "))) {
            s += 'C';
        } else if (t.startsWith(QStringLiteral("Firma"))) {
            s += 'F';
        } else if (t.startsWith(QStringLiteral("Página"))) {
            s += 'P';
        } else {
            s += 'I';
        }
    }
    return s;
}

// The same report with its long text as a rich-text memo and as a plain text
// field that grows.
class FlowingReport : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // One consultation for each memo.
    RenderedReport render(const std::vector<Memo>& memos) {
        const std::string folder = dir_.path().toStdString();
        testing::TableData table{
            "Consulta10.dbf",
            {{"NUMERO", 'N', 6, 0}, {"INICIAL", 'M', 10, 0}, {"PREPARA", 'M', 10, 0}},
            {},
            {}};
        for (size_t i = 0; i < memos.size(); ++i)
            table.rows.push_back({testing::num(static_cast<double>(i + 1)),
                                  xbase::Value::character(rtfMemo(memos[i])),
                                  xbase::Value::character(plainMemo(memos[i]))});
        testing::writeTable(folder, table);
        testing::copyFixture(GetParam(), folder);
        RPREPORT report(nullptr, QString::fromUtf8(GetParam()), dir_.path());
        EXPECT_TRUE(report.ISVALID()) << report.ERRORTEXT().toStdString();
        report.SETVARIABLEVALUE(QStringLiteral("Usuario"), QStringLiteral("Dra. Ana López"));
        RenderedReport pages = report.RENDER();
        report.CLOSE();
        return pages;
    }

    QString path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir_;
};

// Nothing of the body runs into the footer or over the header.
void expectInsideTheBody(const RenderedReport& report) {
    for (size_t p = 0; p < report.pages.size(); ++p) {
        const Page& page = report.pages[p];
        for (const TextItem& t : printedLines(page)) {
            if (t.text.startsWith(QStringLiteral("Página"))) continue;
            if (t.text == QStringLiteral("Consultorio de nutrición")) continue;
            EXPECT_GE(t.rect.top(), kBodyTop - kEpsilon)
                << "page " << p + 1 << ": " << t.text.toStdString();
            EXPECT_LE(t.rect.bottom(), kBodyBottom + kEpsilon)
                << "page " << p + 1 << ": " << t.text.toStdString();
        }
        for (const BoxItem& b : page.boxes)
            EXPECT_LE(b.rect.bottom(), kBodyBottom + kEpsilon) << "page " << p + 1;
        for (const RichItem& r : page.riches)
            EXPECT_LE(r.rect.bottom(), kBodyBottom + kEpsilon) << "page " << p + 1;
    }
}

// A page holds about sixty lines of nine points: the first paragraph, of a
// hundred, is cut at the end of the first page whatever the line height of a
// sans face, and the hundred and fifty lines need three pages for any line
// height from 3.4 to 4 mm.
const Memo kLongMemo{100, 25, 25};

TEST_P(FlowingReport, ALongTextFlowsOverThreePagesBelowEachPageHeader) {
    const RenderedReport report = render({kLongMemo});
    ASSERT_EQ(report.pages.size(), 3u);
    expectInsideTheBody(report);

    // Each page is cut after the last line that fits above the seam, and the
    // next page goes on with the line after it: the first cut falls inside the
    // first paragraph, a memo drawn from one document on both pages.
    std::vector<LinePlace> printed;
    for (size_t p = 0; p < report.pages.size(); ++p) {
        const std::vector<TextItem> lines = memoLines(report.pages[p]);
        ASSERT_FALSE(lines.empty()) << "page " << p + 1;
        for (const TextItem& t : lines)
            printed.push_back(*placeOf(t.text));
        if (p + 1 == report.pages.size()) break;
        const TextItem& last = lines.back();
        const TextItem next = memoLines(report.pages[p + 1]).front();
        EXPECT_LE(last.rect.bottom(), kBodyBottom - kSeam + kEpsilon) << "page " << p + 1;
        EXPECT_GT(last.rect.bottom() + next.rect.height(), kBodyBottom - kSeam + kEpsilon)
            << "page " << p + 1;
    }
    EXPECT_EQ(printed, allPlaces(kLongMemo));
    const size_t onFirstPage = memoLines(report.pages[0]).size();
    EXPECT_LT(onFirstPage, 100u);
    EXPECT_EQ(*placeOf(memoLines(report.pages[1]).front().text),
              LinePlace(1, static_cast<int>(onFirstPage) + 1));

    const QStringList lines = exportLines(report);
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^HCI+PHI+PHI+FP$")).match(shape(lines)).hasMatch())
        << shape(lines).toStdString();
    EXPECT_EQ(placesIn(lines), allPlaces(kLongMemo));

    const QString pdf = path("indicaciones.pdf");
    ASSERT_TRUE(writePdf(report, pdf, QStringLiteral("Indicaciones")));
    EXPECT_EQ(testing::pdfPages(pdf), 3);
    const QString text = testing::pdfText(pdf);
    EXPECT_EQ(placesIn(text.split('\n')), allPlaces(kLongMemo));
    const QStringList pdfPages = text.split('\f');
    ASSERT_GE(pdfPages.size(), 3);
    for (int p = 0; p < 3; ++p) {
        EXPECT_TRUE(pdfPages[p].contains(QStringLiteral("Consultorio de nutrición"))) << p;
        EXPECT_TRUE(pdfPages[p].contains(QStringLiteral("Página %1 de 3").arg(p + 1))) << p;
        EXPECT_EQ(pdfPages[p].contains(QStringLiteral("Firma")), p == 2) << p;
    }
}

TEST_P(FlowingReport, AGrownTextPushesDownWhatFollowsAndStretchesItsFrame) {
    const RenderedReport report = render({{6, 6}, {2}});
    ASSERT_EQ(report.pages.size(), 1u);
    const Page& page = report.pages[0];
    const auto title = find(page, QStringLiteral("Consulta 1"));
    const auto signature = find(page, QStringLiteral("Firma"));
    const auto user = find(page, QStringLiteral("Dra. Ana López"));
    const auto next = find(page, QStringLiteral("Consulta 2"));
    ASSERT_TRUE(title && signature && user && next);
    double memoBottom = 0;
    for (const TextItem& t : printedLines(page))
        if (std::abs(t.rect.left() - kMemoLeft) < 0.5 && t.rect.top() < next->rect.top())
            memoBottom = std::max(memoBottom, t.rect.bottom());
    EXPECT_DOUBLE_EQ(title->rect.top(), kBodyTop);
    EXPECT_GT(signature->rect.top(), kBodyTop + 16 + 10);
    // The gap between the memo and the signature is kept; the user's name
    // beside the signature moves with it; the frame still holds the memo.
    EXPECT_GE(signature->rect.top(), memoBottom + 3 - kEpsilon);
    EXPECT_LT(signature->rect.top(), memoBottom + 4);
    EXPECT_DOUBLE_EQ(user->rect.top(), signature->rect.top());
    ASSERT_EQ(page.boxes.size(), 2u);
    EXPECT_DOUBLE_EQ(page.boxes[0].rect.top(), kBodyTop + 7);
    EXPECT_DOUBLE_EQ(page.boxes[0].rect.bottom(), signature->rect.top() - 2);
    // The next band starts where this one, grown, ends.
    EXPECT_DOUBLE_EQ(next->rect.top(), signature->rect.top() + 24 - 16);
}

TEST_P(FlowingReport, ShortBandsThatDoNotFitMoveWholeToTheNextPage) {
    const RenderedReport report = render(std::vector<Memo>(30, Memo{2, 2}));
    ASSERT_GT(report.pages.size(), 2u);
    expectInsideTheBody(report);
    const QStringList lines = exportLines(report);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^(H(CI+F)+P)+$")).match(shape(lines)).hasMatch())
        << shape(lines).toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("Firma")).size(), 30);
}

// What a reader gets of a report: every printed line with its page and place,
// and the text of its PDF.
std::vector<std::string> layoutOf(const RenderedReport& report, const QString& pdf) {
    QStringList out;
    for (size_t p = 0; p < report.pages.size(); ++p)
        for (const TextItem& t : printedLines(report.pages[p]))
            out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(p + 1)
                       .arg(t.rect.left(), 0, 'f', 3)
                       .arg(t.rect.top(), 0, 'f', 3)
                       .arg(t.rect.width(), 0, 'f', 3)
                       .arg(t.rect.height(), 0, 'f', 3)
                       .arg(t.text);
    if (!writePdf(report, pdf, QStringLiteral("Indicaciones"))) out << QStringLiteral("sin PDF");
    out << testing::pdfText(pdf).split('\n');
    std::vector<std::string> lines;
    for (const QString& line : out)
        lines.push_back(line.toStdString());
    return lines;
}

// Another sans face that a workstation installs, and that the system's font
// configuration then gives for "Arial", changes nothing of a report: its
// faces are the installed ones named outright.
TEST_P(FlowingReport, AnotherSansFaceTakingOverArialChangesNoLine) {
    const std::vector<Memo> memos{kLongMemo, {3, 4}};
    const std::vector<std::string> before = layoutOf(render(memos), path("antes.pdf"));
    ASSERT_GT(before.size(), 150u);
    EXPECT_EQ(
        QFontInfo(layoutFont(FontSpec{QStringLiteral("Arial"), 9, false, false, false}, FontSpec{}))
            .family(),
        QStringLiteral("Liberation Sans"));

    const int condensed = QFontDatabase::addApplicationFont(
        QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf"));
    for (const char* face : {"Arial", "Helvetica", "Tahoma", "Verdana", "MS Sans Serif"})
        QFont::insertSubstitution(QString::fromUtf8(face), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("DejaVu Serif"));
    const std::vector<std::string> after = layoutOf(render(memos), path("despues.pdf"));
    for (const char* face : {"Arial", "Helvetica", "Tahoma", "Verdana", "MS Sans Serif"})
        QFont::removeSubstitutions(QString::fromUtf8(face));
    QFontDatabase::removeApplicationFont(condensed);

    EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(MemoAndGrowingText, FlowingReport,
                         ::testing::Values("Indicaciones.rpt", "Preparacion.rpt"),
                         [](const auto& p) { return vitaplena::testing::caseName(p.param); });

}  // namespace
}  // namespace vitaplena::report
