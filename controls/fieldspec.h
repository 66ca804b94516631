#pragma once

#include <QString>
#include <optional>
#include <utility>

#include "controls/numbersettings.h"
#include "xbase/date.h"

namespace vitaplena {

// A field format: the type, width, decimals and picture that an edit lays
// its value out by. Type 'N' number, 'C' text, 'D' date.
class FIELDSPEC {
  public:
    FIELDSPEC(QString name, QChar type, int length, int decimals, QString picture = {});
    virtual ~FIELDSPEC() = default;

    const QString& name() const { return name_; }
    QChar type() const { return type_; }
    int length() const { return length_; }
    int decimals() const { return decimals_; }
    const QString& PICTURE() const { return picture_; }
    void setPicture(QString picture) { picture_ = std::move(picture); }

    // Width of the display text: the template's when there is a picture.
    int displayWidth() const;
    // A number laid out for display: right-aligned in displayWidth(),
    // asterisks when it does not fit.
    QString TRANSFORM(double value, const NumberSettings& settings) const;
    // The number a display text stands for (separators and blanks ignored).
    double numberOf(const QString& text, const NumberSettings& settings) const;
    // A number lays out without asterisks.
    bool holds(double value, const NumberSettings& settings) const;
    // The largest and the least number a numeric format lays out, written
    // with a decimal point ("999.99" and "-99.99" for 6 places with 2
    // decimals): the sign takes a digit's place.
    QString largestNumber() const;
    QString leastNumber() const;
    // A plain number format with the fewer whole places and the fewer
    // decimals of this one and other: it lays out only what both do.
    FIELDSPEC narrowedTo(const FIELDSPEC& other) const;
    // A time field: text laid out through a "99:99" picture.
    bool isTime() const { return type_ == u'C' && picture_.contains(QStringLiteral("99:99")); }

  private:
    // How many digits the format has places for before and after the point.
    std::pair<int, int> digitPlaces() const;

    QString name_;
    QChar type_;
    int length_;
    int decimals_;
    QString picture_;
};

}  // namespace vitaplena
