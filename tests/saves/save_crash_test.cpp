// Kills the writer of each save right after each of its file changes in
// turn, repairs the folder as start-up does, and opens what the program's
// lists show: a first save leaves its item unlisted or whole; a save again
// leaves it listed, each of its lines as one save or the other wrote it.
// The save's note is left for a start to take exactly when the cut fell
// between its naming and its removal; the start's step after the repair
// finishes what the cut left: the note goes, the user is told of the item,
// and its figures agree with its lines.
#include <gtest/gtest.h>

#include <QDate>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>

#include "diet/cut_saves.h"
#include "diet/recall_section.h"
#include "foods/food_line.h"
#include "foods/menu_load.h"
#include "foods/menu_rows.h"
#include "foods/recipe_lines.h"
#include "foods/weekly_programme.h"
#include "record/record_model.h"
#include "shell/table_repairs.h"
#include "store/app_context.h"
#include "store/save_note.h"
#include "tests/record/record_test_folder.h"
#include "tests/saves/save_agreement.h"
#include "tests/saves/save_cases.h"
#include "tests/saves/save_folders.h"
#include "tests/support/files.h"
#include "tests/support/shim_runs.h"
#include "tests/xbase/support/temp_dir.h"

namespace vitaplena::saves {

// A case as a failing test names it.
void PrintTo(const SaveCase& save, std::ostream* out) {
    *out << save.name;
}

namespace {

namespace fs = std::filesystem;

// Runs the writer of save on folder under the shim, ended after its change
// killAt (0: never), its changes logged to log when one is named; returns its
// exit status.
int runWriter(const std::string& save, const std::string& folder, long killAt,
              const std::string& log = {}) {
    return testing::runUnderShim(CRASH_SHIM, SAVES_WRITER, {save, folder}, folder, killAt, log);
}

// The changes of a writer's run that went to the end, as the shim logged them.
long changesLogged(const std::string& log) {
    std::ifstream in(log);
    long changes = 0;
    for (std::string line; std::getline(in, line);)
        if (!line.starts_with("sync ")) ++changes;
    return changes;
}

// What the program shows of an item in a folder: the numbers its list holds
// and, for the one listed, the lines it opens with.
struct Shown {
    std::vector<double> listed;
    Lines lines;
    bool mirrored = false;  // a recipe: its copy is among the personal foods
};

// The lines of a food grid that a save stores, by (meal, position).
void addGrid(Lines& lines, int meal, const std::vector<BARRAYSERVER::Row>& rows) {
    for (const BARRAYSERVER::Row& row : rows)
        if (foodline::storesLine(row))
            lines[{meal, foodline::at(row, foodline::kPosicion).toInt()}] = {
                foodline::at(row, foodline::kCveIng).toDouble(),
                foodline::at(row, foodline::kCantidad).toDouble()};
}

Shown shownMenu(const std::string& dir) {
    auto master = testing::openTable(dir, "MenuMaster.DBF");
    auto detail = testing::openTable(dir, "MenuDetail.DBF");
    Shown shown;
    for (const BARRAYSERVER::Row& row : TABLAMENU(*master))
        shown.listed.push_back(row.at(0).toDouble());
    if (shown.listed.size() != 1) return shown;
    const LoadedMenu loaded =
        F2MMENU(*master, *detail, uint32_t(shown.listed[0]), menuTitles(), {});
    for (size_t meal = 0; meal < loaded.menu.meals.size(); ++meal)
        addGrid(shown.lines, int(meal + 1), loaded.menu.meals[meal]);
    return shown;
}

Shown shownRecipe(const std::string& dir) {
    auto master = testing::openTable(dir, "VpRecetasMast.Dbf");
    auto lines = testing::openTable(dir, "VpRecetasIng.Dbf");
    auto personal = testing::openTable(dir, "Personal.DBF");
    Shown shown;
    for (master->goTop(); !master->eof(); master->skip())
        shown.listed.push_back(master->getNumber("Campo01"));
    for (personal->goTop(); !personal->eof(); personal->skip())
        shown.mirrored = true;
    if (shown.listed.size() != 1) return shown;
    master->goTop();
    addGrid(shown.lines, 1, loadRecipe(*master, master->recno(), *lines, {}).lines);
    personal->setOrder("CLAVE");
    shown.mirrored = personal->seek(xbase::Value::numeric(shown.listed[0]));
    return shown;
}

Shown shownWeek(const std::string& dir) {
    auto weeks = testing::openTable(dir, kWeeksFile);
    auto days = testing::openTable(dir, kWeekDaysFile);
    Shown shown;
    for (weeks->goTop(); !weeks->eof(); weeks->skip())
        shown.listed.push_back(weeks->getNumber("SEMANA"));
    if (shown.listed.size() != 1) return shown;
    for (const WeekDay& day : loadWeek(*days, uint32_t(shown.listed[0])))
        if (day.menu != 0) shown.lines[{day.day, 1}] = {double(day.menu), 0};
    return shown;
}

// The recall page as opening the patient shows it: its history lists the
// dates; the page opens on a listed one, or on a new recall.
Shown shownRecall(const std::string& dir) {
    AppContext app;
    RecordModel model(dir, kFoodsFile, &today, testing::impatientOptions());
    for (const RecallSectionMaker& maker : recallSectionMakers(app))
        model.addSection(maker.section());
    EXPECT_TRUE(model.selectPatient(kPatient));
    auto& recall = dynamic_cast<RecallSection&>(*model.section("RECORDATORIO1"));
    Shown shown;
    for (const BARRAYSERVER::Row& row : recall.history().rows())
        shown.listed.push_back(row.at(0).toDate().toJulianDay());
    const bool opened = recall.page().DFECHAF == recallDate();
    EXPECT_EQ(opened, !shown.listed.empty()) << "the page opens on the listed recall only";
    for (int meal = 1; meal <= kRecallMeals; ++meal)
        addGrid(shown.lines, meal, recall.meal(meal));
    return shown;
}

Shown shown(Item item, const std::string& dir) {
    switch (item) {
        case Item::Menu:
            return shownMenu(dir);
        case Item::Recipe:
            return shownRecipe(dir);
        case Item::Week:
            return shownWeek(dir);
        case Item::Recall:
            return shownRecall(dir);
    }
    return {};
}

// Why what a first save cut short left is wrong; empty when it is right: no
// line shown, or the item listed whole.
std::string firstSaveFault(const SaveCase& save, const Shown& s) {
    if (s.listed.empty())
        return s.lines.empty() && !s.mirrored ? "" : "unlisted, yet something is shown";
    if (s.listed.size() > 1) return "listed more than once";
    if (s.lines != linesOf(save.item, save.round)) return "listed without all its lines";
    return "";
}

// Why what a save again cut short left is wrong; empty when it is right:
// listed once, each line as one save or the other wrote it.
std::string againFault(const SaveCase& save, const Shown& s) {
    if (s.listed.size() != 1) return "not listed once";
    if (save.item == Item::Recipe && !s.mirrored) return "its copy among the foods is gone";
    const Lines before = linesOf(save.item, Round::First);
    const Lines after = linesOf(save.item, Round::Again);
    Lines places = before;
    places.insert(after.begin(), after.end());
    for (const auto& [place, line] : places) {
        const auto stored = s.lines.find(place);
        const auto old = before.find(place);
        const bool asBefore = old == before.end()
                                  ? stored == s.lines.end()
                                  : stored != s.lines.end() && stored->second == old->second;
        const bool asAfter = stored != s.lines.end() && stored->second == after.at(place);
        if (!asBefore && !asAfter) return "a line of neither save";
    }
    for (const auto& [place, line] : s.lines)
        if (!places.contains(place)) return "a line of neither save";
    return "";
}

std::string fault(const SaveCase& save, const Shown& s) {
    return save.round == Round::First ? firstSaveFault(save, s) : againFault(save, s);
}

// The notes of saves in dir, under their own names (a note cut while it was
// being filled keeps its temporary name, and no start takes it).
size_t notesIn(const std::string& dir) {
    size_t notes = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("Guardando_") && name.ends_with(".nota")) ++notes;
    }
    return notes;
}

