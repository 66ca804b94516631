#pragma once

#include <QWidget>
#include <vector>

// One expected control of an older data window, and the checks every window's
// table of cases runs.
namespace vitaplena::testing {

enum class Shaded { No, Yes };
enum class Blue { No, Yes };

struct ControlCase {
    int id;
    const char* name;
    const char* metaClass;  // the edit or widget class
    const char* text;       // caption, or the accessible name of an edit
    const char* format = "";
    Shaded shaded = Shaded::No;
    Blue blue = Blue::No;
};

// Checks the control of c.id on window: name, class, text, format, ground
// (both the one it fills and the base an edit paints), text colour, font size,
// and that it lies inside the window.
void expectControl(const QWidget& window, const ControlCase& c, int points);

// Checks every one of cases on window, in a face of points.
void expectControls(const QWidget& window, const std::vector<ControlCase>& cases, int points);

// Whether caption stands left of field on the same line.
void expectBeside(const QWidget& window, const char* caption, const char* field);

}  // namespace vitaplena::testing
