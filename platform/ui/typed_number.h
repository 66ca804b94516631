#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// Numbers as a user types them in a grid's cell. The program writes numbers
// with a decimal point whatever the machine's locale, so a comma, a second
// point or a word is no number: read leniently, "1,5" would be taken as 1
// and "dos" as 0 without a word.
namespace vitaplena::ui {

// The number the C locale reads in text (QString::toDouble); none when it
// reads none, when the number is too long for a double to hold (a value that
// is not finite) or when a number that is not zero would come out as 0 for
// being too small. A number a person typed is taken as typed or refused,
// never changed into another.
std::optional<double> heldNumber(QStringView text);

// Digits with at most one decimal point among them, at least one digit
// ("2", "1.5", "0.25", ".5", "2."): its value. None for anything else, a
// sign or a blank included, and a number heldNumber refuses (400 digits).
std::optional<double> plainDecimal(QStringView text);

// A number typed in a cell: with the blanks at both ends removed, empty
// (worth 0) or a plain decimal, optionally after a "-" ("-1.5"). None for
// any other text ("1,5", "2.5.1", "1/2", "dos", "+1", "1e3").
std::optional<double> typedNumber(QStringView text);

// Whether text, with the blanks at both ends removed and after an optional
// "-", is digits with at most one decimal point, not 0 before the point, too
// many for a double to hold (a run of 400 digits): a number, only too large
// for any field, which heldNumber and typedNumber refuse.
bool tooLargeToHold(QStringView text);

// What a numeric cell of column tells when typed is no number: the text as
// quotedText quotes it and the column's caption as oneLineCaption writes it.
QString notANumberMessage(const QString& typed, const QString& column);

}  // namespace vitaplena::ui
