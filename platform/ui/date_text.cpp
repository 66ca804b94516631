#include "platform/ui/date_text.h"

namespace vitaplena::ui {
namespace {

DateSlot find(const QString& format, QStringView token) {
    const qsizetype at = format.indexOf(token, 0, Qt::CaseInsensitive);
    return at < 0 ? DateSlot{} : DateSlot{at, token.size()};
}

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool inside(DateSlot slot, qsizetype i) {
    return slot.pos >= 0 && i >= slot.pos && i < slot.pos + slot.width;
}

bool inSlot(const DateSlots& layout, qsizetype i) {
    return inside(layout.day, i) || inside(layout.month, i) || inside(layout.year, i);
}

void write(QString& out, DateSlot slot, int number) {
    if (slot.pos < 0) return;
    const QString digits =
        QString::number(number).rightJustified(slot.width, u'0').right(slot.width);
    out.replace(slot.pos, slot.width, digits);
}

void blank(QString& out, DateSlot slot) {
    if (slot.pos >= 0) out.replace(slot.pos, slot.width, QString(slot.width, u' '));
}

// Nothing but blanks, and the format's separators in their places.
bool isBlank(const QString& text, const QString& format, const DateSlots& layout) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u' ') continue;
        if (i >= format.size() || inSlot(layout, i) || text[i] != format[i]) return false;
    }
    return true;
}

// Every separator in its place, only digits and blanks in the slots and only
// blanks past the format's end.
bool hasTheFormatsShape(const QString& text, const QString& format, const DateSlots& layout) {
    if (text.size() < format.size()) return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (i >= format.size()) {
            if (c != u' ') return false;
        } else if (inSlot(layout, i)) {
            if (c != u' ' && !isAsciiDigit(c)) return false;
        } else if (c != format[i]) {
            return false;
        }
    }
    return true;
}

// The digits of a slot, blanks skipped; nullopt for a missing slot or one
// without a digit.
std::optional<int> slotNumber(const QString& text, DateSlot slot) {
    if (slot.pos < 0) return std::nullopt;
    int number = 0;
    bool anyDigit = false;
    for (qsizetype i = slot.pos; i < slot.pos + slot.width; ++i) {
        if (text[i] == u' ') continue;
        number = number * 10 + (text[i].unicode() - u'0');
        anyDigit = true;
    }
    return anyDigit ? std::optional<int>(number) : std::nullopt;
}

int withCentury(int year, DateSlot slot) {
    if (slot.width != 2) return year;
    return year + (year >= 50 ? 1900 : 2000);
}

DateReading refused(DateFault fault) {
    return {xbase::Date(), fault};
}

}  // namespace

DateSlots dateSlots(const QString& format) {
    const DateSlot fourDigitYear = find(format, u"yyyy");
    return {find(format, u"dd"), find(format, u"mm"),
            fourDigitYear.pos >= 0 ? fourDigitYear : find(format, u"yy")};
}

QString dateText(xbase::Date date, const QString& format) {
    const DateSlots layout = dateSlots(format);
    QString out = format;
    if (date.empty()) {
        blank(out, layout.day);
        blank(out, layout.month);
        blank(out, layout.year);
        return out;
    }
    write(out, layout.day, date.day());
    write(out, layout.month, date.month());
    write(out, layout.year, date.year());
    return out;
}

QString shownDateText(xbase::Date date, const QString& format) {
    return date.empty() ? QString() : dateText(date, format);
}

QString patternDateText(xbase::Date date, const QString& pattern, const QLocale& locale) {
    return date.empty() ? QString() : locale.toString(toQDate(date), pattern);
}

DateReading readDate(const QString& text, const QString& format) {
    const DateSlots layout = dateSlots(format);
    if (isBlank(text, format, layout)) return {};
    if (!hasTheFormatsShape(text, format, layout)) return refused(DateFault::NotADate);
    const std::optional<int> day = slotNumber(text, layout.day);
    const std::optional<int> month = slotNumber(text, layout.month);
    const std::optional<int> year = slotNumber(text, layout.year);
    if (!day || !month || !year) return refused(DateFault::NotADate);
    const int fullYear = withCentury(*year, layout.year);
    if (fullYear < 1) return refused(DateFault::YearOutOfRange);
    const std::optional<xbase::Date> date = xbase::Date::fromYmd(fullYear, *month, *day);
    if (!date) return refused(DateFault::NoSuchDay);
    return {*date, std::nullopt};
}

QString dateFaultText(const QString& typed, DateFault fault) {
    const QString shown = typed.trimmed();
    switch (fault) {
        case DateFault::NoSuchDay:
            return QStringLiteral("La fecha %1 no existe en el calendario.").arg(shown);
        case DateFault::YearOutOfRange:
            return QStringLiteral("La fecha %1 tiene un año fuera de 1 a 9999.").arg(shown);
        case DateFault::NotADate:
            break;
    }
    return QStringLiteral("%1 no es una fecha: escríbala como día/mes/año.").arg(shown);
}

QDate toQDate(xbase::Date date) {
    return date.empty() ? QDate() : QDate(date.year(), date.month(), date.day());
}

xbase::Date fromQDate(const QDate& date) {
    if (!date.isValid()) return {};
    return xbase::Date::fromYmd(date.year(), date.month(), date.day()).value_or(xbase::Date());
}

}  // namespace vitaplena::ui
