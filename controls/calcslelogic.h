#pragma once

#include "controls/rightslelogic.h"

namespace vitaplena {

// CALCSLE without a widget: a numeric edit whose double-click and
// "&Calculadora" command open the pop-up calculator.
class CalcSleLogic : public RightSleLogic {
  public:
    CalcSleLogic(NumberSettings& settings, EditHost& host) : RightSleLogic(settings, host) {
        SYMMETHOD = SymMethod::ShowCalc;
    }

    bool DISPATCH(const EditEvent& e) override {
        if (fieldSpec() && fieldSpec()->type() == u'N' && !readOnly) {
            if (e.kind == EditEventKind::LeftButtonUp) LREPLACEALL = false;
            const bool popup = e.kind == EditEventKind::DoubleClick ||
                               (e.kind == EditEventKind::Command && e.code == kCmdCalculadora);
            if (popup && hasSymMethod()) {
                runSymMethod();
                return true;
            }
        }
        return RightSleLogic::DISPATCH(e);
    }
};

}  // namespace vitaplena
