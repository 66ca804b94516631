#pragma once

#include <QDate>
#include <QString>
#include <string>
#include <utility>

#include "record/consultation_section.h"

// The usual rows of a section, each with the empty value of its kind for a
// new consultation.
namespace vitaplena {

// A check box: stored as is, FALSE when new.
inline SectionRow logicalRow(std::string field, const char* property) {
    return {.field = std::move(field),
            .property = QString::fromLatin1(property),
            .fresh = QVariant(false)};
}

// A number edit or a list of codes: 0 when new. A radio group (whole both
// ways) holds an int, every other number a double.
inline SectionRow numberRow(std::string field, const char* property,
                            Conversion conversion = Conversion::AsIs) {
    const QVariant zero = conversion == Conversion::WholeBothWays ? QVariant(0) : QVariant(0.0);
    return {.field = std::move(field),
            .property = QString::fromLatin1(property),
            .conversion = conversion,
            .fresh = zero};
}

// row, with the label the page shows beside its control for messages
// about its value.
inline SectionRow labelled(SectionRow row, const QString& label) {
    row.label = label;
    return row;
}

// A text or memo edit: empty when new.
inline SectionRow textRow(std::string field, const char* property) {
    return {.field = std::move(field),
            .property = QString::fromLatin1(property),
            .fresh = QVariant(QString())};
}

// A date edit: the empty date when new.
inline SectionRow dateRow(std::string field, const char* property) {
    return {.field = std::move(field),
            .property = QString::fromLatin1(property),
            .fresh = QVariant(QDate())};
}

}  // namespace vitaplena
