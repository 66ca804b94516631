#include "store/save_note.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/zip/file_mask.h"
#include "store/respaldo.h"
#include "tests/support/dates.h"
#include "tests/support/files.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/error.h"
#include "xbase/file.h"

namespace vitaplena {
namespace {

namespace fs = std::filesystem;
using testing::slurp;
using testing::spit;
using testing::ymd;
using xbase::testing::TempDir;

QString folderOf(const TempDir& dir) {
    return QString::fromStdString(dir.path());
}

std::vector<std::string> filesIn(const TempDir& dir) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

SaveSubject menuSubject(uint32_t number) {
    return {SaveKind::Menu, number, QStringLiteral("Menu base uno"), {}, {}, 0, false};
}

void expectSameSubject(const SaveSubject& got, const SaveSubject& want) {
    EXPECT_EQ(got.kind, want.kind);
    EXPECT_EQ(got.number, want.number);
    EXPECT_EQ(got.name, want.name);
    EXPECT_EQ(got.patient, want.patient);
    EXPECT_EQ(got.date, want.date);
    EXPECT_EQ(got.day, want.day);
    EXPECT_EQ(got.newItem, want.newItem);
}

// A note left behind by a save that did not finish.
void leaveNote(const TempDir& dir, const SaveSubject& subject) {
    SaveNote note(folderOf(dir), subject);
}

TEST(SaveNote, IsNamedForItsStationAndProcessAndOutsideEveryBackupMask) {
    TempDir dir;
    SaveNote first(folderOf(dir), menuSubject(1));
    SaveNote second(folderOf(dir), menuSubject(2));
    const std::vector<std::string> names = filesIn(dir);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_NE(names[0], names[1]);
    const std::string process = "_" + std::to_string(::getpid()) + "_";
    for (const std::string& name : names) {
        EXPECT_TRUE(name.starts_with("Guardando_")) << name;
        EXPECT_TRUE(name.ends_with(".nota")) << name;
        EXPECT_NE(name.find(process), std::string::npos) << name;
        for (const std::string& file : {name, name + ".tmp"}) {
            EXPECT_FALSE(matchesAnyMask(file, backupMasks())) << file;
            EXPECT_FALSE(matchesMask(file, "*.dbf")) << file;
        }
    }
}

TEST(SaveNote, NeverTakesTheNameOfANoteAnEarlierRunOfThisProcessIdLeft) {
    TempDir dir;
    {
        SaveNote probe(folderOf(dir), menuSubject(1));
        probe.finish();
    }
    // The counter the next note would take is the probe's plus one: notes of
    // those names, as a run before a restart might have left, stay as they are.
    SaveNote probe(folderOf(dir), menuSubject(1));
    const std::string name = filesIn(dir).front();
    probe.finish();
    const size_t counterAt = name.rfind('_') + 1;
    const unsigned long counter = std::stoul(name.substr(counterAt));
    std::vector<std::string> earlier;
    for (unsigned long k = counter + 1; k <= counter + 3; ++k) {
        earlier.push_back(name.substr(0, counterAt) + std::to_string(k) + ".nota");
        spit(dir.file(earlier.back()), "dejada por otra ejecución " + std::to_string(k));
    }
    SaveNote note(folderOf(dir), menuSubject(2));
    for (size_t i = 0; i < earlier.size(); ++i)
        EXPECT_EQ(slurp(dir.file(earlier[i])),
                  "dejada por otra ejecución " + std::to_string(counter + 1 + i));
    EXPECT_EQ(filesIn(dir).size(), earlier.size() + 1);
}

TEST(SaveNote, HeldByItsSaveIsNotTakenAndFinishedIsGone) {
    TempDir dir;
    SaveNote note(folderOf(dir), menuSubject(7));
    EXPECT_TRUE(takePendingNotes(folderOf(dir)).empty());
    EXPECT_EQ(filesIn(dir).size(), 1u);
    note.finish();
    EXPECT_TRUE(filesIn(dir).empty());
    EXPECT_TRUE(takePendingNotes(folderOf(dir)).empty());
}

// Each kind names its item; the texts come back whole, whatever they hold.
TEST(SaveNote, LeftUnfinishedIsTakenWithWhatItNames) {
    const SaveSubject subjects[] = {
        {SaveKind::Menu, 12, QStringLiteral("Menú de Ñandú = \"sí\""), {}, {}, 0, true},
        {SaveKind::Recipe, 100045, QStringLiteral("Pan\\de\nelote\r"), {}, {}, 0, false},
        {SaveKind::Week, 3, QStringLiteral("Semana 1"), {}, {}, 0, true},
        {SaveKind::Recall, 0, {}, QStringLiteral("42"), ymd(2026, 12, 15), 3, true},
        {SaveKind::Menu, 999999, QStringLiteral("El más alto"), {}, {}, 0, false},
        {SaveKind::Recipe, 9999999, QStringLiteral("La más alta"), {}, {}, 0, false},
        {SaveKind::Week, 99999, QStringLiteral("El más alto"), {}, {}, 0, false},
        {SaveKind::Recall, 0, {}, QStringLiteral("999999"), ymd(2024, 2, 29), 1, false},
    };
    for (const SaveSubject& subject : subjects) {
        SCOPED_TRACE(subject.name.toStdString());
        TempDir dir;
        leaveNote(dir, subject);
        ASSERT_EQ(filesIn(dir).size(), 1u);
        std::vector<PendingNote> notes = takePendingNotes(folderOf(dir));
        ASSERT_EQ(notes.size(), 1u);
        expectSameSubject(notes.front().subject(), subject);
    }
}

TEST(SaveNote, ATakenNoteIsHeldUntilDroppedOrLetGo) {
    TempDir dir;
    leaveNote(dir, menuSubject(5));
    {
        std::vector<PendingNote> first = takePendingNotes(folderOf(dir));
        ASSERT_EQ(first.size(), 1u);
        // Another start, here or on another station, finds it held.
        EXPECT_TRUE(takePendingNotes(folderOf(dir)).empty());
    }
    // Let go without a drop: it waits for a later start.
    std::vector<PendingNote> again = takePendingNotes(folderOf(dir));
    ASSERT_EQ(again.size(), 1u);
    std::vector<PendingNote> moved = std::move(again);
    moved.front().drop();
    EXPECT_TRUE(filesIn(dir).empty());
    EXPECT_TRUE(takePendingNotes(folderOf(dir)).empty());
}

// A save running in another process, as on another station: its note is
// never taken while it lives, and is once the process is killed.
TEST(SaveNote, HeldByALiveWriterElsewhereIsLeftUntilTheWriterDies) {
    TempDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t writer = fork();
    if (writer == 0) {
        close(ready[0]);
        SaveNote note(folderOf(dir), menuSubject(9));
        const char c = 'r';
        if (write(ready[1], &c, 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    close(ready[1]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    EXPECT_TRUE(takePendingNotes(folderOf(dir)).empty());
    EXPECT_EQ(filesIn(dir).size(), 1u);
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
    std::vector<PendingNote> notes = takePendingNotes(folderOf(dir));
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes.front().subject().number, 9u);
}

std::string wholeNote(uint32_t number) {
    return "Vitaplena: guardado sin terminar\ntipo=menu\nnumero=" + std::to_string(number) +
           "\nnombre=Menu\npaciente=\nfecha=\ndia=0\n";
}

// A file under a note's name that is no whole note of ours (empty, another
// kind of file, cut short) is passed over and left where it is.
TEST(SaveNote, EmptyCutAndForeignNotesArePassedOverAndLeft) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"Guardando_otra_10_2.nota", ""},
        {"Guardando_otra_10_3.nota", "no es una nota\n"},
        {"Guardando_otra_10_4.nota", wholeNote(4).substr(0, wholeNote(4).size() - 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        spit(dir.file(c.name), c.bytes);
        EXPECT_TRUE(takePendingNotes(folderOf(dir), [](const QString& removed) {
                        ADD_FAILURE() << removed.toStdString();
                    }).empty());
        EXPECT_EQ(slurp(dir.file(c.name)), c.bytes);
    }
}

std::string noteOf(const std::string& lines) {
    return "Vitaplena: guardado sin terminar\n" + lines;
}

std::string itemNote(const char* kind, const std::string& number) {
    return noteOf(std::string("tipo=") + kind + "\nnumero=" + number +
                  "\nnombre=Algo\npaciente=\nfecha=\ndia=0\n");
}

std::string recallNote(const std::string& patient, const char* date, const char* day) {
    return noteOf("tipo=recordatorio\nnumero=0\nnombre=\npaciente=" + patient + "\nfecha=" + date +
                  "\ndia=" + day + "\n");
}

// A whole note naming what no save writes would stop every start that took
// it: it is removed, told with why, and the notes beside it are still taken.
TEST(SaveNote, ANoteNamingWhatNoSaveWritesIsRemovedAndTold) {
    const struct {
        const char* what;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"a menu of 7 digits", itemNote("menu", "1234567"), "«1234567» no es de un menú"},
        {"a recipe of 8 digits", itemNote("receta", "12345678"), "«12345678» no es de una receta"},
        {"a programme of 6 digits", itemNote("semana", "123456"),
         "«123456» no es de un programa semanal"},
        {"a menu of number 0", itemNote("menu", "0"), "«0» no es de un menú"},
        {"a signed number", itemNote("menu", "+5"), "«+5»"},
        {"a number with a blank", itemNote("receta", " 5"), "« 5»"},
        {"no number", itemNote("semana", ""), "«»"},
        {"a kind unknown", itemNote("cena", "5"), "no dice de qué es"},
        {"a patient of 7 digits", recallNote("1234567", "20261215", "1"), "«1234567»"},
        {"a patient not a number", recallNote("12a", "20261215", "1"), "«12a»"},
        {"no patient", recallNote("", "20261215", "1"), "«»"},
        {"a date that is none", recallNote("42", "20261232", "1"), "«20261232»"},
        {"no date", recallNote("42", "", "1"), "no dice la fecha"},
        {"day 4", recallNote("42", "20261215", "4"), "el día 4"},
        {"day 0", recallNote("42", "20261215", "0"), "el día 0"},
        {"whether it is new, unsaid",
         noteOf("tipo=menu\nnumero=5\nnombre=\npaciente=\n"
                "fecha=\ndia=0\nnuevo=2\n"),
         "si el guardado es el primero"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        spit(dir.file("Guardando_otra_10_1.nota"), c.bytes);
        leaveNote(dir, menuSubject(7));
        QStringList told;
        std::vector<PendingNote> notes =
            takePendingNotes(folderOf(dir), [&told](const QString& removed) { told << removed; });
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes.front().subject().number, 7u);
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told.front().startsWith(QStringLiteral("Se quitó «Guardando_otra_10_1.nota»")))
            << told.front().toStdString();
        EXPECT_TRUE(told.front().contains(QString::fromUtf8(c.why))) << told.front().toStdString();
        EXPECT_FALSE(fs::exists(dir.file("Guardando_otra_10_1.nota")));
    }
}

// A note written before it said whether its save was the item's first is a
// save again's.
TEST(SaveNote, ANoteThatDoesNotSayWhetherItsItemIsNewIsASaveAgains) {
    TempDir dir;
    spit(dir.file("Guardando_otra_10_1.nota"), wholeNote(4));
    std::vector<PendingNote> notes = takePendingNotes(folderOf(dir));
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes.front().subject().number, 4u);
    EXPECT_FALSE(notes.front().subject().newItem);
}

// A save cut while it wrote its note, before its first row, leaves the note
// under its temporary name: removed once its lock can be had, never while
// its save still writes it.
TEST(SaveNote, ATemporaryNoteIsRemovedOnceItsLockCanBeHad) {
    TempDir dir;
    const std::string temporary = dir.file("Guardando_otra_10_1.nota.tmp");
    QStringList told;
    const auto tell = [&told](const QString& removed) { told << removed; };
    {
        xbase::File writing = xbase::File::create(temporary);
        EXPECT_TRUE(takePendingNotes(folderOf(dir), tell).empty());
        EXPECT_TRUE(fs::exists(temporary));
        EXPECT_TRUE(told.isEmpty());
    }
    spit(dir.file("Guardando_otra_10_2.nota.tmp"), wholeNote(2).substr(0, 20));
    EXPECT_TRUE(takePendingNotes(folderOf(dir), tell).empty());
    EXPECT_TRUE(filesIn(dir).empty());
    ASSERT_EQ(told.size(), 2);
    EXPECT_TRUE(told[0].contains(QStringLiteral("«Guardando_otra_10_1.nota.tmp»")));
}

// Puts a folder holding a file where the note of path lies, the note moved
// aside: no removal of that name can succeed, even for the superuser.
void blockRemovalOf(const std::string& path) {
    fs::rename(path, path + ".aparte");
    fs::create_directory(path);
    spit(path + "/dentro", "x");
}

std::string onlyNoteIn(const TempDir& dir) {
    const std::vector<std::string> names = filesIn(dir);
    EXPECT_EQ(names.size(), 1u);
    return dir.file(names.front());
}

// A save whose note cannot be removed after its last commit has stored
// everything: finishing it does not throw, and the note is left.
TEST(SaveNote, ANoteThatCannotBeRemovedIsLeftWithoutAnError) {
    TempDir dir;
    SaveNote note(folderOf(dir), menuSubject(3));
    const std::string path = onlyNoteIn(dir);
    blockRemovalOf(path);
    EXPECT_NO_THROW(note.finish());
    EXPECT_TRUE(fs::is_directory(path));

    TempDir other;
    leaveNote(other, menuSubject(4));
    std::vector<PendingNote> notes = takePendingNotes(folderOf(other));
    ASSERT_EQ(notes.size(), 1u);
    const std::string pending = onlyNoteIn(other);
    blockRemovalOf(pending);
    EXPECT_NO_THROW(notes.front().drop());
    EXPECT_TRUE(fs::is_directory(pending));
}

TEST(SaveNote, NotesAreTakenOldestWrittenFirst) {
    TempDir dir;
    for (uint32_t number = 1; number <= 3; ++number)
        leaveNote(dir, menuSubject(number));
    // Written in the opposite order of their names' counters.
    const auto base = fs::file_time_type::clock::now() - std::chrono::hours(24);
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        const long counter = std::stol(name.substr(name.rfind('_') + 1));
        fs::last_write_time(entry.path(), base - std::chrono::minutes(counter));
    }
    std::vector<PendingNote> notes = takePendingNotes(folderOf(dir));
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].subject().number, 3u);
    EXPECT_EQ(notes[1].subject().number, 2u);
    EXPECT_EQ(notes[2].subject().number, 1u);
}

TEST(SaveNote, ANoteThatCannotBeWrittenLeavesNoFile) {
    TempDir dir;
    const std::string missing = dir.file("no-existe");
    EXPECT_THROW(SaveNote(QString::fromStdString(missing), menuSubject(1)), xbase::Error);
    EXPECT_TRUE(filesIn(dir).empty());
}

}  // namespace
}  // namespace vitaplena
