#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

#include "platform/report/page_painter.h"
#include "platform/report/rpreport.h"
#include "platform/report/text_export.h"
#include "tests/platform/report/report_tables.h"
#include "tests/platform/richtext/qstring_printer.h"
#include "xbase/codepage.h"

namespace vitaplena::report {
namespace {

// Letter paper, margins of 15 mm, a page footer of 6 mm and a page header of
// 12 mm, as both definitions have them.
constexpr double kBodyTop = 15 + 12;
constexpr double kBodyBottom = 279.4 - 15 - 6;
constexpr double kMemoLeft = 20 + 2;
constexpr double kEpsilon = 0.01;

// Paragraph n of a long memo names its number, so that the order shows.
QString paragraph(int n) {
    return QStringLiteral(
               "Indicación %1: tome un vaso de agua natural antes de cada comida y camine "
               "treinta minutos al día, de preferencia por la mañana; evite los refrescos y "
               "los jugos embotellados.")
        .arg(n, 3, 10, QChar('0'));
}

std::string rtfMemo(int paragraphs) {
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs18 ";
    for (int n = 1; n <= paragraphs; ++n) {
        for (const unsigned char c : xbase::utf8ToCp1252(paragraph(n).toStdString())) {
            if (c < 0x80) {
                rtf += static_cast<char>(c);
            } else {
                rtf += QStringLiteral("\\'%1").arg(c, 2, 16, QChar('0')).toStdString();
            }
        }
        rtf += "\\par ";
    }
    return rtf + "}";
}

std::string plainMemo(int paragraphs) {
    QStringList lines;
    for (int n = 1; n <= paragraphs; ++n)
        lines << paragraph(n);
    return xbase::utf8ToCp1252(lines.join(QStringLiteral("\r\n")).toStdString());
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

// True when the page's first line of memo is not the start of a paragraph.
bool startsInsideAParagraph(const Page& page) {
    for (const TextItem& t : printedLines(page))
        if (std::abs(t.rect.left() - kMemoLeft) < 0.5)
            return !t.text.startsWith(QStringLiteral("Indicación"));
    return false;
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

// The numbers of the paragraphs in the order the text names them.
std::vector<int> paragraphNumbers(const QString& text) {
    std::vector<int> numbers;
    static const QRegularExpression number(QStringLiteral("Indicación (\\d+):"));
    for (auto it = number.globalMatch(text); it.hasNext();)
        numbers.push_back(it.next().captured(1).toInt());
    return numbers;
}

std::vector<int> oneTo(int n) {
    std::vector<int> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), 1);
    return v;
}

// The same report with its long text as a rich-text memo and as a plain text
// field that grows.
class FlowingReport : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // One consultation for each count, its memo of that many paragraphs.
    RenderedReport render(const std::vector<int>& paragraphs) {
        const std::string folder = dir_.path().toStdString();
        testing::TableData table{
            "Consulta10.dbf",
            {{"NUMERO", 'N', 6, 0}, {"INICIAL", 'M', 10, 0}, {"PREPARA", 'M', 10, 0}},
            {},
            {}};
        for (size_t i = 0; i < paragraphs.size(); ++i)
            table.rows.push_back({testing::num(static_cast<double>(i + 1)),
                                  xbase::Value::character(rtfMemo(paragraphs[i])),
                                  xbase::Value::character(plainMemo(paragraphs[i]))});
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

TEST_P(FlowingReport, ALongTextFlowsOverThreePagesBelowEachPageHeader) {
    const int paragraphs = 75;
    const RenderedReport report = render({paragraphs});
    ASSERT_EQ(report.pages.size(), 3u);
    expectInsideTheBody(report);
    // A memo is drawn from one document on every page: the hard case is a
    // paragraph cut in two at a page's end, which this one has.
    if (!report.pages[0].riches.empty()) {
        EXPECT_TRUE(startsInsideAParagraph(report.pages[1]) ||
                    startsInsideAParagraph(report.pages[2]));
    }

    const QStringList lines = exportLines(report);
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^HCI+PHI+PHI+FP$")).match(shape(lines)).hasMatch())
        << shape(lines).toStdString();
    EXPECT_EQ(paragraphNumbers(lines.join('\n')), oneTo(paragraphs));
    EXPECT_EQ(lines.join('\n').count(QStringLiteral("los jugos embotellados.")), paragraphs);

    const QString pdf = path("indicaciones.pdf");
    ASSERT_TRUE(writePdf(report, pdf, QStringLiteral("Indicaciones")));
    EXPECT_EQ(testing::pdfPages(pdf), 3);
    const QString text = testing::pdfText(pdf);
    EXPECT_EQ(paragraphNumbers(text), oneTo(paragraphs));
    EXPECT_EQ(text.count(QStringLiteral("los jugos embotellados.")), paragraphs);
    const QStringList pdfPages = text.split('\f');
    ASSERT_GE(pdfPages.size(), 3);
    for (int p = 0; p < 3; ++p) {
        EXPECT_TRUE(pdfPages[p].contains(QStringLiteral("Consultorio de nutrición"))) << p;
        EXPECT_TRUE(pdfPages[p].contains(QStringLiteral("Página %1 de 3").arg(p + 1))) << p;
        EXPECT_EQ(pdfPages[p].contains(QStringLiteral("Firma")), p == 2) << p;
    }
}

TEST_P(FlowingReport, AGrownTextPushesDownWhatFollowsAndStretchesItsFrame) {
    const RenderedReport report = render({6, 1});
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
    const RenderedReport report = render(std::vector<int>(30, 2));
    ASSERT_GT(report.pages.size(), 2u);
    expectInsideTheBody(report);
    const QStringList lines = exportLines(report);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^(H(CI+F)+P)+$")).match(shape(lines)).hasMatch())
        << shape(lines).toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("Firma")).size(), 30);
}

INSTANTIATE_TEST_SUITE_P(MemoAndGrowingText, FlowingReport,
                         ::testing::Values("Indicaciones.rpt", "Preparacion.rpt"));

}  // namespace
}  // namespace vitaplena::report