// Whether dir holds a note's file, temporary or not.
bool anyNoteFileIn(const std::string& dir) {
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().starts_with("Guardando_")) return true;
    return false;
}

// The settings counter is drawn before a save's note: a number drawn stays
// used whatever the save does next.
bool isCounter(std::string name) {
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name.starts_with("vitaplena.");
}

// Where a run's note lies among its changes as the shim logged them: the
// change that gave it its own name, the one that removed it, and the first
// and last changes of the item's tables.
struct NoteSpan {
    long named = 0;
    long removed = 0;
    long firstRow = 0;
    long lastRow = 0;

    // A kill right after change k leaves the note, for a start to take.
    bool leftAt(long k) const { return named <= k && k < removed; }
};

NoteSpan noteSpan(const std::string& log) {
    std::ifstream in(log);
    NoteSpan span;
    long change = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("sync ")) continue;
        ++change;
        const std::string name = fs::path(line.substr(line.find(' ') + 1)).filename().string();
        if (!name.starts_with("Guardando_")) {
            if (isCounter(name)) continue;
            if (span.firstRow == 0) span.firstRow = change;
            span.lastRow = change;
        } else if (name.ends_with(".nota")) {
            if (line.starts_with("rename ")) span.named = change;
            if (line.starts_with("unlink ")) span.removed = change;
        }
    }
    return span;
}

