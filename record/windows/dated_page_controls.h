#pragma once

#include <QRect>
#include <QString>
#include <string_view>
#include <vector>

#include "platform/ui/window_layout.h"

// The controls every dated page's layout holds, made one way for all: the
// consultation's date, and the history view's grid and two buttons.
namespace vitaplena {

class RecordModel;
struct NumberSettings;

// A date field without a calendar button, named name. settings must outlive
// the page.
ui::ControlSpec dateField(int id, const QString& name, QRect du, const ui::FontSpec& font,
                          NumberSettings& settings);
// The date of the consultation, DFECHA.
ui::ControlSpec consultationDate(int id, QRect du, const ui::FontSpec& font,
                                 NumberSettings& settings);
// The history grid BRTABLA.
ui::ControlSpec historyGrid(int id, QRect du);
// A push button named name with caption (UTF-8), in font (the dialog's by
// default).
ui::ControlSpec pushButton(int id, const char* name, const char* caption, QRect du,
                           const ui::FontSpec& font = {});
// "&Nuevo" (NUEVO) and "S&elecciona" (SELECCIONA).
ui::ControlSpec nuevoButton(int id, QRect du, const ui::FontSpec& font);
ui::ControlSpec seleccionaButton(int id, QRect du, const ui::FontSpec& font);

// The names of the values the page of pageName shows: its section's rows'
// properties, in row order. REQUIRES: model holds a consultation section of
// that page.
std::vector<QString> sectionProperties(const RecordModel& model, std::string_view pageName);

}  // namespace vitaplena
