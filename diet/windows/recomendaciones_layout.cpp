/*
 * Describes the recommendation catalogue's window as data rather than code: a named, captioned
 * dialog over the recommendations table, sized in dialog units, with each control given as a spec
 * of id, name, kind, caption and rectangle that a layout builder turns into widgets. The title
 * edit is bound to the table field "CORTO" with a forty-character format. The memo and the list
 * grid are custom controls, each made by a factory function stored in its spec, so this file only
 * says where they go and how they start.
 */
#include "diet/windows/recomendaciones_layout.h"

#include <QTextEdit>

#include "controls/browsers.h"
#include "controls/whole_row_picker.h"
#include "diet/recommendation_catalogue.h"

namespace vitaplena {
namespace {

using ui::ControlKind;
using ui::ControlSpec;

// Fills the five fields every control spec shares; the name is read as Latin-1, so it goes through
// unchanged only as plain ASCII.
ControlSpec control(int id, const char* name, ControlKind kind, const QString& caption, QRect du) {
    return {id, QString::fromLatin1(name), kind, caption, du};
}

// The text for the patient keeps its formatting: the memo is RTF.
QWidget* makeRichEdit(QWidget* parent) {
    auto* edit = new QTextEdit(parent);
    edit->setAcceptRichText(true);
    // Tab leaves the memo for the next control instead of typing a tab character into the
    // patient's text.
    edit->setTabChangesFocus(true);
    return edit;
}

}  // namespace

ui::WindowLayout recomendacionesLayout() {
    ui::WindowLayout layout;
    layout.name = QStringLiteral("RECOMENDACIONES");
    layout.caption = QStringLiteral("Catálogo de Recomendaciones");
    layout.du = QSize(468, 260);
    layout.font = {QStringLiteral("MS Shell Dlg"), 8};
    layout.table = QString::fromLatin1(kRecommendationsFile);

    ControlSpec title = control(100, "CORTO", ControlKind::Edit, {}, {7, 18, 260, 12});
    title.field = QStringLiteral("CORTO");
    title.format = QStringLiteral("CHAR40");
    ControlSpec text = control(103, "COMPLETO", ControlKind::Custom, {}, {7, 46, 454, 186});
    text.make = makeRichEdit;
    // A text typed here prints beside the shipped ones, written in Arial 10.
    text.font = {QStringLiteral("Arial"), 10};
    // The grid's rectangle, from 7 to 232 down, covers the title (from 18) and the memo (46 to
    // 232), so the window can show either the list or the form in the same place.
    ControlSpec grid = control(107, "BRTABLA", ControlKind::Custom, {}, {7, 7, 454, 225});
    // One row per entry: the list finds an entry, the form changes it.
    grid.make = makeWholeRowPicker<BBROWSER>;

    // Listed in ascending id order, 100 to 107; the buttons' row at 239 lies below both the grid
    // and the memo.
    layout.controls = {
        title,
        control(101, "FIXEDTEXT1", ControlKind::FixedText,
                QStringLiteral("&Título de la Recomendación"), {7, 8, 200, 9}),
        control(102, "FIXEDTEXT2", ControlKind::FixedText,
                QStringLiteral("&Redacción para el paciente"), {7, 36, 200, 9}),
        text,
        control(104, "SELECCION", ControlKind::PushButton, QStringLiteral("&Seleccionar"),
                {287, 239, 55, 14}),
        control(105, "NUEVO", ControlKind::PushButton, QStringLiteral("&Nuevo"),
                {347, 239, 55, 14}),
        control(106, "TERMINAR", ControlKind::PushButton, QStringLiteral("T&erminar"),
                {406, 239, 55, 14}),
        grid,
    };
    return layout;
}

}  // namespace vitaplena
