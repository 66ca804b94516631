#include "platform/richtext/rich_text.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include "tests/platform/richtext/qstring_printer.h"

namespace vitaplena {
namespace {

// What a reader sees of a document, with the document's defaults filled in.
QString describe(const QTextDocument& doc) {
    QString out;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const Qt::Alignment a = block.blockFormat().alignment();
        out += a & Qt::AlignHCenter   ? "[center"
               : a & Qt::AlignJustify ? "[justify"
               : a & Qt::AlignRight   ? "[right"
                                      : "[left";
        if (const QTextList* list = block.textList())
            out += QStringLiteral(" list%1").arg(static_cast<int>(list->format().style()));
        out += "]";
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const QStringList families = f.fontFamilies().toStringList();
            out +=
                QStringLiteral("<%1 %2pt%3%4%5 %6>")
                    .arg(families.value(0, doc.defaultFont().family()))
                    .arg(f.fontPointSize() > 0 ? f.fontPointSize() : doc.defaultFont().pointSizeF())
                    .arg(f.fontWeight() >= QFont::DemiBold ? " b" : "")
                    .arg(f.fontItalic() ? " i" : "")
                    .arg(f.fontUnderline() ? " u" : "")
                    .arg(f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().name()
                                                                     : "auto");
            out += it.fragment().text();
        }
        out += "\n";
    }
    return out;
}

bool isAscii(const QString& s) {
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x80; });
}

struct RoundTrip {
    const char* name;
    const char* rtf;
    const char* expected;  // describe() of the document read
};

void PrintTo(const RoundTrip& c, std::ostream* os) {
    *os << c.name;
}

class RichTextRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(RichTextRoundTrip, ReadsEachConstructAndWritesItBackTheSame) {
    QTextDocument first;
    readMemo(QString::fromUtf8(GetParam().rtf), first);
    EXPECT_EQ(describe(first), QString::fromUtf8(GetParam().expected));

    const QString written = writeMemo(first);
    EXPECT_TRUE(isRtfMemo(written));
    EXPECT_TRUE(isAscii(written)) << written.toStdString();
    QTextDocument second;
    readMemo(written, second);
    EXPECT_EQ(describe(second), describe(first)) << written.toStdString();
}

#define FONTS R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}{\f1\froman Times New Roman;}})"
#define COLOURS R"({\colortbl ;\red255\green0\blue0;\red0\green0\blue255;})"

