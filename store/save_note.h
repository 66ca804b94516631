#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "xbase/date.h"

namespace xbase {
class Table;
}

// A save of several rows cannot be made all-or-nothing in tables that other
// programs share without a journal of ours. So while a save writes, a small
// note in the data folder names what it saves, held under the engine's
// exclusive lock. A save that ends removes its note; a note whose lock
// anybody can take is what a save cut short left, and the next start redoes
// the item's figures from its stored lines and tells the user.
namespace vitaplena {

enum class SaveKind { Menu, Recipe, Week, Recall };

// A note's file, open under its exclusive lock.
struct LockedNote;

// What a save writes.
struct SaveSubject {
    SaveKind kind = SaveKind::Menu;
    uint32_t number = 0;  // menu, recipe or weekly programme (drawn before the note)
    QString name;         // menu, recipe or weekly programme
    QString patient;      // recall: the patient's key in the recall tables
    xbase::Date date;     // recall
    int day = 0;          // recall: 1 to 3
    // The save's first: the item was not stored before it, so a cut before
    // it was listed leaves nothing of it to finish.
    bool newItem = false;
};

// The note of one running save. Writing it creates it under a temporary
// name, takes its exclusive lock, fills and syncs it, renames it to its own
// name (unique per host, process and save, never ".dbf", outside the
// backup's masks) and syncs the folder. finish() removes it after the save's
// last commit; destroyed unfinished (an engine error in mid-save), it keeps
// the file and releases the lock, for the next start to find.
class SaveNote {
  public:
    // Throws xbase::Error when the note cannot be written; then no file is
    // left and the save must write nothing.
    SaveNote(const QString& folder, const SaveSubject& subject);
    // The note in the folder of table, one the save writes.
    SaveNote(const xbase::Table& table, const SaveSubject& subject);
    ~SaveNote();
    SaveNote(const SaveNote&) = delete;
    SaveNote& operator=(const SaveNote&) = delete;

    // Never throws: the save has stored everything by then. A note that
    // cannot be removed stays, unlocked, and the next start's redo finds
    // nothing to change.
    void finish();

  private:
    std::unique_ptr<LockedNote> held_;
};

// A note left by a save cut short, held under its exclusive lock while the
// start redoes its item.
class PendingNote {
  public:
    PendingNote(SaveSubject subject, std::unique_ptr<LockedNote> held);
    ~PendingNote();
    PendingNote(PendingNote&&) noexcept;
    PendingNote& operator=(PendingNote&&) noexcept;

    const SaveSubject& subject() const { return subject_; }
    // Removes the note; it is no longer pending. Never throws: a note that
    // cannot be removed is let go, for a later start.
    void drop();

  private:
    SaveSubject subject_;
    std::unique_ptr<LockedNote> held_;
};

// Told of each file takePendingNotes removes without taking it: a sentence
// for the error log naming the file and why.
using NoteRemoved = std::function<void(const QString& sentence)>;

// Every note of folder whose lock can be had now, each locked (so never the
// note of a save still running, here or on another station), its path
// checked after the lock to still name the file locked. Oldest first. On
// the way, under the same lock:
// - a temporary note (a save cut while writing it, before its first row)
//   is removed;
// - a whole note naming an item no save writes (a kind unknown, a number
//   too long for its tables, a recall's patient, date or day out of range)
//   is removed;
// each told to removed. Empty notes, unreadable ones and files that are no
// note of ours are passed over and left.
std::vector<PendingNote> takePendingNotes(const QString& folder, const NoteRemoved& removed = {});

}  // namespace vitaplena
