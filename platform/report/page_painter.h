#pragma once

#include <QPageLayout>
#include <QString>

#include "platform/report/report_page.h"

class QPainter;
class QPagedPaintDevice;

namespace vitaplena::report {

// Draws one page. REQUIRES: the painter's origin is the paper's top-left corner
// and one of its units is one device pixel (as QPainter starts on a device).
void paintPage(QPainter& painter, const Page& page);

// The page layout for the report's paper: its size, orientation, no margins.
QPageLayout pageLayout(const PageSetup& setup);

// Draws every page onto a paged device (printer or PDF writer) already given
// pageLayout(); onPage, when set, is told each page number before it is drawn
// and may answer false to stop. Returns false when stopped.
bool paintPages(QPagedPaintDevice& device, const RenderedReport& report,
                const std::function<bool(int)>& onPage = {});

// Writes the pages as a PDF file. Returns false when the file cannot be written.
bool writePdf(const RenderedReport& report, const QString& path, const QString& title);

}  // namespace vitaplena::report
