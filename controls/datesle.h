#pragma once

#include <QString>
#include <functional>
#include <optional>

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

    // Why a text typed into the field is not to be kept, as the sentence
    // the user is told; none when it may be.
    using FaultTeller = std::function<std::optional<QString>(const QString& typed)>;
    // What the field tells as it loses the focus: by default a text that is
    // no date; a screen with its own rule for its dates gives it here, so
    // the field says what the screen's save would say.
    void setFaultTeller(FaultTeller teller);

  signals:
    // The edit lost the focus holding a text its fault teller refuses (by
    // default one that is no date, whose value is the empty date until the
    // text is mended).
    void dateRefused(const QString& message);

  protected:
    QList<ContextCommand> contextCommands() const override;
    void focusOutEvent(QFocusEvent* event) override;
    // A click in a blank date puts the caret at its first digit, wherever
    // it lands: past the separators the digits typed would go nowhere.
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void tellRefusedText();
    std::optional<QString> fault() const;

    FaultTeller teller_;
};

// The same date field with a 26-pixel calendar button at its right end.
class DATESLE : public DATESLE1 {
    Q_OBJECT
  public:
    DATESLE(NumberSettings& settings, QWidget* parent = nullptr);
};

}  // namespace vitaplena
