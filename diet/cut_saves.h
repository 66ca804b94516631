#pragma once

#include <QString>

#include "store/app_context.h"

// The start's step that finishes the saves a power cut or a crash left
// unfinished (store/save_note.h): a menu, a recipe or a 24-hour recall whose
// stored lines were written in part gets its figures made to agree with
// them again, and the user is told which item to check.
namespace vitaplena {

// After the start's repair and upgrades, over context.dataFolder, with
// deleted rows hidden as the running program hides them: takes every note
// of a save cut short whose lock can be had (never a live save's, here or
// on another station) and, recipes first so that an item counts their
// copies as redone (a recipe before the recipes whose lines count its
// copy), redoes each noted item with the tables it needs opened shared and
// writable:
// - done: the note goes, and a paragraph names the item and asks to check
//   its lines;
// - the item is gone (never listed, or deleted since): the note goes, quietly;
// - a lock of its save is held elsewhere, or a table is open exclusively
//   elsewhere: the note stays for a later start, quietly;
// - a check of its save fails (a unit without a weight, a value too wide):
//   nothing is written, the note goes (it would fail again at every start)
//   and a paragraph says why and asks to correct the item and save it;
// - a table the start's check could not read (context.failedTables, told
//   there) or that cannot be read or written now: the note stays for a later
//   start and a paragraph says so.
// Returns the paragraphs joined by blank lines, empty when there is nothing
// to tell; they are also added to the error log. Throws xbase::Error only
// when the folder's notes cannot be listed.
QString finishCutSaves(AppContext& context);

}  // namespace vitaplena
