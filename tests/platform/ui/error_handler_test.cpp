#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <new>

#include "platform/ui/error_handler.h"
#include "xbase/error.h"
#include "xbase/table.h"

namespace vitaplena::ui {
namespace {

ErrorReport sampleReport(int frames) {
    ErrorReport report{QStringLiteral("bloqueo no obtenido"), QStringLiteral("DBFCDX"),
                       QStringLiteral("agregar registro"),
                       QStringLiteral("Pacientes.DBF está bloqueada")};
    for (int i = 1; i <= frames; ++i) {
        report.stack.push_back({QStringLiteral("RUTINA%1").arg(i), 10 * i});
    }
    return report;
}

TEST(ErrorReport, StackShowsAtMostTheFiveInnermostRoutinesWithTheirLines) {
    EXPECT_TRUE(stackLines({}).isEmpty());
    EXPECT_EQ(
        stackLines(sampleReport(2).stack),
        (QStringList{QStringLiteral("RUTINA1 (Line: 10)"), QStringLiteral("RUTINA2 (Line: 20)")}));
    const QStringList seven = stackLines(sampleReport(7).stack);
    ASSERT_EQ(seven.size(), 5);
    EXPECT_EQ(seven.last(), QStringLiteral("RUTINA5 (Line: 50)"));
}

TEST(ErrorReport, StackShowsEachRoutinesShortNameWithItsLine) {
    const std::vector<StackFrame> stack = {
        {QStringLiteral("void vitaplena::{anonymous}::runStep(vitaplena::ui::ErrorHandler&, "
                        "Work&&) [with Work = vitaplena::START()::<lambda()>]"),
         25},
        {QStringLiteral("vitaplena::START()::<lambda()>"), 60}};
    EXPECT_EQ(stackLines(stack), (QStringList{QStringLiteral("runStep (Line: 25)"),
                                              QStringLiteral("START::<lambda> (Line: 60)")}));
}

TEST(ErrorReport, LogEntryHoldsTheDateAndWhatTheBoxShows) {
    const QDateTime when(QDate(2024, 3, 9), QTime(14, 5, 7));
    EXPECT_EQ(errorLogEntry(sampleReport(1), when),
              QStringLiteral("==== 2024-03-09 14:05:07\n"
                             "Código de error: bloqueo no obtenido\n"
                             "Subsistema: DBFCDX\n"
                             "Operación: agregar registro\n"
                             "Descripción: Pacientes.DBF está bloqueada\n"
                             "\n"
                             "Llamadas:\n"
                             "RUTINA1 (Line: 10)\n"
                             "Llamadas completas:\n"
                             "RUTINA1 (Line: 10)\n\n"));
}

TEST(ErrorReport, LogEntryOfAnEngineErrorAddsItsEnglishTextAndFullSignatures) {
    const QDateTime when(QDate(2024, 3, 9), QTime(14, 5, 7));
    ErrorReport report = reportOf(xbase::Error(xbase::ErrorCode::Damaged, "open",
                                               "/datos/PACIENTES.DBF: the header counts 1 "
                                               "records but the file holds only 0",
                                               "/datos/PACIENTES.DBF"));
    report.stack = {{QStringLiteral("void vitaplena::{anonymous}::runStep(Work&&) [with Work = "
                                    "int]"),
                     25}};
    EXPECT_EQ(errorLogEntry(report, when),
              QStringLiteral("==== 2024-03-09 14:05:07\n"
                             "Código de error: archivo dañado\n"
                             "Subsistema: DBFCDX\n"
                             "Operación: abrir\n"
                             "Descripción: El archivo PACIENTES.DBF está dañado.\n"
                             "\n"
                             "Llamadas:\n"
                             "runStep (Line: 25)\n"
                             "Texto del motor: open: /datos/PACIENTES.DBF: the header counts 1 "
                             "records but the file holds only 0\n"
                             "Llamadas completas:\n"
                             "void vitaplena::{anonymous}::runStep(Work&&) [with Work = int] "
                             "(Line: 25)\n\n"));
}

TEST(ErrorReport, BoxTextListsTheFieldsThenTheCalls) {
    const QString text = errorBoxText(sampleReport(1));
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("Código de error: bloqueo no obtenido\nSubsistema: DBFCDX")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\n\nLlamadas:\nRUTINA1 (Line: 10)")));
}

TEST(ErrorReport, EngineErrorsAllowRetryOnlyWhenTheirCauseCanPass) {
    const struct {
        xbase::ErrorCode code;
        bool retry;
    } cases[] = {{xbase::ErrorCode::LockFailed, true}, {xbase::ErrorCode::InUse, true},
                 {xbase::ErrorCode::Io, true},         {xbase::ErrorCode::DiskFull, true},
                 {xbase::ErrorCode::Damaged, false},   {xbase::ErrorCode::NotFound, false}};
    for (const auto& c : cases) {
        const ErrorReport report = reportOf(xbase::Error(c.code, "open", "IDR.DBF", "IDR.DBF"));
        EXPECT_EQ(report.canRetry, c.retry) << xbase::errorCodeName(c.code);
        EXPECT_TRUE(report.canIgnore);
        ASSERT_EQ(report.stack.size(), 1u);
    }
}

TEST(ErrorReport, EngineErrorsAreToldInSpanishAndKeepTheirEnglishText) {
    const ErrorReport report = reportOf(xbase::Error(
        xbase::ErrorCode::NotFound, "open", "/datos/IDR.DBF: no such file", "/datos/IDR.DBF"));
    EXPECT_EQ(report.code, QStringLiteral("no encontrado"));
    EXPECT_EQ(report.subsystem, QStringLiteral("DBFCDX"));
    EXPECT_EQ(report.operation, QStringLiteral("abrir"));
    EXPECT_EQ(report.description, QStringLiteral("No se encuentra el archivo IDR.DBF."));
    EXPECT_EQ(report.engineText, QStringLiteral("open: /datos/IDR.DBF: no such file"));
}

TEST(ErrorReport, OtherErrorsKeepTheirOwnText) {
    const ErrorReport other = reportOf(std::runtime_error("sin memoria"));
    EXPECT_FALSE(other.canRetry);
    EXPECT_EQ(other.code, QStringLiteral("excepción"));
    EXPECT_EQ(other.description, QStringLiteral("sin memoria"));
    EXPECT_TRUE(other.engineText.isEmpty());
}

TEST(ErrorReport, MemoryRunOutIsToldInSpanishAndTheLibrarysWordsGoToTheLog) {
    const ErrorReport report = reportOf(std::bad_alloc());
    EXPECT_EQ(report.description,
              QStringLiteral("No hay memoria suficiente para terminar la operación."));
    EXPECT_EQ(report.engineText, QString::fromUtf8(std::bad_alloc().what()));
    EXPECT_FALSE(errorBoxText(report).contains(report.engineText));
    EXPECT_TRUE(errorLogEntry(report, QDateTime(QDate(2024, 3, 1), QTime(9, 0)))
                    .contains(report.engineText));
}

struct DefaultErrorHandler : ::testing::Test {
    QTemporaryDir folder;
    int tablesClosed = 0;
    int terminated = 0;
    ErrorHandler handler{folder.path(), [this] { ++tablesClosed; }};
    std::vector<ErrorChoice> answers;

