#include "controls/fieldspec.h"

#include "controls/picture.h"
#include "controls/val.h"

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

}  // namespace vitaplena
