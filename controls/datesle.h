#pragma once

#include "controls/rightsle.h"

namespace vitaplena {

// The date field without a button: a date format, the context menu "&Hoy"
// and "&Calendario...", and a calendar whose week starts as the locale's.
// Its value is an xbase::Date, empty while the field is blank.
class DATESLE1 : public RIGHTSLE {
    Q_OBJECT
  public:
    DATESLE1(NumberSettings& settings, QWidget* parent = nullptr);

    QDate toQDate() const;
    void setQDate(const QDate& date);

  signals:
    // The edit lost the focus holding a text that is no date; its value is
    // the empty date until the text is mended.
    void dateRefused(const QString& message);

  protected:
    QList<ContextCommand> contextCommands() const override;
    void focusOutEvent(QFocusEvent* event) override;
    // A click in a blank date puts the caret at its first digit, wherever
    // it lands: past the separators the digits typed would go nowhere.
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void tellRefusedText();
};

// The same date field with a 26-pixel calendar button at its right end.
class DATESLE : public DATESLE1 {
    Q_OBJECT
  public:
    DATESLE(NumberSettings& settings, QWidget* parent = nullptr);
};

}  // namespace vitaplena
