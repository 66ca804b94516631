#pragma once

#include <QDate>

#include "xbase/date.h"

namespace vitaplena::ui {

// The engine's date as Qt's: an empty date is a null QDate.
inline QDate toQDate(xbase::Date date) {
    return date.empty() ? QDate() : QDate(date.year(), date.month(), date.day());
}

// Qt's date as the engine's: a null or invalid QDate, or one the engine
// cannot hold, is the empty date.
inline xbase::Date fromQDate(const QDate& date) {
    if (!date.isValid()) return {};
    return xbase::Date::fromYmd(date.year(), date.month(), date.day()).value_or(xbase::Date());
}

}  // namespace vitaplena::ui
