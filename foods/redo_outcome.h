#pragma once

// How the redo of a save cut short ended, when it did not fail a check
// (each redo then throws its save's own refusal, having written nothing).
namespace vitaplena {

enum class RedoOutcome {
    Done,  // the item's figures now agree with its stored lines
    Gone,  // the item is no longer stored (or never was listed): nothing written
    Busy,  // a lock of the save is held elsewhere: nothing written, try at a later start
};

}  // namespace vitaplena
