#pragma once

#include <QString>

#include "record/dated_page.h"

// The texts the diet-analysis print reads from the eating-habits page as it
// stands on screen (the values the page last gave its section), each built
// from the page's answers.
namespace vitaplena {

// How the patient enjoys eating, from RGBDISFRUTA taken as a whole number:
// "Siempre", "Casi Siempre", "En Ocasiones", "Nunca" for 1 to 4; empty for
// any other value or none.
QString DISFRUTA(const DatedPageValues& habits);

// The current appetite, from RGBAPETACT: "Bueno", "Moderado", "Pobre" for 1
// to 3; empty for any other value or none.
QString APETITO(const DatedPageValues& habits);

// The feelings that make the patient eat, in box order (hunger, craving,
// anxiety, fear, joy, "it is time"), joined by a comma and a blank; the
// first keeps the blank of its text when it is not "Hambre". Empty when no
// box is ticked.
QString CUANDO(const DatedPageValues& habits);

}  // namespace vitaplena
