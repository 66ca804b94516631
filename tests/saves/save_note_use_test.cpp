// Each save names what it writes in a note held from before its first row
// to after its last commit: a save that ends leaves none, a save refused
// leaves none, and a save an engine error stops leaves the note for the next
// start, naming the item.
#include <gtest/gtest.h>

#include <QString>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "foods/menu_save.h"
#include "foods/recipe_save.h"
#include "foods/weekly_programme.h"
#include "store/save_note.h"
#include "tests/saves/save_cases.h"
#include "tests/saves/save_folders.h"
#include "tests/support/other_station.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/error.h"
#include "xbase/file.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace vitaplena::saves {

void PrintTo(const SaveCase& save, std::ostream* out);

namespace {

namespace fs = std::filesystem;

bool isNote(const std::string& path) {
    return fs::path(path).filename().string().starts_with("Guardando_");
}

std::vector<std::string> noteFilesIn(const std::string& dir) {
    std::vector<std::string> notes;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        if (isNote(entry.path().string())) notes.push_back(entry.path().filename().string());
    return notes;
}

// The settings counter is drawn before the note: a number drawn stays used
// whatever the save does next.
bool isCounterFile(const std::string& path) {
    std::string name = fs::path(path).filename().string();
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name.starts_with("vitaplena.");
}

// What the observer saw of one save, and what it does to the next write.
struct Watch {
    std::string dir;
    bool noteWritten = false;
    bool rowWritten = false;
    // At the first write of a row: the note under its own name, and held.
    bool noteHeldAtFirstRow = false;
    long rowWrites = 0;
    long failAtRowWrite = 0;  // 0: none fails
};
Watch gWatch;

void observe(xbase::FileEvent event, const std::string& path) {
    if (event != xbase::FileEvent::Write || isCounterFile(path)) return;
    if (isNote(path)) {
        gWatch.noteWritten = true;
        return;
    }
    if (!gWatch.rowWritten) {
        gWatch.rowWritten = true;
        gWatch.noteHeldAtFirstRow = noteFilesIn(gWatch.dir).size() == 1 &&
                                    !noteFilesIn(gWatch.dir).front().ends_with(".tmp") &&
                                    takePendingNotes(QString::fromStdString(gWatch.dir)).empty();
    }
    if (++gWatch.rowWrites == gWatch.failAtRowWrite)
        throw xbase::Error(xbase::ErrorCode::DiskFull, "write", "no room left", path);
}

class SaveNoteUse : public ::testing::TestWithParam<SaveCase> {
  protected:
    void SetUp() override {
        xbase::Table::setHideDeleted(true);
        prepare("datos");
    }
    // A folder of its own, and for a save again the item its first save stored.
    void prepare(const std::string& name) {
        dir = temp.file(name);
        makeFolder(dir, GetParam().item);
        if (GetParam().round == Round::Again) runSave(dir, GetParam().item, Round::First);
        gWatch = Watch{};
        gWatch.dir = dir;
    }
    void TearDown() override {
        xbase::File::setObserver(nullptr);
        xbase::Table::setHideDeleted(false);
    }

    // Runs the case's save with every file write observed.
    void runWatched() {
        xbase::File::setObserver(&observe);
        try {
            runSave(dir, GetParam().item, GetParam().round);
        } catch (...) {
            xbase::File::setObserver(nullptr);
            throw;
        }
        xbase::File::setObserver(nullptr);
    }

    xbase::testing::TempDir temp;
    std::string dir;
};

TEST_P(SaveNoteUse, HoldsItsNoteFromBeforeItsFirstRowAndRemovesItWhenItEnds) {
    runWatched();
    EXPECT_TRUE(gWatch.noteWritten);
    EXPECT_TRUE(gWatch.noteHeldAtFirstRow);
    EXPECT_TRUE(noteFilesIn(dir).empty());
}

// Whatever write fails, the note stays, no longer held, and names the item.
TEST_P(SaveNoteUse, StoppedByAnEngineErrorLeavesItsNoteNamingTheItem) {
    for (const long failAt : {1L, 2L, 3L}) {
        SCOPED_TRACE(failAt);
        prepare("fallo" + std::to_string(failAt));
        gWatch.failAtRowWrite = failAt;
        EXPECT_THROW(runWatched(), xbase::Error);
        std::vector<PendingNote> notes = takePendingNotes(QString::fromStdString(dir));
        ASSERT_EQ(notes.size(), 1u);
        const SaveSubject& subject = notes.front().subject();
        switch (GetParam().item) {
            case Item::Menu:
                EXPECT_EQ(subject.kind, SaveKind::Menu);
                EXPECT_EQ(subject.name, itemName(Item::Menu));
                break;
            case Item::Recipe:
                EXPECT_EQ(subject.kind, SaveKind::Recipe);
                EXPECT_EQ(subject.name, itemName(Item::Recipe));
                break;
            case Item::Week:
                EXPECT_EQ(subject.kind, SaveKind::Week);
                EXPECT_EQ(subject.name, itemName(Item::Week));
                break;
            case Item::Recall:
                EXPECT_EQ(subject.kind, SaveKind::Recall);
                EXPECT_EQ(subject.patient, QString::number(kPatient));
                EXPECT_EQ(subject.date, recallDate());
                EXPECT_EQ(subject.day, 1);
                break;
        }
        if (GetParam().item != Item::Recall) {
            EXPECT_GT(subject.number, 0u);
        }
        EXPECT_EQ(subject.newItem, GetParam().round == Round::First);
        notes.front().drop();
    }
}

INSTANTIATE_TEST_SUITE_P(EachSave, SaveNoteUse, ::testing::ValuesIn(saveCases()),
                         [](const ::testing::TestParamInfo<SaveCase>& param) {
                             std::string name = param.param.name;
                             std::erase(name, '-');
                             return name;
                         });

// A save another station stops before it writes anything leaves no note:
// the number it would draw, the row it would append.
TEST(SaveNoteRefused, ASaveRefusedLeavesNoNote) {
    const struct {
        const char* what;
        Item item;
        Round round;
        const char* heldFile;
        uint32_t heldRecord;
    } cases[] = {
        {"a new menu, the counter held", Item::Menu, Round::First, "Vitaplena.DBF", 1},
        {"a new programme, the counter held", Item::Week, Round::First, "Vitaplena.DBF", 1},
        {"a new recipe, its copy's new row held", Item::Recipe, Round::First, "Personal.DBF", 1},
        {"a recipe again, its copy's row held", Item::Recipe, Round::Again, "Personal.DBF", 1},
    };
    xbase::Table::setHideDeleted(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        xbase::testing::TempDir temp;
        const std::string dir = temp.file("datos");
        makeFolder(dir, c.item);
        if (c.round == Round::Again) runSave(dir, c.item, Round::First);
        const testing::OtherStation other(xbase::resolvePath(dir, c.heldFile), c.heldRecord);
        bool refused = false;
        try {
            runSave(dir, c.item, c.round);
        } catch (const MenuSaveError&) {
            refused = true;
        } catch (const RecipeSaveError&) {
            refused = true;
        } catch (const WeekSaveError&) {
            refused = true;
        }
        EXPECT_TRUE(refused);
        EXPECT_TRUE(noteFilesIn(dir).empty());
    }
    xbase::Table::setHideDeleted(false);
}

}  // namespace
}  // namespace vitaplena::saves
