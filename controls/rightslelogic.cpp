/*
 * Keeps the text, selection and value of a formatted field and decides what each edit event does
 * to them; the EditHost does the beeping, clipboard, focus, dialogs and later posting. DISPATCH
 * sends clipboard chords to dispatchClipboard, key releases to dispatchKeyUp, and everything else
 * to the date, numeric or other handler by the field's spec. A false return leaves the event to
 * the host's own default. The number or date is read back from text_ after each change.
 * typedDecimals_ lays out a whole-number field with one decimal while decimals are being typed;
 * setNumber and a focus loss close it.
 */
#include "controls/rightslelogic.h"

#include <algorithm>
#include <cmath>

#include "controls/picture.h"
#include "controls/unfit_result.h"
#include "controls/unformat.h"
#include "controls/val.h"
#include "platform/ui/date_text.h"
#include "xbase/expr/number_format.h"

namespace vitaplena {

namespace {

// Length without trailing blanks: "12  " gives 2, and all blanks give 0.
int trimmedLength(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ')
        --n;
    return int(n);
}

// Every digit a double holds of a number, without trailing zeros.
QString calculatorText(double n) {
    // "81.2500" loses its zeros and becomes "81.25", and "81.000" becomes "81"; text without a
    // point, such as "100", keeps its zeros.
    QString text = QString::number(n, 'f', trustedDecimals(n));
    if (!text.contains(u'.')) return text;
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
    return text;
}

// The only keys the numeric handler takes as key-downs.
bool isCaretKey(int k) {
    return k == vk::Back || k == vk::End || k == vk::Home || k == vk::Left || k == vk::Right ||
           k == vk::Delete;
}

// Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z as control characters or as letters.
bool isClipboardChar(const EditEvent& e) {
    // Codes 3, 22, 24 and 26 are the control characters that Ctrl+C, V, X and Z type; without the
    // ctrl flag nothing counts.
    if (!e.ctrl) return false;
    const QChar c = QChar(e.code).toUpper();
    return e.code == 3 || e.code == 22 || e.code == 24 || e.code == 26 || c == u'X' || c == u'C' ||
           c == u'V' || c == u'Z';
}

}  // namespace

RightSleLogic::RightSleLogic(NumberSettings& settings, EditHost& host)
    : settings_(settings), host_(host) {}

// A new spec blanks the value for its kind; a time field gets SETFIELD of empty text, which reads
// as 0. The caret goes to the start.
void RightSleLogic::setFieldSpec(std::unique_ptr<FIELDSPEC> spec) {
    spec_ = std::move(spec);
    if (isDate())
        setDate({});
    else if (spec_ && spec_->type() == u'N')
        setNumber(0);
    else
        setTextValue(isNumeric() ? SETFIELD(QString(), 1) : QString());
    setSelection(0, 0);
}

// While typed decimals are open, layout and LENGTH follow the one-decimal spec.
const FIELDSPEC* RightSleLogic::typingSpec() const {
    return typedDecimals_ ? typedDecimals_.get() : spec_.get();
}

// Only for a rounding N field with no decimals.
bool RightSleLogic::takesTypedDecimals() const {
    return roundsToFormat && spec_ && spec_->type() == u'N' && spec_->decimals() == 0;
}

// Only the first '.' or ',' opens them; once open they stay until closed.
bool RightSleLogic::opensTypedDecimals(const EditEvent& e) const {
    return e.kind == EditEventKind::Char && (e.code == u'.' || e.code == u',') &&
           takesTypedDecimals() && !typedDecimals_;
}

// The text is laid out again with one decimal; the integer digits keep their
// places, so the caret or selection stays on them (a selection of the whole
// text stays whole).
void RightSleLogic::startTypedDecimals() {
    const bool whole = selStart_ == 0 && selEnd_ == int(text_.size());
    // Two columns wider than the field, with one decimal.
    typedDecimals_ = std::make_unique<FIELDSPEC>(spec_->name(), u'N', spec_->displayWidth() + 2, 1);
    text_ = SETFIELD(text_, 1);
    // Selecting 0 to -1 reaches the end of the relaid, longer text.
    whole ? setSelection(0, -1) : setSelection(selStart_, selEnd_);
}

void RightSleLogic::setColumn(int length, int decimals) {
    column_.emplace(QString(), u'N', length, decimals);
}

void RightSleLogic::setPicture(const QString& picture) {
    if (spec_) spec_->setPicture(picture);
    // The number is written again under the new picture.
    if (spec_ && spec_->type() == u'N') setNumber(number_);
}

std::optional<FormattedString> RightSleLogic::formatter() const {
    return spec_ ? FormattedString::of(spec_->PICTURE()) : std::nullopt;
}

bool RightSleLogic::isNumeric() const {
    return spec_ && (spec_->type() == u'N' || spec_->isTime());
}

// The value follows the text. The selection is only clipped to the new length, not moved.
void RightSleLogic::setTextValue(const QString& text) {
    text_ = text;
    takeValueFromText();
    selStart_ = std::min(selStart_, int(text_.size()));
    selEnd_ = std::min(selEnd_, int(text_.size()));
}

// Only the shown text changes; number_ and date_ keep their values.
void RightSleLogic::setTextDisplay(const QString& text) {
    text_ = text;
    setSelection(0, 0);
}

// The calculator writes '.', and the field uses the settings' separator.
QString RightSleLogic::fromCalculator(const QString& text) const {
    return QString(text).replace(u'.', settings_.decimalSep);
}

std::optional<QString> RightSleLogic::unfitCalculatorResult(const QString& result) const {
    if (!spec_ || spec_->type() != u'N') return std::nullopt;
    // With a column set, the result must also fit the narrowed spec.
    if (column_) return unfitResultMessage(result, spec_->narrowedTo(*column_), settings_);
    return unfitResultMessage(result, *spec_, settings_);
}

void RightSleLogic::takeValueFromText() {
    if (!spec_) return;
    // N rounds through entered; D reads the date; other types keep no value besides the text.
    if (spec_->type() == u'N')
        number_ = entered(spec_->numberOf(text_, settings_));
    else if (spec_->type() == u'D')
        date_ = ui::readDate(text_).date;
}

double RightSleLogic::entered(double value) const {
    if (!roundsToFormat || !spec_ || spec_->type() != u'N') return value;
    // Half away from zero: 2.5 with 0 decimals gives 3, and -2.5 gives -3.
    return xbase::expr::roundHalfAway(value, spec_->decimals());
}

void RightSleLogic::setNumber(double value) {
    typedDecimals_.reset();
    value = entered(value);
    number_ = value;
    text_ = spec_ ? spec_->TRANSFORM(value, settings_) : QString::number(value);
    // Clamps the old selection to the new text.
    setSelection(selStart_, selEnd_);
}

void RightSleLogic::setDate(xbase::Date value) {
    date_ = value;
    text_ = ui::dateText(value);
    setSelection(selStart_, selEnd_);
}

bool RightSleLogic::valueIsEmpty() const {
    if (!spec_) return text_.trimmed().isEmpty();
    if (spec_->type() == u'N') return number_ == 0;
    if (spec_->type() == u'D') return date_.empty();
    // "00:00" becomes "0000", which reads as 0 and so counts as empty.
    if (spec_->isTime()) return Val(QString(text_).remove(u':').remove(u' ')) == 0;
    return text_.trimmed().isEmpty();
}

void RightSleLogic::setSelection(int start, int end) {
    const int len = int(text_.size());
    // An end of -1 means the end of the text. The end never falls below the start: (5, 2) on 10
    // characters gives 5..5.
    if (end < 0) end = len;
    selStart_ = std::clamp(start, 0, len);
    selEnd_ = std::clamp(end, selStart_, len);
}

int RightSleLogic::LENGTH() const {
    return spec_ ? typingSpec()->displayWidth() : int(text_.size());
}

QString RightSleLogic::CSTRIPCHARS() const {
    return QString(settings_.thousandsSep) + QStringLiteral("()$ ");
}

bool RightSleLogic::DISPATCH(const EditEvent& e) {
    // frameworkDefault reads this flag after the event, so it must start false for each one.
    refusedMove_ = false;
    if (e.kind == EditEventKind::Select) {
        setSelection(e.code, e.end);
        return true;
    }
    // A read-only field skips this and returns false on the next line, leaving the clipboard key
    // to the host's default.
    if (e.kind == EditEventKind::KeyDown && e.ctrl && !e.alt && !readOnly &&
        QStringLiteral("XCVZ").contains(QChar(e.code).toUpper()))
        return dispatchClipboard(e);
    if (readOnly) return false;
    if (e.kind == EditEventKind::KeyUp) return dispatchKeyUp(e);
    if (isDate()) return dispatchDate(e);
    if (isNumeric()) return dispatchNumeric(e);
    return dispatchOther(e);
}

bool RightSleLogic::dispatchClipboard(const EditEvent& e) {
    const QChar c = QChar(e.code).toUpper();
    // Cut and paste in N fields go through the logic; copy, undo and other types go to the widget.
    if (c == u'X' && spec_ && spec_->type() == u'N')
        cutNumber();
    else if (c == u'V' && spec_ && spec_->type() == u'N')
        RSLEPASTE();
    else
        host_.frameworkClipboard(c);
    return true;
}

void RightSleLogic::cutNumber() {
    host_.setClipboardText(text_.mid(selStart_, selEnd_ - selStart_));
    const int at = selStart_;
    // The remaining text is relaid as a number and the caret sits where the cut began.
    text_.remove(selStart_, selEnd_ - selStart_);
    text_ = SETFIELD(text_, 1);
    takeValueFromText();
    VALUECHANGED = true;
    setSelection(at, at);
}

bool RightSleLogic::dispatchKeyUp(const EditEvent& e) {
    // Releasing Delete runs the leading-character check again.
    if (e.code == vk::Delete) testFirstChar();
    if (e.code != vk::Return) return false;
    // Ctrl+Enter with a pop-up method is posted as a double-click, so it runs through DISPATCH
    // later.
    if (e.ctrl && hasSymMethod()) {
        host_.post(EditEvent::doubleClick());
        return true;
    }
    if (!LNOENTERKEY) return PROCESSENTER();
    return false;
}

bool RightSleLogic::dispatchDate(const EditEvent& e) {
    switch (e.kind) {
        case EditEventKind::DoubleClick:
            if (!hasSymMethod()) return false;
            runSymMethod();
            return true;
        case EditEventKind::KeyDown:
            // Keypad + and - move the date by one day.
            if (e.code != vk::Add && e.code != vk::Subtract) return false;
            CALKEYDOWN(e);
            return true;
        case EditEventKind::Char:
            if (e.code != u'+' && e.code != u'-') return false;
            // The typed + or - is always swallowed; it beeps only when there is no readable date
            // to step.
            if (ui::readDate(text_).date.empty()) host_.beep();
            return true;
        case EditEventKind::Command:
            if (e.code == kCmdCalendario) {
                if (hasSymMethod()) runSymMethod();
                return true;
            }
            if (e.code != kCmdHoy) return false;
            setDate(xbase::Date::today());
            VALUECHANGED = true;
            MODIFIED = true;
            return true;
        default:
            return false;
    }
}

bool RightSleLogic::dispatchNumeric(const EditEvent& e) {
    switch (e.kind) {
        case EditEventKind::DoubleClick:
            // A double-click selects the whole number and sets LREPLACEALL.
            host_.takeFocus();
            setSelection(0, -1);
            LREPLACEALL = true;
            return true;
        case EditEventKind::KeyDown:
            if (!isCaretKey(e.code)) return false;
            // Shift+Left and Shift+Right go to the widget, which extends the selection.
            if (e.shift && (e.code == vk::Left || e.code == vk::Right)) return false;
            PROCESSNUM(e);
            // PROCESSNUM runs for every caret key, but only Back and Delete count as consumed; the
            // other keys are still left to the caller.
            return e.code == vk::Back || e.code == vk::Delete;
        case EditEventKind::Char:
            // Clipboard characters are swallowed without being typed.
            if (!isClipboardChar(e)) PROCESSNUM(e);
            return true;
        default:
            return false;
    }
}

bool RightSleLogic::dispatchOther(const EditEvent& e) {
    // A right click takes the focus but does not consume the event.
    if (e.kind == EditEventKind::RightButtonDown) host_.takeFocus();
    if (e.kind != EditEventKind::Char) return false;
    if (isClipboardChar(e)) return true;
    testFirstChar();
    return false;
}

void RightSleLogic::testFirstChar() {
    const std::optional<FormattedString> f = formatter();
    // Runs only with the caret or selection at the start and a picture present. TESTFIRSTCHAR
    // works in 1-based positions, so curPos - 1 turns its result into a selection index.
    if (selStart_ != 0 || !f) return;
    int curPos = 1;
    f->TESTFIRSTCHAR(curPos);
    // A selection keeps its end, so the character still replaces it.
    setSelection(curPos - 1, std::max(selEnd_, curPos - 1));
}

void RightSleLogic::frameworkDefault(const EditEvent& e) {
    // Shifted keys and moves already refused are left alone. Left with the caret at 3 gives 2;
    // with 2..5 selected it collapses to 2.
    if (e.kind != EditEventKind::KeyDown || e.shift || refusedMove_) return;
    const int len = int(text_.size());
    const bool caret = selStart_ == selEnd_;
    switch (e.code) {
        case vk::Left: {
            const int at = caret ? std::max(0, selStart_ - 1) : selStart_;
            setSelection(at, at);
            break;
        }
        case vk::Right: {
            const int at = caret ? std::min(len, selEnd_ + 1) : selEnd_;
            setSelection(at, at);
            break;
        }
        case vk::Home:
            setSelection(0, 0);
            break;
        case vk::End:
            setSelection(len, len);
            break;
        default:
            break;
    }
}

void RightSleLogic::FOCUSCHANGE(bool gained) {
    if (!gained) {
        // The caret is remembered for LREMEMBERPOSITION, and open typed decimals are closed by
        // writing the number again.
        NLASTPOS = selStart_;
        if (typedDecimals_) setNumber(number_);
        return;
    }
    // Mode 0 sets LREPLACEALL even when an empty value leaves nothing selected below.
    if (FOCUSSELECT == 0) LREPLACEALL = true;
    // An empty value keeps the caret where the click or widget put it, unless a flag asks
    // otherwise.
    if (valueIsEmpty() && !LOBEYFOCUS && !LREMEMBERPOSITION) return;
    if (LREMEMBERPOSITION && NLASTPOS >= 0) {
        setSelection(NLASTPOS, NLASTPOS);
        return;
    }
    if (FOCUSSELECT == 0) {
        setSelection(0, -1);
    } else if (FOCUSSELECT == 1) {
        setSelection(0, trimmedLength(text_));
    } else if (FOCUSSELECT >= 2 && FOCUSSELECT <= 4) {
        const int caret = focusCaret();
        setSelection(caret, caret);
    }
}

// The caret of focus-select modes 2 to 4.
int RightSleLogic::focusCaret() const {
    const std::optional<FormattedString> f = formatter();
    const int length = int(text_.size());
    switch (FOCUSSELECT) {
        case 2:
            // Mode 2 puts the caret on the first input position; if position 1 takes input, that
            // is 0.
            if (!f || f->isInputPosition(1)) return 0;
            return f->nextInputPosition(1) - 1;
        case 3:
            // Without a formatter the caret goes to the end, blanks included.
            return f ? f->prevInputPosition(length) : length;
        default:
            // Mode 4 puts the caret after the last non-blank character.
            return trimmedLength(text_);
    }
}

QString RightSleLogic::SETFIELD(const QString& text, int sign) {
    double n = 0;
    const bool time = text.contains(u':');
    // Text with a thousands separator, or with no ':', is read as a number once the strip
    // characters are removed; "1.234,5" with '.' for thousands becomes "1234,5", read with the
    // decimal separator. Time text instead drops its colons and blanks: "12:30" reads as 1230.
    if (text.contains(settings_.thousandsSep) || !time) {
        QString clean = text;
        for (QChar c : CSTRIPCHARS())
            clean.remove(c);
        n = Val(clean, settings_.decimalSep) * sign;
    } else {
        n = Val(QString(text).remove(u':').remove(u' '));
    }
    // A pending minus is cleared once a nonzero number is read.
    if (LNEGPENDING && !time && n != 0) LNEGPENDING = false;
    return spec_ ? typingSpec()->TRANSFORM(n, settings_) : QString::number(n);
}

bool RightSleLogic::PROCESSENTER() {
    // NDIRECTION 1 moves focus forward and 2 moves it back; any other value leaves Enter
    // unconsumed.
    if (NDIRECTION == 1) return host_.moveFocus(true);
    if (NDIRECTION == 2) return host_.moveFocus(false);
    return false;
}

void RightSleLogic::CALKEYDOWN(const EditEvent& e) {
    const xbase::Date d = ui::readDate(text_).date;
    if (d.empty()) return;
    setDate(d.addDays(e.code == vk::Add ? 1 : -1));
    MODIFIED = true;
}

bool RightSleLogic::RSLEPASTE() {
    const std::optional<QString> clip = host_.clipboardText();
    if (!clip) return false;
    // The paste is posted as events: the selection is replaced by a select and a Delete, then each
    // kept character is sent as if typed. Each one meets the typing rules later, and strip
    // characters are dropped.
    if (selEnd_ - selStart_ > 0) {
        host_.post(EditEvent::select(selStart_, selEnd_));
        host_.post(EditEvent::keyDown(vk::Delete));
    }
    const QString strip = CSTRIPCHARS();
    for (QChar c : *clip)
        if (!strip.contains(c)) host_.post(EditEvent::character(c));
    return true;
}

void RightSleLogic::runSymMethod() {
    switch (SYMMETHOD) {
        case SymMethod::ShowCalendar:
            SHOWCALENDAR();
            break;
        case SymMethod::ShowCalc:
            SHOWCALC();
            break;
        case SymMethod::SleSearch:
        case SymMethod::None:
            break;
    }
}

void RightSleLogic::SHOWCALENDAR() {
    // When the button's double-click means today, only a double-click gives today; a call from the
    // button opens the calendar, and the flag is cleared.
    if (hasButton && LDOUBLEASTODAY && !LSENDFROMBUTTON) {
        setDate(xbase::Date::today());
        VALUECHANGED = true;
        return;
    }
    LSENDFROMBUTTON = false;
    // 99 asks for the locale's first day.
    if (FIRSTDAYOFTHEWEEK == 99) FIRSTDAYOFTHEWEEK = host_.localeFirstDayOfWeek();
    xbase::Date start = ui::readDate(text_).date;
    // A blank or unreadable field opens the calendar on today.
    if (start.empty()) start = xbase::Date::today();
    const std::optional<xbase::Date> chosen = host_.pickDate(start, FIRSTDAYOFTHEWEEK);
    const bool taken = chosen && !chosen->empty();
    if (taken) {
        setDate(*chosen);
        // VALUECHANGED is set only when the text starts with a character above blank.
        VALUECHANGED = charAt(text_, 0) > u' ';
        MODIFIED = true;
    }
    // The focus comes back before the page is told, so the value is read from the field that has
    // it.
    host_.takeFocus();
    if (taken) host_.valueHandedBack();
}

// The calculator opens on every digit of the field's number, whatever
// decimals an earlier calculation left as the default: written with them,
// 81.25 would open as "81." or "81.3".
void RightSleLogic::SHOWCALC() {
    const double n = unformatNumber(text_, spec_ ? spec_->PICTURE() : QString(), settings_);
    const QString exported = host_.runCalculator(calculatorText(n));
    // An empty export means the calculator was closed without a result.
    const bool taken = !exported.isEmpty() && takeCalculatorResult(exported);
    host_.takeFocus();
    if (taken) host_.valueHandedBack();
}

bool RightSleLogic::takeCalculatorResult(const QString& result) {
    // A result that does not fit raises a warning and leaves the field as it was.
    if (const std::optional<QString> refusal = unfitCalculatorResult(result)) {
        host_.warn(*refusal);
        return false;
    }
    text_ = SETFIELD(fromCalculator(result), 1);
    takeValueFromText();
    MODIFIED = true;
    VALUECHANGED = true;
    return true;
}

QString RightSleLogic::ZEROPAD() const {
    const double v = spec_ && spec_->type() == u'N' ? number_ : Val(text_);
    // The rounded absolute value is zero-filled to LENGTH, and a minus takes one column: -42 with
    // LENGTH 5 gives "-0042".
    const QString digits = QString::number(std::llround(std::fabs(v)));
    return (v < 0 ? QStringLiteral("-") : QString()) +
           digits.rightJustified(LENGTH() - (v < 0 ? 1 : 0), u'0');
}

}  // namespace vitaplena
