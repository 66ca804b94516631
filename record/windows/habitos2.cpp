/*
 * Builds the symptoms page by handing PAGINA2 the "Habitos2" layout and the properties of section
 * HABITOS2.
 */
#include "record/windows/habitos2.h"

#include "record/windows/dated_page_controls.h"
#include "record/windows/habitos2_layout.h"

namespace vitaplena {

HABITOS2::HABITOS2(QWidget* parent, RecordModel& model, NumberSettings& settings)
    : PAGINA2(parent, model, "HABITOS2", habitos2Layout(settings),
              sectionProperties(model, "HABITOS2")) {}

}  // namespace vitaplena
