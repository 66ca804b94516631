#include "record/windows/habitos2.h"

#include "record/windows/habitos2_layout.h"
#include "record/windows/page_properties.h"

namespace vitaplena {

HABITOS2::HABITOS2(QWidget* parent, RecordModel& model, NumberSettings& settings)
    : PAGINA2(parent, model, "HABITOS2", habitos2Layout(settings),
              pageProperties(habitos2Layout(settings))) {}

}  // namespace vitaplena
