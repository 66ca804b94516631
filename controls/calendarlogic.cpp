/*
 * Holds the calendar's date arithmetic and input handling without any drawing. The constructor
 * snaps the grid to whole cells, and every move goes through moveTo, which reports whether the
 * painting must redo two cells or the whole month. The row and column mapping places the month's
 * first day in the column of its weekday, counted from the chosen first day of the week.
 */
#include "controls/calendarlogic.h"

#include <algorithm>

#include "controls/editevent.h"

namespace vitaplena {

namespace {

xbase::Date ymd(int y, int m, int d) {
    // The day is clamped to the month's length, so 31 January moved one month on becomes the last
    // day of February; a date fromYmd rejects falls back to a default-constructed Date.
    return xbase::Date::fromYmd(y, m, std::min(d, xbase::daysInMonth(y, m)))
        .value_or(xbase::Date());
}

}  // namespace

CalendarLogic::CalendarLogic(int width, int height, xbase::Date current)
    : NGRIDWIDTH((width / 7) * 7),
      NGRIDHEIGHT(((height - NTITLEHEIGHT) / 6) * 6),
      NWIDTH(width),
      current_(current.empty() ? xbase::Date::today() : current) {
    NGRIDRIGHT = NGRIDLEFT + NGRIDWIDTH;
    NGRIDBOTTOM = NGRIDTOP + NGRIDHEIGHT;
}

QRect CalendarLogic::cellRect(int row, int column) const {
    // Columns are 1-based, so column 1 starts at NGRIDLEFT; row 0, the weekday names, starts at
    // NGRIDTOP.
    return QRect(NGRIDLEFT + (column - 1) * cellWidth(), NGRIDTOP + row * rowHeight(), cellWidth(),
                 rowHeight());
}

bool CalendarLogic::isWeekendColumn(int index) const {
    const int dow = weekdayOfColumn(index).dayOfWeek();
    // With the numbering firstDay uses (1 Sunday), 1 and 7 are Sunday and Saturday.
    return dow == 1 || dow == 7;
}

xbase::Date CalendarLogic::weekdayOfColumn(int index) const {
    // 20 October 1996 was a Sunday.
    return xbase::Date::fromYmd(1996, 10, 20)->addDays(firstDay() - 1 + index);
}

xbase::Date CalendarLogic::firstOfMonth() const {
    return ymd(current_.year(), current_.month(), 1);
}

xbase::Date CalendarLogic::lastOfMonth() const {
    // ymd clamps day 31 to the month's last day.
    return ymd(current_.year(), current_.month(), 31);
}

int CalendarLogic::CASTDATE2COLUMN(xbase::Date date) const {
    const int c = date.dayOfWeek() - (firstDay() - 1);
    // Shifts the weekday so the week's first day is column 1, wrapping by 7: a Sunday (1) in
    // Monday-first weeks gives 1 - 1 = 0, hence column 7.
    return c <= 0 ? c + 7 : c;
}

xbase::Date CalendarLogic::CASTROWCOL2DATE(int row, int column) const {
    const xbase::Date first = firstOfMonth();
    // Row 1 holds the 1st in its weekday column; cells before it give dates of the previous month.
    return first.addDays((row - 1) * 7 + (column - CASTDATE2COLUMN(first)));
}

int CalendarLogic::CURRENTROWNUMBER() const {
    // If the 1st falls in column 3, day 5 gives (5 + 3 - 2) / 7 + 1 = 1, and day 6 gives 2.
    return (current_.day() + CASTDATE2COLUMN(firstOfMonth()) - 2) / 7 + 1;
}

CalendarLogic::Change CalendarLogic::moveTo(xbase::Date date) {
    // An empty date or the current day itself reports None, so nothing is repainted.
    if (date.empty() || date == current_) return Change::None;
    const bool sameMonth = date.year() == current_.year() && date.month() == current_.month();
    current_ = date;
    return sameMonth ? Change::WithinMonth : Change::OutsideMonth;
}

CalendarLogic::Change CalendarLogic::setCurrentDate(xbase::Date date) {
    return moveTo(date);
}

CalendarLogic::Change CalendarLogic::MOVEDAYS(int n) {
    return moveTo(current_.addDays(n));
}

CalendarLogic::Change CalendarLogic::MOVEMONTHS(int n) {
    int y = current_.year();
    int m = current_.month() + n;
    // A month below 1 becomes December of the year before, and one above 12 becomes January of the
    // year after.
    if (m < 1) {
        m = 12;
        --y;
    } else if (m > 12) {
        m = 1;
        ++y;
    }
    const Change c = moveTo(ymd(y, m, current_.day()));
    // Any real month change is reported as OutsideMonth, since a different month is shown.
    return c == Change::None ? c : Change::OutsideMonth;
}

CalendarLogic::Change CalendarLogic::MOVEYEARS(int n) {
    const Change c = moveTo(ymd(current_.year() + n, current_.month(), current_.day()));
    return c == Change::None ? c : Change::OutsideMonth;
}

CalendarLogic::Change CalendarLogic::MOVEFIRSTOFMONTH() {
    return moveTo(firstOfMonth());
}

CalendarLogic::Change CalendarLogic::MOVELASTOFMONTH() {
    return moveTo(lastOfMonth());
}

CalendarLogic::Change CalendarLogic::KEYDOWN(int key) {
    switch (key) {
        case vk::Left:
            return MOVEDAYS(-1);
        case vk::Right:
            return MOVEDAYS(1);
        case vk::Up:
            return MOVEDAYS(-7);
        case vk::Down:
            return MOVEDAYS(7);
        case vk::PageUp:
            return MOVEMONTHS(-1);
        case vk::PageDown:
            return MOVEMONTHS(1);
        case vk::Home:
            return MOVEFIRSTOFMONTH();
        case vk::End:
            return MOVELASTOFMONTH();
        default:
            return Change::None;
    }
}

std::optional<xbase::Date> CalendarLogic::dayAt(QPoint at) const {
    // A grid too small for a single cell has no day to hit.
    if (cellWidth() <= 0 || rowHeight() <= 0) return std::nullopt;
    // Rows count from the title band's bottom, so row 0, the weekday names, is refused below.
    const int row = (at.y() - NTITLEHEIGHT) / rowHeight();
    const int column = at.x() / cellWidth() + 1;
    if (row < 1 || row > 6 || column < 1 || column > 7) return std::nullopt;
    const xbase::Date d = CASTROWCOL2DATE(row, column);
    // Cells outside the month's days belong to other months and choose nothing.
    if (d < firstOfMonth() || d > lastOfMonth()) return std::nullopt;
    return d;
}

CalendarLogic::Click CalendarLogic::MOUSEBUTTONUP(QPoint at) {
    if (at.y() > NTITLEHEIGHT) {
        const std::optional<xbase::Date> d = dayAt(at);
        return d && moveTo(*d) != Change::None ? Click::Moved : Click::Nothing;
    }
    // The leftmost and rightmost 20 pixels of the title band step one month back or forward.
    if (at.x() < 20) return MOVEMONTHS(-1) == Change::None ? Click::Nothing : Click::Moved;
    if (at.x() > NGRIDRIGHT - 20)
        return MOVEMONTHS(1) == Change::None ? Click::Nothing : Click::Moved;
    // The rectangles count their right and bottom edges in.
    const auto inside = [&](const QRect& r) {
        return !r.isNull() && at.x() >= r.left() && at.x() <= r.left() + r.width() &&
               at.y() >= r.top() && at.y() <= r.top() + r.height();
    };
    if (inside(MONTHRECT)) return Click::EditMonth;
    if (inside(YEARRECT)) return Click::EditYear;
    return Click::Nothing;
}

std::optional<xbase::Date> CalendarLogic::MOUSEBUTTONDOUBLECLICK(QPoint at) const {
    // A double-click on the weekday-name row or off the month's days gives nothing; otherwise the
    // result is the current date, not a date worked out from the point.
    if (at.y() <= NTITLEHEIGHT + rowHeight() || !dayAt(at)) return std::nullopt;
    return current_;
}

std::optional<int> CalendarLogic::acceptYear(const QString& text) {
    bool ok = false;
    const int year = text.trimmed().toInt(&ok);
    // "abc" or "1700" gives none; the text is trimmed first.
    if (!ok || year < kFirstYear || year > kLastYear) return std::nullopt;
    return year;
}

CalendarLogic::Change CalendarLogic::applyYear(const QString& text) {
    const std::optional<int> year = acceptYear(text);
    // The year becomes an offset, so the month and the clamped day are kept: 29 February moved to
    // a non-leap year lands on the 28th.
    return year ? MOVEYEARS(*year - current_.year()) : Change::None;
}

}  // namespace vitaplena
