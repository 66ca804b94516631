#pragma once

#include <QPoint>
#include <QString>
#include <array>

#include "platform/ui/window_layout.h"

// The twelve conditions that the family-history page ticks for the family
// and the diagnosis page for the patient: the same boxes, in the same order,
// with the same captions, in three columns of four.
namespace vitaplena {

// The captions in box order; the cardiovascular one takes two lines.
const std::array<QString, 12>& conditionCaptions();

// The check box of condition index (0 to 11) named name, with its text left
// of its box and its whole rectangle answering a click (the texts stand
// right-aligned in columns wider than most of them). Columns of four start
// at origin, in dialog units, every 176 units across and 20 down; the
// control takes the page's font.
ui::ControlSpec conditionBox(int id, int index, const QString& name, QPoint origin,
                             const ui::FontSpec& font);

}  // namespace vitaplena
