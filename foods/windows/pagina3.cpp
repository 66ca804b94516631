#include "foods/windows/pagina3.h"

#include <QMetaObject>

#include "platform/ui/child_window_list.h"
#include "platform/ui/engine_error_text.h"
#include "platform/ui/field_focus.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/list_controls.h"
#include "platform/ui/message_box.h"
#include "platform/ui/unsaved_question.h"
#include "xbase/error.h"
#include "xbase/table.h"

namespace vitaplena {

PAGINA3::PAGINA3(QWidget* parent, const QString& caption) : QWidget(parent), caption_(caption) {
    setWindowTitle(caption_);
}

PAGINA3::~PAGINA3() = default;

QWidget* PAGINA3::BRTABLA() const {
    return const_cast<PAGINA3*>(this);
}

void PAGINA3::FORMA() {
    // Hidden while the controls switch, so the user never sees both views at
    // once; a window not yet shown is not shown by a switch.
    const bool wasHidden = isHidden();
    hide();
    for (QWidget* control : ACONTROLES())
        control->setVisible(!ui::isListControl(control->objectName()));
    forma_ = true;
    setHidden(wasHidden);
    // The button or list that led here is hidden with the list: what is
    // typed next goes to the form's first field, the item's name.
    ui::focusFirstField(this);
}

void PAGINA3::TABLA() {
    for (QWidget* control : ACONTROLES())
        control->setVisible(ui::isListControl(control->objectName()));
    forma_ = false;
}

void PAGINA3::NUEVO() {
    QMetaObject::invokeMethod(this, "FORMA", Qt::DirectConnection);
}

void PAGINA3::PBGUARDAR() {
    save();
}

void PAGINA3::PBCANCELAR() {
    if (!LFORMA()) {
        ui::closeChildWindow(this);
        return;
    }
    // The form can always be left: a save it cannot make loses the edits
    // only when the user says so.
    if (!save()) {
        if (!ui::leaveWithoutSaving(this, unsavedItem())) return;
        discardEdits();
    }
    setWindowTitle(caption_);
    TABLA();
}

void PAGINA3::MUESTRABOTONES() {
    ui::require(this, QStringLiteral("PVISTAPREVIA"))->show();
    ui::require(this, QStringLiteral("PIMPRIME"))->show();
}

void PAGINA3::ESCONDEBOTONES() {
    ui::require(this, QStringLiteral("PVISTAPREVIA"))->hide();
    ui::require(this, QStringLiteral("PIMPRIME"))->hide();
}

bool PAGINA3::save() {
    return true;
}

void PAGINA3::discardEdits() {}

QString PAGINA3::unsavedItem() const {
    return ui::namedThing(QStringLiteral("la ventana"), caption_, QStringLiteral("esta ventana"));
}

void PAGINA3::closeTables(std::initializer_list<std::unique_ptr<xbase::Table>*> tables) {
    for (std::unique_ptr<xbase::Table>* table : tables) {
        try {
            (*table)->close();
        } catch (const xbase::Error& error) {
            ui::messageBox(this, ui::failureText(error), ui::kProgramCaption, QMessageBox::Warning);
        }
        table->reset();
    }
}

bool PAGINA3::renameConfirmed(const QString& name, QString& former, const QString& question,
                              const QString& caption) {
    // "No" puts the name typed back as it was.
    if (!ui::yesNoBox(this, question, caption, ui::DefaultAnswer::Yes, ui::EscapeAnswer::Nothing))
        return false;
    former = name;
    return true;
}

}  // namespace vitaplena
