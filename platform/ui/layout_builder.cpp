#include "platform/ui/layout_builder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <set>

#include "platform/richtext/font_faces.h"
#include "platform/ui/dispatch.h"

namespace vitaplena::ui {
namespace {

constexpr const char* kIdProperty = "layoutId";

QWidget* makePushButton(const ControlSpec& spec, QWidget* parent) {
    auto* button = new QPushButton(spec.caption, parent);
    if (spec.kind == ControlKind::DefaultButton) button->setDefault(true);
    return button;
}

QWidget* makeText(const ControlSpec& spec, QWidget* parent) {
    auto* label = new QLabel(spec.caption, parent);
    label->setAlignment(spec.alignment ? spec.alignment : Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

QWidget* makePicture(const ControlSpec& spec, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(QPixmap(spec.caption));
    label->setScaledContents(true);
    return label;
}

QWidget* makeStockWidget(const ControlSpec& spec, QWidget* parent) {
    switch (spec.kind) {
        case ControlKind::PushButton:
        case ControlKind::DefaultButton:
            return makePushButton(spec, parent);
        case ControlKind::FixedText:
            return makeText(spec, parent);
        case ControlKind::Edit:
            return new QLineEdit(spec.caption, parent);
        case ControlKind::MultiLineEdit:
            return new QPlainTextEdit(spec.caption, parent);
        case ControlKind::CheckBox:
            return new QCheckBox(spec.caption, parent);
        case ControlKind::RadioButton:
            return new QRadioButton(spec.caption, parent);
        case ControlKind::GroupBox:
            return new QGroupBox(spec.caption, parent);
        case ControlKind::ComboBox:
            return new QComboBox(parent);
        case ControlKind::ListBox:
            return new QListWidget(parent);
        case ControlKind::FixedBitmap:
            return makePicture(spec, parent);
        case ControlKind::TabControl:
            return new QTabWidget(parent);
        case ControlKind::Custom:
            break;
    }
    return new QWidget(parent);
}

void applyColours(QWidget* widget, const std::optional<QColor>& text,
                  const std::optional<QColor>& background) {
    QPalette palette = widget->palette();
    if (text) {
        palette.setColor(QPalette::WindowText, *text);
        palette.setColor(QPalette::Text, *text);
        palette.setColor(QPalette::ButtonText, *text);
    }
    if (background) {
        palette.setColor(QPalette::Window, *background);
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(palette);
}

void buildControl(const ControlSpec& spec, QWidget* window, DialogBaseUnits units) {
    QWidget* widget = spec.make ? spec.make(window) : makeStockWidget(spec, window);
    widget->setObjectName(spec.name);
    widget->setProperty(kIdProperty, spec.id);
    if (!spec.field.isEmpty()) widget->setProperty(kFieldProperty, spec.field);
    if (!spec.format.isEmpty()) widget->setProperty(kFormatProperty, spec.format);
    widget->setFont(fontOf(spec.font, window->font()));
    // A rich edit's memo names the face asked for, not its installed stand-in,
    // so the text reads alike on the stations that share the tables.
    if (auto* rich = qobject_cast<QTextEdit*>(widget); rich && !spec.font.family.isEmpty())
        rich->document()->setProperty(fonts::kMemoDefaultFace, spec.font.family);
    applyColours(widget, spec.textColour, spec.background);
    if (!spec.toolTip.isEmpty()) widget->setToolTip(spec.toolTip);
    widget->setGeometry(toPixels(spec.du, units));
    if (auto* button = qobject_cast<QPushButton*>(widget)) connectButton(button);
}

bool isPushButton(ControlKind kind) {
    return kind == ControlKind::PushButton || kind == ControlKind::DefaultButton;
}

// A button made by a layout must do something when pressed: its method is
// looked for where a click will look for it.
void checkButtonMethods(QWidget* window, const WindowLayout& layout) {
    for (const ControlSpec& spec : layout.controls) {
        if (!isPushButton(spec.kind)) continue;
        if (methodOwner(window, buttonMethod(spec.name)) == nullptr)
            throw LayoutError(
                layout.name, spec.name,
                QStringLiteral("ninguna ventana tiene el método %1").arg(buttonMethod(spec.name)));
    }
}

}  // namespace

void checkUniqueNames(const WindowLayout& layout) {
    std::set<QString> names;
    std::set<int> ids;
    for (const ControlSpec& spec : layout.controls) {
        if (!names.insert(spec.name).second)
            throw LayoutError(layout.name, spec.name, QStringLiteral("el nombre está repetido"));
        if (!ids.insert(spec.id).second)
            throw LayoutError(layout.name, spec.name,
                              QStringLiteral("el número %1 está repetido").arg(spec.id));
    }
}

QFont fontOf(const FontSpec& spec, const QFont& base) {
    if (spec.points <= 0) return base;
    // A named Windows face is drawn with its installed stand-in, so a window
    // has the same size in dialog units on every workstation.
    QFont font = spec.family.isEmpty() ? QFont(base.family()) : fonts::installedFont(spec.family);
    font.setPointSize(spec.points);
    font.setBold(spec.bold);
    return font;
}

DialogBaseUnits buildLayout(QWidget* window, const WindowLayout& layout) {
    checkUniqueNames(layout);
    checkButtonMethods(window, layout);
    if (!layout.table.isEmpty()) window->setProperty(kTableProperty, layout.table);
    window->setWindowTitle(layout.caption);
    window->setFont(fontOf(layout.font, window->font()));
    applyColours(window, std::nullopt, layout.background);
    const DialogBaseUnits units = dialogBaseUnits(window->font());
    window->resize(horizontalPixels(layout.du.width(), units),
                   verticalPixels(layout.du.height(), units));
    for (const ControlSpec& spec : layout.controls)
        buildControl(spec, window, units);
    return units;
}

QWidget* controlById(const QWidget* window, int id) {
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (child->property(kIdProperty).toInt() == id) return child;
    }
    return nullptr;
}

}  // namespace vitaplena::ui
