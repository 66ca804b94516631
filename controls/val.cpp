#include "controls/val.h"

#include <algorithm>
#include <cmath>

namespace vitaplena {

double Val(QStringView text, QChar decimalSep) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    double whole = 0;
    double scale = 0;  // 0 while reading the integer digits
    double fraction = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            const int d = c.unicode() - u'0';
            if (scale == 0) {
                whole = whole * 10 + d;
            } else {
                scale /= 10;
                fraction += d * scale;
            }
        } else if (scale == 0 && (c == u'.' || c == decimalSep)) {
            scale = 1;
        } else {
            break;
        }
    }
    const double v = whole + fraction;
    return negative && v != 0 ? -v : v;
}

QString Str(double value, int width, int decimals, QChar decimalSep) {
    if (value == 0) value = 0;  // never "-0"
    QString s = QString::number(value, 'f', decimals);
    if (s.startsWith(u'-') &&
        QString(s).remove(u'-').remove(u'.').count(u'0') == s.size() - 1 - (decimals > 0 ? 1 : 0))
        s.remove(0, 1);  // a negative value that rounds to zero
    if (decimals > 0 && decimalSep != u'.') s.replace(u'.', decimalSep);
    if (s.size() > width) return QString(width, u'*');
    return s.rightJustified(width, u' ');
}

int trustedDecimals(double value) {
    if (value == 0 || !std::isfinite(value)) return 15;
    return std::max(0, 14 - int(std::floor(std::log10(std::fabs(value)))));
}

}  // namespace vitaplena
