#include "controls/dateformat.h"

namespace vitaplena {

namespace {

struct Slot {
    qsizetype pos = -1;
    qsizetype width = 0;
};

Slot find(const QString& format, QStringView token) {
    const qsizetype at = format.indexOf(token, 0, Qt::CaseInsensitive);
    return at < 0 ? Slot{} : Slot{at, token.size()};
}

Slot yearSlot(const QString& format) {
    const Slot four = find(format, u"yyyy");
    return four.pos >= 0 ? four : find(format, u"yy");
}

bool readNumber(const QString& text, Slot slot, int& out) {
    if (slot.pos < 0 || slot.pos + slot.width > text.size()) return false;
    out = 0;
    for (qsizetype i = slot.pos; i < slot.pos + slot.width; ++i) {
        const QChar c = text[i];
        if (c == u' ') continue;
        if (!c.isDigit()) return false;
        out = out * 10 + (c.unicode() - u'0');
    }
    return true;
}

void write(QString& out, Slot slot, int number) {
    const QString digits =
        QString::number(number).rightJustified(slot.width, u'0').right(slot.width);
    out.replace(slot.pos, slot.width, digits);
}

void blank(QString& out, Slot slot) {
    if (slot.pos >= 0) out.replace(slot.pos, slot.width, QString(slot.width, u' '));
}

}  // namespace

QString DToC(xbase::Date date, const QString& format) {
    QString out = format;
    const Slot d = find(format, u"dd"), m = find(format, u"mm"), y = yearSlot(format);
    if (date.empty()) {
        blank(out, d);
        blank(out, m);
        blank(out, y);
        return out;
    }
    write(out, d, date.day());
    write(out, m, date.month());
    write(out, y, date.year());
    return out;
}

xbase::Date CToD(const QString& text, const QString& format) {
    const Slot ds = find(format, u"dd"), ms = find(format, u"mm"), ys = yearSlot(format);
    int d = 0, m = 0, y = 0;
    if (!readNumber(text, ds, d) || !readNumber(text, ms, m) || !readNumber(text, ys, y)) return {};
    if (ys.width == 2) y += y >= 50 ? 1900 : 2000;
    return xbase::Date::fromYmd(y, m, d).value_or(xbase::Date());
}

}  // namespace vitaplena
