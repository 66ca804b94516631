#pragma once

#include <QString>

class QWidget;

namespace vitaplena::ui {

// What a question names as holding unsaved changes: `thing` followed by
// `name` in angle quotes, as "el menú «Comida ligera»" (the name cut as
// quotedText cuts it), or `unnamed`, as "un menú nuevo", when the name is
// blank.
QString namedThing(const QString& thing, const QString& name, const QString& unnamed);

// The question of a window with unsaved changes in `what`: "Hay cambios sin
// guardar en <what>. ¿Desea salir sin guardarlos?".
QString unsavedQuestion(const QString& what);

// Asks unsavedQuestion about `what`, "No" preset, under the window's title:
// true when the user chose to leave without saving. The window comes forward
// first, shown and active even when it was hidden, minimised or behind
// others: the exit and "Cerrar Todas" ask each window in turn, and the user
// must see the one a question is about.
bool leaveWithoutSaving(QWidget* window, const QString& what);

}  // namespace vitaplena::ui
