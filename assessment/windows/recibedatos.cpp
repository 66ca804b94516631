#include "assessment/windows/recibedatos.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "assessment/port_open_failure.h"
#include "assessment/windows/recibedatos_layout.h"
#include "assessment/windows/serialmle.h"
#include "platform/serial/stop_bits.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/message_box.h"
#include "store/inifilespec_win.h"
#include "store/serial_ports.h"
#include "xbase/error.h"

namespace vitaplena {
namespace {

// The received-character event, the only one the terminal listens for.
constexpr std::uint32_t kReceivedCharacters = 0x0001;

const QString kHelpTopic = QStringLiteral("RecibeDatos");

// Whether text holds nothing but blanks, tabs and line breaks.
bool isBlank(const QString& text) {
    for (QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r') return false;
    }
    return true;
}

}  // namespace

const QStringList& RECIBEDATOS::APORT() {
    static const QStringList ports = {"Com1", "Com2", "Com3", "Com4", "Com5",
                                      "Com6", "Com7", "Com8", "Com9"};
    return ports;
}

RECIBEDATOS::RECIBEDATOS(QWidget* owner, const SettingsGlobals& globals,
                         SERIAL::PortResolver resolver)
    : QDialog(owner), globals_(globals), resolver_(resolver) {
    setObjectName(QStringLiteral("RECIBEDATOS"));
    setProperty("helpTopic", kHelpTopic);
    ui::buildLayout(this, recibeDatosLayout(std::move(resolver)));
    QComboBox* ports = portList();
    ports->addItems(APORT());
    // The layout's height holds the open list; the closed box keeps its own.
    ports->resize(ports->width(), ports->sizeHint().height());
    ui::require<QLabel>(this, QStringLiteral("THEFIXEDTEXT1"))->setBuddy(ports);
    connect(DATOSMLE(), &SERIALMLE::lineBroken, this, &RECIBEDATOS::lineBroken);
    POSTINIT();
}

RECIBEDATOS::~RECIBEDATOS() = default;

void RECIBEDATOS::POSTINIT() {
    PORTLISTBOX(globals_.CCOMPUERTO);
}

QComboBox* RECIBEDATOS::portList() const {
    return ui::require<QComboBox>(this, QStringLiteral("PORTLISTBOX"));
}

QString RECIBEDATOS::PORTLISTBOX() const {
    return portList()->currentText();
}

void RECIBEDATOS::PORTLISTBOX(const QString& portName) {
    portList()->setCurrentIndex(portList()->findText(portName.trimmed(), Qt::MatchFixedString));
}

SERIALMLE* RECIBEDATOS::DATOSMLE() const {
    return ui::require<SERIALMLE>(this, QStringLiteral("DATOSMLE"));
}

QPushButton* RECIBEDATOS::beginButton() const {
    return ui::require<QPushButton>(this, QStringLiteral("BEGINBUTTON"));
}

QPushButton* RECIBEDATOS::endButton() const {
    return ui::require<QPushButton>(this, QStringLiteral("ENDBUTTON"));
}

bool RECIBEDATOS::listening() const {
    return !beginButton()->isEnabled();
}

void RECIBEDATOS::BEGINBUTTON() {
    SERIALMLE* terminal = DATOSMLE();
    terminal->clear();
    terminal->setFocus();
    const QString port = PORTLISTBOX();
    if (port.isEmpty()) {
        reportFailure(
            QStringLiteral("Elija en la lista \"Puerto\" el puerto al que está "
                           "conectado el analizador."));
        return;
    }
    SERIAL& device = terminal->DEVICE();
    if (!device.OPEN(port)) {
        reportPortNotOpened(port);
        return;
    }
    if (!startListening(device)) return;
    beginButton()->setEnabled(false);
    endButton()->setEnabled(true);
}

// Programs the open port with the configured line settings and starts its events; on a
// failure the port is closed again and the failure reported.
bool RECIBEDATOS::startListening(SERIAL& device) {
    device.BAUD(globals_.NCOMVELOCIDAD);
    device.PARITY(globals_.NCOMPARIDAD);
    device.BYTESIZE(globals_.NCOMBITSDATOS);
    device.STOPBITS(stopBitsCode(globals_.NCOMSTOPBITS));
    if (!device.SETPROTOCOL()) {
        const QString description = device.ERRORDESC();
        device.CLOSE();
        reportFailure(description);
        return false;
    }
    if (!device.ENABLEEVENTS(kReceivedCharacters)) {
        device.CLOSE();
        reportFailure(QStringLiteral("SetCommMask failed!"), QStringLiteral("CommWatchProc Error"));
        return false;
    }
    return true;
}

// The resolver names again the device the terminal's device tried; its file is looked at
// once the open failed.
void RECIBEDATOS::reportPortNotOpened(const QString& port) {
    const QString device = resolver_ ? resolver_(port) : port;
    const PortFailure failure =
        lookUpPortFailure(port, device, QString::fromStdString(WININIFILESPEC::defaultPath()));
    ui::messageBoxKeepingWhole(this, portNotOpenedMessage(failure), portNotOpenedWholes(failure),
                               ui::kProgramCaption, QMessageBox::Critical);
}

void RECIBEDATOS::ENDBUTTON() {
    const QString text = DATOSMLE()->text();
    if (!isBlank(text)) {
        received_ = text;
        handedOver_ = true;
    }
    accept();
}

void RECIBEDATOS::done(int result) {
    DATOSMLE()->DEVICE().CLOSE();
    showIdle();
    QDialog::done(result);
}

void RECIBEDATOS::showIdle() {
    beginButton()->setEnabled(true);
    endButton()->setEnabled(true);
}

void RECIBEDATOS::reportFailure(const QString& message, const QString& caption) {
    ui::messageBox(this, message, caption.isEmpty() ? ui::kProgramCaption : caption,
                   QMessageBox::Critical);
}

// The port is closed at the first error, so a port that keeps failing is reported once.
void RECIBEDATOS::lineBroken(const QString& description) {
    SERIAL& device = DATOSMLE()->DEVICE();
    if (!device.ISOPEN()) return;
    device.CLOSE();
    showIdle();
    reportFailure(QStringLiteral("Se perdió la comunicación con el analizador (%1). Revise el "
                                 "cable y pulse \"Inicia\" para recibir de nuevo.")
                      .arg(description));
}

// A configuration file that cannot be read maps no port: the start then reports that the
// port could not be opened, its configuration unread.
SERIAL::PortResolver configuredPortResolver() {
    return [](const QString& portName) {
        try {
            return QString::fromStdString(serialDevicePath(portName.toStdString()));
        } catch (const xbase::Error&) {
            return QString();
        }
    };
}

}  // namespace vitaplena
