#pragma once

#include <QString>

namespace vitaplena {

// Returns the advice shown beside a child's requirement: why the level is
// left to the professional, the exercise to recommend, a rule of twenty
// hyphens and the source. Paragraphs are separated by two CR LF, the source
// by one; no CR LF at the end.
QString childEnergyAdvice();

}  // namespace vitaplena
