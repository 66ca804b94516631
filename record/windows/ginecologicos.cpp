#include "record/windows/ginecologicos.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <stdexcept>
#include <utility>

#include "controls/datesle.h"
#include "platform/ui/field_warning.h"
#include "platform/ui/layout_builder.h"
#include "record/consultation_section.h"
#include "record/last_period.h"
#include "record/record_dates.h"
#include "record/record_model.h"
#include "record/windows/dated_page_controls.h"
#include "record/windows/ginecologicos_layout.h"

namespace vitaplena {
namespace {

// Each caption with a mnemonic takes the focus to the field after it.
const std::pair<const char*, const char*> kBuddies[] = {
    {"FIXEDTEXT5", "CMENARQUIA"}, {"FIXEDTEXT7", "DFUM"},       {"FIXEDTEXT2", "NCICLO"},
    {"FIXEDTEXT6", "NSANGRADO"},  {"FIXEDTEXT4", "NEMBARAZOS"}, {"FIXEDTEXT3", "CANTICONCEPTIVO"},
};

ConsultationSection& consultationSection(DatedSection& section) {
    auto* consultation = dynamic_cast<ConsultationSection*>(&section);
    if (consultation == nullptr)
        throw std::invalid_argument("the gynaecology page needs its consultation section");
    return *consultation;
}

}  // namespace

GINECOLOGICOS::GINECOLOGICOS(QWidget* parent, RecordModel& model, NumberSettings& settings,
                             Today today)
    : PAGINA2(parent, model, "GINECOLOGICOS", ginecologicosLayout(settings),
              sectionProperties(model, "GINECOLOGICOS")),
      model_(model),
      today_(std::move(today)),
      fum_(ui::require<DATESLE1>(this, QStringLiteral("DFUM"))),
      pregnancy_(ui::require<QCheckBox>(this, QStringLiteral("LEMBARAZO"))),
      lactation_(ui::require<QCheckBox>(this, QStringLiteral("LLACTANCIA"))),
      menopause_(ui::require<QCheckBox>(this, QStringLiteral("LMENOPAUSIA"))),
      weeks_(ui::require<QLineEdit>(this, QStringLiteral("CSEMANAS"))) {
    for (const auto& [label, field] : kBuddies) {
        ui::require<QLabel>(this, QString::fromLatin1(label))
            ->setBuddy(ui::require(this, QString::fromLatin1(field)));
    }
    // Checked as the field is left, so that a save the leaving click runs
    // finds the warning waiting (its box waits for the focus to settle).
    // The calendar taking the focus is no leave: the date picked is checked
    // once it is handed back.
    connect(fum_, &RIGHTSLE::focusChange, &ownPart_, [this](bool gained) {
        if (!gained && !fum_->popupOpen()) checkLastPeriod();
    });
    connect(fum_, &RIGHTSLE::valueEntered, &ownPart_, [this] { checkLastPeriod(); });
    hookSection();
    POSTINIT();
}

GINECOLOGICOS::~GINECOLOGICOS() = default;

// The section fills the page's values; the page shows them at once and
// then puts its dependent fields right, as a load asks and a new
// consultation does not. The section may outlive the page.
void GINECOLOGICOS::hookSection() {
    const QPointer<GINECOLOGICOS> page(this);
    PageHooks hooks;
    hooks.initialised = [page] {
        if (page) page->shownInitialised();
    };
    hooks.loaded = [page] {
        if (page) page->shownLoaded();
    };
    consultationSection(section()).setPageHooks(std::move(hooks));
}

void GINECOLOGICOS::POSTINIT() {
    LENPROCESO_ = false;
    DISPOCULTOS();
}

void GINECOLOGICOS::shownInitialised() {
    DatedPageValues shown = section().page();
    shown.LMODIFICADO = false;
    showValues(shown);
    LENPROCESO_ = false;
}

void GINECOLOGICOS::shownLoaded() {
    DatedPageValues shown = section().page();
    shown.LMODIFICADO = false;
    showValues(shown);
    DISPOCULTOS();
    LENPROCESO_ = false;
}

QString GINECOLOGICOS::CSEMANAS() const {
    return weeks_->text();
}

// A FUM being typed (its year short) or typed wrong gives no weeks.
bool GINECOLOGICOS::pregnancyDated() const {
    return pregnancy_->isChecked() && wholeRecordDate(fum_->displayText());
}

void GINECOLOGICOS::DISPOCULTOS() {
    LENPROCESO_ = true;
    if (pregnancyDated()) writeWeeks(weeksText(pregnancyWeeks(fum_->date(), today_())));
    showDependentFields();
}

void GINECOLOGICOS::showDependentFields() {
    weeks_->setVisible(pregnancyDated());
    const bool menopause = menopause_->isChecked();
    ui::require(this, QStringLiteral("FIXEDTEXT8"))->setVisible(menopause);
    ui::require(this, QStringLiteral("NANOMENO"))->setVisible(menopause);
}

// Writing the weeks is an edit change even when the text stays the same, so
// it always lets the change it raises pass.
void GINECOLOGICOS::writeWeeks(const QString& text) {
    if (weeks_->text() == text) return EDITCHANGE(weeks_);
    weeks_->setText(text);
}

void GINECOLOGICOS::EDITCHANGE(QWidget* control) {
    if (control != weeks_) markModified();
    if (!pregnancyDated()) {
        // No weeks were written for this change to let pass: the first whole
        // date typed next gives them.
        LENPROCESO_ = false;
        return weeks_->hide();
    }
    if (LENPROCESO_) {
        LENPROCESO_ = false;
        return;
    }
    DISPOCULTOS();
}

void GINECOLOGICOS::BUTTONCLICK(QAbstractButton* control) {
    DISPOCULTOS();
    if (qobject_cast<QCheckBox*>(control) != nullptr ||
        qobject_cast<QRadioButton*>(control) != nullptr)
        markModified();
    if (control == pregnancy_) model_.facts().LEMBARAZO = pregnancy_->isChecked();
    if (control == lactation_) model_.facts().LLACTANCIA = lactation_->isChecked();
}

void GINECOLOGICOS::formView() {
    PAGINA2::formView();
    showDependentFields();
}

void GINECOLOGICOS::checkLastPeriod() {
    const QString typed = fum_->displayText();
    const std::optional<QString> message = lastPeriodMessage(typed, today_());
    if (!message) {
        warnedFum_.clear();
        return;
    }
    if (typed == warnedFum_) return;
    warnedFum_ = typed;
    // A date after today is kept as typed: once told, the keys go on where
    // the user sent them, not back into the date.
    const bool kept = lastPeriodKept(typed, today_());
    ui::warnAboutField(this, *message, kept ? nullptr : fum_);
}

}  // namespace vitaplena
