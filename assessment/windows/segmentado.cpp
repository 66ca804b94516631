/*
 * Runs the segmental values dialog. The constructor builds the widgets from segmentadoLayout, then
 * POSTINIT writes each copied value into the edit of the same name. Edits are looked up by name on
 * every access, so the layout's names and segmentValueNames must agree. PBACEPTAR checks and
 * gathers all values into a copy and commits it only when none is refused.
 */
#include "assessment/windows/segmentado.h"

#include "assessment/windows/segmentado_layout.h"
#include "controls/rightsle.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/message_box.h"

namespace vitaplena {

SEGMENTADO::SEGMENTADO(QWidget* owner, NumberSettings& settings, const SegmentValues& values)
    : QDialog(owner), values_(values) {
    setObjectName(QStringLiteral("SEGMENTADO"));
    // The layout must exist before POSTINIT, since every value written goes through a lookup of
    // its edit.
    ui::buildLayout(this, segmentadoLayout(settings));
    POSTINIT();
}

SEGMENTADO::~SEGMENTADO() = default;

void SEGMENTADO::POSTINIT() {
    for (const char* name : segmentValueNames()) {
        const QString field = QString::fromLatin1(name);
        setValue(field, segmentValue(values_, field));
    }
}

RIGHTSLE* SEGMENTADO::edit(const QString& name) const {
    return ui::require<RIGHTSLE>(this, name);
}

double SEGMENTADO::value(const QString& name) const {
    return edit(name)->number();
}

void SEGMENTADO::setValue(const QString& name, double number) {
    edit(name)->setNumber(number);
}

void SEGMENTADO::PBACEPTAR() {
    // Values are gathered into a copy so that a refusal part way through leaves values_ as it was.
    SegmentValues taken = values_;
    for (const char* name : segmentValueNames()) {
        const QString field = QString::fromLatin1(name);
        const double number = value(field);
        // The check stops at the first refused value: the message is shown, focus goes to that
        // edit, and the dialog stays open.
        if (const auto refusal = segmentValueRefusal(field, number)) {
            ui::messageBox(this, *refusal + QStringLiteral(" Corríjala antes de aceptar."),
                           ui::kProgramCaption, QMessageBox::Warning);
            edit(field)->setFocus();
            return;
        }
        setSegmentValue(taken, field, number);
    }
    // values_ is set before the signal, so a slot that reads values() sees the accepted values.
    values_ = taken;
    emit segmentsAccepted(values_);
    accept();
}

}  // namespace vitaplena
