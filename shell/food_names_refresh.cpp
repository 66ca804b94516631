#include "shell/food_names_refresh.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ui/engine_error_text.h"
#include "store/shared_open.h"
#include "xbase/error.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"
#include "xbase/table_files.h"

namespace vitaplena {
namespace {

constexpr std::string_view kFoodsTable = "VpIngreds.Dbf";
constexpr std::array<std::string_view, 2> kNameFields = {"ALIMENTO", "INGLES"};

using TablePtr = std::unique_ptr<xbase::Table>;

// The folder's foods table cannot be written: its names stay as they are.
struct ReadOnlyFolderTable {};
// A food's names in Windows-1252 without their trailing blanks, one for each
// name field both tables hold: a table of an older layout may be narrower.
using Names = std::vector<std::string>;

// A name field the folder's table holds, and its width there: a copy another
// xBase tool made may hold a name column narrower than the program's.
struct NameField {
    std::string_view name;
    size_t width;
};
using NameFields = std::vector<NameField>;

struct Renaming {
    uint32_t recno;
    Names names;
};

std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

long long keyAt(const xbase::Table& table) {
    return std::llround(table.getNumber("CLAVE"));
}

// The names of the current record, each cut to its field's width in the
// folder's table: a name the folder cannot hold whole is the program's once
// it holds as much of it as fits, so the next start finds nothing to rewrite.
Names namesAt(const xbase::Table& table, const NameFields& fields) {
    Names names;
    for (const NameField& field : fields)
        names.push_back(trimmed(table.get(field.name).text.substr(0, field.width)));
    return names;
}

NameFields sharedNameFields(const xbase::Table& folder, const xbase::Table& shipped) {
    NameFields fields;
    for (const std::string_view name : kNameFields) {
        const std::optional<size_t> index = folder.fieldIndex(name);
        if (index && shipped.fieldIndex(name))
            fields.push_back({name, folder.field(*index).length});
    }
    return fields;
}

// The program's foods table copied out of root into scratch, its index and
// memo alike: the engine reads files on the disk, and root may be the
// program's resources. Nothing when root ships no foods table.
std::optional<std::string> copyOfShipped(const QString& root, const QTemporaryDir& scratch) {
    const QString base = QFileInfo(QString::fromUtf8(kFoodsTable)).completeBaseName();
    std::optional<std::string> table;
    for (const QString& name : QDir(root).entryList(QDir::Files)) {
        const QFileInfo file(name);
        if (file.completeBaseName().compare(base, Qt::CaseInsensitive) != 0) continue;
        const QString target = scratch.filePath(name);
        if (!QFile::copy(QDir(root).filePath(name), target))
            throw std::runtime_error(
                QStringLiteral("No se pudo leer %1 de la copia que trae el programa.")
                    .arg(name)
                    .toStdString());
        if (file.suffix().compare(QStringLiteral("dbf"), Qt::CaseInsensitive) == 0)
            table = target.toStdString();
    }
    return table;
}

std::unordered_map<long long, Names> namesByKey(xbase::Table& table, const NameFields& fields) {
    std::unordered_map<long long, Names> byKey;
    table.setOrder("");
    for (table.goTop(); !table.eof(); table.skip())
        if (!table.deleted()) byKey.try_emplace(keyAt(table), namesAt(table, fields));
    return byKey;
}

// The records of folder whose names are not those shipped gives their key.
std::vector<Renaming> renamings(xbase::Table& folder,
                                const std::unordered_map<long long, Names>& shipped,
                                const NameFields& fields) {
    std::vector<Renaming> due;
    folder.setOrder("");
    for (folder.goTop(); !folder.eof(); folder.skip()) {
        if (folder.deleted()) continue;
        const auto program = shipped.find(keyAt(folder));
        if (program != shipped.end() && namesAt(folder, fields) != program->second)
            due.push_back({folder.recno(), program->second});
    }
    return due;
}

void writeNames(xbase::Table& folder, const std::vector<Renaming>& due, const NameFields& fields) {
    for (const Renaming& r : due) {
        folder.goTo(r.recno);
        for (size_t i = 0; i < fields.size(); ++i)
            folder.put(fields[i].name, xbase::Value::character(r.names[i]));
    }
    folder.commit();
}

// The program's names by key, cut to the folder's widths, and the name
// fields both tables hold.
struct ProgramNames {
    NameFields fields;
    std::unordered_map<long long, Names> byKey;
};

// The program's names when some food of dir's table differs from them; read
// without a lock, so that a start with nothing to do writes and holds nothing.
std::optional<ProgramNames> namesDue(const std::string& dir, xbase::Table& shipped) {
    const TablePtr folder = openSharedTable(dir, kFoodsTable);
    ProgramNames program{sharedNameFields(*folder, shipped), {}};
    if (!folder->fieldIndex("CLAVE") || !shipped.fieldIndex("CLAVE") || program.fields.empty())
        return std::nullopt;
    program.byKey = namesByKey(shipped, program.fields);
    if (renamings(*folder, program.byKey, program.fields).empty()) return std::nullopt;
    return program;
}

// True when the folder's foods table, its index included, can be written. A
// copy kept read-only (its permissions, or a read-only disk) the program reads
// as it is: the start tells so, instead of the engine's failure to open it.
bool writable(const std::string& table) {
    const std::string index = xbase::findCompanion(table, xbase::Companion::Index);
    return ::access(table.c_str(), W_OK) == 0 &&
           (!std::filesystem::exists(index) || ::access(index.c_str(), W_OK) == 0);
}

// dir's foods table held for writing: alone when no other station has it
// open, so that its tags can be built afresh; else shared under its file
// lock, which no other station's save can share, the engine keeping the name
// tag's keys with each record written.
TablePtr holdForRenaming(const std::string& dir) {
    xbase::OpenOptions alone = xbase::OpenOptions::exclusiveUse();
    alone.durable = true;
    try {
        return xbase::Table::open(xbase::resolvePath(dir, kFoodsTable), alone);
    } catch (const xbase::Error& e) {
        if (e.code() != xbase::ErrorCode::InUse) throw;
    }
    TablePtr shared =
        xbase::Table::open(xbase::resolvePath(dir, kFoodsTable), sharedTableOptions());
    if (!shared->lockFile())
        throw xbase::Error(xbase::ErrorCode::LockFailed, "lock", "another station holds a lock",
                           shared->path());
    return shared;
}

// The names brought to the program's; how many foods changed.
size_t refresh(const std::string& dir, const QString& root) {
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        throw std::runtime_error("No se pudo crear una carpeta temporal para leer los alimentos.");
    const std::optional<std::string> shippedPath = copyOfShipped(root, scratch);
    if (!shippedPath) return 0;
    xbase::OpenOptions readOnly = xbase::OpenOptions::exclusiveUse();
    readOnly.readOnly = true;
    const TablePtr shipped = xbase::Table::open(*shippedPath, readOnly);
    const std::optional<ProgramNames> program = namesDue(dir, *shipped);
    if (!program) return 0;
    if (!writable(xbase::resolvePath(dir, kFoodsTable))) throw ReadOnlyFolderTable();
    const TablePtr folder = holdForRenaming(dir);
    // Read again once held: another station starting may have done it.
    const std::vector<Renaming> due = renamings(*folder, program->byKey, program->fields);
    writeNames(*folder, due, program->fields);
    // Every name may have changed: built afresh, the index is as compact as
    // the one the program ships.
    if (folder->exclusive()) folder->reindex();
    folder->close();
    return due.size();
}

QString refreshedText(size_t foods) {
    const QString which =
        foods == 1
            ? QStringLiteral("el nombre de 1 alimento")
            : QStringLiteral("los nombres de %1 alimentos").arg(static_cast<qulonglong>(foods));
    return QStringLiteral(
               "Al iniciar se pusieron al día %1 de la tabla %2 con los que trae esta versión del "
               "programa; sus claves y sus valores nutrimentales no cambiaron.")
        .arg(which, QString::fromUtf8(kFoodsTable));
}

QString readOnlyText() {
    return QStringLiteral(
               "Los nombres de algunos alimentos de la tabla %1 no son los que trae esta versión "
               "del programa, pero el archivo es de solo lectura: el programa lo usa como está, "
               "sin cambiarlo. Si se le da permiso de escritura, el próximo inicio pondrá al día "
               "los nombres.")
        .arg(QString::fromUtf8(kFoodsTable));
}

QString failedText(const QString& why) {
    return QStringLiteral(
               "No se pudieron poner al día los nombres de los alimentos de la tabla %1 con los "
               "que trae esta versión del programa. %2 Los nombres que faltaron siguen como "
               "estaban y nada más de la tabla cambió; se intentará de nuevo en el próximo "
               "inicio.")
        .arg(QString::fromUtf8(kFoodsTable), why);
}

}  // namespace

QString refreshFoodNames(const std::string& dir, QStringList& problems, const QString& root) {
    if (!xbase::pathExists(dir, std::string(kFoodsTable))) return {};
    try {
        const size_t foods = refresh(dir, root);
        return foods == 0 ? QString() : refreshedText(foods);
    } catch (const ReadOnlyFolderTable&) {
        problems.append(readOnlyText());
    } catch (const xbase::Error& e) {
        problems.append(failedText(ui::errorSentence(e, std::string(kFoodsTable))));
    } catch (const std::exception& e) {
        problems.append(failedText(ui::failureText(e)));
    }
    return {};
}

}  // namespace vitaplena
