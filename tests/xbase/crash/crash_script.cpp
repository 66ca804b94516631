/*
 * Builds the table the crash sweeps use and the four scripts of changes they replay.
 * makeSweepTable creates 30 rows and three tags. Each script runs a fixed list of appends,
 * updates, deletes, memo changes or a pack and reindex, and calls onCommit after every commit so
 * the caller can record each committed state. stateOf reads what those states compare: record
 * bytes, memo text and every tag's order. allScripts and scriptNamed let a separate writer process
 * pick a script by its name.
 */
#include "tests/xbase/crash/crash_script.h"

#include <stdexcept>

namespace xbase::crash {
namespace {

constexpr int kFirstRows = 30;

// n = 1 gives "Paciente 1919 1" and n = 2 gives "Paciente 1838 2", so names sort out of the order
// they are made in; the trailing n keeps them distinct.
std::string nameOf(int n) {
    // Far apart from the order of entry, so that inserts land in every leaf.
    return "Paciente " + std::to_string((n * 7919) % 1000 + 1000) + " " + std::to_string(n);
}

// A header, then 40 to 239 copies of one letter: for example, n = 2 and version 0 give 114 'c's.
// Another version changes the length.
std::string memoOf(int n, int version) {
    return "Nota " + std::to_string(n) + " version " + std::to_string(version) + ": " +
           std::string(static_cast<size_t>(40 + (n * 37 + version * 101) % 200), 'a' + n % 26);
}

// For the positive n used here, the month stays in 1..12 and the day in 1..28, so every date
// exists.
void fillRow(Table& t, int n) {
    t.putNumber("NUMERO", n);
    t.putString("NOMBRE", nameOf(n));
    t.putDate("FECHA", *Date::fromYmd(2020, 1 + n % 12, 1 + n % 28));
    t.putString("NOTAS", memoOf(n, 0));
}

// A refused lock ends the script with an exception instead of changing an unlocked record.
void lock(Table& t) {
    if (!t.lockRecord()) throw std::runtime_error("record lock refused");
}

// The changes of the records and exclusive scripts.
void changeRecords(Table& t, const std::function<void(Table&)>& onCommit) {
    // A change's lock goes with its commit, so that writers sharing the table
    // never wait on each other for long.
    auto commit = [&] {
        t.commit();
        t.unlockRecord(t.recno());
        onCommit(t);
    };
    for (int n = kFirstRows + 1; n <= kFirstRows + 24; ++n) {
        t.append();
        fillRow(t, n);
        commit();
    }
    // Records 40 and 51 exist only after the 24 appends above, which bring the table to 54 rows.
    for (uint32_t r : {3u, 17u, 40u, 8u, 25u, 51u}) {
        t.goTo(r);
        lock(t);
        t.putString("NOMBRE", "Renombrado " + std::to_string(r * 13));
        t.putDate("FECHA", *Date::fromYmd(2024, 1 + r % 12, 1 + r % 28));
        commit();
    }
    for (uint32_t r : {5u, 33u, 12u}) {
        t.goTo(r);
        lock(t);
        t.deleteRecord();
        commit();
    }
}

void changeMemos(Table& t, const std::function<void(Table&)>& onCommit) {
    // Records 2 and 9 are changed twice. Each change commits, unlocks and then calls onCommit, in
    // the same order as changeRecords.
    for (uint32_t r : {2u, 9u, 2u, 21u, 14u, 9u}) {
        t.goTo(r);
        lock(t);
        t.putString("NOMBRE", "Memo cambiado " + std::to_string(r * 7 + t.recno()));
        t.putString("NOTAS", memoOf(static_cast<int>(r), static_cast<int>(r % 5 + 1)) +
                                 (r == 2 ? std::string(300, 'z') : std::string()));
        t.commit();
        t.unlockRecord(t.recno());
        onCommit(t);
    }
}

// Deletes and a changed memo leave the pack records to drop and memo blocks
// to reclaim; appends after it change the packed index before the reindex.
void packAndReindex(Table& t, const std::function<void(Table&)>& onCommit) {
    // No record locks are taken or released here, because this script runs through an exclusive
    // open.
    auto commit = [&] {
        t.commit();
        onCommit(t);
    };
    for (uint32_t r : {4u, 27u, 11u}) {
        t.goTo(r);
        t.deleteRecord();
        commit();
    }
    t.goTo(6);
    t.putString("NOTAS", memoOf(6, 3));
    commit();
    // The pack counts as a commit, and so does the reindex below.
    t.pack();
    onCommit(t);
    for (int n = kFirstRows + 1; n <= kFirstRows + 3; ++n) {
        t.append();
        fillRow(t, n);
        commit();
    }
    t.reindex();
    onCommit(t);
}

// Several writers may share the table outside the tests' sweep: they wait
// for each other's locks.
OpenOptions sharedDurable() {
    OpenOptions options;
    options.durable = true;
    options.lockTimeoutMs = 5000;
    return options;
}

OpenOptions exclusiveDurable() {
    OpenOptions options = OpenOptions::exclusiveUse();
    options.durable = true;
    return options;
}

}  // namespace

std::string sweepTable(const std::string& folder) {
    return folder + "/SWEEP.DBF";
}

void makeSweepTable(const std::string& folder) {
    const std::string path = sweepTable(folder);
    Table::create(path, {{"NUMERO", 'N', 6, 0},
                         {"NOMBRE", 'C', 40, 0},
                         {"FECHA", 'D', 8, 0},
                         {"NOTAS", 'M', 10, 0}});
    // Tags are created through an exclusive open; only FECHA passes a third argument, true.
    auto t = Table::open(path, OpenOptions::exclusiveUse());
    t->createTag("NUMERO", "NUMERO");
    t->createTag("NOMBRE", "UPPER(NOMBRE)");
    t->createTag("FECHA", "DTOS(FECHA)", true);
    for (int n = 1; n <= kFirstRows; ++n) {
        t->append();
        fillRow(*t, n);
    }
    t->close();
}

CrashScript recordsScript() {
    return {"records", sharedDurable(), changeRecords};
}

CrashScript exclusiveScript() {
    return {"exclusive", exclusiveDurable(), changeRecords};
}

CrashScript memoScript() {
    return {"memos", sharedDurable(), changeMemos};
}

CrashScript packScript() {
    return {"pack", exclusiveDurable(), packAndReindex};
}

const std::vector<CrashScript>& allScripts() {
    // Built once, on the first call; scriptNamed searches it by exact name.
    static const std::vector<CrashScript> scripts = {recordsScript(), exclusiveScript(),
                                                     memoScript(), packScript()};
    return scripts;
}

const CrashScript& scriptNamed(const std::string& name) {
    for (const CrashScript& s : allScripts())
        if (name == s.name) return s;
    throw std::invalid_argument("no crash script " + name);
}

// Shows deleted records too by turning off the Table-wide hideDeleted flag. It then reads records
// in order 0, and each tag 1..tagCount in turn. The flag and order 0 are restored at the end.
TableState stateOf(Table& table) {
    TableState state;
    const bool hidden = Table::hideDeleted();
    Table::setHideDeleted(false);
    table.setOrder(size_t{0});
    for (table.goTop(); !table.eof(); table.skip()) {
        state.records.push_back(table.currentRecord());
        std::string memos;
        for (size_t i = 0; i < table.fieldCount(); ++i)
            if (table.field(i).type == 'M') memos += table.get(i).text + '\x1F';
        state.memos.push_back(memos);
    }
    for (size_t tag = 1; tag <= table.tagCount(); ++tag) {
        table.setOrder(tag);
        std::vector<uint32_t> order;
        for (table.goTop(); !table.eof(); table.skip())
            order.push_back(table.recno());
        state.tagOrders.push_back(order);
    }
    table.setOrder(size_t{0});
    Table::setHideDeleted(hidden);
    return state;
}

}  // namespace xbase::crash
