#pragma once

#include <QDialog>
#include <QDir>
#include <QLocale>

namespace vitaplena {

// The version line of the about box: "Versión 1.1 - " and the date of the
// program file found in `folder` ("Vitaplena XR.exe", else the first
// "Vitaplena*.exe" by name, letter case ignored), in the locale's short date
// format; "Versión 1.0" when there is none.
QString versionText(const QDir& folder, const QLocale& locale);

// The credits of the about box, one line per entry.
QString creditsText();

// The about box: the program's picture, credits and version, closed by "OK".
class HELPABOUT : public QDialog {
    Q_OBJECT
  public:
    explicit HELPABOUT(QWidget* owner);

  public slots:
    void PUSHBUTTON1();

  private:
    void POSTINIT();
};

}  // namespace vitaplena
