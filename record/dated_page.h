#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include "xbase/date.h"

namespace vitaplena {

// What a dated page holds, as the record keeps it apart from the page's
// widgets: the consultation's date, the date of the record loaded into the
// page, the modified flag and the page's values by property name (the name
// of the control that shows each one).
//
// A value is a QString for a text, a double for a number, an int for a
// radio group (the number of the button chosen, 0 for none), a bool for a
// check box and a QDate for a date (null while empty). A property never set
// reads as an invalid QVariant.
struct DatedPageValues {
    xbase::Date DFECHA;   // the date the consultation is shown and saved under
    xbase::Date DFECHAF;  // the date of the record loaded; empty for a new one
    bool LMODIFICADO = false;
    QVariantMap values;
    // Why a date field of the page holds what is not to be stored, one
    // phrase a field (recordDateFault); the page's date among them, which
    // DFECHA then does not stand for. Empty when every date may be stored.
    QStringList dateFaults = {};

    QVariant value(const QString& property) const { return values.value(property); }
    void set(const QString& property, const QVariant& value) { values.insert(property, value); }
};

}  // namespace vitaplena
