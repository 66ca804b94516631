/*
 * Describes the food catalogue window in dialog units: its name, caption, size and font, then five
 * controls in list order (label, search field, grid and two buttons). The grid is a custom
 * control, so the layout builder makes its widget through makeFoodGrid and the window gets a
 * BBROWSER there instead of a stock widget.
 */
#include "foods/windows/ingredientes_layout.h"

#include "controls/browsers.h"

namespace vitaplena {
namespace {

using ui::ControlKind;
using ui::ControlSpec;

// Font of the search field and the two buttons; the label and the grid keep the default FontSpec.
const ui::FontSpec kSans{QStringLiteral("Microsoft Sans Serif"), 8};

// Fills a ControlSpec in its field order; the name goes through Latin-1, so only plain ASCII names
// belong here.
ControlSpec control(int id, const char* name, ControlKind kind, const QString& caption, QRect du,
                    ui::FontSpec font = {}) {
    return {id, QString::fromLatin1(name), kind, caption, du, font};
}

QWidget* makeFoodGrid(QWidget* parent) {
    return new BBROWSER(parent);
}

}  // namespace

ui::WindowLayout ingredientesLayout() {
    ui::WindowLayout layout;
    layout.name = QStringLiteral("INGREDIENTES");
    layout.caption =
        QStringLiteral("Catálogo de Ingredientes - (Aportación Nutrimental de 100g/ml)");
    layout.du = QSize(552, 329);
    layout.font = {QStringLiteral("MS Shell Dlg"), 8};

    // Built apart because its make hook has to be set before it goes into the list, where it sits
    // third, after the search field.
    ControlSpec grid = control(102, "BRINGREDIENTES", ControlKind::Custom, {}, {6, 5, 540, 294});
    grid.make = makeFoodGrid;
    layout.controls = {
        control(100, "FIXEDTEXT1", ControlKind::FixedText, QStringLiteral("&Buscar"),
                {60, 310, 48, 13}),
        control(101, "BUSCAR", ControlKind::Edit, {}, {114, 306, 132, 17}, kSans),
        grid,
        control(103, "NUEVO", ControlKind::PushButton, QStringLiteral("N&uevo"), {312, 304, 60, 19},
                kSans),
        control(104, "CERRAR", ControlKind::PushButton, QStringLiteral("&Terminar"),
                {432, 304, 60, 19}, kSans),
    };
    return layout;
}

}  // namespace vitaplena
