#include "store/save_note.h"

#include <unistd.h>
#include <QStringList>
#include <QSysInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "xbase/error.h"
#include "xbase/file.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

namespace fs = std::filesystem;

// A note is "Guardando_<station>_<process>_<count>.nota"; while it is being
// filled it carries ".tmp" after that. Neither ends in ".dbf" nor matches a
// backup mask: a note belongs to the run that wrote it, never to a backup.
const std::string kPrefix = "Guardando_";
const std::string kSuffix = ".nota";
const std::string kTempSuffix = ".tmp";
// The first line of every note; a file without it is no note of ours.
const std::string kHeading = "Vitaplena: guardado sin terminar";
// A note holds a few short lines; anything longer is no note of ours.
constexpr uint64_t kMaxNoteBytes = 64 * 1024;

std::atomic<uint64_t> gNotesWritten{0};

// The station's name as a file name may hold it.
std::string stationName() {
    std::string name;
    for (const QChar c : QSysInfo::machineHostName()) {
        if (c.isLetterOrNumber() && c.unicode() < 0x80)
            name += static_cast<char>(c.unicode());
        else if (c == QLatin1Char('-'))
            name += '-';
    }
    return name.empty() ? std::string("estacion") : name.substr(0, 40);
}

// A folder that cannot be read shows no file: the note's creation then
// fails and says why.
bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// A name no note of this folder has. A process of an earlier run with this
// process id may have left notes, and those wait for a start: never replaced.
std::string freshNotePath(const std::string& folder) {
    static const std::string station = stationName();
    while (true) {
        const std::string path = folder + "/" + kPrefix + station + "_" +
                                 std::to_string(::getpid()) + "_" +
                                 std::to_string(++gNotesWritten) + kSuffix;
        if (!exists(path) && !exists(path + kTempSuffix)) return path;
    }
}

// Removes path, which may already be gone; false when it stays.
bool removeFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

// What a note says of each kind of save: its word in the note, the widest
// number its tables hold (a menu's key holds 6 digits, a recipe's 7, a
// programme's 5; a recall's note carries 0) and how a fault names it.
struct KindFacts {
    SaveKind kind;
    const char* name;
    qsizetype digits;
    const char* words;
};

constexpr KindFacts kKinds[] = {
    {SaveKind::Menu, "menu", 6, "un menú"},
    {SaveKind::Recipe, "receta", 7, "una receta"},
    {SaveKind::Week, "semana", 5, "un programa semanal"},
    {SaveKind::Recall, "recordatorio", 1, "un recordatorio"},
};

const KindFacts& factsOf(SaveKind kind) {
    return *std::ranges::find(kKinds, kind, &KindFacts::kind);
}

const KindFacts* kindNamed(const QString& name) {
    const auto found = std::ranges::find_if(
        kKinds, [&name](const KindFacts& facts) { return name == QLatin1String(facts.name); });
    return found == std::end(kKinds) ? nullptr : &*found;
}

// One value per line: a line break or a backslash in a name is escaped.
QString escaped(const QString& value) {
    QString text = value;
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    text.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return text;
}

QString unescaped(const QString& text) {
    QString value;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('\\') || i + 1 == text.size()) {
            value += text[i];
            continue;
        }
        const QChar next = text[++i];
        value += next == QLatin1Char('n')   ? QChar(QLatin1Char('\n'))
                 : next == QLatin1Char('r') ? QChar(QLatin1Char('\r'))
                                            : next;
    }
    return value;
}

std::string noteText(const SaveSubject& subject) {
    const QString text =
        QString::fromStdString(kHeading) + QStringLiteral("\ntipo=") +
        QLatin1String(factsOf(subject.kind).name) + QStringLiteral("\nnumero=") +
        QString::number(subject.number) + QStringLiteral("\nnombre=") + escaped(subject.name) +
        QStringLiteral("\npaciente=") + escaped(subject.patient) + QStringLiteral("\nfecha=") +
        QString::fromStdString(subject.date.dtos()).trimmed() + QStringLiteral("\ndia=") +
        QString::number(subject.day) + QStringLiteral("\nnuevo=") +
        QLatin1String(subject.newItem ? "1" : "0") + QLatin1Char('\n');
    return text.toStdString();
}

// The digits of a number as a save writes it: 1 to maxDigits digits, nothing
// else.
std::optional<uint32_t> digitsOnly(const QString& text, qsizetype maxDigits) {
    if (text.isEmpty() || text.size() > maxDigits) return std::nullopt;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    return text.toUInt();
}

constexpr qsizetype kPatientDigits = 6;

