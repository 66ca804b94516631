#include "platform/report/band_builder.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <algorithm>

#include "platform/report/band_growth.h"
#include "platform/report/fitted_font.h"
#include "platform/report/layout_units.h"
#include "platform/report/report_data.h"
#include "platform/report/value_format.h"
#include "platform/richtext/font_faces.h"
#include "platform/richtext/rich_text.h"
#include "xbase/codepage.h"
#include "xbase/error.h"
#include "xbase/file_resolver.h"

namespace vitaplena::report {
namespace {

[[noreturn]] void fault(int line, const std::string& what) {
    throw xbase::Error(xbase::ErrorCode::Type, "report",
                       "línea " + std::to_string(line) + ": " + what);
}

std::vector<QString> wrapLines(const QString& text, const QFont& font, double widthTwips) {
    std::vector<QString> out;
    // Memos written on Windows end their lines with CR LF.
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n');
    for (const QString& paragraph : lines.split('\n')) {
        if (paragraph.trimmed().isEmpty()) {
            out.push_back({});
            continue;
        }
        QTextLayout layout(paragraph, font, layoutDevice());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(widthTwips);
            out.push_back(paragraph.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
    }
    return out;
}

Qt::Alignment qtAlign(Align align) {
    switch (align) {
        case Align::Center:
            return Qt::AlignHCenter;
        case Align::Right:
            return Qt::AlignRight;
        case Align::Left:
            break;
    }
    return Qt::AlignLeft;
}

// The document's printed lines as plain text, for the text export.
std::vector<TextItem> documentLines(const QTextDocument& doc, const QRectF& rect) {
    std::vector<TextItem> lines;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QPointF origin = layout->position();
        const QString prefix = block.textList() ? QStringLiteral("- ") : QString();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const QRectF r = line.naturalTextRect().translated(origin);
            TextItem item;
            item.rect = QRectF(rect.x() + toMm(r.x()), rect.y() + toMm(r.y()), toMm(r.width()),
                               toMm(r.height()));
            item.text = (i == 0 ? prefix : QString()) +
                        block.text().mid(line.textStart(), line.textLength()).trimmed();
            lines.push_back(item);
        }
    }
    return lines;
}

QRectF placedRect(const Element& e) {
    if (e.kind == ElementKind::Line) return QRectF(e.x, e.y, e.w, e.h).normalized();
    return QRectF(e.x, e.y, e.w, e.h);
}

bool stretches(const Element& e) {
    return e.kind == ElementKind::Box || (e.kind == ElementKind::Line && e.w == 0 && e.h != 0);
}

}  // namespace

CompiledBand compileBand(const Band& band, const ReportData& data) {
    CompiledBand c;
    c.band = &band;
    if (!band.when.empty()) c.when = data.compile(band.when);
    for (const Element& e : band.elements) {
        CompiledElement ce;
        ce.element = &e;
        if (!e.value.empty()) ce.value = data.compile(e.value);
        if (!e.when.empty()) ce.when = data.compile(e.when);
        c.elements.push_back(std::move(ce));
    }
    return c;
}

std::optional<Fragment> BandBuilder::build(const CompiledBand& band) const {
    if (!passes(band.when, band.band->line)) return std::nullopt;
    std::vector<BuiltElement> built;
    for (const CompiledElement& c : band.elements) {
        if (!passes(c.when, c.element->line)) continue;
        BuiltElement b;
        b.placed = placedRect(*c.element);
        b.growth = std::max(addElement(c, b.items) - b.placed.bottom(), 0.0);
        b.stretches = stretches(*c.element);
        built.push_back(std::move(b));
    }
    return arrangeGrown(std::move(built), band.band->height);
}

bool BandBuilder::passes(const std::optional<xbase::Expression>& when, int line) const {
    if (!when) return true;
    const xbase::Value v = when->evaluate(data_);
    if (v.type != xbase::ValueType::Logical) fault(line, "la condición if= no da un valor lógico");
    return v.logical;
}