bool namesItem(const SaveCase& save, const SaveSubject& subject) {
    switch (save.item) {
        case Item::Menu:
            return subject.kind == SaveKind::Menu && subject.name == itemName(save.item);
        case Item::Recipe:
            return subject.kind == SaveKind::Recipe && subject.name == itemName(save.item);
        case Item::Week:
            return subject.kind == SaveKind::Week && subject.name == itemName(save.item);
        case Item::Recall:
            break;
    }
    return subject.kind == SaveKind::Recall && subject.patient == QString::number(kPatient) &&
           subject.date == recallDate() && subject.day == 1;
}

// Why the notes a start can take in dir are wrong; empty when they are
// right: the save's note, naming its item, when left is true; none else.
std::string noteFault(const SaveCase& save, const std::string& dir, bool left) {
    const std::vector<PendingNote> notes = takePendingNotes(QString::fromStdString(dir));
    if (notes.size() != (left ? 1u : 0u))
        return std::to_string(notes.size()) + " notes to take, " + (left ? "1" : "0") + " expected";
    if (left && !namesItem(save, notes.front().subject())) return "the note names another item";
    if (left && notes.front().subject().newItem != (save.round == Round::First))
        return "the note says otherwise whether the item is new";
    return "";
}

// The start's step over dir, deleted rows hidden as the start hides them.
QString finishCutSavesOf(const std::string& dir) {
    AppContext app;
    app.dataFolder = dir;
    return finishCutSaves(app);
}

// What the start tells of an item whose first save was cut before it was
// listed: to enter it again, by its name.
bool toldAsLost(Item item, const QString& told) {
    return told.contains(itemName(item)) &&
           told.contains(QStringLiteral(" no llegó a guardarse; vuelva a capturar"));
}

// Why what the start's step made of a cut in dir (repaired, shown as before)
// is wrong; empty when it is right: the note gone, and one cut while it was
// written under its temporary name; the item told of when the
// cut left its note, by name (to enter it again when its first save was cut
// before it was listed), nothing told otherwise; what is listed and its
// lines untouched; its figures those of its lines; a second run changing
// nothing.
std::string startFault(const SaveCase& save, const std::string& dir, const Shown& before) {
    const bool noted = notesIn(dir) > 0;
    const QString told = finishCutSavesOf(dir);
    if (anyNoteFileIn(dir)) return "a note stayed; told: " + told.toStdString();
    const bool listed = !before.listed.empty();
    if (noted && listed && !told.contains(itemName(save.item)))
        return "the item is not named in: " + told.toStdString();
    if (noted && !listed && !toldAsLost(save.item, told))
        return "the item cut before it was listed is not told by name: " + told.toStdString();
    if (!noted && !told.isEmpty()) return "told of no cut item: " + told.toStdString();
    const Shown after = shown(save.item, dir);
    if (after.listed != before.listed) return "what is listed changed";
    if (after.lines != before.lines) return "its lines changed";
    const std::string totals = totalsFault(save.item, dir);
    if (!totals.empty()) return totals;
    const auto state = testing::folderState(dir);
    if (!finishCutSavesOf(dir).isEmpty()) return "a second run told again";
    if (testing::folderState(dir) != state) return "a second run changed the files";
    return "";
}

class SaveCutShort : public ::testing::TestWithParam<SaveCase> {
  protected:
    void SetUp() override { xbase::Table::setHideDeleted(true); }
    void TearDown() override { xbase::Table::setHideDeleted(false); }

    // The folder a kill point starts from: the tables, and for a save again
    // the item as its first save stored it.
    std::string base() {
        const std::string dir = temp.file("base");
        makeFolder(dir, GetParam().item);
        if (GetParam().round == Round::Again) runSave(dir, GetParam().item, Round::First);
        return dir;
    }

    std::string pointFolder(long k) const { return temp.file("k" + std::to_string(k)); }

    // Each worker takes the next kill point: a copy of base, the writer
    // ended there. The writers run before any table of the copies is opened
    // here, so that none inherits this process's handles while it starts.
    void killEach(const std::string& from, long points) {
        std::mutex m;
        testing::visitInParallel(points, 1, [&](long k) {
            testing::copyFolder(from, pointFolder(k));
            const int status = runWriter(GetParam().name, pointFolder(k), k);
            std::lock_guard lock(m);
            EXPECT_EQ(status, testing::kShimKilledExitCode) << "kill point " << k;
        });
    }

