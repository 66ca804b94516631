#pragma once

#include <QChar>
#include <QLocale>

namespace vitaplena {

// The process-wide number settings that the edits and calculators share.
// The edits read the separators at every key, so a change here takes effect
// at the next key; the calculators move the default decimals and switch the
// fixed and scientific modes off. One instance lives in the application
// context and is handed to every control.
struct NumberSettings {
    QChar decimalSep = u'.';
    QChar thousandsSep = u',';
    int defaultDecimals = 2;
    bool fixed = false;
    bool scientific = false;

    // Separators of the given locale, the other settings at their defaults.
    static NumberSettings fromLocale(const QLocale& locale) {
        NumberSettings s;
        s.takeSeparators(locale);
        return s;
    }
    void takeSeparators(const QLocale& locale) {
        decimalSep = locale.decimalPoint().at(0);
        thousandsSep = locale.groupSeparator().isEmpty() ? u',' : locale.groupSeparator().at(0);
    }
};

}  // namespace vitaplena
