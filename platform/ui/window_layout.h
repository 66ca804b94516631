#pragma once

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace vitaplena::ui {

// What a control of a layout is.
enum class ControlKind {
    PushButton,
    DefaultButton,  // a push button that Enter presses
    FixedText,
    Edit,
    MultiLineEdit,
    CheckBox,
    RadioButton,
    GroupBox,
    ComboBox,
    ListBox,
    FixedBitmap,  // a picture; caption names a resource (":/pictures/...")
    TabControl,
    Custom,  // made by ControlSpec::make
};

// A font by family and size; a size of 0 means "the window's font".
struct FontSpec {
    QString family;
    int points = 0;
    bool bold = false;
};

// One control of a window layout. Positions and sizes are in dialog units.
struct ControlSpec {
    int id = 0;  // from 100, in creation order
    QString name;
    ControlKind kind = ControlKind::FixedText;
    QString caption;
    QRect du;
    FontSpec font{};
    std::optional<QColor> textColour{};
    std::optional<QColor> background{};
    Qt::Alignment alignment{};
    QString toolTip{};
    // Builds the widget of a Custom control, or replaces the stock widget of any
    // other kind (a grid subclass, the owner-drawn tab control).
    std::function<QWidget*(QWidget* parent)> make{};
    // The field of the window's table that the control shows and edits (see
    // binder.h); empty for a control bound to nothing.
    QString field{};
    // The name of the field format the control lays its value out by
    // ("ENTERO", "DATEFS"...), applied by whoever makes the control.
    QString format{};
};

// A whole window: its size in dialog units, caption, font and controls.
// Names and ids are unique within a window.
struct WindowLayout {
    QString name;
    QString caption;
    QSize du;
    FontSpec font{};
    std::optional<QColor> background{};
    std::vector<ControlSpec> controls{};
    // The table whose record the bound controls show ("Vitaplena.DBF"); empty
    // when no control is bound.
    QString table{};
};

}  // namespace vitaplena::ui
