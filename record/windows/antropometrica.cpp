#include "record/windows/antropometrica.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <utility>

#include "controls/rightsle.h"
#include "platform/ui/layout_builder.h"
#include "record/windows/antropometrica_layout.h"
#include "record/windows/patient_row_binding.h"
#include "store/table_layouts.h"

namespace vitaplena {
namespace {

// The layout built on the window, its groups filled, before the binder
// looks for its controls.
ui::WindowLayout builtOn(QWidget* window, NumberSettings& settings) {
    ui::WindowLayout layout = antropometricaLayout(settings);
    window->setObjectName(QStringLiteral("ANTROPOMETRICA"));
    ui::buildLayout(window, layout);
    ui::fillRadioGroups(window, antropometricaGroups());
    return layout;
}

// Each caption with the field its mnemonic leads to.
const std::pair<const char*, const char*> kCaptions[] = {
    {"FIXEDTEXT10", "CINICIO"},
    {"FIXEDTEXT9", "NPESOHAB"},
    {"FIXEDTEXT11", "NPESOMAX"},
};

}  // namespace

ANTROPOMETRICA::ANTROPOMETRICA(QWidget* parent, NumberSettings& settings)
    : QWidget(parent), binder_(this, builtOn(this, settings)) {
    linkCaptions();
    limitWeights();
    watchControls();
}

ANTROPOMETRICA::~ANTROPOMETRICA() = default;

RIGHTSLE* ANTROPOMETRICA::weight(const char* name) const {
    return ui::require<RIGHTSLE>(this, QString::fromLatin1(name));
}

void ANTROPOMETRICA::linkCaptions() {
    for (const auto& [caption, field] : kCaptions) {
        ui::require<QLabel>(this, QString::fromLatin1(caption))
            ->setBuddy(ui::require(this, QString::fromLatin1(field)));
    }
}

// The weights' calculators refuse a result the patient table cannot hold,
// rather than leave it for the save to refuse.
void ANTROPOMETRICA::limitWeights() {
    for (const ui::Binder::Bound& bound : binder_.bound()) {
        auto* edit = qobject_cast<RIGHTSLE*>(bound.control);
        if (edit == nullptr) continue;
        const xbase::FieldSpec& field = layouts::pacientes().field(bound.field.toStdString());
        edit->logic().setColumn(field.length, field.decimals);
    }
}

void ANTROPOMETRICA::watchControls() {
    for (QAbstractButton* button : findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        connect(button, &QAbstractButton::clicked, this, [this, button] { BUTTONCLICK(button); });
    connect(ui::require<QLineEdit>(this, QStringLiteral("CINICIO")), &QLineEdit::textChanged, this,
            &ANTROPOMETRICA::EDITCHANGE);
    for (const char* name : {"NPESOHAB", "NPESOMAX"})
        connect(weight(name), &RIGHTSLE::editChange, this, &ANTROPOMETRICA::EDITCHANGE);
    const auto tellHabitualWeight = [this] { emit habitualWeightSet(NPESOHAB()); };
    connect(weight("NPESOHAB"), &RIGHTSLE::focusChange, &ownPart_, tellHabitualWeight);
    connect(weight("NPESOHAB"), &RIGHTSLE::valueEntered, &ownPart_, tellHabitualWeight);
}

void ANTROPOMETRICA::BUTTONCLICK(QAbstractButton* control) {
    if (qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control)) modified_ = true;
}

void ANTROPOMETRICA::EDITCHANGE() {
    if (!loading_) modified_ = true;
}

double ANTROPOMETRICA::NPESOHAB() const {
    return weight("NPESOHAB")->number();
}

void ANTROPOMETRICA::showRow(const PatientRow& row) {
    loading_ = true;
    showPatientFields(binder_, row, PatientPage::ANTROPOMETRICA);
    loading_ = false;
    modified_ = false;
}

PatientRow ANTROPOMETRICA::values(PatientRow row) const {
    takePatientFields(binder_, row, PatientPage::ANTROPOMETRICA);
    return row;
}

}  // namespace vitaplena
