#pragma once

#include <QChar>

namespace vitaplena {

// The messages an edit reacts to, in the terms the edit logic is written in:
// a key pressed or released (virtual-key code), a character typed
// (character code), mouse events, a menu command, and a selection change
// that a paste posts ahead of its characters.
enum class EditEventKind {
    KeyDown,
    KeyUp,
    Char,
    DoubleClick,
    LeftButtonUp,
    RightButtonDown,
    Command,
    Select
};

struct EditEvent {
    EditEventKind kind = EditEventKind::Char;
    int code = 0;  // key code, character code, command number or selection start
    int end = 0;   // selection end for Select
    bool shift = false;
    bool ctrl = false;
    bool alt = false;

    static EditEvent keyDown(int vk, bool shift = false, bool ctrl = false) {
        return {EditEventKind::KeyDown, vk, 0, shift, ctrl, false};
    }
    static EditEvent keyUp(int vk, bool shift = false, bool ctrl = false) {
        return {EditEventKind::KeyUp, vk, 0, shift, ctrl, false};
    }
    static EditEvent character(QChar c, bool ctrl = false) {
        return {EditEventKind::Char, c.unicode(), 0, false, ctrl, false};
    }
    static EditEvent doubleClick() { return {EditEventKind::DoubleClick}; }
    static EditEvent leftButtonUp() { return {EditEventKind::LeftButtonUp}; }
    static EditEvent rightButtonDown() { return {EditEventKind::RightButtonDown}; }
    static EditEvent command(int id) { return {EditEventKind::Command, id}; }
    static EditEvent select(int start, int end) { return {EditEventKind::Select, start, end}; }
};

// Key codes of the keys the edits look at.
namespace vk {
constexpr int Back = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Escape = 27;
constexpr int PageUp = 33;
constexpr int PageDown = 34;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Delete = 46;
constexpr int Add = 107;       // keypad "+"
constexpr int Subtract = 109;  // keypad "-"
}  // namespace vk

// Context-menu commands.
constexpr int kCmdCalculadora = 3841;
constexpr int kCmdHoy = 3853;
constexpr int kCmdCalendario = 3854;

}  // namespace vitaplena
