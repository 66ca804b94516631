#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

#include "platform/report/report_definition.h"

class QTextDocument;

namespace vitaplena::report {

// A laid-out page: what to draw, in millimetres from the paper's top-left
// corner. The preview, the printer, the PDF and the plain-text export all work
// from these same pages.

struct TextItem {
    QRectF rect;  // one line of text
    QString text;
    QFont font;  // pixel size in layout units (twips)
    Align align = Align::Left;
    QColor color;
};

struct LineItem {
    QPointF from, to;
    double width = 0.25;
    QColor color;
};

struct BoxItem {
    QRectF rect;
    double width = 0.25;
    QColor color;
    QColor fill;
};

struct PictureItem {
    QRectF rect;
    QImage image;
};

// Formatted text (a rich-text memo): drawn from its document; its lines as
// plain text, with their offsets, for the text export. A memo that runs over
// several pages gives an item on each, showing one slice of the document.
struct RichItem {
    QRectF rect;                              // the slice shown, on the page
    double offset = 0;                        // mm of the document above the slice
    std::shared_ptr<QTextDocument> document;  // laid out in twips
    std::vector<TextItem> lines;              // those of the slice; rect and text only
};

struct Page {
    std::vector<TextItem> texts;
    std::vector<LineItem> lines;
    std::vector<BoxItem> boxes;
    std::vector<PictureItem> pictures;
    std::vector<RichItem> riches;
};

struct PageSetup {
    QSizeF paper;  // millimetres, oriented
    bool landscape = false;
    double exportCell = 2.5;
};

struct RenderedReport {
    PageSetup setup;
    std::vector<Page> pages;
};

}  // namespace vitaplena::report
