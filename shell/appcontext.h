#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <string>

#include "xbase/table.h"

namespace vitaplena {

// The settings record copied into the program: what the reports, the serial
// link and the analyser parsing read. Filled at start and after each save of
// the general-data window.
struct SettingsGlobals {
    QString CNOMUSUARIO;
    QString CDIRREPORTE1;
    QString CDIRREPORTE2;
    QString CDIRREPORTE3;
    QString CCOMPUERTO;
    uint32_t NCOMVELOCIDAD = 0;
    uint8_t NCOMPARIDAD = 0;
    uint8_t NCOMBITSDATOS = 0;
    uint8_t NCOMSTOPBITS = 0;
    int32_t NPONDERACN = 0;
    QString CREG01;
    QString CREG02;
    bool LBC418 = false;
};

// The five tables that stay open for the whole run (empty while closed).
struct SharedServers {
    std::unique_ptr<xbase::Table> OBDRECETASMAST;
    std::unique_ptr<xbase::Table> OBDRECETASING;
    std::unique_ptr<xbase::Table> OBDCONTROL;
    std::unique_ptr<xbase::Table> OBDINGREDS;
    std::unique_ptr<xbase::Table> OBDPERSONAL;
};

// Everything the program shares between its windows, owned by the shell and
// handed to the code that needs it; nothing reaches for a hidden global.
struct AppContext {
    // The working directory at launch: every table and report lives here.
    std::string dataFolder;
    // The shipped foods table.
    std::string CBDINGREDS = "VpIngreds.Dbf";
    // True when this start created the base tables.
    bool LPRIMERAVEZ = false;
    SettingsGlobals settings;
    SharedServers servers;
};

}  // namespace vitaplena
