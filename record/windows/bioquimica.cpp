#include "record/windows/bioquimica.h"

#include <QLabel>
#include <utility>

#include "platform/ui/layout_builder.h"
#include "record/windows/bioquimica_layout.h"
#include "record/windows/dated_page_controls.h"

namespace vitaplena {
namespace {

// Each caption with the field its mnemonic leads to.
const std::pair<const char*, const char*> kCaptions[] = {
    {"FIXEDTEXT1", "NGLUCOSA"},  {"FIXEDTEXT2", "NCOLESTEROL"},    {"FIXEDTEXT3", "NHDL"},
    {"FIXEDTEXT4", "NLDL"},      {"FIXEDTEXT5", "NTRIGLICERIDOS"}, {"FIXEDTEXT7", "NHEMOGLOBINA"},
    {"FIXEDTEXT6", "NALBUMINA"}, {"FIXEDTEXT9", "COTROS"},
};

}  // namespace

BIOQUIMICA::BIOQUIMICA(QWidget* parent, RecordModel& model, NumberSettings& settings)
    : PAGINA2(parent, model, "BIOQUIMICA") {
    const ui::WindowLayout layout = bioquimicaLayout(settings);
    buildPage(layout, sectionProperties(model, "BIOQUIMICA"));
    linkCaptions();
}

BIOQUIMICA::~BIOQUIMICA() = default;

void BIOQUIMICA::linkCaptions() {
    for (const auto& [caption, field] : kCaptions) {
        ui::require<QLabel>(this, QString::fromLatin1(caption))
            ->setBuddy(ui::require(this, QString::fromLatin1(field)));
    }
}

}  // namespace vitaplena
