#include "controls/datesle.h"

#include <QDate>
#include <QMouseEvent>
#include <QTimer>
#include <QToolTip>
#include <utility>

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

void DATESLE1::focusOutEvent(QFocusEvent* event) {
    RIGHTSLE::focusOutEvent(event);
    tellRefusedText();
}

void DATESLE1::setFaultTeller(FaultTeller teller) {
    teller_ = std::move(teller);
}

std::optional<QString> DATESLE1::fault() const {
    if (teller_) return teller_(displayText());
    const ui::DateReading reading = ui::readDate(displayText());
    if (reading.ok()) return std::nullopt;
    return ui::dateFaultText(displayText(), *reading.fault);
}

// A refused text would otherwise pass for a blank date and be saved as none,
// so the user is told at the field, without a box that would take the focus
// the user has just moved elsewhere.
void DATESLE1::tellRefusedText() {
    const std::optional<QString> told = fault();
    if (!told) return;
    const QString message = *told;
    beep();
    // Shown once the focus has settled: a tip hides at any change of focus.
    QTimer::singleShot(0, this, [this, message] {
        QToolTip::showText(mapToGlobal(QPoint(0, height())), message, this);
    });
    emit dateRefused(message);
}

void DATESLE1::mousePressEvent(QMouseEvent* event) {
    RIGHTSLE::mousePressEvent(event);
    const ui::DateReading reading = ui::readDate(displayText());
    if (event->button() != Qt::LeftButton || !reading.ok() || !reading.date.empty()) return;
    setCursorPosition(0);
    takeFromWidget();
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
