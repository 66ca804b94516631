#include "assessment/windows/actfisica.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <optional>

#include "assessment/activity_energy.h"
#include "assessment/activity_examples.h"
#include "assessment/activity_level.h"
#include "assessment/activity_section.h"
#include "assessment/age_in_months.h"
#include "assessment/child_energy.h"
#include "assessment/child_energy_advice.h"
#include "assessment/windows/actfisica_layout.h"
#include "controls/rightsle.h"
#include "platform/ui/colour.h"
#include "platform/ui/engine_error_text.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/message_box.h"
#include "record/record_model.h"
#include "record/windows/dated_page_controls.h"
#include "xbase/error.h"

namespace vitaplena {
namespace {

// The level a child's consultation starts with.
constexpr int kModerate = static_cast<int>(ChildActivityLevel::Moderate);

const char* const kHourFields[] = {"NDESCANSO", "NMUYLIGERA", "NLIGERA", "NMODERADA", "NINTENSA"};
const char* const kLevelCaptions[] = {"FIXEDTEXT1", "FIXEDTEXT2", "FIXEDTEXT3", "FIXEDTEXT4",
                                      "FIXEDTEXT5"};
// The heading "Horas" and the captions "Total" and "Factor de Actividad".
const char* const kDiaryCaptions[] = {"FIXEDTEXT6", "FIXEDTEXT7", "FIXEDTEXT8"};

const QString kPregnancyCaption = QStringLiteral("Embarazo / Lactancia");
const QString kCorrectionCaption = QStringLiteral("Rx Sobrepeso / Obesidad");
const QString kRealWeightCaption = QStringLiteral("Gasto Energético Total Calculado con Peso REAL");
const QString kReferenceWeightCaption =
    QStringLiteral("Gasto Energético Total Calculado con Peso IDEAL");

QColor predefined(ui::PredefinedColour colour) {
    return ui::toQColor(colour);
}

QColor correctionColour(CorrectionColour colour) {
    switch (colour) {
        case CorrectionColour::Red:
            return predefined(ui::PredefinedColour::Red);
        case CorrectionColour::Green:
            return predefined(ui::PredefinedColour::Green);
        case CorrectionColour::Black:
            break;
    }
    return predefined(ui::PredefinedColour::Black);
}

// The edit shows lines ended by LF; the texts come with CR LF.
void showText(QPlainTextEdit* edit, QString text) {
    edit->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

RIGHTSLE* edit(const QWidget* page, const char* name) {
    return ui::require<RIGHTSLE>(page, QString::fromLatin1(name));
}

// The properties the page shows: the section's rows and the level chosen.
std::vector<QString> pageProperties(const RecordModel& model) {
    std::vector<QString> properties = sectionProperties(model, "ACTFISICA");
    properties.push_back(QStringLiteral("CBDIAGNOSTICO"));
    return properties;
}

// Marks a span during which writes to the page are not the user's.
class Showing {
  public:
    explicit Showing(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~Showing() { flag_ = was_; }
    Showing(const Showing&) = delete;
    Showing& operator=(const Showing&) = delete;

  private:
    bool& flag_;
    bool was_;
};

}  // namespace

ACTFISICA::ACTFISICA(QWidget* parent, RecordModel& model, NumberSettings& settings)
    : PAGINA2(parent, model, "ACTFISICA"), model_(model), references_(model.tables()) {
    buildPage(actfisicaLayout(settings), pageProperties(model));
    setProperty("helpTopic", QStringLiteral("GEnergetico"));
    for (size_t i = 0; i < hours_.size(); ++i) {
        hours_[i] = edit(this, kHourFields[i]);
        ui::require<QLabel>(this, QString::fromLatin1(kLevelCaptions[i]))->setBuddy(hours_[i]);
    }
    total_ = edit(this, "NTOTAL");
    factor_ = edit(this, "NFACTORACT");
    diagnosis_ = ui::require<QLineEdit>(this, QStringLiteral("CDIAGNOSTICO"));
    message_ = ui::require<QPlainTextEdit>(this, QStringLiteral("CMENSAJE"));
    basal_ = edit(this, "NGEB");
    activity_ = edit(this, "NGEA");
    extra_ = edit(this, "NGEMBARAZO");
    correction_ = edit(this, "NGSOBREPESO");
    adjustment_ = edit(this, "NGENFERMEDAD");
    energyTotal_ = edit(this, "NGET");
    levels_ = ui::require<QComboBox>(this, QStringLiteral("CBDIAGNOSTICO"));
    date_ = edit(this, "DFECHA");
    watchFocus();
    watchDate();
    POSTINIT();
}

ACTFISICA::~ACTFISICA() = default;

// The list's rectangle takes in the open list; the closed box stands one
// line high at its top, over the diagnosis field.
void ACTFISICA::POSTINIT() {
    levels_->resize(levels_->width(), levels_->sizeHint().height());
    levels_->hide();
}

void ACTFISICA::watchFocus() {
    for (QWidget* control : ACONTROLES()) {
        if (qobject_cast<QLineEdit*>(control) != nullptr ||
            qobject_cast<QPlainTextEdit*>(control) != nullptr)
            control->installEventFilter(this);
    }
}

// A date typed counts once the user leaves it, or a save takes it: while it
// is typed it passes through days of either layout.
void ACTFISICA::watchDate() {
    connect(date_, &RIGHTSLE::focusChange, this, [this](bool gained) {
        if (!gained) followLayout();
    });
    connect(date_, &RIGHTSLE::valueEntered, this, &ACTFISICA::followLayout);
}

bool ACTFISICA::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) EDITFOCUSCHANGE(qobject_cast<QWidget*>(watched));
    return PAGINA2::eventFilter(watched, event);
}

bool ACTFISICA::LMENOR() const {
    return section().page().value(QStringLiteral("LMENOR")).toBool();
}

// Another consultation is shown: nothing chosen for the one before is kept.
// A row shown in the layout it was worked out in, which its day and the
// birth date no longer give, gives the window the total it was stored with.
void ACTFISICA::formView() {
    const Showing showing(showingForm_);
    keptChoices_ = {};
    PAGINA2::formView();
    LMENOR() ? MENOR() : MAYOR();
    if (showsStoredRow()) giveWindowTotal(energyTotal_->number());
}

// Hiding the field that holds the focus hands the focus to the next field,
// whose gain runs the adult's computation, which shows its four fields
// again; behind the history none of them stays.
void ACTFISICA::historyView() {
    PAGINA2::historyView();
    for (QWidget* shown : adultsShownFields())
        shown->hide();
}

void ACTFISICA::patientAgeChanged() {
    followLayout();
}

// The layout is the one the consultation's day and the birth date give, as
// the values the page holds tell them, so what is stored reloads in the
// layout it was saved in; a stored row the user left alone keeps its own.
void ACTFISICA::followLayout() {
    takeValues();
    SectionContext context = model_.sectionContext();
    if (!followPatientAge(section().page(), context)) return;
    if (inFormView()) return switchLayout();
    // Behind the history nothing is shown; a consultation left unsaved is
    // stored as the layout it now has works it out, never as a row of two
    // layouts. One the user left alone stays as stored.
    if (!LMODIFICADO()) return;
    takeLayoutChoice();
    EDITFOCUSCHANGE(nullptr);
}

// The layout changes under a consultation the user is working on: the
// energies, which mean other things in the other layout, are worked out
// anew; the page then holds figures its stored row does not.
void ACTFISICA::switchLayout() {
    typingIn_ = window()->focusWidget();
    takeLayoutChoice();
    LMENOR() ? MENOR() : MAYOR();
    typingIn_ = nullptr;
    EDITFOCUSCHANGE(nullptr);
    markModified();
}

// The layouts put the focus on their first field, as they should when the
// page is opened; under a switch the user is typing, here or on another
// page, and keeps the field typed in, with its caret, unless the layout hid
// it.
void ACTFISICA::placeFocus(QWidget* first) {
    if (typingIn_ == nullptr || !typingIn_->isVisible()) first->setFocus();
}

// What the user chose for the layout left is kept for its return within
// the consultation; the layout taken gets back what was kept for it, or
// else "Moderado" for a child and the hours the page holds for an adult.
// The hours a child's layout hides are never stored in a child's row (the
// section's rule). "Ajuste" and the date are the user's in either layout
// and stay; the other energies go.
void ACTFISICA::takeLayoutChoice() {
    const bool minor = LMENOR();
    const LayoutChoice left = currentChoice();
    keptChoices_[!minor] = left;
    putChoice(keptChoices_[minor].value_or(LayoutChoice{minor ? kModerate : 0, left.hours}));
    clearEnergies();
}

ACTFISICA::LayoutChoice ACTFISICA::currentChoice() const {
    LayoutChoice choice{chosenLevel(), {}};
    for (size_t i = 0; i < hours_.size(); ++i)
        choice.hours[i] = hours_[i]->number();
    return choice;
}

// A field that already holds its hours is left as it is: it may be the one
// the user is typing in.
void ACTFISICA::putChoice(const LayoutChoice& choice) {
    chooseLevel(choice.level);
    for (size_t i = 0; i < hours_.size(); ++i) {
        if (hours_[i]->number() != choice.hours[i]) hours_[i]->setNumber(choice.hours[i]);
    }
}

void ACTFISICA::clearEnergies() {
    for (RIGHTSLE* energy : {basal_, activity_, extra_, correction_, factor_})
        energy->setNumber(0);
}

bool ACTFISICA::neverStored(const QWidget* control) const {
    return control == total_ || control == diagnosis_ || control == message_;
}

bool ACTFISICA::showsStoredRow() const {
    return !LMODIFICADO() && storedInOtherLayout(section().page(), model_.sectionContext());
}

// A date typed counts once the user leaves it (watchDate).
void ACTFISICA::EDITCHANGE(QWidget* control) {
    if (showingForm_ || neverStored(control)) return;
    const bool wasModified = LMODIFICADO();
    PAGINA2::EDITCHANGE(control);
    if (control != date_) followFirstChange(wasModified);
}

// The base marks the page; a level picked computes whatever the date.
void ACTFISICA::LISTBOXSELECT(QWidget* control) {
    const bool wasModified = LMODIFICADO();
    PAGINA2::LISTBOXSELECT(control);
    followFirstChange(wasModified);
    if (LMENOR()) EDFOCUSCHGMENOR();
}

// A stored row shown in the layout it was worked out in becomes the user's
// at the first change: it takes the layout its day and the birth date give,
// worked out anew, so no row is stored with the figures of two layouts.
void ACTFISICA::followFirstChange(bool wasModified) {
    if (!wasModified && LMODIFICADO()) followLayout();
}

QWidget* ACTFISICA::missingField() const {
    if (LMENOR()) return levels_;
    return hours_[0];
}

// The level MENOR presets for a new consultation is the one the user would
// pick; left as it is, it is still the requirement to store.
void ACTFISICA::newConsultationShown() {
    if (LMENOR() && energyTotal_->number() > 0) markModified();
}

// A date typed and saved at once lays the page out as leaving it would.
void ACTFISICA::workOutBeforeSave() {
    if (!LMODIFICADO()) return;
    followLayout();
    EDITFOCUSCHANGE(nullptr);
}

// Only a gain computes, so what was typed in one field counts once the user
// is in the next. A stored row shown in the layout its day and the birth
// date no longer give keeps the figures it was stored with: an adult's
// shows its diary's texts, which are never stored.
void ACTFISICA::EDITFOCUSCHANGE(QWidget* control) {
    if (!LMENOR()) {
        if (!showsStoredRow()) return computeAdult(control);
        showDiary(control);
        return;
    }
    if (!DFECHA().empty() && !showsStoredRow()) EDFOCUSCHGMENOR();
}

// The examples, the total hours and the level of the diary.
ActivityHours ACTFISICA::showDiary(QWidget* focused) {
    showExamples(focused);
    const ActivityHours diary{hours_[0]->number(), hours_[1]->number(), hours_[2]->number(),
                              hours_[3]->number(), hours_[4]->number()};
    total_->setNumber(totalHours(diary));
    const ActivityLevel level = activityLevel(diary, model_.facts().LESMUJER);
    diagnosis_->setText(level.diagnosis);
    NFACTOR2_ = level.coefficient;
    // Behind the history, the grid stands where the form's fields would.
    if (inFormView()) {
        for (QWidget* shown : adultsShownFields())
            shown->show();
    }
    return diary;
}

void ACTFISICA::computeAdult(QWidget* focused) {
    const ActivityHours diary = showDiary(focused);
    factor_->setNumber(activityFactor(diary));
    QFont bold = correction_->font();
    bold.setBold(true);
    correction_->setFont(bold);
    basal_->setNumber(basalEnergy());
    activity_->setNumber(activityEnergy(basal_->number(), NFACTOR2_));
    extra_->setNumber(pregnancyOrLactation());
    correctForBodyMass();
    const double total = totalEnergy({basal_->number(), activity_->number(), extra_->number(),
                                      correction_->number(), adjustment_->number()});
    energyTotal_->setNumber(total);
    giveWindowTotal(total);
}

std::array<QWidget*, 4> ACTFISICA::adultsShownFields() const {
    return {message_, total_, factor_, diagnosis_};
}

void ACTFISICA::showExamples(QWidget* focused) {
    for (size_t i = 0; i < hours_.size(); ++i) {
        if (focused == hours_[i])
            return showText(message_, activityExamples(static_cast<HourField>(i)));
    }
}

// A consultation not stored yet follows the window's basal energy; a stored
// one keeps its own unless it has none.
double ACTFISICA::basalEnergy() const {
    const double window = model_.facts().NGEB;
    if (DFECHAF().empty()) return window;
    return basalEnergyOnPage(basal_->number(), window);
}

// A consultation not stored yet follows the patient's pregnancy and
// lactation as they are now; a stored one keeps the extra it has.
double ACTFISICA::pregnancyOrLactation() const {
    const PatientFacts& facts = model_.facts();
    const double current = DFECHAF().empty() ? 0 : extra_->number();
    return pregnancyExtra(current, facts.LEMBARAZO, facts.LLACTANCIA);
}

void ACTFISICA::correctForBodyMass() {
    const PatientFacts& facts = model_.facts();
    const std::optional<BmiCorrection> correction =
        bmiCorrection(facts.NEDAD, facts.NIMC, facts.LEMBARAZO);
    if (!correction) return;
    setTextColour(correction_, correctionColour(correction->colour));
    correction_->setNumber(correction->kcal);
}

void ACTFISICA::giveWindowTotal(double total) {
    if (totalReplacesRecordTotal(total)) model_.facts().NGET = total;
}

void ACTFISICA::EDFOCUSCHGMENOR() {
    const PatientFacts& facts = model_.facts();
    std::optional<ChildEnergyRow> row;
    try {
        const uint32_t months = ageInMonthsOn(model_.record().DNACIMIENTO, DFECHA(), facts.NEDAD);
        row = childEnergyRowFor(references_.childEnergy(), months);
    } catch (const xbase::Error& error) {
        return ui::messageBox(this, ui::failureText(error), ui::kProgramCaption,
                              QMessageBox::Warning);
    }
    const int level = chosenLevel();
    const ChildEnergy energy =
        childEnergy(*row, facts.LESMUJER, static_cast<ChildActivityLevel>(level), facts.NPESO);
    if (energy.realWeightKcal) {
        correction_->setNumber(*energy.realWeightKcal);
        factor_->setNumber(level);
    }
    extra_->setNumber(energy.referenceWeightKcal);
    const double total = childEnergyTotal(correction_->number(), adjustment_->number());
    energyTotal_->setNumber(total);
    giveWindowTotal(total);
    if (basal_->number() == 0) basal_->setNumber(facts.NGEB);
}

// The level of the list, 0 for none (or for a value that is no level).
int ACTFISICA::chosenLevel() const {
    if (levels_->currentIndex() < 0) return 0;
    const int level = levels_->currentData().toInt();
    return level >= 1 && level <= 3 ? level : 0;
}

void ACTFISICA::chooseLevel(int level) {
    levels_->setCurrentIndex(levels_->findData(level));
}

void ACTFISICA::setDiaryShown(bool shown) {
    for (const char* name : kLevelCaptions)
        ui::require(this, QString::fromLatin1(name))->setVisible(shown);
    for (const char* name : kDiaryCaptions)
        ui::require(this, QString::fromLatin1(name))->setVisible(shown);
    for (RIGHTSLE* hours : hours_)
        hours->setVisible(shown);
    total_->setVisible(shown);
    factor_->setVisible(shown);
    diagnosis_->setVisible(shown);
}

void ACTFISICA::setCaption(const char* name, const QString& caption) {
    ui::require<QLabel>(this, QString::fromLatin1(name))->setText(caption);
}

void ACTFISICA::setTextColour(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::WindowText, colour);
    control->setPalette(palette);
}

