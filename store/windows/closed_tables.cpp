#include "store/windows/closed_tables.h"

#include <QStringList>

#include "platform/ui/engine_error_text.h"
#include "store/app_context.h"
#include "store/respaldo.h"
#include "store/shared_servers.h"
#include "store/shipped_tables.h"
#include "xbase/error.h"
#include "xbase/file_resolver.h"

namespace vitaplena {
namespace {

QString namesOf(const std::vector<std::string>& files) {
    QStringList names;
    for (const std::string& file : files)
        names << QString::fromStdString(file);
    return names.join(QStringLiteral(", "));
}

QString closedForAMoment(const std::vector<std::string>& closed) {
    return (closed.size() == 1 ? QStringLiteral("La tabla %1 está cerrada")
                               : QStringLiteral("Las tablas %1 están cerradas"))
               .arg(namesOf(closed)) +
           QStringLiteral(
               " mientras se respalda, restaura o compacta la información o se regeneran los "
               "índices; intente de nuevo en un momento.");
}

QString closedForGood(const std::string& dir, const std::vector<std::string>& closed) {
    QStringList lines;
    bool restart = false;
    bool restore = false;
    bool missing = false;
    for (const std::string& file : closed) {
        lines << QString::fromStdString(notOpenText(file));
        if (menderOf(file) == ui::Mender::Restart) {
            restart = true;
        } else {
            restore = true;
            missing = missing || !xbase::pathExists(dir, file);
        }
    }
    if (restart) lines << ui::restartAdvice();
    if (restore)
        lines << (missing ? ui::missingTableAdvice(dir, lastBackup(dir))
                          : ui::restoreAdvice(lastBackup(dir)));
    return lines.join(u'\n');
}

}  // namespace

QString closedTablesText(const AppContext& context, const std::vector<std::string>& closed) {
    return context.servers.reopening ? closedForAMoment(closed)
                                     : closedForGood(context.dataFolder, closed);
}

QString tableAdviceAfter(const std::string& dir, const std::exception& error) {
    const auto* engine = dynamic_cast<const xbase::Error*>(&error);
    if (engine == nullptr || engine->fileName().empty()) return {};
    // The file that failed may be the table's index or memo file.
    const std::string table = xbase::withExtension(engine->fileName(), ".dbf");
    return ui::mendAdviceAfter(*engine, xbase::resolvePath(dir, table), menderOf(table),
                               lastBackup(dir));
}

}  // namespace vitaplena
