#include "platform/report/slice_painter.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "platform/report/layout_units.h"

namespace vitaplena::report {
namespace {

// Half a twip: closer than this is the same place.
constexpr double kTouch = 0.5;

QRectF twips(const QRectF& mm) {
    return QRectF(toTwips(mm.x()), toTwips(mm.y()), toTwips(mm.width()), toTwips(mm.height()));
}

// The paragraph that runs across height y of the document, if any.
QTextBlock blockAcross(const QTextDocument& doc, double y) {
    const QAbstractTextDocumentLayout& layout = *doc.documentLayout();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QRectF r = layout.blockBoundingRect(block);
        if (r.top() < y - kTouch && r.bottom() > y + kTouch) return block;
        if (r.top() >= y) break;
    }
    return {};
}

// The lines of the paragraph whose tops lie within the slice.
void drawLinesWithin(QPainter& painter, const QTextBlock& block, const QRectF& slice) {
    const QTextLayout& layout = *block.layout();
    const QPointF origin = layout.position();
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const double top = origin.y() + line.y();
        if (top >= slice.top() - kTouch && top < slice.bottom() - kTouch)
            line.draw(&painter, origin);
    }
}

}  // namespace

// The document layout culls a paragraph's lines against the clip but keeps
// the line just above it: the paragraph cut at the top of the slice is drawn
// line by line here, and the document only from the paragraph after it. The
// clip the document is told lies a twip inside the slice, so that it leaves
// out the paragraphs that only touch it; the painter's clip is wide so that no
// italic overhang is lost.
void paintSlice(QPainter& painter, const RichItem& item) {
    painter.save();
    const QPointF documentTop = item.rect.topLeft() - QPointF(0, item.offset);
    painter.translate(toTwips(documentTop.x()), toTwips(documentTop.y()));
    const QRectF slice =
        twips(QRectF(-item.rect.width(), item.offset, 3 * item.rect.width(), item.rect.height()));
    painter.setClipRect(slice);
    painter.setPen(Qt::black);
    double top = slice.top();
    if (const QTextBlock cut = blockAcross(*item.document, top); cut.isValid()) {
        drawLinesWithin(painter, cut, slice);
        top = item.document->documentLayout()->blockBoundingRect(cut).bottom();
    }
    if (top < slice.bottom() - 2) {
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, Qt::black);
        context.clip = QRectF(slice.left(), top + 1, slice.width(), slice.bottom() - top - 2);
        item.document->documentLayout()->draw(&painter, context);
    }
    painter.restore();
}

}  // namespace vitaplena::report
