/*
 * Folds text for searching one character at a time: ASCII is only lower-cased, and other
 * characters lose a canonical accent and are case-folded. searchOrder sorts by the folds and
 * breaks ties on the raw texts; trimmedRight drops trailing spaces only.
 */
#include "controls/search_fold.h"

namespace vitaplena {
namespace {

// The base letter of an accented one (its canonical decomposition's first
// character), lower-cased.
QChar foldChar(QChar c) {
    if (c.unicode() < 0x80) return c.toLower();
    // Only the decomposition's first character is kept, so the fold stays one character per input
    // character.
    if (c.decompositionTag() == QChar::Canonical) c = c.decomposition().front();
    return c.toCaseFolded();
}

}  // namespace

QString searchFold(QStringView text) {
    QString folded(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        folded[i] = foldChar(text[i]);
    return folded;
}

int searchOrder(QStringView left, QStringView right) {
    const int byFold = QStringView(searchFold(left)).compare(searchFold(right));
    // Texts with equal folds still get a fixed order, by their UTF-16 code units.
    return byFold != 0 ? byFold : left.compare(right);
}

QString trimmedRight(QStringView text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.left(end).toString();
}

}  // namespace vitaplena
