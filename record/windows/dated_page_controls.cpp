/*
 * Makes the control specs the dated pages' layouts share (date fields, the history grid and push
 * buttons) and reads a page's property names from the model's consultation section. The custom
 * controls carry a make function that builds their widget when the layout is built.
 */
#include "record/windows/dated_page_controls.h"

#include <stdexcept>
#include <string>

#include "controls/browsers.h"
#include "controls/datesle.h"
#include "record/consultation_section.h"
#include "record/record_model.h"

namespace vitaplena {

ui::ControlSpec dateField(int id, const QString& name, QRect du, const ui::FontSpec& font,
                          NumberSettings& settings) {
    ui::ControlSpec spec{id, name, ui::ControlKind::Custom, {}, du, font};
    spec.format = QStringLiteral("DATEFS");
    // settings is captured by reference, so it must still exist when the layout is built into
    // widgets.
    spec.make = [&settings](QWidget* parent) -> QWidget* { return new DATESLE1(settings, parent); };
    return spec;
}

ui::ControlSpec consultationDate(int id, QRect du, const ui::FontSpec& font,
                                 NumberSettings& settings) {
    return dateField(id, QStringLiteral("DFECHA"), du, font, settings);
}

ui::ControlSpec historyGrid(int id, QRect du) {
    // The font is left out of this spec and takes its default.
    ui::ControlSpec spec{id, QStringLiteral("BRTABLA"), ui::ControlKind::Custom, {}, du};
    spec.make = [](QWidget* parent) -> QWidget* { return new BBROWSER(parent); };
    return spec;
}

ui::ControlSpec pushButton(int id, const char* name, const char* caption, QRect du,
                           const ui::FontSpec& font) {
    return {
        id,  QString::fromLatin1(name), ui::ControlKind::PushButton, QString::fromUtf8(caption), du,
        font};
}

ui::ControlSpec nuevoButton(int id, QRect du, const ui::FontSpec& font) {
    return {id,  QStringLiteral("NUEVO"), ui::ControlKind::PushButton, QStringLiteral("&Nuevo"), du,
            font};
}

ui::ControlSpec seleccionaButton(int id, QRect du, const ui::FontSpec& font) {
    return {id,
            QStringLiteral("SELECCIONA"),
            ui::ControlKind::PushButton,
            QStringLiteral("S&elecciona"),
            du,
            font};
}

std::vector<QString> sectionProperties(const RecordModel& model, std::string_view pageName) {
    // A section of another type, or a null one, gives nullptr here and so the throw below.
    const auto* section = dynamic_cast<const ConsultationSection*>(model.section(pageName));
    if (section == nullptr)
        throw std::out_of_range("no consultation section " + std::string(pageName));
    std::vector<QString> properties;
    for (const SectionRow& row : section->rows())
        properties.push_back(row.property);
    return properties;
}

}  // namespace vitaplena
