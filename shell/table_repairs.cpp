#include "shell/table_repairs.h"

#include <QStringList>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

#include "platform/ui/engine_error_text.h"
#include "platform/ui/error_report.h"
#include "shell/shipped_files.h"
#include "store/respaldo.h"
#include "xbase/error.h"
#include "xbase/file_resolver.h"
#include "xbase/table_repair.h"

namespace vitaplena {
namespace {

namespace fs = std::filesystem;

constexpr unsigned kMaxThreads = 8;

std::vector<fs::path> tablesOf(const std::string& dir) {
    std::vector<fs::path> tables;
    std::error_code failed;
    for (const auto& entry : fs::directory_iterator(dir, failed)) {
        std::string extension = entry.path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (extension == ".dbf" && entry.is_regular_file(failed)) tables.push_back(entry.path());
    }
    std::sort(tables.begin(), tables.end());
    return tables;
}

QString countedBeyondFile(uint32_t records) {
    return records == 1
               ? QStringLiteral("el encabezado contaba 1 registro que el archivo ya no contiene")
               : QStringLiteral(
                     "el encabezado contaba %1 registros que el archivo ya "
                     "no contiene")
                     .arg(records);
}

QString whatWasDone(const xbase::RepairReport& report) {
    QStringList done;
    if (report.recordsMissing > 0)
        done << countedBeyondFile(report.recordsMissing) +
                    QStringLiteral("; se corrigió la cuenta");
    if (report.recordsCut == 1)
        done << QStringLiteral("se quitó un registro que no llegó a guardarse");
    else if (report.recordsCut > 1)
        done << QStringLiteral("se quitaron %1 registros que no llegaron a guardarse")
                    .arg(report.recordsCut);
    if (report.blanksDeleted.size() == 1)
        done << QStringLiteral("se marcó como borrado un registro en blanco");
    else if (report.blanksDeleted.size() > 1)
        done << QStringLiteral("se marcaron como borrados %1 registros en blanco")
                    .arg(report.blanksDeleted.size());
    if (!report.tagsRebuilt.empty()) {
        QStringList tags;
        for (const std::string& tag : report.tagsRebuilt)
            tags << QString::fromStdString(tag);
        done << QStringLiteral("se reconstruyó el índice %1").arg(tags.join(QStringLiteral(", ")));
    }
    return done.join(QStringLiteral("; "));
}

// What the check found wrong with the rows of a table left as it was.
QString whatWasFound(const xbase::RepairReport& report) {
    QStringList found;
    if (report.recordsMissing > 0) found << countedBeyondFile(report.recordsMissing);
    if (report.recordsCut == 1)
        found << QStringLiteral("tenía al final un registro de más");
    else if (report.recordsCut > 1)
        found << QStringLiteral("tenía al final %1 registros de más").arg(report.recordsCut);
    if (report.blanksDeleted.size() == 1)
        found << QStringLiteral("tenía un registro en blanco");
    else if (report.blanksDeleted.size() > 1)
        found << QStringLiteral("tenía %1 registros en blanco").arg(report.blanksDeleted.size());
    return found.join(QStringLiteral("; "));
}

// The lines of the note, grouped as the user reads them.
struct Outcome {
    QStringList repaired, putBack, held, unchecked;
    bool restorable = false;  // one of the unchecked tables is damaged or lost its memo file
    ui::LastBackup backup;    // what the restore would bring back

    QString repairedPart() const {
        return listed(QStringLiteral("Al iniciar se repararon tablas que una interrupción (un "
                                     "corte de luz, un equipo apagado) dejó a medias:"),
                      repaired);
    }
    QString putBackPart() const {
        return listed(QStringLiteral("Al iniciar se repusieron con la copia que trae el programa "
                                     "estas tablas, que estaban dañadas:"),
                      putBack);
    }
    QString heldPart() const {
        return listed(QStringLiteral("Estas tablas están abiertas en otra estación y se revisarán "
                                     "en el próximo inicio:"),
                      held);
    }
    QString uncheckedPart() const {
        const QString part =
            listed(QStringLiteral("No se pudieron revisar estas tablas:"), unchecked);
        return part.isEmpty() || !restorable ? part : part + u'\n' + ui::restoreAdvice(backup);
    }
    static QString listed(const QString& heading, const QStringList& lines) {
        return lines.isEmpty() ? QString() : heading + u'\n' + lines.join(u'\n');
    }
    static QString joined(const QStringList& parts) {
        QStringList told = parts;
        told.removeAll(QString());
        return told.join(QStringLiteral("\n\n"));
    }
    // What the user reads.
    QString note() const { return joined({repairedPart(), putBackPart(), uncheckedPart()}); }
    // What the log keeps: what was done to the data, and the tables another
    // station held; what could not be checked is told again at the next start.
    QString logged() const { return joined({repairedPart(), putBackPart(), heldPart()}); }
};

void logNote(const std::string& dir, const QString& note) {
    ui::logErrorReport(QString::fromStdString(dir),
                       {.code = QStringLiteral("REPARACION"),
                        .subsystem = QStringLiteral("DBFCDX"),
                        .operation = QStringLiteral("Revisión de tablas al iniciar"),
                        .description = note});
}

// What the check of one table came to.
struct Checked {
    xbase::RepairReport report;  // what the repair did
    // What the repair would have changed in the rows of a shipped table,
    // left as it was for the program's copy to take its place.
    xbase::RepairReport cut;
    std::optional<xbase::ErrorCode> code;  // the engine's, when it failed
    QString failure;    // as the note tells it; empty when the check went through
    bool lost = false;  // damaged, or its memo file gone: only a copy brings the table back

