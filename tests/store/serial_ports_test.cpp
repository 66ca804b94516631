/*
 * Tests how a port name such as "Com1" becomes a device path. A device written for the port's key
 * in the ini file's "Puertos" section wins; otherwise a USB adapter of the matching number is used
 * when it exists, else the built-in serial device. Any other name is returned as it stands.
 * Whether a device exists is decided by a DeviceExists predicate the tests supply, so no real
 * hardware is consulted. Each fixture writes its own win.ini inside a fresh TempDir.
 */
#include "store/serial_ports.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "store/inifilespec.h"
#include "store/inifilespec_win.h"
#include "tests/xbase/support/temp_dir.h"

namespace vitaplena {
namespace {

using xbase::testing::TempDir;

// A machine whose devices are the ones listed.
DeviceExists devices(std::set<std::string> present) {
    // The set is captured by value, so the predicate stays valid after `present` goes out of
    // scope.
    return [present](const std::string& path) { return present.count(path) > 0; };
}

class SerialPortsTest : public ::testing::Test {
  protected:
    TempDir dir;
    // A fresh ini file per test, so mappings written by one test never reach another.
    INIFILESPEC config{dir.file("win.ini")};
};

// A port name, the devices of the machine, and the device that plays the port.
struct PortCase {
    const char* name;
    const char* port;
    std::set<std::string> present;
    const char* expected;
};

class SerialPortDefaultTest : public SerialPortsTest,
                              public ::testing::WithParamInterface<PortCase> {};

TEST_P(SerialPortDefaultTest, AnUnmappedPortIsTheUsbAdapterWhenThereElseTheBuiltInPort) {
    const PortCase& c = GetParam();
    // Traced for Com3: number 3 gives /dev/ttyUSB2 or /dev/ttyS2; only ttyUSB0 exists, so the
    // built-in /dev/ttyS2 is used. Com9 with ttyUSB8 present takes the adapter, and Com10 comes
    // back unchanged.
    EXPECT_EQ(serialDevicePath(c.port, config, devices(c.present)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Defaults, SerialPortDefaultTest,
    ::testing::Values(PortCase{"Com1NoUsb", "Com1", {}, "/dev/ttyS0"},
                      PortCase{"Com1Usb", "Com1", {"/dev/ttyUSB0"}, "/dev/ttyUSB0"},
                      PortCase{"Com3OtherUsbOnly", "Com3", {"/dev/ttyUSB0"}, "/dev/ttyS2"},
                      PortCase{"Com9Usb", "Com9", {"/dev/ttyUSB8"}, "/dev/ttyUSB8"},
                      PortCase{"UpperCaseName", "COM2", {}, "/dev/ttyS1"},
                      PortCase{
                          "OtherNameIsAPath", "/dev/ttyACM0", {"/dev/ttyUSB0"}, "/dev/ttyACM0"},
                      PortCase{"Com10IsNoPortName", "Com10", {}, "Com10"}),
    [](const auto& param) { return std::string(param.param.name); });

// The key the user writes in section "Puertos" to set another device for a port.
TEST(SerialPortKey, IsComAndTheNumberForAPortNameAndEmptyForAPath) {
    // The key is "Com" and the single digit, whatever the case of the name given; "Com10" and a
    // device path have no key.
    const std::pair<const char*, const char*> cases[] = {
        {"Com1", "Com1"}, {"COM9", "Com9"}, {"com3", "Com3"}, {"Com10", ""}, {"/dev/ttyACM0", ""}};
    for (const auto& [port, key] : cases)
        EXPECT_EQ(serialPortKey(port), key) << port;
}

TEST_F(SerialPortsTest, AMappedPortIsTheDeviceOfItsKeyInSectionPuertos) {
    // The value's surrounding blanks are trimmed. The mapping beats a present USB adapter, and a
    // lower-case port name finds the same key.
    config.WRITESTRING("Puertos", std::string("Com2"), std::string("  /tmp/analyser/b  "));
    EXPECT_EQ(serialDevicePath("Com2", config, devices({"/dev/ttyUSB1"})), "/tmp/analyser/b");
    EXPECT_EQ(serialDevicePath("com2", config, devices({})), "/tmp/analyser/b");
}

TEST_F(SerialPortsTest, ABlankKeyCountsAsNoMapping) {
    // A value of only blanks is treated as unset, so Com1 falls back to /dev/ttyS0.
    config.WRITESTRING("Puertos", std::string("Com1"), std::string("   "));
    EXPECT_EQ(serialDevicePath("Com1", config, devices({})), "/dev/ttyS0");
}

TEST_F(SerialPortsTest, TheMappingOfOnePortLeavesTheOthersAlone) {
    config.WRITESTRING("Puertos", std::string("Com1"), std::string("/tmp/x/b"));
    EXPECT_EQ(serialDevicePath("Com2", config, devices({})), "/dev/ttyS1");
}

TEST_F(SerialPortsTest, TheUsersConfigurationFileMapsThePortsOfThisWorkstation) {
    // XDG_CONFIG_HOME is pointed at the temporary folder so WININIFILESPEC writes there and the
    // one-argument serialDevicePath reads the same file; it is unset afterwards so later tests do
    // not see it.
    setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    WININIFILESPEC().WRITESTRING("Puertos", std::string("Com4"), std::string("/tmp/x/b"));
    EXPECT_EQ(serialDevicePath("Com4"), "/tmp/x/b");
    unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace vitaplena
