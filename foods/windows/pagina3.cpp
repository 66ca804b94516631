#include "foods/windows/pagina3.h"

#include <QMetaObject>

#include "platform/ui/list_controls.h"
#include "platform/ui/message_box.h"

namespace vitaplena {

PAGINA3::PAGINA3(QWidget* parent) : QWidget(parent) {}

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
}

void PAGINA3::TABLA() {
    for (QWidget* control : ACONTROLES())
        control->setVisible(ui::isListControl(control->objectName()));
    forma_ = false;
}

void PAGINA3::NUEVO() {
    QMetaObject::invokeMethod(this, "FORMA", Qt::DirectConnection);
}

bool PAGINA3::renameConfirmed(const QString& name, QString& former, const QString& question,
                              const QString& caption) {
    if (!ui::yesNoBox(this, question, caption)) return false;
    former = name;
    return true;
}

}  // namespace vitaplena
