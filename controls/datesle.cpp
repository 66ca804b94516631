#include "controls/datesle.h"

#include <QDate>

#include "controls/buttonfaces.h"
#include "controls/fieldformats.h"
#include "controls/slebutton.h"
#include "platform/ui/date_text.h"

namespace vitaplena {

DATESLE1::DATESLE1(NumberSettings& settings, QWidget* parent) : RIGHTSLE(settings, parent) {
    setFieldSpec(std::make_unique<DATEFS>());
    logic().FIRSTDAYOFTHEWEEK = localeFirstDayOfWeek();
}

QList<ContextCommand> DATESLE1::contextCommands() const {
    return {
        {QStringLiteral("&Hoy"), kCmdHoy, QStringLiteral("Fecha de Hoy")},
        {QStringLiteral("&Calendario..."), kCmdCalendario, QStringLiteral("Abre el calendario")}};
}

QDate DATESLE1::toQDate() const {
    return ui::toQDate(date());
}

void DATESLE1::setQDate(const QDate& date) {
    setDate(ui::fromQDate(date));
}

DATESLE::DATESLE(NumberSettings& settings, QWidget* parent) : DATESLE1(settings, parent) {
    auto* button = new SLEBUTTON(this, parentWidget());
    button->setFaces(buttonFace(ButtonFace::Calendar, QSize(26, 21), false),
                     buttonFace(ButtonFace::Calendar, QSize(26, 21), true));
    attachButton(button, 26, 26, 25);
}

}  // namespace vitaplena
