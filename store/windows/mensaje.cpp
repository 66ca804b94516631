#include "store/windows/mensaje.h"

#include <QLabel>
#include <QPushButton>

#include "platform/ui/layout_builder.h"

namespace vitaplena {
namespace {

ui::WindowLayout mensajeLayout() {
    const ui::FontSpec sans14{QStringLiteral("Microsoft Sans Serif"), 14};
    const ui::FontSpec sans12bold{QStringLiteral("Microsoft Sans Serif"), 12, true};
    return {QStringLiteral("Mensaje"),
            QStringLiteral("Respaldo de la Información"),
            QSize(252, 78),
            {},
            {},
            {{100,
              QStringLiteral("cMensaje"),
              ui::ControlKind::FixedText,
              QStringLiteral("Espere un momento mientras se realiza el respaldo"),
              QRect(8, 8, 236, 36),
              sans14,
              {},
              {},
              Qt::AlignCenter},
             {101, QStringLiteral("Continuar"), ui::ControlKind::PushButton,
              QStringLiteral("Continuar"), QRect(90, 52, 72, 18), sans12bold}}};
}

}  // namespace

MENSAJE::MENSAJE(QWidget* owner, std::function<void()> backup)
    : QDialog(owner), backup_(std::move(backup)) {
    ui::buildLayout(this, mensajeLayout());
}

QLabel* MENSAJE::mensaje() const {
    return ui::require<QLabel>(this, QStringLiteral("cMensaje"));
}

QPushButton* MENSAJE::continuar() const {
    return ui::require<QPushButton>(this, QStringLiteral("Continuar"));
}

void MENSAJE::CONTINUAR() {
    continuar()->setEnabled(false);
    backup_();
    accept();
}

}  // namespace vitaplena
