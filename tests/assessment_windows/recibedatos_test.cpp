/*
 * Tests the dialog that receives an analyser's data over a serial port. Each fixture test starts
 * socat to make a pseudo-terminal pair, maps Com1 to one end and Com3 to a missing file in a
 * temporary configuration, and opens a SerialPeer on the other end to send bytes as an analyser
 * would. The tests click "&Inicia" and "&Termina" and check what the terminal shows and what is
 * handed over in LDATOSTANITA and CRECIBIDOS. Message boxes are closed as they open and their text
 * is read, and port errors, line settings, the dialog's layout and the preselected port are
 * checked too.
 */
#include "assessment/windows/recibedatos.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <utility>
#include <vector>

#include "assessment/windows/serialmle.h"
#include "store/inifilespec_win.h"
#include "tests/assessment_windows/dialog_layout_check.h"
#include "tests/assessment_windows/message_box_closer.h"
#include "tests/assessment_windows/serial_peer.h"
#include "tests/support/analyser_settings.h"
#include "tests/support/one_line.h"
#include "tests/support/socat_pair.h"
#include "tests/xbase/support/temp_dir.h"
#include "tools/analyser_sim/analyser_records.h"

namespace vitaplena {
namespace {

using testing::analyserSettings;
using testing::kLineLimitMs;
using testing::MessageBoxCloser;
using testing::SerialPeer;
using testing::SocatPair;
using xbase::testing::TempDir;

namespace sim = analyser_sim;

// Com1 is one end of a pseudo-terminal pair in the user's configuration; Com3 is mapped to a
// device that is not there.
class ReceiveDialog : public ::testing::Test {
  protected:
    // XDG_CONFIG_HOME is set to the temporary folder before any port key is written, and TearDown
    // unsets it. Com3 is mapped to config.file("missing"), which is never created, so opening it
    // always fails.
    void SetUp() override {
        if (!SocatPair::available()) GTEST_SKIP() << "socat is not installed";
        pair = std::make_unique<SocatPair>();
        ASSERT_EQ(pair->error(), "");
        setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        WININIFILESPEC().WRITESTRING("Puertos", std::string("Com1"), pair->b());
        WININIFILESPEC().WRITESTRING("Puertos", std::string("Com3"), config.file("missing"));
        peer = std::make_unique<SerialPeer>(pair->a());
        ASSERT_TRUE(peer->opened());
    }

    // The dialog goes first, since its device is open on pair->b(); only then the peer and the
    // socat pair behind both ends.
    void TearDown() override {
        dialog.reset();
        peer.reset();
        pair.reset();
        unsetenv("XDG_CONFIG_HOME");
    }

    // A second call replaces the earlier dialog. The dialog is given the fixture's own globals, so
    // a test can change a setting between two clicks of "&Inicia", as the seven-bit test does.
    RECIBEDATOS& open(const SettingsGlobals& settings) {
        globals = settings;
        dialog = std::make_unique<RECIBEDATOS>(nullptr, globals, configuredPortResolver());
        return *dialog;
    }

    // Polls for up to kLineLimitMs while bytes cross the pseudo-terminal, then compares again as
    // std::string so that a failure prints both texts.
    void expectShown(const QString& text) {
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return dialog->DATOSMLE()->text() == text; }, kLineLimitMs));
        EXPECT_EQ(dialog->DATOSMLE()->text().toStdString(), text.toStdString());
    }

    TempDir config;
    std::unique_ptr<SocatPair> pair;
    std::unique_ptr<SerialPeer> peer;
    SettingsGlobals globals;
    std::unique_ptr<RECIBEDATOS> dialog;
};

// The simulator builds a BC-418 record from its default fields, and the terminal must show it as
// terminalText renders those bytes. "&Termina" stays enabled while listening, so the user can stop
// at any time.
TEST_F(ReceiveDialog, InicioListensAndShowsARecordAsItArrives) {
    RECIBEDATOS& d = open(analyserSettings());
    EXPECT_TRUE(d.beginButton()->isEnabled());
    EXPECT_TRUE(d.endButton()->isEnabled());
    d.beginButton()->click();
    EXPECT_TRUE(d.listening());
    EXPECT_FALSE(d.beginButton()->isEnabled());
    EXPECT_TRUE(d.endButton()->isEnabled());
    EXPECT_TRUE(d.DATOSMLE()->DEVICE().ISOPEN());

    const std::string record =
        sim::recordBytes(sim::Model::Bc418, sim::recordFields(sim::Model::Bc418, {}));
    peer->send(QByteArray::fromStdString(record));
    expectShown(sim::terminalText(record));
}

