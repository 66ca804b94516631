/*
 * Builds the recipe editor's window as a list of control specifications, each with an id, object
 * name, kind, caption and rectangle in dialog units, for a layout builder to turn into widgets.
 * The name, portions and cooked controls carry a make function that creates and configures their
 * widget. The grid's make function is the caller's own, so this layout never depends on the grid's
 * type. The portions edit keeps the number settings by reference, so those settings must outlive
 * every widget made from this layout.
 */
#include "foods/windows/pantrecetas_layout.h"

#include <QComboBox>
#include <QLineEdit>
#include <utility>

#include "controls/fieldformats.h"
#include "controls/rightsle.h"

namespace vitaplena {
namespace {

using ui::ControlKind;
using ui::ControlSpec;

// The recipe's name fills the master's name field and no more.
constexpr int kNameLength = 40;

// Names are read as Latin-1 and captions as UTF-8; only the fixed texts and the buttons get a
// caption here.
ControlSpec control(int id, const char* name, ControlKind kind, const char* caption, QRect du) {
    return {id, QString::fromLatin1(name), kind, QString::fromUtf8(caption), du};
}

ControlSpec nameEdit(int id, QRect du) {
    ControlSpec spec = control(id, "CNOMBRE", ControlKind::Edit, "", du);
    spec.toolTip = QStringLiteral("Nombre de la Receta");
    spec.make = [](QWidget* parent) -> QWidget* {
        auto* edit = new QLineEdit(parent);
        // The edit itself refuses typing past 40 characters, so the text never outgrows the name
        // field.
        edit->setMaxLength(kNameLength);
        return edit;
    };
    return spec;
}

ControlSpec portionsEdit(int id, QRect du, NumberSettings& settings) {
    ControlSpec spec = control(id, "NPORCION", ControlKind::Edit, "", du);
    spec.toolTip = QStringLiteral("Número de Porciones");
    spec.format = QStringLiteral("ENTERO");
    // The lambda holds a reference, not a copy: each widget made later reads the caller's settings
    // object, which must still exist when make runs.
    spec.make = [&settings](QWidget* parent) -> QWidget* {
        auto* edit = new RIGHTSLE(settings, parent);
        // This field spec and spec.format above both name ENTERO; change them together.
        edit->setFieldSpec(makeFieldSpec(u"ENTERO"));
        return edit;
    };
    return spec;
}

// The entries carry their text as data: the binder selects by it.
ControlSpec cookedList(int id, QRect du) {
    ControlSpec spec = control(id, "COCINADO", ControlKind::ComboBox, "", du);
    spec.make = [](QWidget* parent) -> QWidget* {
        auto* list = new QComboBox(parent);
        for (const QString& entry : {QStringLiteral("Cocinado"), QStringLiteral("Crudo")})
            list->addItem(entry, entry);
        return list;
    };
    return spec;
}

}  // namespace

ui::WindowLayout pantRecetasLayout(NumberSettings& settings,
                                   std::function<QWidget*(QWidget* parent)> makeGrid) {
    // The caller's function is moved into the spec, so the layout holds the only copy. The grid
    // spans x 12 to 460 and y 66 to 317, which keeps it left of the button column at x 472.
    ControlSpec grid = control(107, "DBINGRED", ControlKind::Custom, "", QRect(12, 66, 448, 251));
    grid.make = std::move(makeGrid);
    ui::WindowLayout layout;
    layout.name = QStringLiteral("PantRecetas");
    layout.caption = QStringLiteral("Recetas");
    // The lowest button, Cerrar, ends at y 280 + 19 = 299, and the grid at 317, both inside the
    // 326 units of height.
    layout.du = QSize(550, 326);
    layout.font = {QStringLiteral("MS Shell Dlg"), 8};
    layout.controls = {
        control(100, "FIXEDTEXT1", ControlKind::FixedText,
                "&Nombre de la Receta:", QRect(8, 7, 100, 15)),
        nameEdit(101, QRect(108, 5, 251, 15)),
        control(102, "FIXEDTEXT2", ControlKind::FixedText, "P&orciones:", QRect(8, 29, 46, 15)),
        portionsEdit(103, QRect(66, 27, 49, 15), settings),
        control(104, "FIXEDTEXT3", ControlKind::FixedText, "&Cocinado", QRect(264, 27, 45, 15)),
        cookedList(105, QRect(324, 27, 90, 72)),
        control(106, "FIXEDTEXT4", ControlKind::FixedText, "&Ingredientes", QRect(12, 44, 51, 12)),
        grid,
        control(108, "PBGUARDAR", ControlKind::PushButton, "G&uardar", QRect(472, 169, 66, 19)),
        control(109, "INSERTA", ControlKind::PushButton, "Nue&va", QRect(472, 206, 66, 19)),
        control(110, "PBDESCARTA", ControlKind::PushButton, "Descartar", QRect(472, 243, 66, 19)),
        control(111, "PBCANCEL", ControlKind::PushButton, "Cerrar", QRect(472, 280, 66, 19)),
        control(112, "PIMPRIME", ControlKind::PushButton, "&Imprime", QRect(472, 129, 66, 18)),
        control(113, "PVISTAPREVIA", ControlKind::PushButton, "&Vista Previa",
                QRect(472, 88, 66, 19)),
    };
    return layout;
}

}  // namespace vitaplena
