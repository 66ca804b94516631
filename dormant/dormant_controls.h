#pragma once

#include <QString>
#include <vector>

#include "platform/ui/window_layout.h"
#include "store/settings_choices.h"

namespace vitaplena {
struct NumberSettings;
}

// The pieces the older data windows are laid out from: one face at one size
// throughout a window, and the framework's shaded ground for values worked out
// elsewhere.
namespace vitaplena::dormant {

ui::FontSpec faceAt(int points);

// A control of kind at du with a caption (UTF-8), in font.
ui::ControlSpec control(int id, const char* name, ui::ControlKind kind, const char* caption,
                        QRect du, const ui::FontSpec& font);

// A drop-down list of choices in their order, each item carrying its code,
// none chosen. choices outlive every window built from this control.
ui::ControlSpec codedList(int id, const char* name, const std::vector<CodedChoice>& choices,
                          QRect du, const ui::FontSpec& font);

// The same control on the shaded ground, both the ground its window role
// fills and the base an edit paints. REQUIRES: its make is set.
ui::ControlSpec shaded(ui::ControlSpec spec);

// The same control taking accessible (UTF-8) as its accessible name: an
// edit's caption, which is not its text. REQUIRES: its make is set.
ui::ControlSpec named(ui::ControlSpec spec, const char* accessible);

// A plain or multi-line edit whose caption is its accessible name, not its
// text; shaded when its value is worked out elsewhere.
enum class Shade { No, Yes };
ui::ControlSpec namedEdit(int id, const char* name, ui::ControlKind kind, const char* accessible,
                          QRect du, const ui::FontSpec& font, Shade shade = Shade::No);

// A calculator edit laying its value out by format ("ENTEROKCAL", ...);
// settings must outlive the window.
ui::ControlSpec calculator(int id, const char* name, const char* format, QRect du,
                           const ui::FontSpec& font, NumberSettings& settings,
                           Shade shade = Shade::No);

// A date edit, with or without its calendar button; du takes in the button,
// which the window places once built (RIGHTSLE::setLayoutGeometry).
enum class CalendarButton { No, Yes };
ui::ControlSpec dateEdit(int id, const char* name, QRect du, const ui::FontSpec& font,
                         NumberSettings& settings, CalendarButton button = CalendarButton::No);

// Gives edit its ground through the palette role edits paint.
void paintBase(QWidget* edit);

QStringList namesOf(const std::vector<const char*>& names);

}  // namespace vitaplena::dormant
