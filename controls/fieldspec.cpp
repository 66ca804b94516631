#include "controls/fieldspec.h"

#include <algorithm>

#include "controls/picture.h"
#include "controls/val.h"
#include "platform/ui/kept_number.h"

namespace vitaplena {

FIELDSPEC::FIELDSPEC(QString name, QChar type, int length, int decimals, QString picture)
    : name_(std::move(name)),
      type_(type),
      length_(length),
      decimals_(decimals),
      picture_(std::move(picture)) {}

int FIELDSPEC::displayWidth() const {
    const Picture p = Picture::parse(picture_);
    return p.templ.isEmpty() ? length_ : int(p.templ.size());
}

QString FIELDSPEC::TRANSFORM(double value, const NumberSettings& settings) const {
    const Picture p = Picture::parse(picture_);
    if (p.templ.isEmpty()) return Str(value, length_, decimals_, settings.decimalSep);
    if (type_ == u'C' && value == 0) {
        // An empty time shows its separators only, so the first digit typed
        // is not taken for a tens digit.
        QString blank = p.templ;
        for (QChar& c : blank)
            if (isDigitPlace(c)) c = u' ';
        return blank;
    }
    return formatByTemplate(value, p.templ, settings);
}

double FIELDSPEC::numberOf(const QString& text, const NumberSettings& settings) const {
    QString clean;
    clean.reserve(text.size());
    for (QChar c : text) {
        if (c == settings.thousandsSep && c != settings.decimalSep) continue;
        if (c == u' ' || c == u'$') continue;
        clean += c;
    }
    return Val(clean, settings.decimalSep);
}

bool FIELDSPEC::holds(double value, const NumberSettings& settings) const {
    return !TRANSFORM(value, settings).contains(u'*');
}

std::pair<int, int> FIELDSPEC::digitPlaces() const {
    const QString templ = Picture::parse(picture_).templ;
    if (templ.isEmpty())
        return {std::max(1, length_ - (decimals_ > 0 ? decimals_ + 1 : 0)), decimals_};
    const qsizetype point = templ.indexOf(u'.');
    const QString whole = point < 0 ? templ : templ.left(point);
    const QString fraction = point < 0 ? QString() : templ.mid(point + 1);
    const auto places = [](const QString& part) {
        return int(std::count_if(part.begin(), part.end(), isDigitPlace));
    };
    return {std::max(1, places(whole)), places(fraction)};
}

QString FIELDSPEC::largestNumber() const {
    const auto [whole, decimals] = digitPlaces();
    return ui::largestKept(whole + (decimals > 0 ? decimals + 1 : 0), decimals);
}

QString FIELDSPEC::leastNumber() const {
    const auto [whole, decimals] = digitPlaces();
    // A single place holds the "0" before the point, with no room for a sign.
    if (whole == 1) return QStringLiteral("0");
    return u'-' + QString(whole - 1, u'9') +
           (decimals > 0 ? u'.' + QString(decimals, u'9') : QString());
}

FIELDSPEC FIELDSPEC::narrowedTo(const FIELDSPEC& other) const {
    const auto [whole, decimals] = digitPlaces();
    const auto [otherWhole, otherDecimals] = other.digitPlaces();
    const int places = std::min(whole, otherWhole);
    const int fraction = std::min(decimals, otherDecimals);
    return {name_, u'N', places + (fraction > 0 ? fraction + 1 : 0), fraction};
}

}  // namespace vitaplena
