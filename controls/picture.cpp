/*
 * Splits a picture into its function letters and its template, classifies template characters, and
 * writes a number into a template. Digits fill the digit places from the right, commas become
 * separators, and other characters stay as literals. A number that does not fit fills the whole
 * template with asterisks.
 */
#include "controls/picture.h"

#include <cmath>

namespace vitaplena {

Picture Picture::parse(const QString& picture) {
    Picture p;
    if (!picture.startsWith(u'@')) {
        p.templ = picture;
        return p;
    }
    const qsizetype blank = picture.indexOf(u' ');
    // "@R 999" gives functions "R" and template "999"; "@R" alone gives no template, and a picture
    // without "@" is all template.
    p.functions = picture.mid(1, blank < 0 ? -1 : blank - 1).toUpper();
    p.templ = blank < 0 ? QString() : picture.mid(blank + 1).trimmed();
    return p;
}

bool isDigitPlace(QChar c) {
    return c == u'9' || c == u'#' || c == u'$' || c == u'*';
}

bool isTextPlace(QChar c) {
    return QStringLiteral("ANX9#YL!").contains(c);
}

namespace {

QString overflow(const QString& templ) {
    return QString(templ.size(), u'*');
}

// Digits of |value| rounded to the given decimals, split at the point.
void digitsOf(double value, int decimals, QString& whole, QString& fraction) {
    const QString s = QString::number(std::fabs(value), 'f', decimals);
    const qsizetype dot = s.indexOf(u'.');
    whole = dot < 0 ? s : s.left(dot);
    fraction = dot < 0 ? QString() : s.mid(dot + 1);
    if (whole == u"0") whole = QStringLiteral("0");
}

}  // namespace

QString formatByTemplate(double value, const QString& templ, const NumberSettings& settings) {
    const qsizetype point = templ.indexOf(u'.');
    const qsizetype intEnd = point < 0 ? templ.size() : point;
    int decimals = 0;
    for (qsizetype i = intEnd + 1; i < templ.size(); ++i)
        if (isDigitPlace(templ[i])) ++decimals;
    QString whole, fraction;
    digitsOf(value, decimals, whole, fraction);
    // A value that rounds to zero, such as -0.001 at two decimals, gets no minus sign.
    const bool negative = value < 0 && (whole != u"0" || fraction.count(u'0') != fraction.size());

    QString out = templ;
    qsizetype next = whole.size() - 1;  // next integer digit to place, from the right
    bool signPlaced = !negative;
    for (qsizetype i = intEnd - 1; i >= 0; --i) {
        const QChar t = templ[i];
        if (isDigitPlace(t)) {
            if (next >= 0) {
                out[i] = whole[next--];
            } else if (!signPlaced) {
                out[i] = u'-';
                signPlaced = true;
            } else {
                out[i] = u' ';
            }
        } else if (t == u',') {
            out[i] = next >= 0 ? settings.thousandsSep : u' ';
        }
    }
    // Digits left over, or no place left for the minus, overflow: 1234 or -123 in "999" gives
    // "***". With "999.99", -12.5 becomes "-12.50", the sign taking the first free place left of
    // the digits.
    if (next >= 0 || !signPlaced) return overflow(templ);
    if (point >= 0) out[point] = settings.decimalSep;
    qsizetype f = 0;
    for (qsizetype i = intEnd + 1; i < templ.size(); ++i) {
        if (isDigitPlace(templ[i]))
            out[i] = fraction[f++];
        else if (templ[i] == u',')
            out[i] = settings.thousandsSep;
    }
    return out;
}

}  // namespace vitaplena