// Returns how far down the element reaches once grown; a fixed element never
// makes its band taller.
double BandBuilder::addElement(const CompiledElement& c, Page& page) const {
    const Element& e = *c.element;
    switch (e.kind) {
        case ElementKind::Text:
            return addText(e, e.text, page);
        case ElementKind::Field:
            return addText(e, formatValue(c.value->evaluate(data_), e.format), page);
        case ElementKind::Memo: {
            const xbase::Value v = c.value->evaluate(data_);
            const bool isText =
                v.type == xbase::ValueType::Memo || v.type == xbase::ValueType::Character;
            return addMemo(e,
                           isText ? QString::fromStdString(xbase::cp1252ToUtf8(v.text))
                                  : formatValue(v, e.format),
                           page);
        }
        case ElementKind::Line:
            page.lines.push_back(
                LineItem{QPointF(e.x, e.y), QPointF(e.x + e.w, e.y + e.h), e.penWidth, e.color});
            return 0;
        case ElementKind::Box:
            page.boxes.push_back(BoxItem{QRectF(e.x, e.y, e.w, e.h), e.penWidth, e.color, e.fill});
            return 0;
        case ElementKind::Picture:
            addPicture(c, page);
            return 0;
    }
    return 0;
}

double BandBuilder::addText(const Element& e, const QString& text, Page& page) const {
    const QFont font = layoutFont(e.font, reportFont_);
    if (!e.grow) {
        QString oneLine = text;
        oneLine.remove('\r').replace('\n', ' ');
        const QFont drawn =
            e.fit ? fittedFont(font, oneLine, QSizeF(toTwips(e.w), toTwips(e.h))) : font;
        page.texts.push_back(
            TextItem{QRectF(e.x, e.y, e.w, e.h), oneLine, drawn, e.align, e.color});
        return 0;
    }
    const double lineHeight =
        std::max(toMm(QFontMetricsF(font, layoutDevice()).lineSpacing()), 0.1);
    // In a box one line high, as a cell of a row, the first line stands where
    // a fixed text would, centred, so that it shares its line with the cells
    // beside it; the box keeps that margin below its last line too.
    const double lead = e.h < 2 * lineHeight ? std::max((e.h - lineHeight) / 2, 0.0) : 0.0;
    double y = e.y + lead;
    for (const QString& line : wrapLines(text, font, toTwips(e.w))) {
        page.texts.push_back(
            TextItem{QRectF(e.x, y, e.w, lineHeight), line, font, e.align, e.color});
        y += lineHeight;
    }
    return std::max(y + lead, e.y + e.h);
}

double BandBuilder::addMemo(const Element& e, const QString& memo, Page& page) const {
    auto doc = std::make_shared<QTextDocument>();
    doc->documentLayout()->setPaintDevice(layoutDevice());
    QFont base(e.font.family.isEmpty() ? reportFont_.family : e.font.family);
    base.setPointSizeF(e.font.size > 0 ? e.font.size : reportFont_.size);
    doc->setDefaultFont(base);
    QTextOption option(qtAlign(e.align));
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc->setDefaultTextOption(option);
    doc->setDocumentMargin(0);
    readMemo(memo, *doc);
    fonts::useInstalledFaces(*doc);
    doc->setTextWidth(toTwips(e.w));
    const double height = std::max(e.h, toMm(doc->size().height()));
    RichItem item;
    item.rect = QRectF(e.x, e.y, e.w, height);
    item.lines = documentLines(*doc, item.rect);
    item.document = std::move(doc);
    page.riches.push_back(std::move(item));
    return e.y + height;
}

void BandBuilder::addPicture(const CompiledElement& c, Page& page) const {
    const Element& e = *c.element;
    const QString name = c.value ? formatValue(c.value->evaluate(data_), e.format) : e.text;
    if (name.isEmpty()) return;
    const std::string path = xbase::resolvePath(folder_.toStdString(), name.toStdString());
    QImage image(QString::fromStdString(path));
    if (image.isNull()) {
        if (c.value) return;  // a record without a picture
        fault(e.line, "no se pudo leer la imagen «" + name.toStdString() + "»");
    }
    QSizeF size = QSizeF(image.size()).scaled(QSizeF(e.w, e.h), Qt::KeepAspectRatio);
    const double dx = e.align == Align::Left    ? 0
                      : e.align == Align::Right ? e.w - size.width()
                                                : (e.w - size.width()) / 2;
    page.pictures.push_back(PictureItem{QRectF(QPointF(e.x + dx, e.y), size), image});
}

}  // namespace vitaplena::report
