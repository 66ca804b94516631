#pragma once

#include <QPainter>

#include "platform/report/report_page.h"

namespace vitaplena::report {

// Draws the slice of a memo's document that the item shows, at its place on
// the page; the painter works in twips. Nothing of the lines above or below the
// slice is drawn, not even clipped away, so that a PDF's text holds each line
// of the memo once.
void paintSlice(QPainter& painter, const RichItem& item);

}  // namespace vitaplena::report
