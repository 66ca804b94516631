#include "controls/dlgqdcalendar.h"

#include "controls/dialogunits.h"
#include "controls/qdcalendar.h"

namespace vitaplena {

DLGQDCALENDAR::DLGQDCALENDAR(QWidget* parent, xbase::Date start, int firstDayOfWeek)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Calendario"));
    const QFontMetrics fm(font());
    const QRect area = fromDialogUnits(fm, 1, 0, 112, 71);
    calendar_ = new QDCALENDAR(settings_, this, area.size());
    calendar_->move(area.topLeft());
    setFixedSize(fromDialogUnits(fm, 0, 0, 115, 71).size());
    calendar_->setCurrentDate(start.empty() ? xbase::Date::today() : start);
    calendar_->FIRSTDAYOFTHEWEEK(firstDayOfWeek);
    calendar_->setFocus();
    connect(calendar_, &QDCALENDAR::chosen, this, [this](xbase::Date d) {
        DSELECTED = d;
        accept();
    });
    connect(calendar_, &QDCALENDAR::cancelled, this, &QDialog::reject);
}

}  // namespace vitaplena