    bool held() const { return code == xbase::ErrorCode::InUse; }
    bool failed() const { return !failure.isEmpty() && !held(); }
};

// Checks table without writing, then repairs it. A table the program ships
// and puts back is left as it was found when the repair would change its
// rows: nothing of ours appends to such a table or cuts it, so a short one is
// damage, not a save cut short, and only the program's copy gives back every
// row; its files are kept aside byte for byte. A tag rebuilt alone loses
// nothing and stays a repair.
Checked check(const fs::path& table, bool shippedCopy) {
    Checked c;
    const QString name = QString::fromStdString(table.filename().string());
    try {
        const xbase::RepairReport found = xbase::checkTable(table.string());
        if (shippedCopy && found.recordsChange()) {
            c.cut = found;
            c.lost = true;
            c.failure =
                QStringLiteral("El archivo %1 está dañado: %2.").arg(name, whatWasFound(found));
        } else if (found.repaired()) {
            c.report = xbase::repairTable(table.string());
        }
    } catch (const xbase::Error& e) {
        c.code = e.code();
        c.lost = ui::onlyBackupMends(e, table.string());
        // The error names the file that failed, which may be the table's index or memo.
        c.failure = ui::errorSentence(e, table.string());
    } catch (const std::exception& e) {
        c.failure = QStringLiteral("%1: %2").arg(name, ui::failureText(e));
    }
    return c;
}

// Puts root's copy in place of the damaged table and checks the copy, c then
// telling of it. The note's line of the table put back; empty when it was not.
QString putBack(const fs::path& table, const QString& root, Checked& c) {
    const QString name = QString::fromStdString(table.filename().string());
    const QString found =
        c.cut.recordsChange() ? QStringLiteral(": ") + whatWasFound(c.cut) : QString();
    const std::string dir = table.parent_path().string();
    QStringList kept;
    try {
        kept = putBackShippedTable(dir, name, root);
        // The program's own copy is repaired as any table would be.
        c = check(xbase::resolvePath(dir, name.toStdString()), false);
    } catch (const std::exception& e) {
        c.failure += u' ' + QString::fromLocal8Bit(e.what()) + u'.';
        return {};
    }
    if (c.failed()) return {};
    return QStringLiteral("- %1%2 (los archivos dañados quedaron como %3)")
        .arg(name, found, kept.join(QStringLiteral(", ")));
}

}  // namespace

TableRepairs repairTables(const std::string& dir, const QString& shippedRoot) {
    const std::vector<fs::path> tables = tablesOf(dir);
    std::vector<bool> shipped(tables.size());
    for (size_t i = 0; i < tables.size(); ++i)
        shipped[i] = startPutsBack(tables[i].filename().string(), shippedRoot);
    std::vector<Checked> checked(tables.size());
    // Tables apart from each other are checked side by side, the largest
    // first so that no thread is left with a large one at the end; each has
    // its own slot, and the note lists them in the folder's order all the same.
    std::vector<size_t> bySize(tables.size());
    std::vector<uintmax_t> sizes(tables.size());
    for (size_t i = 0; i < tables.size(); ++i) {
        std::error_code failed;
        sizes[i] = fs::file_size(tables[i], failed);
        bySize[i] = i;
    }
    std::stable_sort(bySize.begin(), bySize.end(),
                     [&](size_t a, size_t b) { return sizes[a] > sizes[b]; });
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t n = next++; n < tables.size(); n = next++)
            checked[bySize[n]] = check(tables[bySize[n]], shipped[bySize[n]]);
    };
    const unsigned threads =
        std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, kMaxThreads);
    std::vector<std::thread> others;
    for (unsigned t = 1; t < threads && t < tables.size(); ++t)
        others.emplace_back(work);
    work();
    for (std::thread& other : others)
        other.join();

    Outcome outcome;
    outcome.backup = lastBackup(dir);
    TableRepairs result;
    for (size_t i = 0; i < tables.size(); ++i) {
        const std::string file = tables[i].filename().string();
        const QString name = QString::fromStdString(file);
        Checked& c = checked[i];
        const bool putsBack = c.failed() && c.lost && shipped[i];
        if (putsBack) {
            const QString line = putBack(tables[i], shippedRoot, c);
            if (!line.isEmpty()) outcome.putBack << line;
        }
        if (c.report.repaired())
            outcome.repaired << QStringLiteral("- %1: %2").arg(name, whatWasDone(c.report));
        else if (c.held())
            outcome.held << QStringLiteral("- ") + name;
        else if (c.failed()) {
            outcome.unchecked << QStringLiteral("- ") + c.failure;
            outcome.restorable = outcome.restorable || (c.lost && !putsBack);
            result.failed.push_back(file);
        }
    }
    const QString logged = outcome.logged();
    if (!logged.isEmpty()) logNote(dir, logged);
    result.note = outcome.note();
    return result;
}

}  // namespace vitaplena
