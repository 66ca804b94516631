#pragma once

#include <QPlainTextEdit>
#include <memory>

#include "platform/serial/serial.h"

namespace vitaplena {

// The analyser's terminal: a multi-line edit that owns the serial device and shows what the
// device receives, each byte entered at the caret as the terminal shows it (control bytes as
// "[nn]", see terminal_text.h), in arrival order. It stays editable, and every key pressed in
// it also goes to the device (see analyser_keys.h); a write to a closed device fails silently.
class SERIALMLE : public QPlainTextEdit {
    Q_OBJECT
  public:
    // The most characters the edit holds; received bytes beyond it are dropped.
    static constexpr int kTextLimit = 30000;

    // An empty edit with a closed device whose port names resolve through resolver.
    SERIALMLE(QWidget* parent, SERIAL::PortResolver resolver);
    ~SERIALMLE() override;

    // The whole text as the edit holds it, line breaks as "\n" and every character as entered
    // (no-break spaces included).
    QString text() const;

    // The edit's device; it lives as long as the edit and is closed with it.
    SERIAL& DEVICE() const { return *device_; }

  signals:
    // The device's port broke down while listening; description is the device's ERRORDESC.
    // Nothing more arrives until the port is opened again.
    void lineBroken(const QString& description);

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void showReceived();

    std::unique_ptr<SERIAL> device_;
};

}  // namespace vitaplena
