#include "platform/ui/error_report.h"

#include <QDir>
#include <QFile>
#include <algorithm>

#include "platform/ui/engine_error_text.h"
#include "platform/ui/routine_name.h"
#include "xbase/error.h"

namespace vitaplena::ui {
namespace {

constexpr std::size_t kStackLinesShown = 5;

bool isPassing(xbase::ErrorCode code) {
    return code == xbase::ErrorCode::LockFailed || code == xbase::ErrorCode::InUse ||
           code == xbase::ErrorCode::Io || code == xbase::ErrorCode::DiskFull;
}

QString frameLine(const QString& routine, int line) {
    return QStringLiteral("%1 (Line: %2)").arg(routine).arg(line);
}

QStringList fieldLines(const ErrorReport& report) {
    return {QStringLiteral("Código de error: ") + report.code,
            QStringLiteral("Subsistema: ") + report.subsystem,
            QStringLiteral("Operación: ") + report.operation,
            QStringLiteral("Descripción: ") + report.description};
}

}  // namespace

QStringList stackLines(const std::vector<StackFrame>& stack) {
    QStringList lines;
    const std::size_t shown = std::min(stack.size(), kStackLinesShown);
    for (std::size_t i = 0; i < shown; ++i) {
        const std::string name = shortRoutineName(stack[i].routine.toStdString());
        lines << frameLine(QString::fromStdString(name), stack[i].line);
    }
    return lines;
}

QString errorBoxText(const ErrorReport& report) {
    QStringList lines = fieldLines(report);
    const QStringList stack = stackLines(report.stack);
    if (!stack.isEmpty()) lines << QString() << QStringLiteral("Llamadas:") << stack;
    return lines.join(u'\n');
}

QString errorLogEntry(const ErrorReport& report, const QDateTime& when) {
    QStringList lines;
    lines << QStringLiteral("==== ") + when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    lines << errorBoxText(report);
    if (!report.engineText.isEmpty())
        lines << QStringLiteral("Texto del motor: ") + report.engineText;
    if (!report.stack.empty()) lines << QStringLiteral("Llamadas completas:");
    for (const StackFrame& frame : report.stack)
        lines << frameLine(frame.routine, frame.line);
    return lines.join(u'\n') + QStringLiteral("\n\n");
}

bool appendErrorLog(const QString& dataFolder, const QString& entry) {
    QFile file(QDir(dataFolder).filePath(kErrorLogName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    const QByteArray bytes = entry.toUtf8();
    return file.write(bytes) == bytes.size();
}

bool logErrorReport(const QString& dataFolder, const ErrorReport& report) {
    return appendErrorLog(dataFolder, errorLogEntry(report, QDateTime::currentDateTime()));
}

ErrorReport reportOf(const std::exception& error, std::source_location where) {
    ErrorReport report;
    report.stack.push_back({QString::fromUtf8(where.function_name()), int(where.line())});
    report.canIgnore = true;
    if (const auto* engine = dynamic_cast<const xbase::Error*>(&error)) {
        report.code = errorCodeText(engine->code());
        report.subsystem = QStringLiteral("DBFCDX");
        report.operation = operationText(engine->operation());
        report.description = errorSentence(*engine);
        report.engineText = QString::fromUtf8(engine->what());
        report.canRetry = isPassing(engine->code());
        return report;
    }
    report.code = QStringLiteral("excepción");
    report.subsystem = QStringLiteral("Vitaplena XR");
    report.description = failureText(error);
    // The library's own words, for the log only.
    if (const QString what = QString::fromUtf8(error.what()); what != report.description)
        report.engineText = what;
    return report;
}

}  // namespace vitaplena::ui
