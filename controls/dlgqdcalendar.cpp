#include "controls/dlgqdcalendar.h"

#include "controls/qdcalendar.h"
#include "platform/ui/dialog_units.h"

namespace vitaplena {

DLGQDCALENDAR::DLGQDCALENDAR(QWidget* parent, xbase::Date start, int firstDayOfWeek)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Calendario"));
    const ui::DialogBaseUnits units = ui::dialogBaseUnits(font());
    const QRect area = ui::toPixels(QRect(1, 0, 112, 71), units);
    calendar_ = new QDCALENDAR(settings_, this, area.size());
    calendar_->move(area.topLeft());
    setFixedSize(ui::toPixels(QRect(0, 0, 115, 71), units).size());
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
