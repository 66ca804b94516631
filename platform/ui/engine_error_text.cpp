#include "platform/ui/engine_error_text.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <new>

#include "platform/ui/date_text.h"
#include "xbase/file_resolver.h"
#include "xbase/table_files.h"

namespace vitaplena::ui {
namespace {

// What the user reads of one kind of error: its name, and its sentence with
// a file's name (%1) and without one.
struct KindTexts {
    const char* name;
    const char* aboutFile;
    const char* aboutNone;
};

KindTexts textsOf(xbase::ErrorCode code) {
    using xbase::ErrorCode;
    switch (code) {
        case ErrorCode::NotFound:
            return {"no encontrado", "No se encuentra el archivo %1.",
                    "No se encuentra un archivo, campo o índice que se necesita."};
        case ErrorCode::Io:
            return {"error de lectura o escritura", "No se pudo leer o escribir el archivo %1.",
                    "No se pudo leer o escribir un archivo."};
        case ErrorCode::Damaged:
            return {"archivo dañado", "El archivo %1 está dañado.",
                    "Un archivo de datos está dañado."};
        case ErrorCode::Syntax:
            return {"error de sintaxis", "Una expresión usada con el archivo %1 no es válida.",
                    "Una expresión no es válida."};
        case ErrorCode::Type:
            return {"tipo de dato incorrecto", "Un valor no es del tipo que admite el archivo %1.",
                    "Un valor no es del tipo esperado."};
        case ErrorCode::Overflow:
            return {"valor demasiado grande", "Un valor no cabe en el archivo %1.",
                    "Un valor no cabe en su campo."};
        case ErrorCode::LockFailed:
            return {"bloqueo no obtenido",
                    "Otra estación está usando el archivo %1 y no se pudo bloquear.",
                    "Otra estación está usando un registro y no se pudo bloquear."};
        case ErrorCode::InUse:
            return {"tabla en uso", "La tabla %1 está en uso en otra estación.",
                    "Una tabla está en uso en otra estación."};
        case ErrorCode::ReadOnly:
            return {"solo lectura", "El archivo %1 está abierto solo para lectura.",
                    "Una tabla abierta solo para lectura no admite cambios."};
        case ErrorCode::NotPositioned:
            return {"sin registro actual", "No hay un registro actual en la tabla %1.",
                    "No hay un registro actual."};
        case ErrorCode::Unsupported:
            return {"formato no admitido",
                    "El archivo %1 tiene un formato que el programa no admite.",
                    "El programa no admite este formato de archivo."};
        case ErrorCode::DiskFull:
            return {"disco lleno", "No hay espacio en el disco para escribir %1.",
                    "No hay espacio en el disco para escribir."};
    }
    return {"desconocido", "Falló el archivo %1.", "Falló una operación."};
}

// Every operation the engine and the program's own code name in their errors.
const std::map<std::string, const char*>& operationNames() {
    static const std::map<std::string, const char*> names = {
        // files
        {"open", "abrir"},
        {"create", "crear"},
        {"read", "leer"},
        {"write", "escribir"},
        {"stat", "leer el tamaño"},
        {"truncate", "recortar"},
        {"sync", "guardar en el disco"},
        {"sync folder", "guardar la carpeta en el disco"},
        {"rename", "renombrar"},
        {"lock", "bloquear"},
        {"unlock", "desbloquear"},
        {"swap", "reemplazar archivos"},
        // tables
        {"append", "agregar registro"},
        {"delete", "borrar registro"},
        {"recall", "recuperar registro"},
        {"put", "guardar campo"},
        {"field", "buscar campo"},
        {"filter", "filtrar"},
        {"seek", "buscar"},
        {"set order", "elegir orden"},
        {"pack", "compactar"},
        {"zap", "vaciar"},
        {"reindex", "reindexar"},
        {"memo read", "leer memo"},
        {"memo write", "escribir memo"},
        // indexes
        {"create tag", "crear índice"},
        {"add tag", "crear índice"},
        {"open index", "abrir índice"},
        {"read index", "leer índice"},
        {"read index page", "leer índice"},
        {"index read", "leer índice"},
        {"index write", "escribir índice"},
        {"index key", "clave de índice"},
        {"rebuild index", "reconstruir índice"},
        {"grow index", "ampliar índice"},
        // expressions
        {"compile", "interpretar expresión"},
        // the program's own
        {"edit", "editar"},
        {"grid", "mostrar tabla"},
        {"save", "guardar"},
        {"field position", "buscar campo"},
        {"consultation key", "clave de consulta"},
        {"start-up", "iniciar"},
        {"backup", "respaldar"},
        {"restore", "restaurar"},
        {"zip add", "comprimir"},
        {"zip list", "leer archivo comprimido"},
        {"zip extract", "descomprimir"},
        {"report", "preparar informe"},
        {"CONNECT2SOURCE", "preparar informe"},
        {"RENDER", "preparar informe"},
        {"PRINTEXPORT", "exportar informe"},
        {"read INI", "leer configuración"},
        {"write INI", "escribir configuración"},
        {"WRITESTRING", "escribir configuración"},
        {"CREATE", "crear configuración"},
        {"WININIFILESPEC", "buscar configuración"},
    };
    return names;
}

}  // namespace

QString errorCodeText(xbase::ErrorCode code) {
    return QString::fromUtf8(textsOf(code).name);
}

QString errorSentence(xbase::ErrorCode code, const QString& file) {
    const KindTexts texts = textsOf(code);
    if (file.isEmpty()) return QString::fromUtf8(texts.aboutNone);
    return QString::fromUtf8(texts.aboutFile).arg(file);
}

QString errorSentence(const xbase::Error& error) {
    return errorSentence(error.code(), QString::fromStdString(error.fileName()));
}

namespace {

// file (a name an error gives) in the spelling of the table named name when
// it is that table's own file, memo or index; name for no file at all.
std::string spelledAs(const std::string& file, const std::string& name) {
    if (file.empty() || xbase::sameTableName(file, name)) return name;
    const std::filesystem::path path(file);
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool companion = extension == ".fpt" || extension == ".cdx";
    if (companion && xbase::sameTableName(path.stem().string(), name))
        return xbase::withExtension(name, extension);
    return file;
}

}  // namespace

QString errorSentence(const xbase::Error& error, const std::string& table) {
    const std::string name = std::filesystem::path(table).filename().string();
    return errorSentence(error.code(), QString::fromStdString(spelledAs(error.fileName(), name)));
}

bool onlyBackupMends(const xbase::Error& error, const std::string& tablePath) {
    if (error.code() == xbase::ErrorCode::Damaged) return true;
    const std::string memo = xbase::findCompanion(tablePath, xbase::Companion::Memo);
    return error.code() == xbase::ErrorCode::NotFound &&
           error.fileName() == std::filesystem::path(memo).filename().string();
}

bool tableFileMissing(const xbase::Error& error, const std::string& tablePath) {
    const std::filesystem::path file(error.fileName());
    return error.code() == xbase::ErrorCode::NotFound &&
           xbase::sameTableName(file.filename().string(),
                                std::filesystem::path(tablePath).filename().string());
}

QString restoreReach() {
    return QStringLiteral(
        "La restauración devuelve al día del respaldo todas las tablas que guarda (pacientes, "
        "consultas, recordatorios, recetas, menús, programación semanal, definición de comidas, "
        "ingredientes personales, catálogo de recomendaciones y datos generales), no solo una: "
        "lo que se escribió en cualquiera de ellas después del respaldo se pierde.");
}

QString restoreAdvice(const LastBackup& last) {
    if (!last)
        return QStringLiteral(
            "No hay ningún respaldo en la carpeta Respaldo del que recuperar la información.");
    const QString day = last->empty() ? QString() : QStringLiteral(", del %1").arg(dateText(*last));
    return QStringLiteral(
               "Puede recuperar la información de su último respaldo%1: cierre todas las "
               "ventanas y elija Archivo > Restauración de la Información. ")
               .arg(day) +
           restoreReach();
}

QString missingTableAdvice(const std::string& folder, const LastBackup& last) {
    return QStringLiteral(
               "Si tiene una copia, póngala en la carpeta %1 y vuelva a iniciar el programa.\n")
               .arg(QString::fromStdString(folder)) +
           restoreAdvice(last);
}

QString restartAdvice() {
    return QStringLiteral(
        "Salga del programa y vuelva a iniciarlo, con el programa cerrado en las demás "
        "estaciones: al iniciar repone esta tabla con la copia que trae el programa.");
}

QString mendAdviceAfter(const xbase::Error& error, const std::string& tablePath, Mender mender,
                        const LastBackup& last) {
    const bool missing = tableFileMissing(error, tablePath);
    if (!missing && !onlyBackupMends(error, tablePath)) return {};
    if (mender == Mender::Restart) return u'\n' + restartAdvice();
    const std::string folder = std::filesystem::path(tablePath).parent_path().string();
    return u'\n' + (missing ? missingTableAdvice(folder, last) : restoreAdvice(last));
}

QString restoreAdviceAfter(const xbase::Error& error, const std::string& tablePath,
                           const LastBackup& last) {
    return mendAdviceAfter(error, tablePath, Mender::Restore, last);
}

QString operationText(const std::string& operation) {
    const auto& names = operationNames();
    const auto found = names.find(operation);
    if (found != names.end()) return QString::fromUtf8(found->second);
    return QStringLiteral("evaluar «%1»").arg(QString::fromStdString(operation));
}

QString failureText(const std::exception& error) {
    if (const auto* engine = dynamic_cast<const xbase::Error*>(&error))
        return errorSentence(*engine);
    if (const auto* file = dynamic_cast<const std::filesystem::filesystem_error*>(&error))
        return errorSentence(xbase::codeOfErrno(file->code().value()),
                             QString::fromStdString(file->path1().filename().string()));
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr)
        return QStringLiteral("No hay memoria suficiente para terminar la operación.");
    return QString::fromUtf8(error.what());
}

}  // namespace vitaplena::ui
