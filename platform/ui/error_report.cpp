#include "platform/ui/error_report.h"

#include <QDir>
#include <QFile>
#include <algorithm>

#include "xbase/error.h"

namespace vitaplena::ui {
namespace {

constexpr std::size_t kStackLinesShown = 5;

bool isPassing(xbase::ErrorCode code) {
    return code == xbase::ErrorCode::LockFailed || code == xbase::ErrorCode::InUse ||
           code == xbase::ErrorCode::Io;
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
        lines << QStringLiteral("%1 (Line: %2)").arg(stack[i].routine).arg(stack[i].line);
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
    lines << fieldLines(report) << stackLines(report.stack);
    return lines.join(u'\n') + QStringLiteral("\n\n");
}

bool appendErrorLog(const QString& dataFolder, const QString& entry) {
    QFile file(QDir(dataFolder).filePath(kErrorLogName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    const QByteArray bytes = entry.toUtf8();
    return file.write(bytes) == bytes.size();
}

ErrorReport reportOf(const std::exception& error, std::source_location where) {
    ErrorReport report;
    report.stack.push_back({QString::fromUtf8(where.function_name()), int(where.line())});
    report.canIgnore = true;
    if (const auto* engine = dynamic_cast<const xbase::Error*>(&error)) {
        report.code = QString::fromUtf8(xbase::errorCodeName(engine->code()));
        report.subsystem = QStringLiteral("DBFCDX");
        report.operation = QString::fromStdString(engine->operation());
        report.description = QString::fromStdString(engine->description());
        report.canRetry = isPassing(engine->code());
        return report;
    }
    report.code = QStringLiteral("excepción");
    report.subsystem = QStringLiteral("Vitaplena XR");
    report.description = QString::fromUtf8(error.what());
    return report;
}

}  // namespace vitaplena::ui