// A note's lines by key; a key given twice keeps its last line.
using NoteLines = std::map<QString, QString>;

std::optional<QString> lineOf(const NoteLines& lines, const char* key) {
    const auto found = lines.find(QLatin1String(key));
    if (found == lines.end()) return std::nullopt;
    return found->second;
}

// Why a recall's note names no recall a save writes; empty when it names one.
QString recallFault(const SaveSubject& subject) {
    if (!digitsOnly(subject.patient, kPatientDigits))
        return QStringLiteral("el expediente «%1» no es de un paciente (de 1 a %2 cifras)")
            .arg(subject.patient)
            .arg(kPatientDigits);
    if (subject.date.empty()) return QStringLiteral("no dice la fecha del recordatorio");
    if (subject.day < 1 || subject.day > 3)
        return QStringLiteral("el día %1 no es de un recordatorio (1 a 3)").arg(subject.day);
    return {};
}

// Why the lines of a whole note name no item a save writes; empty when they
// name one, which is then in subject. A note written before the line
// "nuevo" was is a save again's.
QString readSubject(const NoteLines& lines, SaveSubject& subject) {
    const KindFacts* kind = kindNamed(lineOf(lines, "tipo").value_or(QString()));
    if (kind == nullptr) return QStringLiteral("no dice de qué es");
    subject.kind = kind->kind;
    const QString number = lineOf(lines, "numero").value_or(QString());
    const std::optional<uint32_t> digits = digitsOnly(number, kind->digits);
    if (!digits || (kind->kind != SaveKind::Recall && *digits == 0))
        return QStringLiteral("el número «%1» no es de %2 (de 1 a %3 cifras)")
            .arg(number, QString::fromUtf8(kind->words))
            .arg(kind->digits);
    subject.number = *digits;
    subject.name = unescaped(lineOf(lines, "nombre").value_or(QString()));
    subject.patient = unescaped(lineOf(lines, "paciente").value_or(QString()));
    const QString dateText = lineOf(lines, "fecha").value_or(QStringLiteral("?"));
    const std::optional<xbase::Date> date = xbase::Date::fromDtos(dateText.toStdString());
    if (!date) return QStringLiteral("la fecha «%1» no es válida").arg(dateText);
    subject.date = *date;
    bool dayRead = false;
    subject.day = lineOf(lines, "dia").value_or(QString()).toInt(&dayRead);
    if (!dayRead) return QStringLiteral("no dice el día");
    const QString isNew = lineOf(lines, "nuevo").value_or(QStringLiteral("0"));
    if (isNew != QLatin1String("0") && isNew != QLatin1String("1"))
        return QStringLiteral("no dice si el guardado es el primero");
    subject.newItem = isNew == QLatin1String("1");
    return kind->kind == SaveKind::Recall ? recallFault(subject) : QString();
}

// What a note's text names.
struct ParsedNote {
    std::optional<SaveSubject> subject;
    // Why a whole note of ours names no item a save writes; empty for a
    // note that names one and for a text that is no whole note of ours.
    QString fault;
};

ParsedNote parseNote(const std::string& bytes) {
    const QStringList lines = QString::fromStdString(bytes).split(QLatin1Char('\n'));
    if (lines.isEmpty() || lines.front() != QString::fromStdString(kHeading)) return {};
    // The last line ends the note: a note cut short is no note.
    if (!lines.back().isEmpty()) return {};
    NoteLines byKey;
    for (const QString& line : lines.mid(1)) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals >= 0) byKey[line.left(equals)] = line.mid(equals + 1);
    }
    SaveSubject subject;
    const QString fault = readSubject(byKey, subject);
    if (!fault.isEmpty()) return {std::nullopt, fault};
    return {subject, {}};
}

std::string readWhole(const xbase::File& file) {
    const uint64_t size = file.size();
    if (size == 0 || size > kMaxNoteBytes) return {};
    std::string bytes(size, '\0');
    const size_t read =
        file.readAt(0, {reinterpret_cast<uint8_t*>(bytes.data()), static_cast<size_t>(size)});
    bytes.resize(read);
    return bytes;
}

bool isNoteName(const std::string& name) {
    return name.size() > kPrefix.size() + kSuffix.size() && name.starts_with(kPrefix) &&
           name.ends_with(kSuffix);
}

bool isTemporaryNoteName(const std::string& name) {
    return name.ends_with(kTempSuffix) &&
           isNoteName(name.substr(0, name.size() - kTempSuffix.size()));
}

struct Listed {
    fs::file_time_type written;
    std::string path;
    bool temporary = false;
};

