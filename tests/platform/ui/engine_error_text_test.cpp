#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <new>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "platform/ui/engine_error_text.h"

namespace vitaplena::ui {
namespace {

using xbase::ErrorCode;

TEST(EngineErrorText, EveryKindHasASpanishNameAndASentenceNamingTheFile) {
    const struct {
        ErrorCode code;
        const char* name;
        const char* sentence;
    } cases[] = {
        {ErrorCode::NotFound, "no encontrado", "No se encuentra el archivo IDR.DBF."},
        {ErrorCode::Io, "error de lectura o escritura",
         "No se pudo leer o escribir el archivo IDR.DBF."},
        {ErrorCode::Damaged, "archivo dañado", "El archivo IDR.DBF está dañado."},
        {ErrorCode::Syntax, "error de sintaxis",
         "Una expresión usada con el archivo IDR.DBF no es válida."},
        {ErrorCode::Type, "tipo de dato incorrecto",
         "Un valor no es del tipo que admite el archivo IDR.DBF."},
        {ErrorCode::Overflow, "valor demasiado grande", "Un valor no cabe en el archivo IDR.DBF."},
        {ErrorCode::LockFailed, "bloqueo no obtenido",
         "Otra estación está usando el archivo IDR.DBF y no se pudo bloquear."},
        {ErrorCode::InUse, "tabla en uso", "La tabla IDR.DBF está en uso en otra estación."},
        {ErrorCode::ReadOnly, "solo lectura", "El archivo IDR.DBF está abierto solo para lectura."},
        {ErrorCode::NotPositioned, "sin registro actual",
         "No hay un registro actual en la tabla IDR.DBF."},
        {ErrorCode::Unsupported, "formato no admitido",
         "El archivo IDR.DBF tiene un formato que el programa no admite."},
        {ErrorCode::DiskFull, "disco lleno", "No hay espacio en el disco para escribir IDR.DBF."},
    };
    for (const auto& c : cases) {
        const char* english = xbase::errorCodeName(c.code);
        EXPECT_EQ(errorCodeText(c.code), QString::fromUtf8(c.name)) << english;
        EXPECT_EQ(errorSentence(c.code, QStringLiteral("IDR.DBF")), QString::fromUtf8(c.sentence))
            << english;
        const QString alone = errorSentence(c.code, QString());
        EXPECT_FALSE(alone.isEmpty()) << english;
        EXPECT_FALSE(alone.contains(u'%')) << english;
        EXPECT_TRUE(alone.endsWith(u'.')) << english;
    }
}

TEST(EngineErrorText, AnErrorsSentenceNamesTheFileItCarries) {
    const xbase::Error damaged(ErrorCode::Damaged, "open",
                               "/datos/PACIENTES.DBF: the header counts 1 records but the file "
                               "holds only 0",
                               "/datos/PACIENTES.DBF");
    EXPECT_EQ(errorSentence(damaged), QStringLiteral("El archivo PACIENTES.DBF está dañado."));
    const xbase::Error unnamed(ErrorCode::Overflow, "put", "field PESO: 1000 does not fit");
    EXPECT_EQ(errorSentence(unnamed), QStringLiteral("Un valor no cabe en su campo."));
}

TEST(EngineErrorText, AWindowTellsAnEngineFailureInSpanishAndItsOwnAsItStands) {
    const xbase::Error held(ErrorCode::InUse, "open", "PACIENTES.DBF is open exclusively",
                            "/datos/PACIENTES.DBF");
    const std::exception& engine = held;
    EXPECT_EQ(failureText(engine),
              QStringLiteral("La tabla PACIENTES.DBF está en uso en otra estación."));
    const std::runtime_error own("La receta no tiene ingredientes.");
    EXPECT_EQ(failureText(own), QStringLiteral("La receta no tiene ingredientes."));
}

TEST(EngineErrorText, AWindowTellsAFileTheSystemRefusedOrMemoryRunOutInSpanish) {
    const std::filesystem::filesystem_error full("copy", "/datos/Respaldo/Vp120305.zip",
                                                 std::error_code(ENOSPC, std::generic_category()));
    EXPECT_EQ(failureText(full),
              QStringLiteral("No hay espacio en el disco para escribir Vp120305.zip."));
    const std::filesystem::filesystem_error denied(
        "staging folder", "/datos/.vp-upgrade-XXXXXX",
        std::error_code(EACCES, std::generic_category()));
    EXPECT_EQ(failureText(denied),
              QStringLiteral("No se pudo leer o escribir el archivo .vp-upgrade-XXXXXX."));
    EXPECT_EQ(failureText(std::bad_alloc()),
              QStringLiteral("No hay memoria suficiente para terminar la operación."));
}

// The program asks for "Pacientes.DBF"; the folder may hold "PACIENTES.DBF".
TEST(EngineErrorText, ATablesFailureSpellsItsFilesAsTheProgramNamesTheTable) {
    const struct {
        ErrorCode code;
        const char* file;  // as the error names it
        const char* table;
        const char* sentence;
    } cases[] = {
        {ErrorCode::Damaged, "/datos/PACIENTES.DBF", "Pacientes.DBF",
         "El archivo Pacientes.DBF está dañado."},
        {ErrorCode::NotFound, "/datos/PACIENTES.fpt", "Pacientes.DBF",
         "No se encuentra el archivo Pacientes.fpt."},
        {ErrorCode::LockFailed, "/datos/MENUDETAIL.CDX", "MenuDetail.DBF",
         "Otra estación está usando el archivo MenuDetail.cdx y no se pudo bloquear."},
        {ErrorCode::Damaged, "", "Recomienda.Dbf", "El archivo Recomienda.Dbf está dañado."},
        {ErrorCode::Damaged, "/datos/PACIENTES.DBF", "/datos/PACIENTES.DBF",
         "El archivo PACIENTES.DBF está dañado."},
        {ErrorCode::Io, "/datos/Consulta1.DBF", "Pacientes.DBF",
         "No se pudo leer o escribir el archivo Consulta1.DBF."},
        {ErrorCode::NotFound, "/datos/PACIENTESX.fpt", "Pacientes.DBF",
         "No se encuentra el archivo PACIENTESX.fpt."},
    };
    for (const auto& c : cases) {
        const xbase::Error error(c.code, "open", "English words", c.file);
        EXPECT_EQ(errorSentence(error, c.table), QString::fromUtf8(c.sentence)) << c.file;
    }
}

const QString kReach = QStringLiteral(
    "La restauración devuelve al día del respaldo todas las tablas que guarda (pacientes, "
    "consultas, recordatorios, recetas, menús, programación semanal, definición de comidas, "
    "ingredientes personales, catálogo de recomendaciones y datos generales), no solo una: lo "
    "que se escribió en cualquiera de ellas después del respaldo se pierde.");
const QString kNoBackup = QStringLiteral(
    "No hay ningún respaldo en la carpeta Respaldo del que recuperar la información.");

// The restore is offered by the menu of the main window alone, and it takes
// every table back: the advice says both, and is not given without a backup.
TEST(EngineErrorText, TheRestoreAdviceClosesTheWindowsFirstAndTellsWhatTheRestoreTakesBack) {
    EXPECT_EQ(restoreAdvice(std::nullopt), kNoBackup);
    EXPECT_EQ(restoreAdvice(*xbase::Date::fromYmd(2026, 3, 12)),
              QStringLiteral("Puede recuperar la información de su último respaldo, del "
                             "12/03/2026: cierre todas las ventanas y elija Archivo > "
                             "Restauración de la Información. ") +
                  kReach);
    // An archive whose name carries no day.
    EXPECT_EQ(restoreAdvice(xbase::Date()),
              QStringLiteral("Puede recuperar la información de su último respaldo: cierre todas "
                             "las ventanas y elija Archivo > Restauración de la Información. ") +
                  kReach);
}

// A table's file gone is named by the error; what follows it is the way back.
TEST(EngineErrorText, ATableWhoseFileIsGoneIsToldHowItComesBack) {
    const std::string table = "/datos/Consulta7.DBF";
    const QString copyBack = QStringLiteral(
        "\nSi tiene una copia, póngala en la carpeta /datos y vuelva a iniciar el programa.\n");
    const xbase::Date day = *xbase::Date::fromYmd(2026, 3, 12);
    const struct {
        const char* what;
        const char* file;  // as the error names it
        Mender mender;
        LastBackup last;
        QString advice;
    } cases[] = {
        {"no backup", "CONSULTA7.DBF", Mender::Restore, std::nullopt, copyBack + kNoBackup},
        {"a backup", "/datos/Consulta7.DBF", Mender::Restore, day, copyBack + restoreAdvice(day)},
        {"a table the start puts back", "Consulta7.DBF", Mender::Restart, day,
         u'\n' + restartAdvice()},
        // Its index alone is another matter.
        {"the index gone", "Consulta7.cdx", Mender::Restore, day, QString()},
        {"another table", "Consulta8.DBF", Mender::Restore, day, QString()},
    };
    for (const auto& c : cases) {
        const xbase::Error error(ErrorCode::NotFound, "open", "English words", c.file);
        EXPECT_EQ(mendAdviceAfter(error, table, c.mender, c.last), c.advice) << c.what;
    }
}

TEST(EngineErrorText, OperationsAreToldInSpanish) {
    const std::pair<const char*, const char*> cases[] = {
        {"open", "abrir"},
        {"read", "leer"},
        {"write", "escribir"},
        {"truncate", "recortar"},
        {"append", "agregar registro"},
        {"create tag", "crear índice"},
        {"read index page", "leer índice"},
        {"memo write", "escribir memo"},
        {"pack", "compactar"},
        {"compile", "interpretar expresión"},
        {"zip extract", "descomprimir"},
        {"write INI", "escribir configuración"},
    };
    for (const auto& [english, spanish] : cases)
        EXPECT_EQ(operationText(english), QString::fromUtf8(spanish)) << english;
}

TEST(EngineErrorText, AnExpressionsOperatorOrFunctionIsEvaluated) {
    EXPECT_EQ(operationText("+"), QStringLiteral("evaluar «+»"));
    EXPECT_EQ(operationText("Str"), QStringLiteral("evaluar «Str»"));
}

}  // namespace
}  // namespace vitaplena::ui