void ACTFISICA::MAYOR() {
    const Showing showing(showingForm_);
    setDiaryShown(true);
    setTextColour(message_, predefined(ui::PredefinedColour::Black));
    showText(message_, activityExamples(HourField::Rest));
    // Blue until a computation colours it: the focus given to the first hour
    // computes, and the colour it gives the correction stays.
    setTextColour(correction_, predefined(ui::PredefinedColour::Blue));
    // The list goes first: hidden with the focus, it would hand it on.
    levels_->hide();
    placeFocus(hours_[0]);
    chooseLevel(0);
    for (const char* name : {"FIXEDTEXT18", "FIXEDTEXT15"})
        ui::require(this, QString::fromLatin1(name))->show();
    for (const char* name : {"FIXEDTEXT13", "FIXEDTEXT14"})
        ui::require(this, QString::fromLatin1(name))->hide();
    setCaption("FIXEDTEXT14", kPregnancyCaption);
    setCaption("FIXEDTEXT13", kCorrectionCaption);
    for (const char* name : {"FIXEDTEXT13", "FIXEDTEXT14"})
        ui::require(this, QString::fromLatin1(name))->show();
    basal_->show();
    activity_->show();
    extra_->show();
}

void ACTFISICA::MENOR() {
    const Showing showing(showingForm_);
    setDiaryShown(false);
    for (const char* name : {"FIXEDTEXT18", "FIXEDTEXT15", "FIXEDTEXT14", "FIXEDTEXT13"})
        ui::require(this, QString::fromLatin1(name))->hide();
    setCaption("FIXEDTEXT13", kRealWeightCaption);
    ui::require(this, QStringLiteral("FIXEDTEXT13"))->show();
    setCaption("FIXEDTEXT14", kReferenceWeightCaption);
    ui::require(this, QStringLiteral("FIXEDTEXT14"))->show();
    basal_->hide();
    activity_->hide();
    setTextColour(correction_, predefined(ui::PredefinedColour::Blue));
    setTextColour(message_, predefined(ui::PredefinedColour::Blue));
    showText(message_, childEnergyAdvice());
    levels_->show();
    placeFocus(levels_);
    // A level the consultation already holds is the professional's choice.
    if (chosenLevel() == 0) chooseLevel(kModerate);
    // A consultation not stored yet has its level worked out at once, so
    // "Moderado" never stands beside energies of 0; a stored one keeps the
    // energies stored with it until the user works on it. Either way the
    // page is only shown here, and stays unmodified; "&Nuevo" decides
    // whether the new one counts as the user's.
    if (DFECHAF().empty()) EDFOCUSCHGMENOR();
}

}  // namespace vitaplena
