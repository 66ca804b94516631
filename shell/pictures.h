#pragma once

#include <QIcon>
#include <QPixmap>
#include <QWidget>

namespace vitaplena {

// The program's own pictures, drawn as SVG and shipped in its resources.

// The picture of the splash screen and the about box, at its native 200 x 220
// pixels times `scale`.
QPixmap splashPicture(qreal scale = 1.0);

// A label of parent showing splashPicture stretched to the label's size, as
// the splash screen and the about box place it.
QWidget* makeSplashPicture(QWidget* parent);

// The workspace background, 1000 x 600 pixels.
QPixmap backgroundPicture();

// The program icon, for the shell and the windows that show it.
QIcon AA_ICONO();

// Picture n (1 to 7) of the toolbar strip, as an icon.
QIcon toolbarPicture(int n);

// The 64 x 64 pictures of the report buttons VISTAPREVIA (a sheet under a
// magnifying glass) and IMPRIMIR (a printer with its sheet).
QIcon VISTAPREVIA();
QIcon IMPRIMIR();

// Small pictures that no window shows, each drawn after its name, at its size:
// 16 x 16 a writing pad, a folder, the letters IP, a question and books on a
// shelf; MIBARRA a progress bar of 80 x 16; MILISTON a ribbon of list entries
// of 112 x 16.
QPixmap ELBLOCK();
QPixmap ELFOLDER();
QPixmap LAIP();
QPixmap LA_PREGUNTA();
QPixmap LOSLIBROS();
QPixmap MIBARRA();
QPixmap MILISTON();

}  // namespace vitaplena
