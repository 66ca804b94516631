#pragma once

#include <QString>
#include <array>

#include "record/dated_page.h"

// The symptoms text the diet-analysis print gives the report as "Sintomas":
// the report word of every symptom ticked on the symptoms page.
namespace vitaplena {

// One symptom box of the symptoms page: the property (and control) that
// holds it and the word the report writes for it when ticked.
struct SymptomBox {
    const char* property;
    const char* reportWord;  // UTF-8
};

// The 22 symptom boxes in box order, which is their order in the text.
const std::array<SymptomBox, 22>& symptomBoxes();

// EXPEDIENTE:SINTOMAS over what the symptoms page holds: the report words of
// the boxes ticked, in box order, separated by single blanks, with no blank
// at the end; empty when none is ticked. The free-text line plays no part.
// A print wants the page as it stands on screen, so the caller takes the
// page's values into page first.
QString SINTOMAS(const DatedPageValues& page);

}  // namespace vitaplena