INSTANTIATE_TEST_SUITE_P(
    Constructs, RichTextRoundTrip,
    ::testing::Values(
        RoundTrip{"plain_paragraphs", FONTS R"(\fs20 uno\par dos\par})",
                  "[left]<Arial 10pt auto>uno\n[left]<Arial 10pt auto>dos\n"},
        RoundTrip{"empty_paragraph", FONTS R"(\fs20 uno\par\par dos\par})",
                  "[left]<Arial 10pt auto>uno\n[left]\n[left]<Arial 10pt auto>dos\n"},
        RoundTrip{"alignments",
                  FONTS R"(\pard\qc a\par\pard\qr b\par\pard\qj c\par\pard\ql d\par})",
                  "[center]<Arial 12pt auto>a\n[right]<Arial 12pt auto>b\n"
                  "[justify]<Arial 12pt auto>c\n[left]<Arial 12pt auto>d\n"},
        RoundTrip{"bold_italic_underline", FONTS R"(\b a\i b\b0\ul c\i0 d\ulnone e})",
                  "[left]<Arial 12pt b auto>a<Arial 12pt b i auto>b<Arial 12pt i u auto>c"
                  "<Arial 12pt u auto>d<Arial 12pt auto>e\n"},
        RoundTrip{"fonts_and_sizes", FONTS R"(\f1\fs28 grande\f0\fs16 chica\fs21 media})",
                  "[left]<Times New Roman 14pt auto>grande<Arial 8pt auto>chica"
                  "<Arial 10.5pt auto>media\n"},
        RoundTrip{"colours", FONTS COLOURS R"(\cf1 rojo\cf2 azul\cf0 auto})",
                  "[left]<Arial 12pt #ff0000>rojo<Arial 12pt #0000ff>azul<Arial 12pt auto>auto\n"},
        RoundTrip{"bullets",
                  FONTS R"({\pntext\f1\'b7\tab}{\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'b7}})"
                        R"(\fi-360\li360 uno\par{\pntext\f1\'b7\tab}dos\par\pard fin\par})",
                  "[left list-1]<Arial 12pt auto>uno\n[left list-1]<Arial 12pt auto>dos\n"
                  "[left]<Arial 12pt auto>fin\n"},
        RoundTrip{"numbered",
                  FONTS R"({\pntext\f0 1.\tab}{\*\pn\pnlvlbody\pnf0\pnindent0\pnstart1\pndec)"
                        R"({\pntxta.}}\qc uno\par{\pntext\f0 2.\tab}dos\par})",
                  "[center list-4]<Arial 12pt auto>uno\n[center list-4]<Arial 12pt auto>dos\n"},
        RoundTrip{"lettered", FONTS R"({\*\pn\pnlvlbody\pnlcltr}a\par})",
                  "[left list-5]<Arial 12pt auto>a\n"},
        RoundTrip{"windows_1252_escapes", FONTS R"(Ni\'f1o, \'bfqu\'e9? 5\'80 \'93x\'94})",
                  "[left]<Arial 12pt auto>Niño, ¿qué? 5€ “x”\n"},
        RoundTrip{"unicode", FONTS R"(\uc1\u945?\u946? \u-10179?\u-8704? \u8364?})",
                  "[left]<Arial 12pt auto>αβ \xF0\x9F\x98\x80 €\n"},
        RoundTrip{"tab_and_line", FONTS R"(a\tab b\line c\par})",
                  "[left]<Arial 12pt auto>a\tb\u2028c\n"},
        RoundTrip{"escaped_specials", FONTS R"(\\ \{x\} {\b\{})",
                  "[left]<Arial 12pt auto>\\ {x} <Arial 12pt b auto>{\n"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(RichText, DocumentMadeInTheEditorSurvivesTheRoundTrip) {
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontFamilies({"Courier New"});
    bold.setFontPointSize(11);
    bold.setForeground(QColor(10, 120, 30));
    cursor.insertText("Recomendaciones {generales} \\ ", bold);
    cursor.insertText("para el paciente\tñandú € Ω 😀", QTextCharFormat());
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.insertBlock(centred);
    cursor.insertText("Beber agua");
    cursor.createList(QTextListFormat::ListDisc);
    cursor.insertBlock();
    cursor.insertText("Caminar");
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText("Uno");
    cursor.createList(QTextListFormat::ListDecimal);
    cursor.insertBlock();
    cursor.insertText("Dos");

    QTextDocument back;
    readMemo(writeMemo(doc), back);
    EXPECT_EQ(describe(back), describe(doc));
    EXPECT_EQ(back.toPlainText(), doc.toPlainText());
}

TEST(RichText, WrittenMemoIsWhatARichEditControlReads) {
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertText("Hola");
    cursor.createList(QTextListFormat::ListDisc);
    const QString rtf = writeMemo(doc);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
    EXPECT_TRUE(rtf.contains("{\\fonttbl{\\f0\\fnil "));
    EXPECT_TRUE(rtf.contains("{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1"));
    EXPECT_TRUE(rtf.contains("{\\f1\\fnil Symbol;}"));
    EXPECT_TRUE(rtf.trimmed().endsWith("Hola\\par\r\n}"));
}

TEST(RichText, EmptyDocumentRoundTripsToOneEmptyParagraph) {
    QTextDocument doc, back;
    readMemo(writeMemo(doc), back);
    EXPECT_EQ(back.blockCount(), 1);
    EXPECT_TRUE(back.toPlainText().isEmpty());
}

TEST(RichText, RealWorldRichEditMemoWithUnknownControlWords) {
    const char* memo =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang2058{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 "
        "Microsoft Sans Serif;}{\\f1\\fnil\\fcharset2 Symbol;}}\r\n"
        "{\\colortbl ;\\red128\\green0\\blue0;}\r\n"
        "{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard\\qc\\cf1\\lang2058\\b\\f0"
        "\\fs24 RECOMENDACIONES\\cf0\\b0\\fs17\\par\r\n"
        "\\pard\\sa200\\sl276\\slmult1 Consuma 2 litros de agua al d\\'eda.\\par\r\n"
        "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}"
        "\\fi-720\\li720\\sa200\\sl276\\slmult1 Evite az\\'facares\\par\r\n"
        "{\\pntext\\f1\\'B7\\tab}Camine {\\i 30 min}\\par\r\n"
        "\\pard\\sa200\\sl276\\slmult1\\lang10\\f2\\fs22\\par\r\n}\r\n";
    QTextDocument doc;
    readMemo(memo, doc);
    EXPECT_EQ(doc.toPlainText(),
              "RECOMENDACIONES\nConsuma 2 litros de agua al día.\nEvite azúcares\nCamine 30 min\n");
    const QTextBlock title = doc.begin();
    EXPECT_TRUE(title.blockFormat().alignment() & Qt::AlignHCenter);
    const QTextCharFormat titleFormat = title.begin().fragment().charFormat();
    EXPECT_EQ(titleFormat.fontWeight(), QFont::Bold);
    EXPECT_EQ(titleFormat.foreground().color(), QColor(128, 0, 0));
    EXPECT_EQ(titleFormat.fontFamilies().toStringList().value(0), "Microsoft Sans Serif");
    const QTextBlock bullet = title.next().next();
    ASSERT_NE(bullet.textList(), nullptr);
    EXPECT_EQ(bullet.textList(), bullet.next().textList());
    EXPECT_EQ(bullet.textList()->format().style(), QTextListFormat::ListDisc);
    EXPECT_EQ(memoPlainText(memo), doc.toPlainText());
}

TEST(RichText, WordStyleRtfWithManyDestinationsReadsItsText) {
    const char* memo =
        "{\\rtf1\\adeflang1025\\ansi\\ansicpg1252\\uc1\\adeff0\\deff0\\stshfdbch0{\\fonttbl"
        "{\\f0\\fbidi \\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New "
        "Roman;}}"
        "{\\*\\defchp \\fs22}{\\stylesheet{\\ql \\li0\\ri0 Normal;}}{\\*\\rsidtbl \\rsid1}"
        "{\\info{\\author Ana}{\\creatim\\yr2026\\mo12}}{\\*\\xmlnstbl {\\xmlns1 http://x}}"
        "\\paperw12240\\sectd\\pard\\plain \\rtlch\\af0 \\ltrch\\insrsid1 Dieta "
        "{\\field{\\*\\fldinst {HYPERLINK \"http://x\"}}{\\fldrslt {\\ul enlace}}} fin"
        "{\\*\\themedata 504b0304}{\\*\\datastore 0105}\\par}";
    EXPECT_EQ(memoPlainText(memo), "Dieta enlace fin");
}

struct PlainCase {
    const char* name;
    const char* memo;
    const char* expected;
};

void PrintTo(const PlainCase& c, std::ostream* os) {
    *os << c.name;
}

class PlainMemo : public ::testing::TestWithParam<PlainCase> {};

TEST_P(PlainMemo, MemoNotStartingWithRtfIsPlainText) {
    QTextDocument doc;
    readMemo(GetParam().memo, doc);
    EXPECT_EQ(doc.toPlainText(), QString::fromUtf8(GetParam().expected));
    EXPECT_EQ(memoPlainText(GetParam().memo), QString::fromUtf8(GetParam().expected));
    EXPECT_FALSE(isRtfMemo(GetParam().memo));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlainMemo,
    ::testing::Values(PlainCase{"windows_lines", "Tome agua\r\nCamine", "Tome agua\nCamine"},
                      PlainCase{"braces_and_backslashes", "{\\b no} es RTF", "{\\b no} es RTF"},
                      PlainCase{"rtf_not_at_start", " {\\rtf1 x}", " {\\rtf1 x}"},
                      PlainCase{"empty", "", ""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(RichText, MalformedMemosGiveWhatCanBeRead) {
    const std::vector<std::pair<const char*, const char*>> cases{
        {"{\\rtf1 {\\b Hola", "Hola"},
        {"{\\rtf1 a\\'", "a"},
        {"{\\rtf1 \\fs999999999999 a\\cf99999 b}", "ab"},
        {"{\\rtf1{\\colortbl;\\red999\\green-4;}\\cf1 x}", "x"},
        {"{\\rtf", ""},
    };
    for (const auto& [memo, text] : cases) {
        QTextDocument doc;
        readMemo(memo, doc);
        EXPECT_EQ(doc.toPlainText(), text) << memo;
    }
}

}  // namespace
}  // namespace vitaplena
