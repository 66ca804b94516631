/*
 * Builds the receive dialog's layout as plain data: the window's name, caption, size and font,
 * then five control specs with ids 100 to 104. Only the terminal is a custom control, made by a
 * factory that binds it to the given resolver; the others are standard kinds.
 */
#include "assessment/windows/recibedatos_layout.h"

#include "assessment/windows/serialmle.h"
#include "platform/ui/colour.h"

namespace vitaplena {
namespace {

using ui::ControlKind;
using ui::ControlSpec;

ControlSpec terminal(SERIAL::PortResolver resolver) {
    ControlSpec spec{
        100, QStringLiteral("DATOSMLE"), ControlKind::Custom, {}, QRect(6, 44, 264, 105)};
    spec.font = {QStringLiteral("Microsoft Sans Serif"), 10, true};
    spec.textColour = ui::toQColor(ui::PredefinedColour::Blue);
    // The resolver is moved into the factory once; because the lambda is not mutable, each call
    // passes a copy to SERIALMLE, so the spec can make more than one terminal.
    spec.make = [resolver = std::move(resolver)](QWidget* parent) {
        return new SERIALMLE(parent, resolver);
    };
    return spec;
}

}  // namespace

// The terminal comes first in the list, the buttons follow, and the caption and port list come
// last.
ui::WindowLayout recibeDatosLayout(SERIAL::PortResolver resolver) {
    return {
        QStringLiteral("RecibeDatos"),
        QString::fromUtf8("Recepción de Datos"),
        QSize(279, 196),
        {QStringLiteral("MS Shell Dlg"), 8},
        {},
        {terminal(std::move(resolver)),
         {101, QStringLiteral("ENDBUTTON"), ControlKind::PushButton, QStringLiteral("&Termina"),
          QRect(154, 166, 83, 18)},
         {102, QStringLiteral("BEGINBUTTON"), ControlKind::PushButton, QStringLiteral("&Inicia"),
          QRect(42, 166, 83, 19)},
         {103, QStringLiteral("THEFIXEDTEXT1"), ControlKind::FixedText, QStringLiteral("&Puerto"),
          QRect(72, 11, 53, 12)},
         // The height holds the open list, as the system's drop-down lists count it.
         {104, QStringLiteral("PORTLISTBOX"), ControlKind::ComboBox, {}, QRect(137, 11, 71, 49)}}};
}

}  // namespace vitaplena
