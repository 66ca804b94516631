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
// writable. A menu, recipe or programme is named as its list shows it (by
// the note's name when it is not stored):
// - done: the note goes, and a paragraph names the item and asks to check
//   its lines;
// - the item is gone: the note goes; a paragraph asks to enter it again
//   when the save was its first (cut before it was listed), nothing is told
//   of a save again of an item deleted since;
// - a lock of its save is held elsewhere, or a table is open exclusively
//   elsewhere: the note stays for a later start, quietly;
// - a check of its save fails (a unit without a weight, a value too wide),
//   or an engine error that every start would meet (a value too wide for
//   its field, a table damaged though the start's check passed it): nothing
//   is written, the note goes and a paragraph says why and asks to correct
//   the item and save it;
// - a table the start's check could not read (context.failedTables, told
//   there), or one that cannot be read or written now (an input-output
//   error, a full disk): the note stays for a later start and a paragraph
//   says so.
// What one note meets stays within it: the others are still taken. Notes
// the folder holds that are temporary or name nothing a save writes are
// removed, each with a line in the error log. Returns the paragraphs joined
// by blank lines, empty when there is nothing to tell; they are also added
// to the error log. Never throws for a note: one that cannot be removed is
// left for a later start.
QString finishCutSaves(AppContext& context);

}  // namespace vitaplena
