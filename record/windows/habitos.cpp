#include "record/windows/habitos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <utility>

#include "platform/ui/layout_builder.h"
#include "record/record_choices.h"
#include "record/windows/dated_page_controls.h"
#include "record/windows/habitos_layout.h"

namespace vitaplena {
namespace {

// Each caption with the control its mnemonic leads to.
const std::pair<const char*, const char*> kCaptions[] = {
    {"FIXEDTEXT1", "RBBUENO"},
    {"FIXEDTEXT7", "CQHORAS"},
    {"FIXEDTEXT8", "CTIPOALIMENTOS"},
};

}  // namespace

HABITOS::HABITOS(QWidget* parent, RecordModel& model, NumberSettings& settings)
    : PAGINA2(parent, model, "HABITOS") {
    const ui::WindowLayout layout = habitosLayout(settings);
    buildPage(layout, sectionProperties(model, "HABITOS"));
    ui::fillRadioGroups(this, habitosGroups());
    fillPlaces();
    linkCaptions();
}

HABITOS::~HABITOS() = default;

// Each list offers the places with their codes and shows nothing until the
// page is first cleared or loaded. Its layout rectangle takes in the open
// list: the closed box stands one line high at its top.
void HABITOS::fillPlaces() {
    for (const QString& name : habitosPlaceLists()) {
        auto* list = ui::require<QComboBox>(this, name);
        for (const CodedChoice& choice : ALUGARES())
            list->addItem(QString::fromStdString(choice.caption), choice.code);
        list->setCurrentIndex(-1);
        list->resize(list->width(), list->sizeHint().height());
    }
}

void HABITOS::linkCaptions() {
    for (const auto& [caption, control] : kCaptions) {
        ui::require<QLabel>(this, QString::fromLatin1(caption))
            ->setBuddy(ui::require(this, QString::fromLatin1(control)));
    }
}

void HABITOS::BUTTONCLICK(QAbstractButton* control) {
    if (qobject_cast<QRadioButton*>(control) != nullptr ||
        qobject_cast<QCheckBox*>(control) != nullptr)
        markModified();
}

}  // namespace vitaplena