    // What each kill point left, repaired as start-up repairs it, as the
    // program shows it; the faults by kill point.
    std::map<long, std::string> checkEach(long points, const NoteSpan& span) {
        std::map<long, std::string> faults;
        std::mutex m;
        testing::visitInParallel(points, 1, [&](long k) {
            std::string why;
            bool lostMirror = false;
            bool disagreed = false;
            bool lost = false;
            bool temporary = false;
            try {
                repairTables(pointFolder(k));
                // Before the notes are taken below, which removes it.
                temporary = anyNoteFileIn(pointFolder(k)) && notesIn(pointFolder(k)) == 0;
                const Shown s = shown(GetParam().item, pointFolder(k));
                why = fault(GetParam(), s);
                if (why.empty()) why = noteFault(GetParam(), pointFolder(k), span.leftAt(k));
                lostMirror = missingMirror(s);
                lost = span.leftAt(k) && s.listed.empty();
                disagreed = !totalsFault(GetParam().item, pointFolder(k)).empty();
                // The start's step runs on a copy: the save again below
                // would finish what it is to find.
                const std::string started = pointFolder(k) + "-inicio";
                testing::copyFolder(pointFolder(k), started);
                if (why.empty()) why = startFault(GetParam(), started, s);
                if (why.empty() && lostMirror) why = recreatedMirror(pointFolder(k));
            } catch (const std::exception& e) {
                why = e.what();
            }
            std::lock_guard lock(m);
            if (!why.empty()) faults[k] = why;
            if (lostMirror) ++mirrorsLost;
            if (disagreed) ++disagreements;
            if (lost) ++itemsLost;
            if (temporary) ++temporaryNotes;
        });
        return faults;
    }

    bool missingMirror(const Shown& s) const {
        return GetParam().item == Item::Recipe && s.listed.size() == 1 && !s.mirrored;
    }

    // A recipe listed without its copy among the foods gets it back at its
    // next save.
    static std::string recreatedMirror(const std::string& dir) {
        runSave(dir, Item::Recipe, Round::Again);
        const Shown again = shownRecipe(dir);
        return again.mirrored && again.lines == linesOf(Item::Recipe, Round::Again)
                   ? ""
                   : "a save again did not bring its copy back";
    }

    xbase::testing::TempDir temp;
    long mirrorsLost = 0;
    long disagreements = 0;   // cuts that left figures other than the lines give
    long itemsLost = 0;       // cuts that left a note of an item never listed
    long temporaryNotes = 0;  // cuts that left the note under its temporary name
};

TEST_P(SaveCutShort, LeavesTheItemUnlistedOrWholeOrListedWithItsLines) {
    const std::string from = base();
    // A run to the end counts the changes and stores the item whole.
    const std::string whole = temp.file("whole");
    testing::copyFolder(from, whole);
    ASSERT_EQ(runWriter(GetParam().name, whole, 0, temp.file("whole.log")), 0);
    const long points = changesLogged(temp.file("whole.log"));
    // The note is named before the first row is written and goes after the
    // last commit.
    const NoteSpan span = noteSpan(temp.file("whole.log"));
    EXPECT_GT(span.named, 0);
    EXPECT_LT(span.named, span.firstRow);
    EXPECT_LT(span.lastRow, span.removed);
    const Shown stored = shown(GetParam().item, whole);
    EXPECT_EQ(stored.listed.size(), 1u);
    EXPECT_EQ(stored.lines, linesOf(GetParam().item, GetParam().round));
    ASSERT_GT(points, 10);

    killEach(from, points);
    const std::map<long, std::string> faults = checkEach(points, span);
    std::string failed;
    for (const auto& [k, why] : faults)
        failed += "\n  after change " + std::to_string(k) + ": " + why;
    EXPECT_TRUE(faults.empty()) << faults.size() << " of " << points << " kill points:" << failed;
    if (GetParam().item == Item::Recipe && GetParam().round == Round::First) {
        EXPECT_GT(mirrorsLost, 0) << "no cut left the recipe without its copy";
    }
    EXPECT_GT(temporaryNotes, 0) << "no cut fell while the note was written";
    if (GetParam().round == Round::First) {
        EXPECT_GT(itemsLost, 0) << "no cut left the new item unlisted for the start to tell";
    }
    if (GetParam().round == Round::Again && GetParam().item != Item::Week) {
        EXPECT_GT(disagreements, 0) << "no cut left figures for the start to redo";
    }
    std::printf("[ saves    ] %s: %ld kill points\n", GetParam().name, points);
}

