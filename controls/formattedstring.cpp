/*
 * Answers, for a picture's template, which 1-based positions take input (a text or digit place),
 * and where the nearest such position lies before or after a given one, stepping over literals.
 */
#include "controls/formattedstring.h"

#include "controls/picture.h"

namespace vitaplena {

std::optional<FormattedString> FormattedString::of(const QString& picture) {
    QString templ = Picture::parse(picture).templ;
    if (templ.isEmpty()) return std::nullopt;
    return FormattedString(std::move(templ));
}

bool FormattedString::isInputPosition(int pos) const {
    if (pos < 1 || pos > templ_.size()) return false;
    const QChar c = templ_[pos - 1];
    return isTextPlace(c) || isDigitPlace(c);
}

int FormattedString::nextInputPosition(int pos) const {
    const int last = int(templ_.size());
    for (int p = std::max(pos + 1, 1); p <= last; ++p)
        if (isInputPosition(p)) return p;
    return last + 1;
}

int FormattedString::prevInputPosition(int pos) const {
    for (int p = std::min(pos - 1, int(templ_.size())); p >= 1; --p)
        if (isInputPosition(p)) return p;
    return 0;
}

void FormattedString::TESTFIRSTCHAR(int& curPos) const {
    // With template "(999)", curPos becomes 2 whatever it held; with no input position at all it
    // becomes the length + 1.
    if (!isInputPosition(1)) curPos = nextInputPosition(1);
}

}  // namespace vitaplena
