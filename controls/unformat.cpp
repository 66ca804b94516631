#include "controls/unformat.h"

#include <algorithm>
#include <cmath>

#include "controls/picture.h"
#include "controls/val.h"

namespace vitaplena {

namespace {

// A number shown through the "D" function: the digits of the day, month and
// year slots of the date format, joined in the order they appear.
double dateShapedNumber(const QString& text, const QString& dateFormat) {
    const ui::DateSlots found = ui::dateSlots(dateFormat);
    ui::DateSlot places[3] = {found.month, found.day, found.year};
    std::sort(std::begin(places), std::end(places),
              [](const ui::DateSlot& a, const ui::DateSlot& b) { return a.pos < b.pos; });
    QString joined;
    for (const ui::DateSlot& s : places)
        if (s.pos >= 0) joined += text.mid(s.pos, s.width);
    return Val(joined);
}

// Strips a negative marker that the picture functions allow.
bool takeNegativeMarker(QString& t, const QString& functions) {
    if (functions.contains(u'X') && t.endsWith(u"DB")) {
        t = t.chopped(2).trimmed();
        return true;
    }
    if ((functions.contains(u'(') || functions.contains(u')')) && t.startsWith(u'(') &&
        t.endsWith(u')')) {
        t = t.mid(1, t.size() - 2).trimmed();
        return true;
    }
    if (functions.contains(u'C') && t.endsWith(u"CR")) {
        t = t.chopped(2).trimmed();
        return true;
    }
    return false;
}

// The digits of t read against a numeric template, aligned on the point.
double readAgainstTemplate(const QString& t, const QString& p, QChar decimalSep, bool& negative) {
    const qsizetype d = t.contains(decimalSep) ? t.indexOf(decimalSep) : t.size();
    const qsizetype q = p.contains(u'.') ? p.indexOf(u'.') : p.size();
    qsizetype j = d > q ? d - q : 0;
    qsizetype i = d > q ? 0 : q - d;
    QString collected;
    double whole = 0;
    bool inFraction = false;
    for (; i < p.size() && j < t.size(); ++i, ++j) {
        const QChar c = t[j];
        if (c == decimalSep && !inFraction) {
            whole = Val(collected);
            collected.clear();
            inFraction = true;
        } else if (isDigitPlace(p[i])) {
            if (c.isDigit())
                collected += c;
            else if (c == u'-')
                negative = true;
        }
    }
    collected += t.mid(j);
    if (!inFraction) return Val(collected);
    return whole + Val(collected) / std::pow(10.0, double(collected.size()));
}

QString unformatText(const QString& text, const Picture& pic) {
    if (!pic.hasFunction(u'R')) return text;
    QString out;
    qsizetype j = 0;
    for (qsizetype i = 0; i < pic.templ.size() && j < text.size(); ++i, ++j)
        if (isTextPlace(pic.templ[i])) out += text[j];
    return out + text.mid(j);
}

Unformatted unformatLogical(const QString& text, const Picture& pic, NationStrings& words) {
    QStringList yes;
    if (pic.hasFunction(u'L') || pic.templ.contains(u'L')) {
        yes = {QStringLiteral("TRUE"), QStringLiteral(".T."), QStringLiteral("T"),
               QStringLiteral("YES"), QStringLiteral("Y")};
    } else {
        yes = {words.NATIONSTRING(0x2003), QStringLiteral(".T."), words.NATIONSTRING(0x2001),
               words.NATIONSTRING(0x2007), words.NATIONSTRING(0x2005)};
    }
    QString probe;
    if (pic.hasFunction(u'R')) {
        qsizetype i = 0;
        while (i < pic.templ.size() && pic.templ[i] != u'Y' && pic.templ[i] != u'L')
            ++i;
        if (i >= pic.templ.size() || i >= text.size()) return std::monostate{};
        probe = text[i];
    } else if (!pic.templ.isEmpty()) {
        probe = text.left(1);
    } else {
        probe = text.trimmed();
    }
    probe = probe.toUpper();
    for (const QString& word : yes)
        if (!word.isEmpty() && probe == word) return true;
    return false;
}

}  // namespace

double unformatNumber(const QString& text, const QString& picture, const NumberSettings& settings) {
    const Picture pic = Picture::parse(picture);
    QString t = text.trimmed();
    bool negative = false;
    if (!pic.functions.isEmpty()) negative = takeNegativeMarker(t, pic.functions);
    if (t.count(u'-') > pic.templ.count(u'-')) negative = true;
    const double v = pic.templ.isEmpty()
                         ? std::fabs(Val(t, settings.decimalSep))
                         : readAgainstTemplate(t, pic.templ, settings.decimalSep, negative);
    return negative ? -v : v;
}

Unformatted UNFORMAT(const QString& text, const QString& picture, const QString& type,
                     const NumberSettings& settings, NationStrings& words,
                     const QString& dateFormat) {
    const Picture pic = Picture::parse(picture);
    switch (charAt(type, 0).toUpper().unicode()) {
        case u'N':
            if (pic.hasFunction(u'D')) return dateShapedNumber(text, dateFormat);
            return unformatNumber(text, picture, settings);
        case u'C':
            return unformatText(text, pic);
        case u'L':
            return unformatLogical(text, pic, words);
        case u'D':
            return ui::readDate(text, pic.hasFunction(u'E') ? ui::kShortDateFormat : dateFormat)
                .date;
        default:
            return std::monostate{};
    }
}

}  // namespace vitaplena
