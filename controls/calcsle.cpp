/*
 * Builds the calculator edits. Each is a RIGHTSLE given a factory that makes its logic object:
 * CalcSleLogic for the pop-up edit, InlineCalcLogic for the inline one. Both offer the same single
 * Calculadora context command, and the PB variants add a button with the calculator face.
 */
#include "controls/calcsle.h"

#include "controls/buttonfaces.h"
#include "controls/calcslelogic.h"
#include "controls/inlinecalclogic.h"
#include "controls/slebutton.h"

namespace vitaplena {

namespace {

// One entry whose command id, kCmdCalculadora, is the command CalcSleLogic's DISPATCH takes as the
// request to open the pop-up calculator.
QList<ContextCommand> calculatorMenu() {
    return {{QStringLiteral("&Calculadora"), kCmdCalculadora,
             QStringLiteral("Despiega la Calculadora")}};
}

SLEBUTTON* calculatorButton(RIGHTSLE* edit) {
    // The button is made with the edit's parent, so it is a sibling laid beside the edit; the edit
    // is passed to it too.
    auto* button = new SLEBUTTON(edit, edit->parentWidget());
    // The released and pressed faces are drawn at the same 30 by 20 size.
    button->setFaces(buttonFace(ButtonFace::Calculator, QSize(30, 20), false),
                     buttonFace(ButtonFace::Calculator, QSize(30, 20), true));
    return button;
}

}  // namespace

CALCSLE::CALCSLE(NumberSettings& settings, QWidget* parent)
    : RIGHTSLE(settings, parent, [](NumberSettings& s, EditHost& h) {
          return std::make_unique<CalcSleLogic>(s, h);
      }) {}

QList<ContextCommand> CALCSLE::contextCommands() const {
    return calculatorMenu();
}

INLINECALCSLE::INLINECALCSLE(NumberSettings& settings, QWidget* parent)
    : RIGHTSLE(settings, parent, [](NumberSettings& s, EditHost& h) {
          return std::make_unique<InlineCalcLogic>(s, h);
      }) {}

QList<ContextCommand> INLINECALCSLE::contextCommands() const {
    return calculatorMenu();
}

PBCALCSLE::PBCALCSLE(NumberSettings& settings, QWidget* parent) : CALCSLE(settings, parent) {
    attachButton(calculatorButton(this), 28, 30, 30);
}

PBINLINECALCSLE::PBINLINECALCSLE(NumberSettings& settings, QWidget* parent)
    : INLINECALCSLE(settings, parent) {
    attachButton(calculatorButton(this), 28, 30, 30);
}

}  // namespace vitaplena
