#pragma once

#include <QStringList>
#include <QWidget>

#include "controls/calendarlogic.h"
#include "controls/rightsle.h"

class QToolButton;

namespace vitaplena {

// The calendar's in-place year edit: Enter hands the focus back to the
// calendar, which then applies the year.
class QDCALENDARSLE : public RIGHTSLE {
    Q_OBJECT
  public:
    QDCALENDARSLE(NumberSettings& settings, QWidget* calendar);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The up and down arrows beside the year edit, from 1752 to 2999.
class YearSpinner : public QWidget {
    Q_OBJECT
  public:
    YearSpinner(QLineEdit* buddy, QWidget* parent);
    void step(int delta);

  private:
    QLineEdit* buddy_;
};

// A month calendar that paints itself: a title band with the month, the
// year and two arrows, a row of weekday names and six week rows. Arrows,
// page keys, Home and End move the current date; Enter or a double-click on
// a day chooses it, Escape gives up.
class QDCALENDAR : public QWidget {
    Q_OBJECT
  public:
    QDCALENDAR(NumberSettings& settings, QWidget* parent, QSize size);

    CalendarLogic& logic() { return logic_; }
    xbase::Date CURRENTDATE() const { return logic_.CURRENTDATE(); }
    void setCurrentDate(xbase::Date date);
    void FIRSTDAYOFTHEWEEK(int day) { logic_.NFIRSTDAY = day; }
    int FIRSTDAYOFWEEK() const { return logic_.NFIRSTDAY; }
    // The open year edit, or null.
    QDCALENDARSLE* yearEdit() const { return yearEdit_; }
    void EDITYEAR();
    void HANDLEYEARSLE();
    // A month from the month menu (1-12).
    void chooseMonth(int month);
    // The title's month and year ("enero 2030") and the seven day headings
    // from the first day of the week ("dom", "lun", ...), in the default
    // locale, which the program sets to its own.
    QString titleText() const;
    QStringList dayHeadings() const;

  signals:
    void chosen(xbase::Date date);
    void cancelled();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    void apply(CalendarLogic::Change change);
    void EDITMONTH();
    void paintTitle(QPainter& p);
    void paintGrid(QPainter& p);
    void paintDays(QPainter& p);

    NumberSettings& settings_;
    CalendarLogic logic_;
    QDCALENDARSLE* yearEdit_ = nullptr;
    YearSpinner* spinner_ = nullptr;
};

}  // namespace vitaplena
