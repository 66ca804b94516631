/*
 * Builds the diagnosis page from its layout and section properties, and links the label's mnemonic
 * to the diagnostic text.
 */
#include "record/windows/diagnostico.h"

#include <QLabel>

#include "platform/ui/layout_builder.h"

#include "record/windows/dated_page_controls.h"
#include "record/windows/diagnostico_layout.h"

namespace vitaplena {

// sectionProperties throws std::out_of_range before the page exists when the model lacks the
// section DIAGNOSTICO.
DIAGNOSTICO::DIAGNOSTICO(QWidget* parent, RecordModel& model, NumberSettings& settings)
    : PAGINA2(parent, model, "DIAGNOSTICO", diagnosticoLayout(settings),
              sectionProperties(model, "DIAGNOSTICO")) {
    setWindowTitle(QStringLiteral("Diagnóstico"));
    // Alt+D goes to the diagnostic text.
    ui::require<QLabel>(this, QStringLiteral("FIXEDTEXT1"))
        ->setBuddy(ui::require(this, QStringLiteral("CDIAGNOSTICO")));
}

}  // namespace vitaplena
