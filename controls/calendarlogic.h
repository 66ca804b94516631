#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

#include "xbase/date.h"

namespace vitaplena {

// QDCALENDAR without a widget: the current date, the first day of the week,
// the grid's geometry and every move the keyboard, the mouse, the month menu
// and the year edit make. The month shown is always the month of DCURRENT.
class CalendarLogic {
  public:
    // What a move asks of the painting: nothing, the two cells, or the whole month.
    enum class Change { None, WithinMonth, OutsideMonth };
    // What a click in the title band or the grid leads to.
    enum class Click { Nothing, Moved, EditMonth, EditYear };

    static constexpr int NTITLEHEIGHT = 25;
    static constexpr int kFirstYear = 1752;
    static constexpr int kLastYear = 2999;

    CalendarLogic(int width, int height, xbase::Date current);

    // Grid geometry, in pixels of the control.
    int NGRIDLEFT = 0;
    int NGRIDTOP = NTITLEHEIGHT;
    int NGRIDWIDTH = 0;
    int NGRIDHEIGHT = 0;
    int NGRIDRIGHT = 0;
    int NGRIDBOTTOM = 0;
    int NWIDTH = 0;
    int cellWidth() const { return NGRIDWIDTH / 7; }
    int rowHeight() const { return NGRIDHEIGHT / 7; }
    // Row 0 holds the weekday names, rows 1-6 the weeks; columns 1-7.
    QRect cellRect(int row, int column) const;

    // 1 Sunday, 2 Monday; the week starts on Monday for any value outside 1-7.
    int NFIRSTDAY = 0;
    int firstDay() const { return NFIRSTDAY >= 1 && NFIRSTDAY <= 7 ? NFIRSTDAY : 2; }
    // True for the weekday columns (0-based) that show Saturday and Sunday.
    bool isWeekendColumn(int index) const;
    // The date whose weekday heads column index (0-based).
    xbase::Date weekdayOfColumn(int index) const;

    xbase::Date CURRENTDATE() const { return current_; }
    Change setCurrentDate(xbase::Date date);
    xbase::Date firstOfMonth() const;
    xbase::Date lastOfMonth() const;
    int CASTDATE2COLUMN(xbase::Date date) const;
    xbase::Date CASTROWCOL2DATE(int row, int column) const;
    int CURRENTROWNUMBER() const;
    int CURRENTCOLUMNNUMBER() const { return CASTDATE2COLUMN(current_); }

    Change MOVEDAYS(int n);
    Change MOVEMONTHS(int n);
    Change MOVEYEARS(int n);
    Change MOVEFIRSTOFMONTH();
    Change MOVELASTOFMONTH();
    // A month chosen from the month menu (1-12).
    Change chooseMonth(int month) { return MOVEMONTHS(month - current_.month()); }
    // The arrows, page keys, Home and End.
    Change KEYDOWN(int vk);

    // Where the month name and the year lie in the title band; the painting sets them.
    QRect MONTHRECT;
    QRect YEARRECT;
    // The release of a mouse button at (x, y).
    Click MOUSEBUTTONUP(QPoint at);
    // A double-click at (x, y): the day chosen, when it lies on a day of the month.
    std::optional<xbase::Date> MOUSEBUTTONDOUBLECLICK(QPoint at) const;

    // The year typed in the year edit, when it is a whole number from 1752 to 2999.
    static std::optional<int> acceptYear(const QString& text);
    // Applies a typed year; anything acceptYear refuses changes nothing.
    Change applyYear(const QString& text);

  private:
    Change moveTo(xbase::Date date);
    std::optional<xbase::Date> dayAt(QPoint at) const;

    xbase::Date current_;
};

}  // namespace vitaplena
