#pragma once

#include <QString>
#include <optional>

#include "controls/editevent.h"
#include "xbase/date.h"

namespace vitaplena {

// What the edit logic asks of the window it lives in: the beep, the
// clipboard, the focus, posted messages and the pop-up dialogs. The widgets
// answer with Qt; tests answer with a recorder.
class EditHost {
  public:
    virtual ~EditHost() = default;
    virtual void beep() = 0;
    // A refusal told in words, in a box the user closes.
    virtual void warn(const QString& message) = 0;
    // The clipboard's text; nullopt when it holds none.
    virtual std::optional<QString> clipboardText() = 0;
    virtual void setClipboardText(const QString& text) = 0;
    // The framework edit's own clipboard command on a field that is not a
    // number: 'X' cut, 'C' copy, 'V' paste, 'Z' undo.
    virtual void frameworkClipboard(QChar command) = 0;
    // Moves the focus to the next (or previous) tab stop; false when it could not.
    virtual bool moveFocus(bool next) = 0;
    virtual void takeFocus() = 0;
    // Queues an event that reaches the edit's DISPATCH after the current one.
    virtual void post(const EditEvent& event) = 0;
    // The calendar dialog opened on start; nullopt when closed without a date.
    virtual std::optional<xbase::Date> pickDate(xbase::Date start, int firstDayOfWeek) = 0;
    // The pop-up calculator opened on a number text; its result text, or
    // empty when nothing is handed back.
    virtual QString runCalculator(const QString& initial) = 0;
    // The calculator or the calendar handed the field a value: the window
    // works out what follows from it, as when the user leaves the field.
    virtual void valueHandedBack() = 0;
    // A pop-up operation other than the calendar and the calculator.
    virtual void runCustomPopup() = 0;
    // The locale's first day of the week: 1 Sunday, 2 Monday, 99 another.
    virtual int localeFirstDayOfWeek() = 0;
};

}  // namespace vitaplena
