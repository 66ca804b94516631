#pragma once

#include <QDialog>

#include "controls/numbersettings.h"
#include "xbase/date.h"

namespace vitaplena {

class QDCALENDAR;

// The small modal dialog "Calendario" that holds one month calendar. It
// opens on the given date and closes with DSELECTED set to the day chosen,
// or empty when the user gave up.
class DLGQDCALENDAR : public QDialog {
    Q_OBJECT
  public:
    DLGQDCALENDAR(QWidget* parent, xbase::Date start, int firstDayOfWeek);

    QDCALENDAR* calendar() const { return calendar_; }
    xbase::Date DSELECTED;

  private:
    NumberSettings settings_;  // the year edit's own: it only holds a year
    QDCALENDAR* calendar_;
};

}  // namespace vitaplena
