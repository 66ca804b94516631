#include "platform/report/rpprintmsgdlg.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vitaplena::report {

RPPRINTMSGDLG::RPPRINTMSGDLG(QWidget* owner, const QString& caption, const QString& status)
    : QDialog(owner) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(status, this));
    page_ = new QLabel(this);
    layout->addWidget(page_);
    auto* cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    connect(cancel, &QPushButton::clicked, this, [this] { cancelled_ = true; });
    adjustSize();
}

RPPRINTMSGDLG::Placement& RPPRINTMSGDLG::placement() {
    static Placement installed;
    return installed;
}

void RPPRINTMSGDLG::setPlacement(Placement placement) {
    RPPRINTMSGDLG::placement() = std::move(placement);
}

void RPPRINTMSGDLG::CENTER() {
    if (placement()) placement()(this);
}

void RPPRINTMSGDLG::SETPAGENO(int page, int pages) {
    page_->setText(QStringLiteral("Página %1 de %2").arg(page).arg(pages));
}

}  // namespace vitaplena::report