// The STX byte shows as "[ 2]" and CR LF as "[13][10]". "&Termina" hands over that bracketed text
// exactly as shown, accepts the dialog and closes the port.
TEST_F(ReceiveDialog, TerminaHandsOverTheWholeTextAndClosesThePort) {
    RECIBEDATOS& d = open(analyserSettings());
    d.beginButton()->click();
    peer->send(
        QByteArray("\x02"
                   "170,70.4\r\n"));
    expectShown(QStringLiteral("[ 2]170,70.4[13][10]"));
    d.endButton()->click();
    EXPECT_TRUE(d.LDATOSTANITA());
    EXPECT_EQ(d.CRECIBIDOS(), QStringLiteral("[ 2]170,70.4[13][10]"));
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.DATOSMLE()->DEVICE().ISOPEN());
}

// Text in the terminal when "&Termina" is pressed, and whether it is handed over.
struct HandOverCase {
    // Read by PrintTo and by the instantiation's name generator, so it must be a valid test name.
    const char* name;
    const char* text;
    bool handedOver;
};

void PrintTo(const HandOverCase& c, std::ostream* out) {
    *out << c.name;
}

class TerminaHandOver : public ::testing::TestWithParam<HandOverCase> {};

// No port is opened here, because the resolver is empty and "&Inicia" is never clicked. Whether
// text is handed over depends only on the terminal's text.
TEST_P(TerminaHandOver, HandsOverOnlyATextThatIsNotBlank) {
    SettingsGlobals globals = analyserSettings();
    RECIBEDATOS d(nullptr, globals, SERIAL::PortResolver{});
    d.DATOSMLE()->setPlainText(QString::fromUtf8(GetParam().text));
    d.endButton()->click();
    EXPECT_EQ(d.LDATOSTANITA(), GetParam().handedOver);
    EXPECT_EQ(d.CRECIBIDOS(),
              GetParam().handedOver ? QString::fromUtf8(GetParam().text) : QString());
}

// Only text made of spaces, tabs and line breaks counts as blank; a lone "." or a typed "[13]" is
// handed over as it stands.
INSTANTIATE_TEST_SUITE_P(Texts, TerminaHandOver,
                         ::testing::Values(HandOverCase{"Empty", "", false},
                                           HandOverCase{"BlanksTabsAndLineBreaks", "  \t\n \n",
                                                        false},
                                           HandOverCase{"TypedBeforeAnyStart", "170,70.4", true},
                                           HandOverCase{"OneCharacterAmongBlanks", " \n.\n", true},
                                           HandOverCase{"ControlByteShown", "[13]", true}),
                         [](const auto& param) { return std::string(param.param.name); });

// Closing by reject drops the shown text, even though a record arrived and is on screen.
TEST_F(ReceiveDialog, AnyOtherCloseHandsOverNothingAndClosesThePort) {
    RECIBEDATOS& d = open(analyserSettings());
    d.beginButton()->click();
    peer->send(QByteArray("170,70.4"));
    expectShown(QStringLiteral("170,70.4"));
    d.reject();
    EXPECT_FALSE(d.LDATOSTANITA());
    EXPECT_EQ(d.CRECIBIDOS(), QString());
    EXPECT_FALSE(d.DATOSMLE()->DEVICE().ISOPEN());
}

// The words that close every message of a port that did not open: where another device is
// set for it.
QString whereAnotherDeviceIsSet(const char* port) {
    // %1, the port, appears three times; %2 is the configuration file's default path, the file
    // where the [Puertos] keys live.
    return QStringLiteral(
               "\n\nPara usar otro dispositivo con %1, escriba su ruta en la clave \"%1\" de la "
               "sección [Puertos] del archivo\n%2\n(por ejemplo, %1=/dev/ttyUSB1).")
        .arg(QString::fromLatin1(port), QString::fromStdString(WININIFILESPEC::defaultPath()));
}

