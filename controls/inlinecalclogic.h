#pragma once

#include "controls/calccore.h"
#include "controls/rightslelogic.h"

namespace vitaplena {

// INLINECALCSLE without a widget: a numeric field that is itself a
// calculator. "+", "-", "*", "/" and "^" combine the field's number with the
// next one typed, "=" or Enter writes the result as the field's value, "C"
// or Delete clears the field to 0. Digits and the point are typed as in any
// numeric field, and a comma is typed as the point. A calculation that fails
// never becomes the field's value, nor does a result too wide for the field
// (refused in words): the field goes back to the value it had when the
// calculation began.
class InlineCalcLogic : public RightSleLogic {
  public:
    InlineCalcLogic(NumberSettings& settings, EditHost& host);

    bool DISPATCH(const EditEvent& event) override;
    bool PROCESSENTER() override;
    void FOCUSCHANGE(bool gained) override;

    void DOOPERATION(QChar key);
    void AUTOCLEAR();
    void BCLEAR();
    void INITCALC();
    double STRINGTOFLOAT(const QString& text);

    CalcCore& calc() { return calc_; }
    bool LENTERDONE = false;
    bool LCALCACTIVE = false;

  private:
    bool calculatorActive() const;
    bool dispatchChar(const EditEvent& event);
    void equals();
    void chained(QChar key);
    void unary(QChar key);
    void percent();
    void showRaw(const QString& text);
    void restoreAfterError();
    void restoreValue();
    void refuseResult(const QString& message);
    void settleDisplay();
    void placeCaret();

    CalcCore calc_;
    double valueBeforeCalc_ = 0;
};

}  // namespace vitaplena
