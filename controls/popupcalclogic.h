#pragma once

#include <QString>

#include "controls/calccore.h"

namespace vitaplena {

// POPUPCALC without a dialog: the display, the memory and every key and
// button of the pop-up calculator. A result that failed ("Error") is never
// handed back: "Salvar" then hands back nothing and the field keeps its value.
class PopupCalcLogic : public CalcCore {
  public:
    // Opens on the field's number text; saves and switches off the fixed
    // and scientific settings until close().
    PopupCalcLogic(NumberSettings& settings, const QString& initial);

    const QString& display() const { return display_; }
    int caret() const { return caret_; }
    const QString& memoryLine() const { return memText_; }
    double NMEMORY = 0;
    QString SEXPORT;

    // A key typed into the display (digits, "." or "," as the point,
    // Backspace as 8, operators, "C", "=" and Enter as 13); other keys do
    // nothing. A digit, the point and Backspace replace the selection, as in
    // any edit, or else go in at the caret.
    void typeKey(QChar key);
    // What the user typed straight into the display (selection replaced).
    void displayEdited(const QString& text, int caret);
    // The part of the display the user selected, from start to end.
    void select(int start, int end);

    void DOOPERATION(QChar key);  // QChar() runs the common end only
    void AUTOCLEAR();
    void INITCALC();
    double STRINGTOFLOAT(const QString& text);

    void digit(int d);  // B0 .. B9
    void BDOT();
    void BPLUSMINUS();
    void BCLEARENTRY();
    void BCLEAR();
    void BMEMCLEAR();
    void BMEMPLUS() { memory(u'+'); }
    void BMEMMINUS() { memory(u'-'); }
    void BMEMTIMES() { memory(u'*'); }
    void BMEMRECALL();
    // "Salvar": completes a pending operation and exports the display;
    // true when there is a number to hand back.
    bool SAVEEXITBUTTON();
    // Restores the fixed-decimals setting; runs whenever the dialog closes.
    void close();

  private:
    void setDisplay(const QString& text, int caret);
    void editChange();
    void memory(QChar op);

    QString display_;
    int caret_ = 0;
    int selected_ = 0;                                     // characters selected after the caret
    QString memText_ = QStringLiteral("Memory Contents");  // until a memory key
    bool oldFixed_ = false;
};

}  // namespace vitaplena