// Changes the quantity of the item's first stored line behind its figures,
// as a save cut after its lines and before its figures leaves them.
void changeFirstLine(Item item, const std::string& dir) {
    const bool recipe = item == Item::Recipe;
    auto lines = testing::openTable(dir, item == Item::Menu ? kMenuDetailFile
                                         : recipe           ? "VpRecetasIng.Dbf"
                                                            : "RecordatDet.DBF");
    const char* quantity = recipe ? "RICANTIDAD" : "CANTIDAD";
    lines->goTop();
    ASSERT_FALSE(lines->eof());
    ASSERT_TRUE(lines->lockRecord());
    lines->putNumber(quantity, lines->getNumber(quantity) + 1);
    lines->commit();
    lines->unlockAll();
}

// What the save of item listed as s writes its note about.
SaveSubject subjectOf(Item item, const Shown& s) {
    switch (item) {
        case Item::Menu:
            return {SaveKind::Menu, uint32_t(s.listed.at(0)), itemName(item), {}, {}, 0, false};
        case Item::Recipe:
            return {SaveKind::Recipe, uint32_t(s.listed.at(0)), itemName(item), {}, {}, 0, false};
        case Item::Week:
            return {SaveKind::Week, uint32_t(s.listed.at(0)), itemName(item), {}, {}, 0, false};
        case Item::Recall:
            break;
    }
    return {SaveKind::Recall, 0, {}, QString::number(kPatient), recallDate(), 1, false};
}

// A save still running, here or on another station, holds its note: the
// start leaves the note and the item alone; once the save has died, a later
// start finishes it.
TEST(SaveCutShortStart, LeavesTheNoteOfASaveStillRunningForALaterStart) {
    xbase::Table::setHideDeleted(true);
    for (const Item item : {Item::Menu, Item::Recipe, Item::Recall}) {
        SCOPED_TRACE(itemName(item).toStdString());
        xbase::testing::TempDir temp;
        const std::string dir = temp.file("datos");
        makeFolder(dir, item);
        runSave(dir, item, Round::First);
        changeFirstLine(item, dir);
        ASSERT_NE(totalsFault(item, dir), "");
        const Shown s = shown(item, dir);
        ASSERT_EQ(s.listed.size(), 1u);
        std::optional<SaveNote> running;
        running.emplace(QString::fromStdString(dir), subjectOf(item, s));
        const auto state = testing::folderState(dir);
        EXPECT_EQ(finishCutSavesOf(dir), QString());
        EXPECT_EQ(testing::folderState(dir), state);
        running.reset();
        EXPECT_TRUE(finishCutSavesOf(dir).contains(itemName(item)));
        EXPECT_EQ(notesIn(dir), 0u);
        EXPECT_EQ(totalsFault(item, dir), "");
    }
    xbase::Table::setHideDeleted(false);
}

// A save whose note cannot be removed after its last commit has stored its
// item whole: it ends as a save that went well, and its note waits for the
// next start, whose redo leaves the item as the save stored it.
TEST(SaveNoteKept, ASaveWhoseNoteCannotBeRemovedIsDoneAndTheNextStartChangesNothing) {
    xbase::Table::setHideDeleted(true);
    for (const SaveCase& save : saveCases()) {
        SCOPED_TRACE(save.name);
        xbase::testing::TempDir temp;
        const std::string dir = temp.file("datos");
        makeFolder(dir, save.item);
        if (save.round == Round::Again) runSave(dir, save.item, Round::First);
        ASSERT_EQ(
            testing::runUnderShim(CRASH_SHIM, SAVES_WRITER, {save.name, dir}, dir, 0, {}, ".nota"),
            0);
        const Shown stored = shown(save.item, dir);
        ASSERT_EQ(stored.listed.size(), 1u);
        EXPECT_EQ(stored.lines, linesOf(save.item, save.round));
        EXPECT_EQ(totalsFault(save.item, dir), "");
        ASSERT_EQ(notesIn(dir), 1u);

        EXPECT_TRUE(finishCutSavesOf(dir).contains(itemName(save.item)));

        EXPECT_EQ(notesIn(dir), 0u);
        const Shown after = shown(save.item, dir);
        EXPECT_EQ(after.listed, stored.listed);
        EXPECT_EQ(after.lines, stored.lines);
        EXPECT_EQ(totalsFault(save.item, dir), "");
    }
    xbase::Table::setHideDeleted(false);
}

INSTANTIATE_TEST_SUITE_P(EachSave, SaveCutShort, ::testing::ValuesIn(saveCases()),
                         [](const ::testing::TestParamInfo<SaveCase>& param) {
                             std::string name = param.param.name;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace vitaplena::saves
