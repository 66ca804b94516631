#pragma once

#include "platform/serial/serial.h"
#include "platform/ui/window_layout.h"

namespace vitaplena {

// The receive dialog's layout "RecibeDatos": the terminal edit DATOSMLE (a SERIALMLE whose
// device resolves port names through resolver), the buttons ENDBUTTON and BEGINBUTTON, the
// caption THEFIXEDTEXT1 and the port list PORTLISTBOX, empty until the dialog fills it.
ui::WindowLayout recibeDatosLayout(SERIAL::PortResolver resolver);

}  // namespace vitaplena
