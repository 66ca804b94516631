#include "store/save_note.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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
    return {SaveKind::Menu, number, QStringLiteral("Menu base uno"), {}, {}, 0};
}

void expectSameSubject(const SaveSubject& got, const SaveSubject& want) {
    EXPECT_EQ(got.kind, want.kind);
    EXPECT_EQ(got.number, want.number);
    EXPECT_EQ(got.name, want.name);
    EXPECT_EQ(got.patient, want.patient);
    EXPECT_EQ(got.date, want.date);
    EXPECT_EQ(got.day, want.day);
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
        {SaveKind::Menu, 12, QStringLiteral("Menú de Ñandú = \"sí\""), {}, {}, 0},
        {SaveKind::Recipe, 100045, QStringLiteral("Pan\\de\nelote\r"), {}, {}, 0},
        {SaveKind::Week, 3, QStringLiteral("Semana 1"), {}, {}, 0},
        {SaveKind::Recall, 0, {}, QStringLiteral("42"), ymd(2026, 12, 15), 3},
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

// What a save cut before its note was whole, or a file of another kind
// under a note's name, is passed over and left where it is.
TEST(SaveNote, TemporaryEmptyAndUnreadableNotesArePassedOverAndLeft) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"Guardando_otra_10_1.nota.tmp", wholeNote(1)},
        {"Guardando_otra_10_2.nota", ""},
        {"Guardando_otra_10_3.nota", "no es una nota\n"},
        {"Guardando_otra_10_4.nota", wholeNote(4).substr(0, wholeNote(4).size() - 8)},
        {"Guardando_otra_10_5.nota",
         "Vitaplena: guardado sin terminar\ntipo=cena\nnumero=5\nnombre=\npaciente=\nfecha=\n"
         "dia=0\n"},
        {"Guardando_otra_10_6.nota", wholeNote(0)},
        {"Guardando_otra_10_7.nota",
         "Vitaplena: guardado sin terminar\ntipo=recordatorio\nnumero=0\nnombre=\npaciente=42\n"
         "fecha=20261232\ndia=1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        spit(dir.file(c.name), c.bytes);
        EXPECT_TRUE(takePendingNotes(folderOf(dir)).empty());
        EXPECT_EQ(slurp(dir.file(c.name)), c.bytes);
    }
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
