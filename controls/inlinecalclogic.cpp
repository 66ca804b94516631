#include "controls/inlinecalclogic.h"

#include <cmath>

#include "controls/unformat.h"

namespace vitaplena {

namespace {

// The picture the calculator reads its own number texts with.
const QString kCalcPicture = QStringLiteral("999999999999999999.999999");

bool isOperator(QChar key) {
    return key == u'^' || key == u'%' || key == u'*' || key == u'+' || key == u'/' || key == u'-';
}

}  // namespace

InlineCalcLogic::InlineCalcLogic(NumberSettings& settings, EditHost& host)
    : RightSleLogic(settings, host), calc_(settings) {
    LNOENTERKEY = false;
    SYMMETHOD = SymMethod::ShowCalc;
    INITCALC();
}

bool InlineCalcLogic::calculatorActive() const {
    return fieldSpec() && fieldSpec()->type() == u'N' && !readOnly;
}

bool InlineCalcLogic::DISPATCH(const EditEvent& e) {
    if (!calculatorActive()) return RightSleLogic::DISPATCH(e);
    switch (e.kind) {
        case EditEventKind::LeftButtonUp:
            LREPLACEALL = false;
            break;
        case EditEventKind::DoubleClick:
        case EditEventKind::Command:
            if ((e.kind == EditEventKind::Command && e.code != kCmdCalculadora) || !hasSymMethod())
                break;
            runSymMethod();
            return true;
        case EditEventKind::KeyDown:
            if (e.code != vk::Delete || e.ctrl) break;
            DOOPERATION(u'C');
            return true;
        case EditEventKind::Char:
            return dispatchChar(e);
        default:
            break;
    }
    return RightSleLogic::DISPATCH(e);
}

bool InlineCalcLogic::dispatchChar(const EditEvent& typed) {
    if (typed.ctrl) return RightSleLogic::DISPATCH(typed);
    if (selectionStart() != selectionEnd()) calc_.LENTRYSTARTED = false;
    AUTOCLEAR();
    // A comma is the decimal point many people type, whatever the machine's
    // settings: swallowed, "72,5" would run on into 725.
    EditEvent e = typed;
    if (e.code == u',') e.code = u'.';
    const QChar key(e.code);
    if (e.code == vk::Back || (key >= u'0' && key <= u'9') || key == u'.') {
        DOOPERATION(key);
        return RightSleLogic::DISPATCH(e);
    }
    if (QStringLiteral("cC+*-/=^").contains(key)) DOOPERATION(key);
    return true;
}

void InlineCalcLogic::DOOPERATION(QChar key) {
    if (calc_.LERROR) return;
    const int state = calc_.NSTATE;
    if (key == u'C' || key == u'c') {
        BCLEAR();
    } else if (key == u'S' || key == u'I') {
        unary(key);
    } else if (state == 1 && isOperator(key)) {
        valueBeforeCalc_ = number();
        calc_.NSTATE = 2;
        calc_.LENTRYSTARTED = false;
        calc_.COPERATOR = key;
        calc_.NOPERAND1 = STRINGTOFLOAT(text());
    } else if (key == u'=') {
        equals();
    } else if (state == 2 && key == u'%') {
        percent();
    } else if (state == 2 && isOperator(key) && key != u'^') {
        chained(key);
    }
    if (key != u'=') LENTERDONE = false;
    if (QStringLiteral("+/-*=C").contains(key)) placeCaret();
    LCALCACTIVE = true;
}

void InlineCalcLogic::equals() {
    const bool firstOperand = calc_.NSTATE == 1;
    // With no operator pending, the calculation is this "=" alone.
    if (firstOperand) valueBeforeCalc_ = number();
    calc_.NOPERAND2 = STRINGTOFLOAT(text());
    calc_.NRESULT = calc_.operate(true);
    const QString s = calc_.FLOATTOSTRING(calc_.NRESULT);
    if (calc_.LERROR) {
        restoreAfterError();
        return;
    }
    if (const std::optional<QString> refusal = unfitCalculatorResult(s)) {
        refuseResult(*refusal);
        return;
    }
    setTextValue(SETFIELD(fromCalculator(s), 1));
    VALUECHANGED = true;
    MODIFIED = true;
    if (firstOperand) calc_.NOPERAND1 = STRINGTOFLOAT(text());
    calc_.LENTRYSTARTED = true;
    calc_.NSTATE = 1;
}

void InlineCalcLogic::chained(QChar key) {
    calc_.NOPERAND2 = STRINGTOFLOAT(text());
    calc_.NRESULT = calc_.operate(false);
    showRaw(calc_.FLOATTOSTRING(calc_.NRESULT));
    calc_.NOPERAND1 = STRINGTOFLOAT(text());
    calc_.LENTRYSTARTED = false;
    calc_.NSTATE = 2;
    calc_.COPERATOR = key;
}

void InlineCalcLogic::unary(QChar key) {
    double& operand = calc_.NSTATE == 1 ? calc_.NOPERAND1 : calc_.NOPERAND2;
    operand = STRINGTOFLOAT(text());
    calc_.NRESULT = key == u'S' ? std::sqrt(operand) : calc_.MYDIV(1, operand);
    showRaw(calc_.FLOATTOSTRING(calc_.NRESULT));
    calc_.LENTRYSTARTED = false;
}

void InlineCalcLogic::percent() {
    const double v = STRINGTOFLOAT(text());
    calc_.NOPERAND2 = calc_.NOPERAND1 / 100 * v;
    calc_.NRESULT = calc_.operate(false);
    showRaw(calc_.FLOATTOSTRING(calc_.NRESULT));
    calc_.LENTRYSTARTED = false;
    calc_.NSTATE = 1;
}

// A failed "=" leaves no trace in the field: it shows again the value it had
// when the calculation began, and the calculator starts afresh.
void InlineCalcLogic::restoreAfterError() {
    restoreValue();
    INVALIDACTION();
}

void InlineCalcLogic::restoreValue() {
    INITCALC();
    setNumber(valueBeforeCalc_);
}

// The value comes back before the box shows: the box takes the focus, and
// leaving the field must find nothing more to refuse.
void InlineCalcLogic::refuseResult(const QString& message) {
    restoreValue();
    host().warn(message);
}

// Operands and intermediate results show as the calculator writes them, with
// the machine's decimal separator; the field's value changes only through
// "=" or typing.
void InlineCalcLogic::showRaw(const QString& text) {
    setTextDisplay(fromCalculator(text));
}

// Leaving the field never leaves a calculator text behind: an error, or an
// intermediate result too wide for the field, shows the value from before
// the calculation again; another intermediate result is laid out and becomes
// the value, as typed text would.
void InlineCalcLogic::settleDisplay() {
    if (calc_.LERROR) {
        setNumber(valueBeforeCalc_);
        return;
    }
    const QString laid = SETFIELD(text(), 1);
    if (laid == text()) return;
    const QString shown = QString(text()).replace(settings().decimalSep, u'.');
    if (const std::optional<QString> refusal = unfitCalculatorResult(shown)) {
        refuseResult(*refusal);
        return;
    }
    setTextValue(laid);
    VALUECHANGED = true;
    MODIFIED = true;
}

void InlineCalcLogic::placeCaret() {
    const qsizetype p = text().indexOf(settings().decimalSep);
    const int at = p >= 0 ? int(p) : int(text().size());
    setSelection(at, at);
}

void InlineCalcLogic::AUTOCLEAR() {
    if (calc_.LENTRYSTARTED) return;
    setTextValue(SETFIELD(QString(), 1));
    setSelection(0, 0);
    calc_.LENTRYSTARTED = true;
    calc_.LERROR = false;
}

void InlineCalcLogic::BCLEAR() {
    INITCALC();
    setNumber(0);
    VALUECHANGED = true;
    MODIFIED = true;
    calc_.LENTRYSTARTED = false;
}

void InlineCalcLogic::INITCALC() {
    calc_.NOPERAND1 = calc_.NOPERAND2 = calc_.NRESULT = 0;
    calc_.COPERATOR = u'P';
    calc_.NSTATE = 1;
    calc_.LENTRYSTARTED = true;
    calc_.LERROR = false;
    LENTERDONE = false;
    LCALCACTIVE = false;
    settings().fixed = false;
    settings().scientific = false;
}

double InlineCalcLogic::STRINGTOFLOAT(const QString& text) {
    if (calc_.LERROR) return 0;
    calc_.noteDecimals(text);
    return unformatNumber(text, kCalcPicture, settings());
}

bool InlineCalcLogic::PROCESSENTER() {
    if (!LENTERDONE && LCALCACTIVE) {
        DOOPERATION(u'=');
        LENTERDONE = true;
        return true;
    }
    LENTERDONE = false;
    return RightSleLogic::PROCESSENTER();
}

void InlineCalcLogic::FOCUSCHANGE(bool gained) {
    if (!gained) settleDisplay();
    RightSleLogic::FOCUSCHANGE(gained);
    LENTERDONE = false;
    if (FOCUSSELECT == 0) calc_.LENTRYSTARTED = false;
    LCALCACTIVE = false;
}

}  // namespace vitaplena
