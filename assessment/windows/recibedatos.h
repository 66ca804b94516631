#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include "platform/serial/serial.h"
#include "store/app_context.h"

class QComboBox;
class QPushButton;

namespace vitaplena {

class SERIALMLE;

// "Recepción de Datos", where the user takes a reading from the body-composition analyser: the
// configured port preselected, "&Inicia" opens it with the configured line settings and
// listens, the terminal shows what arrives, and "&Termina" closes the port and hands over the
// terminal's text when it holds anything but blanks, tabs and line breaks. Any other close
// hands over nothing and closes the port too. A start that fails is reported and leaves the
// port closed and the dialog idle, so "&Inicia" can be tried again; a port that does not open
// is told with the device tried, why, and where another device is set for it.
//
// Its creator runs it modally and then reads LDATOSTANITA and CRECIBIDOS.
class RECIBEDATOS : public QDialog {
    Q_OBJECT
  public:
    // The nine port names the list offers.
    static const QStringList& APORT();

    // The dialog over the analyser settings in globals (CCOMPUERTO preselected, the line
    // settings used by "&Inicia"), whose port names resolve to devices through resolver.
    // globals must outlive the dialog.
    RECIBEDATOS(QWidget* owner, const SettingsGlobals& globals, SERIAL::PortResolver resolver);
    ~RECIBEDATOS() override;

    // Whether "&Termina" handed over a text, and that text: the terminal's whole text.
    bool LDATOSTANITA() const { return handedOver_; }
    const QString& CRECIBIDOS() const { return received_; }

    // The port chosen in the list, empty when none is; writing selects that name (any letter
    // case), or none when the list has no such port.
    QString PORTLISTBOX() const;
    void PORTLISTBOX(const QString& portName);

    SERIALMLE* DATOSMLE() const;
    QPushButton* beginButton() const;
    QPushButton* endButton() const;

    // Whether the dialog is listening: a start succeeded and no stop or breakdown followed.
    bool listening() const;

  public slots:
    // "&Inicia": empties the terminal, opens the chosen port, programs and starts it.
    void BEGINBUTTON();
    // "&Termina": hands over a non-blank text, closes the port, ends the dialog.
    void ENDBUTTON();

  public:
    // Every way of ending the dialog closes the port.
    void done(int result) override;

  private:
    void POSTINIT();
    QComboBox* portList() const;
    // Tells why port could not be opened: the device tried and why, its paths
    // each on one line.
    void reportPortNotOpened(const QString& port);
    bool startListening(SERIAL& device);
    void showIdle();
    void reportFailure(const QString& message, const QString& caption = {});
    void lineBroken(const QString& description);

    const SettingsGlobals& globals_;
    SERIAL::PortResolver resolver_;
    bool handedOver_ = false;
    QString received_;
};

// Resolves port names as the user's configuration maps them (see store/serial_ports.h).
SERIAL::PortResolver configuredPortResolver();

}  // namespace vitaplena
