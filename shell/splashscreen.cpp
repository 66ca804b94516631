#include "shell/splashscreen.h"

#include <QApplication>
#include <QTimer>

#include "platform/ui/colour.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/window_helpers.h"
#include "shell/pictures.h"

namespace vitaplena {
namespace {

using ui::ControlKind;
using ui::MAKERGB;
using ui::toQColor;

ui::WindowLayout splashLayout() {
    return {QStringLiteral("SplashScreen"),
            QStringLiteral("Vitaplena XR"),
            QSize(143, 169),
            {QStringLiteral("MS Shell Dlg"), 8},
            toQColor(MAKERGB(128, 128, 192)),
            {{100,
              QStringLiteral("SPLASHBMP"),
              ControlKind::Custom,
              {},
              QRect(4, 4, 134, 137),
              {},
              {},
              {},
              {},
              {},
              makeSplashPicture},
             {101,
              QStringLiteral("SPLASHTEXT"),
              ControlKind::FixedText,
              QStringLiteral("Vitaplena XR"),
              QRect(2, 148, 138, 15),
              {QStringLiteral("Lucida Sans Unicode"), 12, true},
              toQColor(MAKERGB(0, 0, 255)),
              toQColor(MAKERGB(255, 255, 255)),
              Qt::AlignCenter}}};
}

}  // namespace

SPLASHSCREEN::SPLASHSCREEN(std::chrono::milliseconds lifetime)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      lifetime_(lifetime) {
    setAttribute(Qt::WA_DeleteOnClose);
    ui::buildLayout(this, splashLayout());
    setFixedSize(size());
}

void SPLASHSCREEN::SHOW() {
    ui::WINCENTRE2(this);
    show();
    raise();
    QTimer::singleShot(lifetime_, this, &SPLASHSCREEN::TIMER);
    QApplication::processEvents();
}

void SPLASHSCREEN::TIMER() {
    close();
}

}  // namespace vitaplena
