/*
 * Runs a two-operand calculator on a display string. Digits, the point and Backspace edit the
 * string through setDisplay(), which always normalises it with editChange(). DOOPERATION() reads
 * the string as a number and writes results back. NSTATE 1 waits for a first operand; NSTATE 2
 * holds NOPERAND1 and COPERATOR until '=', '%' or another operator. LENTRYSTARTED false marks a
 * finished value, so AUTOCLEAR() lets the next digit start a new entry. While LERROR is set,
 * operations change no values and SAVEEXITBUTTON() exports nothing.
 */
#include "controls/popupcalclogic.h"

#include <algorithm>
#include <cmath>

#include "controls/val.h"

namespace vitaplena {

namespace {

bool isOperator(QChar key) {
    return key == u'^' || key == u'%' || key == u'*' || key == u'+' || key == u'/' || key == u'-';
}

}  // namespace

PopupCalcLogic::PopupCalcLogic(NumberSettings& settings, const QString& initial)
    : CalcCore(settings) {
    INITCALC();
    if (!initial.trimmed().isEmpty()) {
        const QString shown = FLOATTOSTRING(STRINGTOFLOAT(initial));
        setDisplay(shown, int(shown.size()));
    }
    // The initial text was reformatted while the field's own fixed setting still held; only now is
    // that setting saved for close() and switched off.
    oldFixed_ = settings_.fixed;
    settings_.fixed = false;
    settings_.scientific = false;
}

void PopupCalcLogic::close() {
    settings_.fixed = oldFixed_;
}

void PopupCalcLogic::INITCALC() {
    NOPERAND1 = NOPERAND2 = NRESULT = 0;
    COPERATOR = u'+';
    LENTRYSTARTED = true;
    NSTATE = 1;
    SEXPORT.clear();
    LERROR = false;
    setDisplay(QStringLiteral("0.0"), 3);
}

double PopupCalcLogic::STRINGTOFLOAT(const QString& text) {
    if (LERROR) return 0;
    noteDecimals(text);
    return Val(text);
}

// Every display change passes here. The caret is clamped into the text (caret 9 on "12" becomes
// 2), any selection is dropped, and the text is normalised.
void PopupCalcLogic::setDisplay(const QString& text, int caret) {
    display_ = text;
    caret_ = std::clamp(caret, 0, int(text.size()));
    selected_ = 0;
    editChange();
}

void PopupCalcLogic::select(int start, int end) {
    const int size = int(display_.size());
    caret_ = std::clamp(std::min(start, end), 0, size);
    selected_ = std::clamp(std::max(start, end), caret_, size) - caret_;
}

// Keeps the display a number: the last point typed wins, a leading point
// gets a zero in front, and a leading double zero loses one.
void PopupCalcLogic::editChange() {
    // This loops because one repair can expose another. For example, "1.2." with the caret at 4
    // loses its first point and becomes "12." with the caret at 2.
    for (;;) {
        if (display_.count(u'.') > 1) {
            const qsizetype p = display_.indexOf(u'.');
            display_.remove(p, 1);
            caret_ = p == 0 ? std::max(0, caret_ - 1) : int(p) + 1;
        } else if (display_.startsWith(u'.')) {
            display_.prepend(u'0');
            // The null key only moves the caret to the end and clears the selection, so ".5"
            // becomes "0.5" with the caret after the 5.
            DOOPERATION(QChar());
        } else if (display_.startsWith(QStringLiteral("00"))) {
            display_.remove(0, 1);
            caret_ = std::max(0, caret_ - 1);
        } else {
            return;
        }
    }
}

void PopupCalcLogic::typeKey(QChar typed) {
    // A comma is the decimal point many people type, whatever the machine's
    // settings: the display takes it as its point.
    const QChar key = typed == u',' ? QChar(u'.') : typed;
    if (key == QChar(8) || (key >= u'0' && key <= u'9') || key == u'.') {
        AUTOCLEAR();
        QString t = display_;
        int at = caret_;
        // A selection is removed first; otherwise Backspace removes the character before the
        // caret. Any other key then goes in at the caret: '7' at caret 2 of "12.5" gives "127.5"
        // with the caret at 3.
        if (selected_ > 0)
            t.remove(at, selected_);
        else if (key == QChar(8) && at > 0)
            t.remove(--at, 1);
        if (key != QChar(8)) t.insert(at++, key);
        setDisplay(t, at);
    } else if (key == QChar(13)) {
        DOOPERATION(u'=');
    } else if (QStringLiteral("cC+*-/=").contains(key)) {
        DOOPERATION(key);
    }
}

void PopupCalcLogic::displayEdited(const QString& text, int caret) {
    setDisplay(text, caret);
}

void PopupCalcLogic::AUTOCLEAR() {
    if (LENTRYSTARTED) return;
    setDisplay(QString(), 0);
    LENTRYSTARTED = true;
    LERROR = false;
}

void PopupCalcLogic::DOOPERATION(QChar key) {
    if (!LERROR) {
        // A null key or '.' only closes an edit, so the display is not parsed and no branch below
        // matches.
        const double shown = (key.isNull() || key == u'.') ? 0 : STRINGTOFLOAT(display_);
        if (key == u'C' || key == u'c') {
            BCLEAR();
        } else if (key == u'S' || key == u'I') {
            double& operand = NSTATE == 1 ? NOPERAND1 : NOPERAND2;
            operand = shown;
            NRESULT = key == u'S' ? std::sqrt(operand) : MYDIV(1, operand);
            display_ = FLOATTOSTRING(NRESULT);
            LENTRYSTARTED = false;
        } else if (NSTATE == 1 && isOperator(key)) {
            NSTATE = 2;
            LENTRYSTARTED = false;
            COPERATOR = key;
            NOPERAND1 = shown;
        } else if (key == u'=') {
            NOPERAND2 = shown;
            NRESULT = operate(true);
            display_ = FLOATTOSTRING(NRESULT);
            LENTRYSTARTED = false;
            NSTATE = 1;
        } else if (NSTATE == 2 && key == u'%') {
            NOPERAND2 = NOPERAND1 / 100 * shown;
            NRESULT = operate(false);
            display_ = FLOATTOSTRING(NRESULT);
            LENTRYSTARTED = false;
            NSTATE = 1;
        } else if (NSTATE == 2 && isOperator(key) && key != u'^') {
            NOPERAND2 = shown;
            NRESULT = operate(false);
            display_ = FLOATTOSTRING(NRESULT);
            NOPERAND1 = STRINGTOFLOAT(display_);
            LENTRYSTARTED = false;
            NSTATE = 2;
            COPERATOR = key;
        }
    }
    // This runs even under an error: the caret ends after the text with nothing selected.
    caret_ = int(display_.size());
    selected_ = 0;
}

void PopupCalcLogic::digit(int d) {
    AUTOCLEAR();
    // The buttons always append at the end, wherever the caret is.
    setDisplay(display_ + QChar(u'0' + d), int(display_.size()) + 1);
    DOOPERATION(QChar());
}

void PopupCalcLogic::BDOT() {
    AUTOCLEAR();
    if (!display_.contains(u'.')) setDisplay(display_ + u'.', int(display_.size()) + 1);
    DOOPERATION(u'.');
}

void PopupCalcLogic::BPLUSMINUS() {
    if (!display_.isEmpty()) {
        const QString t = display_.startsWith(u'-') ? display_.mid(1) : u'-' + display_;
        setDisplay(t, int(t.size()));
    }
    DOOPERATION(QChar());
}

void PopupCalcLogic::BCLEARENTRY() {
    setDisplay(QStringLiteral("0.0"), 3);
    LENTRYSTARTED = false;
}

void PopupCalcLogic::BCLEAR() {
    INITCALC();
    // INITCALC() leaves an entry started, so a digit would append to "0.0"; marking the entry
    // finished makes the next digit replace it.
    LENTRYSTARTED = false;
}

void PopupCalcLogic::BMEMCLEAR() {
    NMEMORY = 0;
    memText_.clear();
    DOOPERATION(QChar());
}

// Any op other than '+' or '-' multiplies. A memory that reaches 0 is cleared, which also empties
// the memory line.
void PopupCalcLogic::memory(QChar op) {
    const double v = STRINGTOFLOAT(display_);
    if (op == u'+')
        NMEMORY += v;
    else if (op == u'-')
        NMEMORY -= v;
    else
        NMEMORY *= v;
    if (NMEMORY == 0) {
        BMEMCLEAR();
        return;
    }
    // Ten blanks go before the number and only the last 18 characters are kept, so a number over
    // 18 characters loses its leading ones.
    memText_ = QStringLiteral("M=") + (QString(10, u' ') + FLOATTOSTRING(NMEMORY)).right(18);
    DOOPERATION(QChar());
}

void PopupCalcLogic::BMEMRECALL() {
    // This recalls the memory line's text after "M=", blanks included, not NMEMORY itself.
    if (NMEMORY != 0) setDisplay(memText_.mid(2), int(memText_.size()) - 2);
    DOOPERATION(QChar());
}

bool PopupCalcLogic::SAVEEXITBUTTON() {
    // A pending operator is completed as if '=' were pressed; the display text, not its value, is
    // exported.
    if (isOperator(COPERATOR) && NSTATE == 2) DOOPERATION(u'=');
    if (LERROR) return false;
    SEXPORT = display_;
    return true;
}

}  // namespace vitaplena
