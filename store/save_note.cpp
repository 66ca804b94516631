#include "store/save_note.h"

#include <unistd.h>
#include <QStringList>
#include <QSysInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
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

// Removes path, which may already be gone. Throws Io when it stays.
void removeNote(const std::string& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return;
    const int error = errno;
    throw xbase::Error(xbase::codeOfErrno(error), "remove", path + ": " + std::strerror(error),
                       path);
}

const char* kindName(SaveKind kind) {
    switch (kind) {
        case SaveKind::Menu:
            return "menu";
        case SaveKind::Recipe:
            return "receta";
        case SaveKind::Week:
            return "semana";
        case SaveKind::Recall:
            return "recordatorio";
    }
    return "";
}

std::optional<SaveKind> kindNamed(const QString& name) {
    for (const SaveKind kind : {SaveKind::Menu, SaveKind::Recipe, SaveKind::Week, SaveKind::Recall})
        if (name == QLatin1String(kindName(kind))) return kind;
    return std::nullopt;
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
        QLatin1String(kindName(subject.kind)) + QStringLiteral("\nnumero=") +
        QString::number(subject.number) + QStringLiteral("\nnombre=") + escaped(subject.name) +
        QStringLiteral("\npaciente=") + escaped(subject.patient) + QStringLiteral("\nfecha=") +
        QString::fromStdString(subject.date.dtos()).trimmed() + QStringLiteral("\ndia=") +
        QString::number(subject.day) + QLatin1Char('\n');
    return text.toStdString();
}

// A note names its item: a number for a menu, recipe or programme, the
// patient, date and day for a recall.
bool namesItem(const SaveSubject& subject) {
    if (subject.kind != SaveKind::Recall) return subject.number > 0;
    return !subject.patient.isEmpty() && !subject.date.empty() && subject.day >= 1 &&
           subject.day <= 3;
}

// The subject a note's text names; nullopt for a text that is no whole note.
std::optional<SaveSubject> parseNote(const std::string& bytes) {
    const QStringList lines = QString::fromStdString(bytes).split(QLatin1Char('\n'));
    if (lines.isEmpty() || lines.front() != QString::fromStdString(kHeading)) return std::nullopt;
    SaveSubject subject;
    bool kindRead = false, numberRead = false, dayRead = false, dateRead = false;
    for (const QString& line : lines.mid(1)) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0) continue;
        const QString key = line.left(equals);
        const QString value = line.mid(equals + 1);
        if (key == QLatin1String("tipo")) {
            const std::optional<SaveKind> kind = kindNamed(value);
            if (!kind) return std::nullopt;
            subject.kind = *kind;
            kindRead = true;
        } else if (key == QLatin1String("numero")) {
            subject.number = value.toUInt(&numberRead);
        } else if (key == QLatin1String("nombre")) {
            subject.name = unescaped(value);
        } else if (key == QLatin1String("paciente")) {
            subject.patient = unescaped(value);
        } else if (key == QLatin1String("fecha")) {
            const std::optional<xbase::Date> date = xbase::Date::fromDtos(value.toStdString());
            if (date) subject.date = *date;
            dateRead = date.has_value();
        } else if (key == QLatin1String("dia")) {
            subject.day = value.toInt(&dayRead);
        }
    }
    // The last line ends the note: a note cut short is no note.
    if (!lines.back().isEmpty()) return std::nullopt;
    if (!kindRead || !numberRead || !dayRead || !dateRead || !namesItem(subject))
        return std::nullopt;
    return subject;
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

struct Listed {
    fs::file_time_type written;
    std::string path;
};

// The notes of folder, the oldest written first.
std::vector<Listed> listNotes(const std::string& folder) {
    std::vector<Listed> listed;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        std::error_code entryError;
        if (!isNoteName(entry.path().filename().string()) || !entry.is_regular_file(entryError))
            continue;
        const fs::file_time_type written = entry.last_write_time(entryError);
        if (!entryError) listed.push_back({written, entry.path().string()});
    }
    std::sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
        return a.written != b.written ? a.written < b.written : a.path < b.path;
    });
    return listed;
}

}  // namespace

struct LockedNote {
    xbase::File file;
};

namespace {

// Removed while still locked, so that no start takes the note meanwhile; the
// lock goes as the file closes, even when the removal fails.
void removeLocked(std::unique_ptr<LockedNote>& held) {
    if (!held) return;
    const std::unique_ptr<LockedNote> note = std::move(held);
    removeNote(note->file.path());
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
        try {
            removeNote(file.path());
        } catch (const xbase::Error&) {
        }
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

std::vector<PendingNote> takePendingNotes(const QString& folder) {
    std::vector<PendingNote> notes;
    for (const Listed& listed : listNotes(folder.toStdString())) {
        xbase::File file;
        try {
            // A note a running save holds refuses the exclusive open.
            file = xbase::File::open(listed.path, xbase::OpenMode::Exclusive, false);
        } catch (const xbase::Error&) {
            continue;
        }
        // The lock may have been had only because its save (or another
        // start) removed the note between the open and the lock.
        if (!file.isNamedBy(listed.path)) continue;
        std::optional<SaveSubject> subject;
        try {
            subject = parseNote(readWhole(file));
        } catch (const xbase::Error&) {
            continue;
        }
        if (!subject) continue;
        notes.emplace_back(std::move(*subject),
                           std::make_unique<LockedNote>(LockedNote{std::move(file)}));
    }
    return notes;
}

}  // namespace vitaplena
