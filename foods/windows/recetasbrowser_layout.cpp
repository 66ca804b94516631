/*
 * Describes the recipe list window as a ui::WindowLayout in dialog units. Each control is built
 * through control(), and making the grid is left to the caller's makeGrid, so the layout needs no
 * grid type of its own.
 */
#include "foods/windows/recetasbrowser_layout.h"

#include <utility>

namespace vitaplena {
namespace {

using ui::ControlKind;
using ui::ControlSpec;

// The name is read as Latin-1 and the caption as UTF-8, so a caption may carry accented letters.
ControlSpec control(int id, const char* name, ControlKind kind, const char* caption, QRect du) {
    return {id, QString::fromLatin1(name), kind, QString::fromUtf8(caption), du};
}

}  // namespace

ui::WindowLayout recetasBrowserLayout(std::function<QWidget*(QWidget* parent)> makeGrid) {
    // A Custom control: make carries the caller's makeGrid, moved in because it is used only here.
    ControlSpec grid = control(100, "OBROWSER", ControlKind::Custom, "", QRect(8, 7, 532, 288));
    grid.make = std::move(makeGrid);
    ui::WindowLayout layout;
    layout.name = QStringLiteral("RecetasBrowser");
    layout.caption = QStringLiteral("Recetas - (Aporte Nutrimental por porción)");
    layout.du = QSize(550, 327);
    layout.font = {QStringLiteral("MS Shell Dlg"), 8};
    layout.controls = {
        grid,
        control(101, "CBUSCAR", ControlKind::Edit, "", QRect(56, 302, 112, 19)),
        control(102, "FIXEDTEXT1", ControlKind::FixedText, "Buscar:", QRect(8, 302, 44, 19)),
        control(103, "VIEWFORM", ControlKind::DefaultButton, "&Editar", QRect(326, 302, 67, 19)),
        control(104, "NUEVO", ControlKind::PushButton, "&Nuevo", QRect(401, 302, 67, 19)),
        control(105, "TERMINAR", ControlKind::PushButton, "&Terminar", QRect(476, 302, 66, 19)),
        control(106, "PVISTAPREVIA", ControlKind::DefaultButton, "&Vista Previa",
                QRect(176, 302, 66, 19)),
        control(107, "PIMPRIME", ControlKind::DefaultButton, "&Imprime", QRect(251, 302, 67, 19)),
    };
    return layout;
}

}  // namespace vitaplena