// The closer is made before the click, so its 0 ms timer fires inside the box's modal loop and
// closes it, and click() can return. The failed start also clears the old text. Choosing Com1 and
// clicking again proves the dialog is not left half started.
TEST_F(ReceiveDialog, APortThatCannotBeOpenedIsReportedAndInicioCanBeRetried) {
    RECIBEDATOS& d = open(analyserSettings(QStringLiteral("Com3")));
    MessageBoxCloser boxes;
    d.DATOSMLE()->setPlainText(QStringLiteral("old"));
    d.beginButton()->click();
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].startsWith(QStringLiteral("No se pudo abrir el puerto Com3: ")))
        << boxes.texts()[0].toStdString();
    EXPECT_EQ(d.DATOSMLE()->text(), QString());
    EXPECT_FALSE(d.listening());
    EXPECT_TRUE(d.beginButton()->isEnabled());
    EXPECT_FALSE(d.DATOSMLE()->DEVICE().ISOPEN());

    d.PORTLISTBOX(QStringLiteral("Com1"));
    d.beginButton()->click();
    EXPECT_TRUE(d.listening());
    peer->send(QByteArray("5"));
    expectShown(QStringLiteral("5"));
}

// The device a port stands for, told with why it did not open: not there, or there but no
// serial line (a plain file here, as a line another program holds would be).
TEST_F(ReceiveDialog, APortThatCannotBeOpenedNamesTheDeviceWhyAndWhereAnotherIsSet) {
    // The plain file exists but is no serial line, so its message differs from the missing
    // device's: the test covers both causes.
    const std::string plain = config.file("plain");
    std::ofstream(plain) << "x";
    WININIFILESPEC().WRITESTRING("Puertos", std::string("Com5"), plain);
    const struct {
        const char* port;
        QString told;
    } cases[] = {
        {"Com3", QStringLiteral("No se pudo abrir el puerto Com3: no se encontró el dispositivo\n"
                                "%1. Revise que el analizador, o su adaptador serie, esté "
                                "conectado.")
                     .arg(QString::fromStdString(config.file("missing")))},
        {"Com5", QStringLiteral("No se pudo abrir el puerto Com5: el dispositivo\n%1 existe, "
                                "pero otro programa lo tiene abierto o no es un puerto serie.")
                     .arg(QString::fromStdString(plain))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.port);
        RECIBEDATOS& d = open(analyserSettings(QString::fromLatin1(c.port)));
        MessageBoxCloser boxes;
        d.beginButton()->click();
        EXPECT_EQ(boxes.texts(), QStringList{c.told + whereAnotherDeviceIsSet(c.port)});
        EXPECT_FALSE(d.listening());
    }
}

// A device the user may not use, as a new serial adapter is until the user joins the group
// that owns it: here a file of the user's own group, which only that group may use.
TEST_F(ReceiveDialog, ADeviceTheUserMayNotUseIsToldWithTheGroupThatGivesTheRight) {
    // Mode 0060 gives the owner no rights and the group read and write. The owner's bits are
    // checked first, so the user is refused even though the file's group is the user's own.
    if (geteuid() == 0) GTEST_SKIP() << "run as root, every device may be opened";
    const std::string locked = config.file("locked");
    std::ofstream(locked) << "x";
    ASSERT_EQ(chmod(locked.c_str(), 0060), 0);
    WININIFILESPEC().WRITESTRING("Puertos", std::string("Com4"), locked);
    RECIBEDATOS& d = open(analyserSettings(QStringLiteral("Com4")));
    MessageBoxCloser boxes;
    d.beginButton()->click();
    ASSERT_EQ(boxes.texts().size(), 1);
    const QString told = boxes.texts()[0];
    // The expected text names the effective user and group and suggests the adduser command that
    // would give the right.
    const QString group = QString::fromLocal8Bit(getgrgid(getegid())->gr_name);
    const QString user = QString::fromLocal8Bit(getpwuid(geteuid())->pw_name);
    EXPECT_TRUE(told.startsWith(QStringLiteral("No se pudo abrir el puerto Com4: su usuario, "
                                               "\"%1\", no tiene permiso para usar el "
                                               "dispositivo\n%2, que pertenece al grupo \"%3\".")
                                    .arg(user, QString::fromStdString(locked), group)))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("(adduser %1 %2)").arg(user, group)))
        << told.toStdString();
    EXPECT_TRUE(told.endsWith(whereAnotherDeviceIsSet("Com4"))) << told.toStdString();
    EXPECT_FALSE(d.listening());
}

