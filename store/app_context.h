#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/numbersettings.h"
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
// Windows reach them through here each time they need one and never keep the
// pointer: the backup, the restore, the pack and the reindex replace them.
struct SharedServers {
    std::unique_ptr<xbase::Table> OBDRECETASMAST;
    std::unique_ptr<xbase::Table> OBDRECETASING;
    std::unique_ptr<xbase::Table> OBDCONTROL;
    std::unique_ptr<xbase::Table> OBDINGREDS;
    std::unique_ptr<xbase::Table> OBDPERSONAL;
    // Goes up each time the pack or the reindex replaced tables here while
    // windows stayed open. A window whose model reads one of them keeps the
    // count it was built at and compares it before each use: a different
    // count means its table is gone and the model must be made again.
    uint64_t generation = 0;
    // True while a backup, a restore, a pack or a reindex has closed tables
    // here and is to open them again: an empty server is then closed for a
    // moment. Otherwise an empty server is closed for good: its table did not
    // open at the start, or when one of those commands opened it again, and
    // only what mends the table brings it back.
    bool reopening = false;
};

// The report definitions, by the names the prints open them under.
struct ReportNames {
    QString CRPTANALISIS = QStringLiteral("AnalisisDieta.RPT");
    QString CRPTRECOMENDACIONES = QStringLiteral("Recomendaciones.RPT");
    QString CRPTDIAGNOSTICO = QStringLiteral("Diagnostico.RPT");
    QString CRPTNINOS = QStringLiteral("Ninos.RPT");
    QString CRPTRECORDATORIOS = QStringLiteral("Recordatorios.RPT");
    QString CRPTGUIA = QStringLiteral("GuiaAlim.RPT");
    QString CRPTRECETAS = QStringLiteral("CompRecetas.RPT");
};

// One food of the pick-list, as its table holds it (the name keeps its
// trailing blanks). Keys below 20000 are shipped foods, the others personal.
struct PickFood {
    QString name;
    double key = 0;
    QString unit;
    double unitWeight = 0;
    double edibleFraction = 0;
};

// How a personal food's equivalents of one group are derived: grams of the
// group's key nutrient in one equivalent, and the 1-based positions in the
// foods layout of that nutrient (per 100 g) and of the group's equivalents.
// "Libre" carries zeros.
struct GroupEquivalent {
    QString group;
    int grams = 0;
    int nutrientField = 0;
    int equivalentsField = 0;
};

// A parity choice of the serial settings: its name and the device's code.
struct ParityChoice {
    QString name;
    uint8_t code = 0;
};

// The lists that many windows draw their choices and grid headings from. Each
// builder replaces its lists whole.
struct SharedLists {
    // FILLINGREDS: the foods, then the personal foods; the n-th name is the
    // n-th food.
    std::vector<PickFood> AINGREDS;
    QStringList ANOMBRESINGREDS;
    QStringList AUNIDADES;
    QStringList AGRUPOS;
    std::vector<GroupEquivalent> AGRUPOSEQUIV;
    // DEFENCABEZADOS: nutrient grid captions and column widths; a width of
    // kCaptionWidth (the number's column) is what the caption needs in the
    // grid's font, which only the grid knows.
    QStringList AENCABEZADOSFECHA;
    std::vector<int> AANCHOSFECHA;
    QStringList AENCABEZADOSNOMBRE;
    std::vector<int> AANCHOSNOMBRE;
    static constexpr int kCaptionWidth = 0;
    // INICIACOMM: the serial choices of the analyser settings.
    QStringList APUERTOS;
    std::vector<uint32_t> AVELOCIDADES;
    std::vector<ParityChoice> APARIDADES;
};

// Everything the program shares between its windows, owned by the shell and
// handed to the code that needs it; nothing reaches for a hidden global.
struct AppContext {
    // The working directory at launch: every table and report lives here.
    std::string dataFolder;
    // The shipped foods table.
    std::string CBDINGREDS = "VpIngreds.Dbf";
    ReportNames reports;
    // True when this start created the base tables.
    bool LPRIMERAVEZ = false;
    // The tables the start's check could not read (damaged, without their
    // memo file) or found missing, as the folder spells them (or, when
    // missing, as the program names them): the start told them, and its
    // later steps leave them closed so that the main window, and with it the
    // restore, is always reached.
    std::vector<std::string> failedTables;
    SettingsGlobals settings;
    // The separators and calculator defaults every edit of every window reads.
    NumberSettings numbers;
    SharedServers servers;
    SharedLists lists;
};

}  // namespace vitaplena
