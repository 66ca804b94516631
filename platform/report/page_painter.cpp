#include "platform/report/page_painter.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <functional>

#include "platform/report/layout_units.h"
#include "platform/report/slice_painter.h"

namespace vitaplena::report {
namespace {

QRectF twips(const QRectF& mm) {
    return QRectF(toTwips(mm.x()), toTwips(mm.y()), toTwips(mm.width()), toTwips(mm.height()));
}
QPointF twips(const QPointF& mm) {
    return QPointF(toTwips(mm.x()), toTwips(mm.y()));
}

int textFlags(Align align) {
    const int vertical = Qt::AlignVCenter | Qt::TextSingleLine;
    switch (align) {
        case Align::Center:
            return Qt::AlignHCenter | vertical;
        case Align::Right:
            return Qt::AlignRight | vertical;
        case Align::Left:
            break;
    }
    return Qt::AlignLeft | vertical;
}

QPen pen(const QColor& colour, double widthMm) {
    QPen p(colour);
    p.setWidthF(toTwips(widthMm));
    return p;
}

}  // namespace

void paintPage(QPainter& painter, const Page& page) {
    painter.save();
    const QPaintDevice* device = painter.device();
    painter.scale(device->logicalDpiX() / kTwipsPerInch, device->logicalDpiY() / kTwipsPerInch);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const BoxItem& b : page.boxes) {
        painter.setPen(b.width > 0 ? pen(b.color, b.width) : QPen(Qt::NoPen));
        painter.setBrush(b.fill.isValid() ? QBrush(b.fill) : QBrush(Qt::NoBrush));
        painter.drawRect(twips(b.rect));
    }
    for (const PictureItem& p : page.pictures)
        painter.drawImage(twips(p.rect), p.image);
    for (const LineItem& l : page.lines) {
        painter.setPen(pen(l.color, l.width));
        painter.drawLine(twips(l.from), twips(l.to));
    }
    for (const TextItem& t : page.texts) {
        painter.setFont(t.font);
        painter.setPen(t.color);
        painter.drawText(twips(t.rect), textFlags(t.align), t.text);
    }
    for (const RichItem& r : page.riches)
        paintSlice(painter, r);
    painter.restore();
}

QPageLayout pageLayout(const PageSetup& setup) {
    const QSizeF portrait = setup.landscape ? setup.paper.transposed() : setup.paper;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                       setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

bool paintPages(QPagedPaintDevice& device, const RenderedReport& report,
                const std::function<bool(int)>& onPage) {
    QPainter painter(&device);
    if (!painter.isActive()) return false;
    for (size_t i = 0; i < report.pages.size(); ++i) {
        if (onPage && !onPage(static_cast<int>(i) + 1)) return false;
        if (i > 0) device.newPage();
        paintPage(painter, report.pages[i]);
    }
    return true;
}

bool writePdf(const RenderedReport& report, const QString& path, const QString& title) {
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Vitaplena XR"));
    writer.setPageLayout(pageLayout(report.setup));
    return paintPages(writer, report);
}

}  // namespace vitaplena::report