// The device's path and the configuration file's each start a line of the box, which is as
// wide as they are: neither is broken across lines.
TEST_F(ReceiveDialog, ThePathsOfAPortThatDidNotOpenAreNotBrokenAcrossLines) {
    // The timer fires while the box is modal. It checks that the label lies inside the box and
    // that each path fits on one line at the label's width, then closes the box with done(0).
    RECIBEDATOS& d = open(analyserSettings(QStringLiteral("Com3")));
    std::vector<std::pair<std::string, bool>> whole;
    QTimer::singleShot(0, [&whole, this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(box->rect().contains(label->geometry()));
        for (const std::string& path : {config.file("missing"), WININIFILESPEC::defaultPath()})
            whole.emplace_back(
                path, testing::onOneLine(label->text(), label->font(), QString::fromStdString(path),
                                         label->width()));
        box->done(0);
    });
    d.beginButton()->click();
    // An ASSERT inside the lambda only leaves the lambda, so the size check is what catches a box
    // that was never inspected.
    ASSERT_EQ(whole.size(), 2u);
    for (const auto& [path, kept] : whole)
        EXPECT_TRUE(kept) << path;
}

// The device's own error text is shown unchanged. After NCOMBITSDATOS is set back to 8 in the
// shared globals, the retry listens, and the count staying at 1 shows it opened no new box.
TEST_F(ReceiveDialog, LineSettingsThePortRefusesAreReportedInTheDevicesWordsAndLeaveItIdle) {
    SettingsGlobals sevenBits = analyserSettings();
    sevenBits.NCOMBITSDATOS = 7;  // a pseudo-terminal takes only 8
    RECIBEDATOS& d = open(sevenBits);
    MessageBoxCloser boxes;
    d.beginButton()->click();
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("SetCommState failed in SetProtocol.")});
    EXPECT_FALSE(d.listening());
    EXPECT_FALSE(d.DATOSMLE()->DEVICE().ISOPEN());

    globals.NCOMBITSDATOS = 8;
    d.beginButton()->click();
    EXPECT_TRUE(d.listening());
    EXPECT_EQ(boxes.texts().size(), 1);
}

TEST_F(ReceiveDialog, InicioWithNoPortChosenSaysSoInSpanish) {
    RECIBEDATOS& d = open(analyserSettings(QString()));
    MessageBoxCloser boxes;
    d.beginButton()->click();
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].contains(QStringLiteral("Elija")))
        << boxes.texts()[0].toStdString();
    EXPECT_FALSE(d.listening());
    EXPECT_FALSE(d.DATOSMLE()->DEVICE().ISOPEN());
}

// Zeros for speed, data bits and stop bits open at 9600 baud and 8 data bits, with stop-bit code
// 0, which the test's name reads as one stop bit.
TEST_F(ReceiveDialog, ASettingsRecordAsFirstCreatedStillListensAtOneStopBit) {
    SettingsGlobals fresh = analyserSettings();
    fresh.NCOMVELOCIDAD = 0;
    fresh.NCOMBITSDATOS = 0;
    fresh.NCOMSTOPBITS = 0;
    RECIBEDATOS& d = open(fresh);
    d.beginButton()->click();
    ASSERT_TRUE(d.listening());
    EXPECT_EQ(d.DATOSMLE()->DEVICE().STOPBITS(), 0u);
    EXPECT_EQ(d.DATOSMLE()->DEVICE().BAUD(), 9600u);
    EXPECT_EQ(d.DATOSMLE()->DEVICE().BYTESIZE(), 8u);
}

