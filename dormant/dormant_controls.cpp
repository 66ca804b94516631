/*
 * Factory helpers producing ControlSpecs for the older windows. control fills the basic fields.
 * The others install a make callback that creates the widget, while shaded and named wrap an
 * existing make: they call it, then adjust the widget it returns. Wrappers compose, so namedEdit's
 * final make creates the edit, sets its accessible name and, when shaded, paints its base, in that
 * order.
 */
#include "dormant/dormant_controls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>

#include "controls/calcsle.h"
#include "controls/datesle.h"
#include "controls/fieldformats.h"
#include "platform/ui/colour.h"

namespace vitaplena::dormant {
namespace {

// The shaded ground is the predefined white colour, used both for the spec's background and for
// the palette base.
QColor shadedGround() {
    return ui::toQColor(ui::PredefinedColour::White);
}

}  // namespace

// Always the non-bold face.
ui::FontSpec faceAt(int points) {
    return {QStringLiteral("Microsoft Sans Serif"), points, false};
}

ui::ControlSpec control(int id, const char* name, ui::ControlKind kind, const char* caption,
                        QRect du, const ui::FontSpec& font) {
    // The name is read as Latin-1 and the caption as UTF-8.
    return {id, QString::fromLatin1(name), kind, QString::fromUtf8(caption), du, font};
}

ui::ControlSpec codedList(int id, const char* name, const std::vector<CodedChoice>& choices,
                          QRect du, const ui::FontSpec& font) {
    ui::ControlSpec spec = control(id, name, ui::ControlKind::ComboBox, "", du, font);
    // choices is captured by reference and read each time a widget is made. Each item shows the
    // caption and carries the code as item data. Index -1 leaves nothing selected.
    spec.make = [&choices](QWidget* parent) -> QWidget* {
        auto* list = new QComboBox(parent);
        for (const CodedChoice& choice : choices)
            list->addItem(QString::fromStdString(choice.caption), choice.code);
        list->setCurrentIndex(-1);
        return list;
    };
    return spec;
}

void paintBase(QWidget* edit) {
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, shadedGround());
    edit->setPalette(palette);
}

// The wrapped make is called unconditionally, so an empty make makes the new factory throw
// std::bad_function_call.
ui::ControlSpec shaded(ui::ControlSpec spec) {
    spec.background = shadedGround();
    // The old factory is moved into the capture before spec.make is replaced, so the new lambda
    // owns it.
    spec.make = [make = std::move(spec.make)](QWidget* parent) -> QWidget* {
        QWidget* widget = make(parent);
        paintBase(widget);
        return widget;
    };
    return spec;
}

ui::ControlSpec named(ui::ControlSpec spec, const char* accessible) {
    spec.make = [make = std::move(spec.make),
                 text = QString::fromUtf8(accessible)](QWidget* parent) -> QWidget* {
        QWidget* widget = make(parent);
        widget->setAccessibleName(text);
        return widget;
    };
    return spec;
}

ui::ControlSpec namedEdit(int id, const char* name, ui::ControlKind kind, const char* accessible,
                          QRect du, const ui::FontSpec& font, Shade shade) {
    ui::ControlSpec spec = control(id, name, kind, "", du, font);
    // Any kind other than MultiLineEdit yields a single-line QLineEdit.
    spec.make = [kind](QWidget* parent) -> QWidget* {
        if (kind == ui::ControlKind::MultiLineEdit) return new QPlainTextEdit(parent);
        return new QLineEdit(parent);
    };
    spec = named(std::move(spec), accessible);
    // named wraps first and shaded outside it, so the widget is named before its base is painted.
    return shade == Shade::Yes ? shaded(std::move(spec)) : spec;
}

ui::ControlSpec calculator(int id, const char* name, const char* format, QRect du,
                           const ui::FontSpec& font, NumberSettings& settings, Shade shade) {
    ui::ControlSpec spec = control(id, name, ui::ControlKind::Custom, "", du, font);
    spec.format = QString::fromLatin1(format);
    // The format is copied into the lambda, and each widget made gets its own field spec built
    // from it.
    spec.make = [&settings, format = spec.format](QWidget* parent) -> QWidget* {
        auto* edit = new INLINECALCSLE(settings, parent);
        edit->setFieldSpec(makeFieldSpec(format));
        return edit;
    };
    return shade == Shade::Yes ? shaded(std::move(spec)) : spec;
}

ui::ControlSpec dateEdit(int id, const char* name, QRect du, const ui::FontSpec& font,
                         NumberSettings& settings, CalendarButton button) {
    ui::ControlSpec spec = control(id, name, ui::ControlKind::Custom, "", du, font);
    // Every date edit gets format DATEFS, with or without the button.
    spec.format = QStringLiteral("DATEFS");
    spec.make = [&settings, button](QWidget* parent) -> QWidget* {
        // Yes makes a DATESLE, No a DATESLE1.
        if (button == CalendarButton::Yes) return new DATESLE(settings, parent);
        return new DATESLE1(settings, parent);
    };
    return spec;
}

// Converts each name from Latin-1, keeping order.
QStringList namesOf(const std::vector<const char*>& names) {
    QStringList list;
    for (const char* name : names)
        list << QString::fromLatin1(name);
    return list;
}

}  // namespace vitaplena::dormant
