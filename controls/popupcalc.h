#pragma once

#include <QDialog>
#include <QLineEdit>

#include "controls/popupcalclogic.h"

class QLabel;

namespace vitaplena {

class POPUPCALC;

// The calculator's display: calculator keys go to the dialog, other keys
// are swallowed.
class CALCSINGLELINEEDIT : public QLineEdit {
    Q_OBJECT
  public:
    explicit CALCSINGLELINEEDIT(POPUPCALC* dialog);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    POPUPCALC* dialog_;
};

// The pop-up calculator: a keypad, a one-number memory, "Salvar" and
// "Cancelar". SEXPORT() is the number handed back, empty unless saved.
class POPUPCALC : public QDialog {
    Q_OBJECT
  public:
    POPUPCALC(NumberSettings& settings, const QString& initial, QWidget* parent = nullptr);

    QString SEXPORT() const { return logic_.SEXPORT; }
    PopupCalcLogic& logic() { return logic_; }
    CALCSINGLELINEEDIT* display() const { return display_; }
    QLabel* memoryLine() const { return memory_; }
    // The keypad button with the given caption.
    QPushButton* button(const QString& caption) const;
    void done(int result) override;

    // A calculator key typed in the display.
    void typeKey(QChar key);

  private:
    void build();
    void addButton(const QString& caption, QRect du, void (POPUPCALC::*slot)());
    void refresh();
    void save();
    void memPlus() { logic_.BMEMPLUS(); }
    void memMinus() { logic_.BMEMMINUS(); }
    void memTimes() { logic_.BMEMTIMES(); }
    void memRecall() { logic_.BMEMRECALL(); }
    void memClear() { logic_.BMEMCLEAR(); }
    void clearEntry() { logic_.BCLEARENTRY(); }
    void clearAll() { logic_.BCLEAR(); }
    void dot() { logic_.BDOT(); }
    void plusMinus() { logic_.BPLUSMINUS(); }

    PopupCalcLogic logic_;
    CALCSINGLELINEEDIT* display_ = nullptr;
    QLabel* memory_ = nullptr;
};

}  // namespace vitaplena