// The notes of folder, temporary ones among them, the oldest written first.
std::vector<Listed> listNotes(const std::string& folder) {
    std::vector<Listed> listed;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        const bool temporary = isTemporaryNoteName(name);
        std::error_code entryError;
        if (!(temporary || isNoteName(name)) || !entry.is_regular_file(entryError)) continue;
        const fs::file_time_type written = entry.last_write_time(entryError);
        if (!entryError) listed.push_back({written, entry.path().string(), temporary});
    }
    std::sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
        return a.written != b.written ? a.written < b.written : a.path < b.path;
    });
    return listed;
}

// The note at path under its exclusive lock, still named by path; nullopt
// when a running save holds it or it went meanwhile.
std::optional<xbase::File> lockedNote(const std::string& path) {
    xbase::File file;
    try {
        // A note a running save holds refuses the exclusive open.
        file = xbase::File::open(path, xbase::OpenMode::Exclusive, false);
    } catch (const xbase::Error&) {
        return std::nullopt;
    }
    // The lock may have been had only because its save (or another start)
    // removed the note between the open and the lock.
    if (!file.isNamedBy(path)) return std::nullopt;
    return file;
}

// Removes the note file holds, still locked, and tells removed why.
void removeTaken(xbase::File file, const NoteRemoved& removed, const QString& why) {
    if (!removeFile(file.path()) || !removed) return;
    removed(QStringLiteral("Se quitó «%1»: %2.")
                .arg(QString::fromStdString(fs::path(file.path()).filename().string()), why));
}

}  // namespace

struct LockedNote {
    xbase::File file;
};

namespace {

// Removed while still locked, so that no start takes the note meanwhile; the
// lock goes as the file closes. A note that cannot be removed stays for a
// start, whose redo of a save that ended finds nothing to change.
void removeLocked(std::unique_ptr<LockedNote>& held) {
    if (!held) return;
    const std::unique_ptr<LockedNote> note = std::move(held);
    removeFile(note->file.path());
}

}  // namespace

// The note is filled under its temporary name, which no start takes, so a
// note under its own name is always whole; the lock, taken as the file is
// made, goes with it through the rename.
SaveNote::SaveNote(const QString& folder, const SaveSubject& subject) {
    const std::string dir = folder.toStdString();
    const std::string path = freshNotePath(dir);
    xbase::File file = xbase::File::create(path + kTempSuffix);
    try {
        const std::string text = noteText(subject);
        file.writeAt(0, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
        file.sync();
        file.renameTo(path);
        xbase::syncFolder(dir);
    } catch (const xbase::Error&) {
        // The first failure is the one to report; the note goes either way.
        removeFile(file.path());
        throw;
    }
    held_ = std::make_unique<LockedNote>(LockedNote{std::move(file)});
}

SaveNote::SaveNote(const xbase::Table& table, const SaveSubject& subject)
    : SaveNote(QString::fromStdString(xbase::folderOf(table.path())), subject) {}

SaveNote::~SaveNote() = default;

void SaveNote::finish() {
    removeLocked(held_);
}

PendingNote::PendingNote(SaveSubject subject, std::unique_ptr<LockedNote> held)
    : subject_(std::move(subject)), held_(std::move(held)) {}

PendingNote::~PendingNote() = default;
PendingNote::PendingNote(PendingNote&&) noexcept = default;
PendingNote& PendingNote::operator=(PendingNote&&) noexcept = default;

void PendingNote::drop() {
    removeLocked(held_);
}

std::vector<PendingNote> takePendingNotes(const QString& folder, const NoteRemoved& removed) {
    std::vector<PendingNote> notes;
    for (const Listed& listed : listNotes(folder.toStdString())) {
        std::optional<xbase::File> file = lockedNote(listed.path);
        if (!file) continue;
        if (listed.temporary) {
            removeTaken(std::move(*file), removed,
                        QStringLiteral("nota de un guardado interrumpido antes de escribir nada"));
            continue;
        }
        ParsedNote parsed;
        try {
            parsed = parseNote(readWhole(*file));
        } catch (const xbase::Error&) {
            continue;
        }
        if (parsed.subject) {
            notes.emplace_back(std::move(*parsed.subject),
                               std::make_unique<LockedNote>(LockedNote{std::move(*file)}));
        } else if (!parsed.fault.isEmpty()) {
            removeTaken(
                std::move(*file), removed,
                QStringLiteral("no nombra nada que el programa guarde (%1)").arg(parsed.fault));
        }
    }
    return notes;
}

}  // namespace vitaplena
