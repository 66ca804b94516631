/*
 * Records what an edit asks of its window, with no real window behind it. Beeps, focus moves,
 * hand-backs and pop-up launches are counted, and warnings, clipboard commands and posted events
 * are kept in public fields for tests to inspect. The date and calculator pop-ups return answers
 * the test sets beforehand and remember the arguments they were opened with. Nothing is delivered
 * here: events passed to post stay in posted until a driver drains them.
 */
#pragma once

#include <QStringList>
#include <deque>
#include <vector>

#include "controls/edithost.h"

namespace vitaplena::testing {

// An edit's window for tests: it counts beeps, keeps a clipboard, records
// focus moves and answers the pop-ups with prepared results. Posted events
// wait in a queue until pump() delivers them.
class RecordingHost : public EditHost {
  public:
    void beep() override { ++beeps; }
    void warn(const QString& message) override { warnings.append(message); }
    std::optional<QString> clipboardText() override { return clipboard; }
    void setClipboardText(const QString& text) override { clipboard = text; }
    // Each framework clipboard command character is appended, so the string keeps them in the
    // order they were asked for.
    void frameworkClipboard(QChar command) override { frameworkCommands += command; }
    bool moveFocus(bool next) override {
        // A move to the next control is recorded as +1 and a move to the previous one as −1, and
        // the move always reports success.
        focusMoves.push_back(next ? 1 : -1);
        return true;
    }
    void takeFocus() override { ++focusTaken; }
    void post(const EditEvent& event) override { posted.push_back(event); }
    std::optional<xbase::Date> pickDate(xbase::Date start, int firstDayOfWeek) override {
        calendarStart = start;
        calendarFirstDay = firstDayOfWeek;
        ++calendarsOpened;
        // Returns whatever the test put in dateToPick, which is an empty optional unless set.
        return dateToPick;
    }
    QString runCalculator(const QString& initial) override {
        calculatorInitial = initial;
        ++calculatorsOpened;
        return calculatorResult;
    }
    void valueHandedBack() override { ++handBacks; }
    void runCustomPopup() override { ++customPopups; }
    int localeFirstDayOfWeek() override { return localeFirstDay; }

    int beeps = 0;
    QStringList warnings;
    std::optional<QString> clipboard;
    QString frameworkCommands;
    std::vector<int> focusMoves;
    int focusTaken = 0;
    // A deque, so posted events can be taken off the front in the order they were posted.
    std::deque<EditEvent> posted;
    std::optional<xbase::Date> dateToPick;
    xbase::Date calendarStart;
    int calendarFirstDay = 0;
    int calendarsOpened = 0;
    QString calculatorInitial;
    QString calculatorResult;
    int calculatorsOpened = 0;
    int handBacks = 0;
    int customPopups = 0;
    // The value localeFirstDayOfWeek reports; tests can change it before the edit asks.
    int localeFirstDay = 2;
};

}  // namespace vitaplena::testing
