#include "platform/richtext/rtf_writer.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <cmath>
#include <optional>

#include "platform/richtext/font_faces.h"
#include "platform/richtext/rtf_charset.h"

namespace vitaplena::rtf {
namespace {

struct RunFormat {
    int font = 0;
    int halfPoints = 24;
    bool bold = false, italic = false, underline = false;
    int colour = 0;
    bool operator==(const RunFormat&) const = default;
};

bool isBulleted(const QTextList* list) {
    const auto style = list->format().style();
    return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
           style == QTextListFormat::ListSquare;
}

const char* numberingWord(QTextListFormat::Style style) {
    switch (style) {
        case QTextListFormat::ListLowerAlpha:
            return "\\pnlcltr";
        case QTextListFormat::ListUpperAlpha:
            return "\\pnucltr";
        case QTextListFormat::ListLowerRoman:
            return "\\pnlcrm";
        case QTextListFormat::ListUpperRoman:
            return "\\pnucrm";
        default:
            return "\\pndec";
    }
}

QString escaped(const QString& text) {
    QString out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += c;
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (c == QChar::LineSeparator) {
            out += "\\line ";
        } else if (u < 0x20 || c == QChar::ObjectReplacementCharacter) {
            continue;
        } else if (u < 0x80) {
            out += c;
        } else if (const int b = toCp1252(c); b >= 0) {
            out += QStringLiteral("\\'%1").arg(b, 2, 16, QChar('0'));
        } else {
            out += QStringLiteral("\\u%1?").arg(static_cast<int>(static_cast<int16_t>(u)));
        }
    }
    return out;
}

class Writer {
  public:
    explicit Writer(const QTextDocument& doc) : doc_(doc) {
        const QVariant named = doc.property(fonts::kMemoDefaultFace);
        fonts_ << (named.isValid() ? named.toString() : doc.defaultFont().family());
        colours_ << QColor();
        defaultHalfPoints_ = doc.defaultFont().pointSizeF() > 0
                                 ? static_cast<int>(std::lround(doc.defaultFont().pointSizeF() * 2))
                                 : 24;
    }

    QString run() {
        QString body;
        for (QTextBlock block = doc_.begin(); block.isValid(); block = block.next())
            body += paragraph(block);
        return header() + body + "}";
    }

  private:
    QString header() const {
        QString out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
        for (int i = 0; i < fonts_.size(); ++i)
            out += QStringLiteral("{\\f%1\\fnil %2;}").arg(i).arg(escaped(fonts_[i]));
        out += "}\r\n{\\colortbl ;";
        for (int i = 1; i < colours_.size(); ++i)
            out += QStringLiteral("\\red%1\\green%2\\blue%3;")
                       .arg(colours_[i].red())
                       .arg(colours_[i].green())
                       .arg(colours_[i].blue());
        return out + "}\r\n";
    }

    QString paragraph(const QTextBlock& block) {
        QString out = "\\pard" + alignmentWord(block.blockFormat().alignment()) + " ";
        if (const QTextList* list = block.textList()) out += numbering(list, block);
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().isValid())
                out += formatChange(it.fragment().charFormat()) + escaped(it.fragment().text());
        return out + "\\par\r\n";
    }

    static QString alignmentWord(Qt::Alignment a) {
        if (a & Qt::AlignHCenter) return "\\qc";
        if (a & Qt::AlignJustify) return "\\qj";
        if (a & Qt::AlignRight) return "\\qr";
        return {};
    }

    QString numbering(const QTextList* list, const QTextBlock& block) {
        if (isBulleted(list)) {
            const int symbol = fontIndex("Symbol");
            return QStringLiteral(
                       "{\\pntext\\f%1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf%1\\pnindent0{\\pntxtb\\'"
                       "b7}}"
                       "\\fi-360\\li360 ")
                .arg(symbol);
        }
        return QStringLiteral(
                   "{\\pntext\\f0 %1\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1"
                   "%2{\\pntxta.}}\\fi-360\\li360 ")
            .arg(escaped(list->itemText(block)), numberingWord(list->format().style()));
    }

    int fontIndex(const QString& family) {
        const auto at = fonts_.indexOf(family);
        if (at >= 0) return static_cast<int>(at);
        fonts_ << family;
        return static_cast<int>(fonts_.size() - 1);
    }

    int colourIndex(const QTextCharFormat& f) {
        if (!f.hasProperty(QTextFormat::ForegroundBrush) || f.foreground().style() == Qt::NoBrush)
            return 0;
        const QColor c = f.foreground().color().toRgb();
        const QColor plain(c.red(), c.green(), c.blue());
        const auto at = colours_.indexOf(plain, 1);
        if (at >= 0) return static_cast<int>(at);
        colours_ << plain;
        return static_cast<int>(colours_.size() - 1);
    }

    RunFormat runFormat(const QTextCharFormat& f) {
        RunFormat r;
        // A document drawn with installed faces still names the memo's own.
        const QString named = f.property(fonts::kMemoFaceProperty).toString();
        const QString face = named.isEmpty() ? f.fontFamilies().toStringList().value(0) : named;
        r.font = face.isEmpty() ? 0 : fontIndex(face);
        r.halfPoints = f.fontPointSize() > 0 ? static_cast<int>(std::lround(f.fontPointSize() * 2))
                                             : defaultHalfPoints_;
        r.bold = f.fontWeight() >= QFont::DemiBold;
        r.italic = f.fontItalic();
        r.underline = f.fontUnderline();
        r.colour = colourIndex(f);
        return r;
    }

    // Control words for what differs from the run before, ended by the space that delimits them.
    QString formatChange(const QTextCharFormat& f) {
        const RunFormat next = runFormat(f);
        const RunFormat before =
            current_.value_or(RunFormat{-1, -1, !next.bold, !next.italic, !next.underline, -1});
        current_ = next;
        QString out;
        if (next.font != before.font) out += QStringLiteral("\\f%1").arg(next.font);
        if (next.halfPoints != before.halfPoints)
            out += QStringLiteral("\\fs%1").arg(next.halfPoints);
        if (next.bold != before.bold) out += next.bold ? "\\b" : "\\b0";
        if (next.italic != before.italic) out += next.italic ? "\\i" : "\\i0";
        if (next.underline != before.underline) out += next.underline ? "\\ul" : "\\ulnone";
        if (next.colour != before.colour) out += QStringLiteral("\\cf%1").arg(next.colour);
        return out.isEmpty() ? out : out + " ";
    }

    const QTextDocument& doc_;
    QStringList fonts_;
    QList<QColor> colours_;
    int defaultHalfPoints_ = 24;
    std::optional<RunFormat> current_;
};

}  // namespace

QString writeRtf(const QTextDocument& doc) {
    return Writer(doc).run();
}

}  // namespace vitaplena::rtf
