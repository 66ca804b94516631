/*
 * Brings the tables of a data folder up to the program's layouts at start-up: each public step
 * checks whether its table is missing or outdated, then creates, rebuilds or renumbers it, adding
 * a Spanish line to problems for what it leaves undone. Rebuilds go through rebuildTable, which
 * gives swapInNewTable a builder that creates the current layout in the staging folder and carries
 * rows or settings over from the old table, so the old files stay under a kept name. Each table
 * opened here is closed before the swap or the step ends. upgradeMenuTables creates MenuMaster
 * last, and raiseRecommendationCounter renumbers keys before raising the counter.
 */
#include "shell/table_upgrades.h"

#include <strings.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "shell/table_swap.h"
#include "store/creators.h"
#include "store/shared_open.h"
#include "store/table_layouts.h"
#include "xbase/error.h"
#include "xbase/file_resolver.h"
#include "xbase/record_lock.h"
#include "xbase/table.h"
#include "xbase/table_files.h"

namespace vitaplena {
namespace {

using TablePtr = std::unique_ptr<xbase::Table>;

TablePtr openTable(const std::string& dir, const std::string& file,
                   const xbase::OpenOptions& options = {}) {
    // The name is resolved against dir before opening, so callers pass it as the program spells
    // it.
    return xbase::Table::open(xbase::resolvePath(dir, file), options);
}

QString missingShippedTable(const char* file) {
    return QStringLiteral("No se encontró la tabla %1 en la carpeta de datos.")
        .arg(QString::fromLatin1(file));
}

QString notUpgraded(const char* file, const std::string& reason) {
    return QStringLiteral(
               "No se pudo actualizar la tabla %1, que sigue con su estructura "
               "anterior. %2")
        .arg(QString::fromLatin1(file), QString::fromStdString(reason));
}

void renumberRecommendations(const std::string& dir) {
    // With no order set, goTo and skip walk record numbers, so record 14 gets CLAVE 14, record 15
    // gets 15, and so on.
    const TablePtr table = openTable(dir, "Recomienda.dbf", sharedTableOptions());
    table->setOrder("");
    // The first 13 records keep their keys; a catalogue of 13 or fewer is only opened and closed.
    if (table->recCount() > 13) {
        // Throws rather than renumber the catalogue while another station can write to it.
        if (!table->lockFile())
            throw xbase::Error(xbase::ErrorCode::LockFailed, "start-up",
                               "Recomienda.dbf is locked by another user");
        for (table->goTo(14); !table->eof(); table->skip())
            table->putNumber("CLAVE", table->recno());
        table->commit();
        table->unlockAll();
    }
    table->close();
}

// The old settings record's values in the one record of the new table, field
// by field where both layouts have the field with the same type.
void carrySettings(xbase::Table& from, xbase::Table& to) {
    // Only the first record of each table counts; when either has none, nothing is carried and
    // nothing committed.
    from.goTop();
    to.goTop();
    if (from.eof() || to.eof()) return;
    for (size_t i = 0; i < from.fieldCount(); ++i) {
        const auto target = to.fieldIndex(from.field(i).name);
        // A field missing from the new layout, or of another type there, is dropped; fields only
        // the new layout has keep what create wrote.
        if (target && to.field(*target).type == from.field(i).type) to.put(*target, from.get(i));
    }
    to.commit();
}

bool hasCurrentSettingsLayout(const std::string& dir) {
    const TablePtr table = openTable(dir, "Vitaplena.DBF");
    bool current = true;
    // True only when every field of the current layout exists by name; extra old fields and
    // differing types do not matter.
    for (const xbase::FieldSpec& field : layouts::vitaplena().fields)
        current = current && table->fieldIndex(field.name).has_value();
    table->close();
    return current;
}

// Swaps in layout's table as create builds it, filled by carry from the old
// one (the table file, as messages name it), which stays under keptBase.
// Empty, or why the old table stayed.
std::string rebuildTable(const std::string& dir, const char* file, const TableLayout& layout,
                         const std::string& keptBase, void (*create)(const std::string&),
                         const std::function<void(xbase::Table& old, xbase::Table& fresh)>& carry) {
    // "Vitaplena.DBF" gives "Vitaplena", the base name swapInNewTable finds in any letter case.
    const std::string baseName = xbase::withExtension(file, "");
    return swapInNewTable(dir, baseName, keptBase, [&](const std::string& staging) {
        create(staging);
        const TablePtr fresh =
            openTable(staging, layout.fileName(), xbase::OpenOptions::exclusiveUse());
        const TablePtr old = openTable(dir, layout.fileName(), xbase::OpenOptions::exclusiveUse());
        carry(*old, *fresh);
        old->close();
        fresh->close();
    });
}

void upgradeSettingsTable(const std::string& dir, QStringList& problems) {
    // A failed rebuild returns a reason instead of throwing, leaving the old settings table in
    // place.
    const std::string reason = rebuildTable(dir, "Vitaplena.DBF", layouts::vitaplena(),
                                            "VitaplenaX", CREATE_VITAPLENA, carrySettings);
    // A table already in the current layout loses nothing by staying.
    if (!reason.empty() && !hasCurrentSettingsLayout(dir))
        problems.append(notUpgraded("Vitaplena.DBF", reason));
}

}  // namespace

void settleTableFiles(const std::string& dir) {
    std::error_code ec;
    // With ec set, an unreadable folder gives no entries and no step fails.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        // Names longer than ".dbf" alone, not hidden, ending in .dbf in any letter case.
        const bool table = name.size() > 4 && name[0] != '.' &&
                           ::strcasecmp(name.c_str() + name.size() - 4, ".dbf") == 0;
        if (!table || !entry.is_regular_file(ec)) continue;
        try {
            xbase::tidyTableFiles(entry.path().string());
        } catch (const xbase::Error&) {
            // Held by another station, or not ours to rename: its names still
            // open here, and the next start tries again.
        }
    }
}