// Each turn opens a new dialog over the previous one. reject() closes the port before the next
// turn reopens it.
TEST_F(ReceiveDialog, TwoConfiguredStopBitsGiveTwoWithOrWithoutParity) {
    for (std::uint8_t parity : {0, 2}) {
        SettingsGlobals settings = analyserSettings();
        settings.NCOMSTOPBITS = 2;
        settings.NCOMPARIDAD = parity;
        RECIBEDATOS& d = open(settings);
        MessageBoxCloser boxes;
        d.beginButton()->click();
        EXPECT_EQ(d.DATOSMLE()->DEVICE().STOPBITS(), 2u) << "parity " << int{parity};
        d.reject();
    }
}

// The closer is made after listening starts, so it counts only the box for the broken line.
// Dropping the peer and killing socat must produce exactly one report and close the device.
TEST_F(ReceiveDialog, ALineThatBreaksWhileListeningIsReportedOnceAndLeavesItIdle) {
    RECIBEDATOS& d = open(analyserSettings());
    d.beginButton()->click();
    ASSERT_TRUE(d.listening());
    MessageBoxCloser boxes;
    peer.reset();
    pair->kill();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !d.listening(); }, kLineLimitMs));
    EXPECT_EQ(boxes.texts().size(), 1);
    EXPECT_FALSE(d.DATOSMLE()->DEVICE().ISOPEN());
}

// Each entry gives the control's id, object name, caption (or none) and place in dialog units.
const testing::DialogControl kRecibeDatos[] = {
    {100, "DATOSMLE", nullptr, QRect(6, 44, 264, 105)},
    {101, "ENDBUTTON", "&Termina", QRect(154, 166, 83, 18)},
    {102, "BEGINBUTTON", "&Inicia", QRect(42, 166, 83, 19)},
    {103, "THEFIXEDTEXT1", "&Puerto", QRect(72, 11, 53, 12)},
};

TEST(ReceiveDialogLayout, IsLaidOutWithItsIdsNamesCaptionsAndPlaces) {
    const SettingsGlobals globals = analyserSettings();
    RECIBEDATOS d(nullptr, globals, SERIAL::PortResolver{});
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Recepción de Datos"));
    testing::expectLaidOut(d, kRecibeDatos);
    // The list's layout height holds the open list: the closed box is placed by the rest.
    const QWidget* list = ui::controlById(&d, 104);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->objectName(), QStringLiteral("PORTLISTBOX"));
    // Dialog units are turned into pixels from the font's base units, as the layout itself does.
    const QRect place = ui::toPixels(QRect(137, 11, 71, 49), ui::dialogBaseUnits(d.font()));
    EXPECT_EQ(list->pos(), place.topLeft());
    EXPECT_EQ(list->width(), place.width());
    EXPECT_LE(list->height(), place.height());
    const SERIALMLE* terminal = d.DATOSMLE();
    EXPECT_TRUE(terminal->font().bold());
    EXPECT_EQ(terminal->font().pointSize(), 10);
    EXPECT_EQ(terminal->palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_FALSE(terminal->isReadOnly());
}

// The configured port and the one the list shows.
struct PresetCase {
    const char* name;
    const char* configured;
    const char* shown;
};

void PrintTo(const PresetCase& c, std::ostream* out) {
    *out << c.name;
}

class PortPreset : public ::testing::TestWithParam<PresetCase> {};

// The list is fixed at nine entries and cannot be typed into. A configured name matches in any
// letter case ("COM4" shows as "Com4"), and a blank name or "Com10", which is not among the
// entries, leaves nothing chosen.
TEST_P(PortPreset, TheConfiguredPortIsPreselected) {
    const SettingsGlobals globals = analyserSettings(QString::fromUtf8(GetParam().configured));
    RECIBEDATOS d(nullptr, globals, SERIAL::PortResolver{});
    EXPECT_EQ(d.PORTLISTBOX(), QString::fromUtf8(GetParam().shown));
    auto* list = d.findChild<QComboBox*>(QStringLiteral("PORTLISTBOX"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 9);
    EXPECT_FALSE(list->isEditable());
}

INSTANTIATE_TEST_SUITE_P(Ports, PortPreset,
                         ::testing::Values(PresetCase{"Com1", "Com1", "Com1"},
                                           PresetCase{"Com9", "Com9", "Com9"},
                                           PresetCase{"AnyLetterCase", "COM4", "Com4"},
                                           PresetCase{"Blank", "", ""},
                                           PresetCase{"NoSuchPort", "Com10", ""}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace vitaplena
