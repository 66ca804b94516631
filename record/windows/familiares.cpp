#include "record/windows/familiares.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <utility>

#include "platform/ui/layout_builder.h"
#include "record/lab_tests_advice.h"
#include "record/windows/familiares_layout.h"
#include "record/windows/patient_row_binding.h"

namespace vitaplena {
namespace {

// The layout built on the window before the binder looks for its controls.
ui::WindowLayout builtOn(QWidget* window) {
    ui::WindowLayout layout = familiaresLayout();
    window->setObjectName(QStringLiteral("FAMILIARES"));
    ui::buildLayout(window, layout);
    return layout;
}

QLineEdit* adviceOf(const QWidget* page) {
    return ui::require<QLineEdit>(page, QStringLiteral("FTSOLICITUD"));
}

QPlainTextEdit* historyOf(const QWidget* page) {
    return ui::require<QPlainTextEdit>(page, QStringLiteral("CPPATOLOGICOS"));
}

}  // namespace

FAMILIARES::FAMILIARES(QWidget* parent, Age NEDAD)
    : QWidget(parent), NEDAD_(std::move(NEDAD)), binder_(this, builtOn(this)) {
    POSTINIT();
    watchControls();
}

FAMILIARES::~FAMILIARES() = default;

void FAMILIARES::POSTINIT() {
    adviceOf(this)->setText(kLabTestsAdvice);
    adviceOf(this)->hide();
}

void FAMILIARES::watchControls() {
    for (QCheckBox* box : findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly))
        connect(box, &QCheckBox::clicked, this, [this, box] { BUTTONCLICK(box); });
    adviceOf(this)->installEventFilter(this);
    historyOf(this)->installEventFilter(this);
    connect(historyOf(this), &QPlainTextEdit::textChanged, this, &FAMILIARES::userEdited);
}

// The advice is weighed again whenever an edit gains or loses the focus.
bool FAMILIARES::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) CUENTACHECADOS();
    return QWidget::eventFilter(watched, event);
}

void FAMILIARES::BUTTONCLICK(QAbstractButton* control) {
    CUENTACHECADOS();
    if (qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control)) modified_ = true;
}

void FAMILIARES::userEdited() {
    if (!loading_) modified_ = true;
}

void FAMILIARES::CUENTACHECADOS() {
    adviceOf(this)->setVisible(labTestsAdvised(values({}), NEDAD_()));
}

void FAMILIARES::showRow(const PatientRow& row) {
    loading_ = true;
    showPatientFields(binder_, row, PatientPage::FAMILIARES);
    loading_ = false;
    modified_ = false;
}

PatientRow FAMILIARES::values(PatientRow row) const {
    takePatientFields(binder_, row, PatientPage::FAMILIARES);
    return row;
}

}  // namespace vitaplena