void buildIntakeIndex(const std::string& dir, QStringList& problems) {
    // An existing index is enough to return, whatever tags it holds.
    if (!xbase::companionFiles(xbase::resolvePath(dir, "IDR.DBF"), xbase::Companion::Index).empty())
        return;
    if (!xbase::pathExists(dir, "IDR.DBF")) {
        problems.append(missingShippedTable("IDR.DBF"));
        return;
    }
    const TablePtr table = openTable(dir, "IDR.DBF", xbase::OpenOptions::exclusiveUse());
    // Keys rows by SEXO, then EDAD as five characters with one decimal, then ESPECIAL.
    table->createTag("PRINCIPAL", "SEXO +Str( EDAD , 5, 1) + ESPECIAL");
    table->close();
}

void upgradeConsulta1(const std::string& dir, QStringList& problems) {
    const TablePtr current = openTable(dir, "Consulta1.DBF");
    const size_t fields = current->fieldCount();
    current->close();
    // A table of 27 fields or more counts as current and is left alone.
    if (fields >= 27) return;
    const std::string reason =
        rebuildTable(dir, "Consulta1.DBF", layouts::consulta1(), "CONSULTA1X", CREATE_CONSULTA1,
                     [](xbase::Table& old, xbase::Table& fresh) { fresh.appendFrom(old); });
    if (!reason.empty()) problems.append(notUpgraded("Consulta1.DBF", reason));
}

void upgradePacientes(const std::string& dir, QStringList& problems) {
    const TablePtr current = openTable(dir, "Pacientes.DBF");
    // Missing either field is enough to rebuild.
    const bool outdated = !current->fieldIndex("TELEFONOS") || !current->fieldIndex("EMAIL");
    current->close();
    if (!outdated) return;
    const std::string reason =
        rebuildTable(dir, "Pacientes.DBF", layouts::pacientes(), "PACIENTESX", CREATE_PACIENTES,
                     [](xbase::Table& old, xbase::Table& fresh) { fresh.appendFrom(old); });
    if (!reason.empty()) problems.append(notUpgraded("Pacientes.DBF", reason));
}

void upgradeConsultaR2(const std::string& dir) {
    if (!xbase::pathExists(dir, "ConsultaR2.dbf")) {
        CREATE_CONSULTAR2(dir);
        return;
    }
    const TablePtr table = openTable(dir, "ConsultaR2.dbf");
    const auto waist = table->fieldIndex("DXCINTURA");
    // A DXCINTURA of length 15, or a table of 26 fields, makes the table written again.
    const bool outdated = !waist || table->field(*waist).length < 20 || table->fieldCount() < 27;
    table->close();
    if (outdated) CREATE_CONSULTAR2(dir);
}

void raiseRecommendationCounter(const std::string& dir, QStringList& problems) {
    const TablePtr settings = openTable(dir, "Vitaplena.DBF", sharedTableOptions());
    settings->goTop();
    // Read from the first record of the settings table.
    const double counter = settings->getNumber("NUMRECO");
    // A counter of 0 or below is raised to 100 without renumbering; 100 or more leaves the table
    // untouched.
    if (counter >= 1 && counter <= 99) {
        // Keys first: a counter already raised would never renumber them.
        if (xbase::pathExists(dir, "Recomienda.dbf"))
            renumberRecommendations(dir);
        else
            problems.append(missingShippedTable("Recomienda.dbf"));
    }
    if (counter < 100) {
        // The settings table is open shared, so the record is locked for the write.
        const xbase::RecordLock lock(*settings);
        settings->putNumber("NUMRECO", 100);
        settings->commit();
    }
    settings->close();
}

void createReportTables(const std::string& dir) {
    // Each table is created only when missing; an existing one keeps its rows.
    if (!xbase::pathExists(dir, "ConsultaR1.DBF")) CREATE_CONSULTAR1(dir);
    if (!xbase::pathExists(dir, "ConsultaR3.DBF")) CREATE_CONSULTAR3(dir);
}

void createWeeklyListTables(const std::string& dir) {
    if (!xbase::pathExists(dir, "SemanaIngs.DBF")) CREATE_MENUINGS(dir, "SemanaIngs");
    if (!xbase::pathExists(dir, "SemanaIngCtl.DBF")) CREATE_MENUINGCTL(dir, "SemanaIngCtl");
}

void upgradeMenuTables(const std::string& dir, QStringList& problems) {
    // MenuMaster present means the step ran to its end before.
    if (xbase::pathExists(dir, "MenuMaster.DBF")) return;
    using Creator = void (*)(const std::string&);
    const std::vector<std::pair<const TableLayout*, Creator>> others = {
        {&layouts::menuIngs(), [](const std::string& d) { CREATE_MENUINGS(d); }},
        {&layouts::menuIngCtl(), [](const std::string& d) { CREATE_MENUINGCTL(d); }},
        {&layouts::menuDetail(), CREATE_MENUDETAIL},
        {&layouts::vpComidas(), CREATE_COMIDAS},
        {&layouts::vpSapSemana(), CREATE_VPSAPSEMANA},
        {&layouts::vpSamSemana(), CREATE_VPSAMSEMANA},
        {&layouts::vpSemana(), CREATE_VPSEMANA},
    };
    // Menus or weeks already written stay; the menu master comes last because
    // its presence marks this step as done.
    for (const auto& [layout, create] : others)
        if (!xbase::pathExists(dir, layout->fileName())) create(dir);
    // The settings rebuild runs before the master is created.
    upgradeSettingsTable(dir, problems);
    CREATE_MENUMASTER(dir);
}

}  // namespace vitaplena
