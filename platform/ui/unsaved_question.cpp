#include "platform/ui/unsaved_question.h"

#include <QMdiSubWindow>
#include <QWidget>

#include "platform/ui/child_window_list.h"
#include "platform/ui/command_registry.h"
#include "platform/ui/message_box.h"
#include "platform/ui/quoted_text.h"
#include "platform/ui/window_helpers.h"

namespace vitaplena::ui {
namespace {

// A child window goes through the shell, which brings back a hidden or
// minimised frame and makes it the active one; a window of its own is
// raised.
void bringForward(QWidget* window) {
    CommandHost* host = GETSHELLWINDOW(window);
    if (host != nullptr && qobject_cast<QMdiSubWindow*>(frameOf(window)) != nullptr) {
        host->showChildWindow(window);
        return;
    }
    QWidget* top = window->window();
    if (top->isMinimized()) top->showNormal();
    top->raise();
    top->activateWindow();
}

}  // namespace

QString namedThing(const QString& thing, const QString& name, const QString& unnamed) {
    const QString quoted = quotedText(name);
    if (quoted.isEmpty()) return unnamed;
    return thing + QStringLiteral(" «") + quoted + QStringLiteral("»");
}

QString unsavedQuestion(const QString& what) {
    return QStringLiteral("Hay cambios sin guardar en %1. ¿Desea salir sin guardarlos?").arg(what);
}

bool leaveWithoutSaving(QWidget* window, const QString& what) {
    bringForward(window);
    const QString title = window->windowTitle();
    return yesNoBox(window, unsavedQuestion(what), title.isEmpty() ? kProgramCaption : title,
                    DefaultAnswer::No);
}

}  // namespace vitaplena::ui
