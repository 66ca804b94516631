#pragma once

#include <QRectF>
#include <vector>

#include "platform/report/fragment.h"

namespace vitaplena::report {

// One element of a band as built for the current row, in band coordinates.
struct BuiltElement {
    Page items;
    QRectF placed;           // where the definition puts it
    double growth = 0;       // how far it reaches below placed once its text has wrapped
    bool stretches = false;  // a box or an upright line, which stretches around what grows
};

// The band once its growing elements have grown. An element whose top lies at
// or below the bottom of a grown element's placed rectangle moves down by that
// growth, plus however far the grown element itself moved. A box or an upright
// line whose height spans a grown element stretches to its new bottom. The band
// grows by the largest move, and always reaches the bottom of what grew.
Fragment arrangeGrown(std::vector<BuiltElement> elements, double bandHeight);

}  // namespace vitaplena::report