    void SetUp() override {
        handler.setTerminator([this] { ++terminated; });
        handler.setPresenter([this](const ErrorReport&) {
            const ErrorChoice choice = answers.front();
            answers.erase(answers.begin());
            return choice;
        });
    }
    QString log() const {
        QFile file(handler.logPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

TEST_F(DefaultErrorHandler, EveryErrorIsAppendedToTheLogInTheDataFolder) {
    answers = {ErrorChoice::Ignore, ErrorChoice::Ignore};
    handler.handle(sampleReport(1));
    handler.handle(sampleReport(1));
    EXPECT_EQ(handler.logPath(), QDir(folder.path()).filePath(QStringLiteral("Errores.log")));
    EXPECT_EQ(log().count(QStringLiteral("==== ")), 2);
    EXPECT_EQ(log().count(QStringLiteral("Descripción: Pacientes.DBF está bloqueada")), 2);
}

TEST_F(DefaultErrorHandler, AFailingTableIsShownInSpanishAndLoggedAlsoInTheEnginesEnglish) {
    const QString table = QDir(folder.path()).filePath(QStringLiteral("PACIENTES.DBF"));
    QFile file(table);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no es una tabla, sino un texto cualquiera");
    file.close();
    ErrorReport shown;
    handler.setPresenter([&](const ErrorReport& report) {
        shown = report;
        return ErrorChoice::Ignore;
    });
    runGuarded(handler, [&] { xbase::Table::open(table.toStdString()); });
    ASSERT_EQ(shown.stack.size(), 1u);
    EXPECT_EQ(shown.code, QStringLiteral("archivo dañado"));
    EXPECT_EQ(shown.operation, QStringLiteral("leer"));  // its field descriptors
    EXPECT_EQ(shown.description, QStringLiteral("El archivo PACIENTES.DBF está dañado."));
    EXPECT_EQ(stackLines(shown.stack).value(0).section(u' ', 0, 0), QStringLiteral("runGuarded"));
    const QString logged = log();
    EXPECT_TRUE(logged.contains(errorBoxText(shown))) << logged.toStdString();
    EXPECT_TRUE(logged.contains(QStringLiteral("Texto del motor: read: ") + table))
        << logged.toStdString();
    EXPECT_TRUE(logged.contains(QStringLiteral("Llamadas completas:\n") + shown.stack[0].routine))
        << logged.toStdString();
    EXPECT_TRUE(shown.stack[0].routine.contains(QStringLiteral("vitaplena::ui::runGuarded(")));
}

TEST_F(DefaultErrorHandler, AbortClosesAllTablesAndEndsTheProgram) {
    answers = {ErrorChoice::Abort};
    EXPECT_EQ(handler.handle(sampleReport(1)), ErrorChoice::Abort);
    EXPECT_EQ(tablesClosed, 1);
    EXPECT_EQ(terminated, 1);
}

TEST_F(DefaultErrorHandler, AbortInAGuardedBlockRunsItsRecoveryInsteadOfEndingTheProgram) {
    answers = {ErrorChoice::Abort};
    const bool finished = runGuarded(handler, [] { throw std::runtime_error("sin peso"); });
    EXPECT_FALSE(finished);
    EXPECT_EQ(tablesClosed, 0);
    EXPECT_EQ(terminated, 0);
}

TEST_F(DefaultErrorHandler, RetryInAGuardedBlockRunsTheWorkAgain) {
    answers = {ErrorChoice::Retry};
    int attempts = 0;
    const bool finished = runGuarded(handler, [&] {
        if (++attempts == 1)
            throw xbase::Error(xbase::ErrorCode::LockFailed, "lock", "Vitaplena.DBF");
    });
    EXPECT_TRUE(finished);
    EXPECT_EQ(attempts, 2);
}

TEST_F(DefaultErrorHandler, IgnoreLeavesTheProgramRunning) {
    answers = {ErrorChoice::Ignore};
    EXPECT_EQ(handler.handle(sampleReport(1)), ErrorChoice::Ignore);
    EXPECT_EQ(tablesClosed + terminated, 0);
}

TEST(ErrorLog, AnUnwritableFolderReportsFailure) {
    EXPECT_FALSE(appendErrorLog(QStringLiteral("/nonexistent/folder"), QStringLiteral("x")));
}

}  // namespace
}  // namespace vitaplena::ui
