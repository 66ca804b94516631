#pragma once

#include "controls/rightsle.h"

namespace vitaplena {

// A numeric edit with the pop-up calculator, opened by double-click,
// Ctrl+Enter or its context menu "&Calculadora".
class CALCSLE : public RIGHTSLE {
    Q_OBJECT
  public:
    CALCSLE(NumberSettings& settings, QWidget* parent = nullptr);

  protected:
    QList<ContextCommand> contextCommands() const override;
};

// A numeric edit that is itself a calculator (see InlineCalcLogic), with
// the same pop-up calculator.
class INLINECALCSLE : public RIGHTSLE {
    Q_OBJECT
  public:
    INLINECALCSLE(NumberSettings& settings, QWidget* parent = nullptr);

  protected:
    QList<ContextCommand> contextCommands() const override;
};

// The two calculator edits with a calculator button beside them.
class PBCALCSLE : public CALCSLE {
    Q_OBJECT
  public:
    PBCALCSLE(NumberSettings& settings, QWidget* parent = nullptr);
};

class PBINLINECALCSLE : public INLINECALCSLE {
    Q_OBJECT
  public:
    PBINLINECALCSLE(NumberSettings& settings, QWidget* parent = nullptr);
};

}  // namespace vitaplena
