#pragma once

#include <QString>
#include <QStringView>

namespace vitaplena {

// A text as a search compares it: lower-cased and without accents, so that
// "Plátano", "PLATANO" and "platano" read alike ("ñ" reads as "n"). Every
// character gives one character, so a prefix of a text folds to a prefix of
// its fold.
QString searchFold(QStringView text);

// Orders two texts as a sorted list shows them: by their folds, then, where
// the folds are equal, by the texts themselves; negative, 0 or positive.
int searchOrder(QStringView left, QStringView right);

// The text without its trailing blanks.
QString trimmedRight(QStringView text);

}  // namespace vitaplena
