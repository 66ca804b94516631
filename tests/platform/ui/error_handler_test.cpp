#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/ui/error_handler.h"
#include "xbase/error.h"

namespace vitaplena::ui {
namespace {

ErrorReport sampleReport(int frames) {
    ErrorReport report{QStringLiteral("lock failed"), QStringLiteral("DBFCDX"),
                       QStringLiteral("append"), QStringLiteral("Pacientes.DBF está bloqueada")};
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

TEST(ErrorReport, LogEntryHoldsTheDateFieldsAndStack) {
    const QDateTime when(QDate(2024, 3, 9), QTime(14, 5, 7));
    EXPECT_EQ(errorLogEntry(sampleReport(1), when),
              QStringLiteral("==== 2024-03-09 14:05:07\n"
                             "Código de error: lock failed\n"
                             "Subsistema: DBFCDX\n"
                             "Operación: append\n"
                             "Descripción: Pacientes.DBF está bloqueada\n"
                             "RUTINA1 (Line: 10)\n\n"));
}

TEST(ErrorReport, BoxTextListsTheFieldsThenTheCalls) {
    const QString text = errorBoxText(sampleReport(1));
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("Código de error: lock failed\nSubsistema: DBFCDX")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\n\nLlamadas:\nRUTINA1 (Line: 10)")));
}

TEST(ErrorReport, EngineErrorsAllowRetryOnlyWhenTheirCauseCanPass) {
    const struct {
        xbase::ErrorCode code;
        bool retry;
    } cases[] = {{xbase::ErrorCode::LockFailed, true},
                 {xbase::ErrorCode::InUse, true},
                 {xbase::ErrorCode::Io, true},
                 {xbase::ErrorCode::Damaged, false},
                 {xbase::ErrorCode::NotFound, false}};
    for (const auto& c : cases) {
        const ErrorReport report = reportOf(xbase::Error(c.code, "open", "IDR.DBF"));
        EXPECT_EQ(report.canRetry, c.retry) << xbase::errorCodeName(c.code);
        EXPECT_TRUE(report.canIgnore);
        EXPECT_EQ(report.subsystem, QStringLiteral("DBFCDX"));
        EXPECT_EQ(report.operation, QStringLiteral("open"));
        EXPECT_EQ(report.description, QStringLiteral("IDR.DBF"));
        ASSERT_EQ(report.stack.size(), 1u);
    }
    const ErrorReport other = reportOf(std::runtime_error("sin memoria"));
    EXPECT_FALSE(other.canRetry);
    EXPECT_EQ(other.description, QStringLiteral("sin memoria"));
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
