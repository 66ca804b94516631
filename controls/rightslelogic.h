#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "controls/editevent.h"
#include "controls/edithost.h"
#include "controls/fieldspec.h"
#include "controls/formattedstring.h"
#include "controls/numbersettings.h"
#include "xbase/date.h"

namespace vitaplena {

// The pop-up operation that a double-click, Ctrl+Enter, the button or the
// "Calendario" command starts (SYMMETHOD). SleSearch names a method of the
// owner window (the search edit's), which the edit itself does not have.
enum class SymMethod { None, ShowCalendar, ShowCalc, SleSearch };

// Everything RIGHTSLE does, without a widget: it keeps the display text, the
// selection and the value of a numeric, time, date or text field, and
// decides what each message does to them. Numeric and time fields are typed
// by the keystroke engine PROCESSNUM, which keeps the number right-aligned
// and formatted while the user types.
class RightSleLogic {
  public:
    RightSleLogic(NumberSettings& settings, EditHost& host);
    virtual ~RightSleLogic() = default;
    RightSleLogic(const RightSleLogic&) = delete;
    RightSleLogic& operator=(const RightSleLogic&) = delete;

    // The field format; the text becomes the format's empty value.
    void setFieldSpec(std::unique_ptr<FIELDSPEC> spec);
    const FIELDSPEC* fieldSpec() const { return spec_.get(); }
    // The format the text is laid out by as it is typed: the field's, or the
    // field's with one decimal while decimals are typed into a whole field
    // that takes them (takesTypedDecimals).
    const FIELDSPEC* typingSpec() const;
    // A whole-number field that rounds what is entered takes a typed point
    // or comma: the decimal typed shows until the focus leaves, and the value
    // is all along the whole number it rounds to.
    bool takesTypedDecimals() const;
    // The table column a numeric field is stored in, as wide (length) and
    // with as many decimals as the table holds: a calculator's result must
    // fit it as well as the format, or the save would refuse it later.
    void setColumn(int length, int decimals);
    // A picture set on the edit replaces the format's.
    void setPicture(const QString& picture);
    bool isNumeric() const;  // type "N", or a "99:99" time text
    bool isDate() const { return spec_ && spec_->type() == u'D'; }
    // The picture formatter, when the picture has a template.
    std::optional<FormattedString> formatter() const;

    // TEXTVALUE: the display text. Writing it takes the value from the text.
    const QString& text() const { return text_; }
    void setTextValue(const QString& text);
    // VALUE as a number, a date or a text, by the format's type.
    double number() const { return number_; }
    xbase::Date date() const { return date_; }
    void setNumber(double value);
    void setDate(xbase::Date value);
    bool valueIsEmpty() const;

    int selectionStart() const { return selStart_; }
    int selectionEnd() const { return selEnd_; }
    // end -1 selects to the end of the text.
    void setSelection(int start, int end);
    // LENGTH: the width of the display text, as typingSpec lays it out.
    int LENGTH() const;

    // DISPATCH: true when the message was consumed, false when it goes on to
    // the framework edit (see frameworkDefault).
    virtual bool DISPATCH(const EditEvent& event);
    // What the framework edit does with a passed-on caret key: moves the
    // caret. Other passed-on messages belong to the widget.
    void frameworkDefault(const EditEvent& event);
    // A focus lost shows decimals typed into a whole field as the whole
    // number they round to.
    virtual void FOCUSCHANGE(bool gained);

    void PROCESSNUM(const EditEvent& event);
    QString SETFIELD(const QString& text, int sign);
    void INVALIDACTION() { host_.beep(); }
    virtual bool PROCESSENTER();
    void CALKEYDOWN(const EditEvent& event);
    bool RSLEPASTE();
    // The calendar and the calculator on the field's value: a value handed
    // back is told to the host (valueHandedBack) once the field has the
    // focus again.
    void SHOWCALENDAR();
    void SHOWCALC();
    QString ZEROPAD() const;
    // Thousands separator and "()$ ": never part of a number's text.
    QString CSTRIPCHARS() const;

    // The edit itself has the method SYMMETHOD names.
    bool hasSymMethod() const {
        return SYMMETHOD == SymMethod::ShowCalendar || SYMMETHOD == SymMethod::ShowCalc;
    }
    void runSymMethod();

    // Fields the subclasses, the calendar and the button read and write.
    bool LNEGPENDING = false;
    bool LREPLACEALL = false;
    bool LOBEYFOCUS = false;
    bool LNOENTERKEY = false;
    bool LDOUBLEASTODAY = false;
    int NLASTPOS = -1;
    bool LALIGNCALENDARLEFT = true;
    int FIRSTDAYOFTHEWEEK = 99;
    int NDIRECTION = 1;
    SymMethod SYMMETHOD = SymMethod::ShowCalendar;
    bool LSENDFROMBUTTON = false;
    bool LREMEMBERPOSITION = false;
    int FOCUSSELECT = 2;
    int OVERWRITE = 0;
    bool insertToggle = true;  // the keyboard's Insert toggle
    bool readOnly = false;
    bool hasButton = false;
    bool MODIFIED = false;
    bool VALUECHANGED = false;
    // Every number entered, typed or written by the program, is rounded half
    // away from zero to the format's decimals, so that the field holds the
    // value it shows (once the focus has left) and what is worked out from
    // it is what was seen.
    bool roundsToFormat = false;

  protected:
    NumberSettings& settings() { return settings_; }
    EditHost& host() { return host_; }
    // The value a display text stands for, by the format's type.
    void takeValueFromText();
    // Shows a text without taking a value from it; the caret goes to the start.
    void setTextDisplay(const QString& text);
    // A calculator's number text, whose point is always ".", as the field
    // writes numbers: with the machine's decimal separator, which may be the
    // same character as the thousands separator the field strips.
    QString fromCalculator(const QString& text) const;
    // Why the field cannot take a calculator's result (its display text): it
    // would show asterisks, worth 0, or its column could not keep it. None
    // when it can.
    std::optional<QString> unfitCalculatorResult(const QString& result) const;
    bool dispatchClipboard(const EditEvent& event);
    bool dispatchKeyUp(const EditEvent& event);
    bool dispatchDate(const EditEvent& event);
    bool dispatchNumeric(const EditEvent& event);
    bool dispatchOther(const EditEvent& event);
    void cutNumber();
    // The formatter's TESTFIRSTCHAR when the selection starts the field.
    void testFirstChar();
    int focusCaret() const;
    bool refusedMove_ = false;  // the last caret key was refused

  private:
    // The pop-up calculator's result becomes the field's text and value, or
    // is refused in words when the field cannot show it (false).
    bool takeCalculatorResult(const QString& result);
    double entered(double value) const;
    bool opensTypedDecimals(const EditEvent& event) const;
    void startTypedDecimals();

    NumberSettings& settings_;
    EditHost& host_;
    std::unique_ptr<FIELDSPEC> spec_;
    // The field's format with one decimal while decimals are typed into a
    // whole field; null otherwise.
    std::unique_ptr<FIELDSPEC> typedDecimals_;
    std::optional<FIELDSPEC> column_;
    QString text_;
    double number_ = 0;
    xbase::Date date_;
    int selStart_ = 0;
    int selEnd_ = 0;
};

}  // namespace vitaplena
