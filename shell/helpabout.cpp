#include "shell/helpabout.h"

#include <QDateTime>
#include <QLabel>

#include "platform/ui/colour.h"
#include "platform/ui/date_text.h"
#include "platform/ui/dialog_units.h"
#include "platform/ui/layout_builder.h"
#include "shell/pictures.h"

namespace vitaplena {
namespace {

using ui::ControlKind;

ui::WindowLayout aboutLayout() {
    const QColor white = ui::toQColor(ui::MAKERGB(255, 255, 255));
    const QColor black = ui::toQColor(ui::MAKERGB(0, 0, 0));
    const QColor face = ui::toQColor(ui::MAKERGB(212, 208, 200));
    return {QStringLiteral("HelpAbout"),
            QStringLiteral("Acerca de Vitaplena XR"),
            QSize(304, 158),
            {QStringLiteral("MS Shell Dlg"), 8},
            {},
            {{100, QStringLiteral("PUSHBUTTON1"), ControlKind::DefaultButton, QStringLiteral("OK"),
              QRect(188, 136, 72, 17)},
             {101,
              QStringLiteral("FIXEDBITMAP1"),
              ControlKind::Custom,
              {},
              QRect(4, 3, 134, 137),
              {},
              {},
              {},
              {},
              {},
              makeSplashPicture},
             {102,
              QStringLiteral("SPLASHTEXT"),
              ControlKind::FixedText,
              QStringLiteral("Vitaplena XR"),
              QRect(146, 3, 152, 111),
              {QStringLiteral("Lucida Sans Unicode"), 10, true},
              black,
              white,
              Qt::AlignHCenter | Qt::AlignTop},
             {103,
              QStringLiteral("CVERSION"),
              ControlKind::FixedText,
              QStringLiteral("Versión 1.0"),
              QRect(148, 121, 148, 11),
              {},
              black,
              face,
              Qt::AlignCenter}}};
}

QFileInfoList programFiles(const QDir& folder, const QString& pattern) {
    return folder.entryInfoList({pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

}  // namespace

QString versionText(const QDir& folder, const QLocale& locale) {
    QFileInfoList found = programFiles(folder, QStringLiteral("Vitaplena XR.exe"));
    if (found.isEmpty()) found = programFiles(folder, QStringLiteral("Vitaplena*.exe"));
    if (found.isEmpty()) return QStringLiteral("Versión 1.0");
    const xbase::Date date = ui::fromQDate(found.first().lastModified().date());
    return QStringLiteral("Versión 1.1 - ") +
           ui::patternDateText(date, locale.dateFormat(QLocale::ShortFormat), locale);
}

QString creditsText() {
    return QStringList{QString(),
                       QStringLiteral(" Vitaplena XR"),
                       QString(),
                       QStringLiteral("Diseñado por:"),
                       QStringLiteral("El equipo clínico de Vitaplena XR"),
                       QString(),
                       QStringLiteral("Desarrollado por:"),
                       QStringLiteral("Los desarrolladores de Vitaplena XR")}
        .join(u'\n');
}

HELPABOUT::HELPABOUT(QWidget* owner) : QDialog(owner) {
    const ui::DialogBaseUnits units = ui::buildLayout(this, aboutLayout());
    setFixedSize(size());
    if (owner != nullptr) {
        const QPoint offset(ui::horizontalPixels(30, units), ui::verticalPixels(42, units));
        move(owner->window()->geometry().topLeft() + offset);
    }
    POSTINIT();
}

void HELPABOUT::POSTINIT() {
    ui::require<QLabel>(this, QStringLiteral("SPLASHTEXT"))->setText(creditsText());
    ui::require<QLabel>(this, QStringLiteral("CVERSION"))
        ->setText(versionText(QDir::current(), QLocale()));
}

void HELPABOUT::PUSHBUTTON1() {
    accept();
}

}  // namespace vitaplena
