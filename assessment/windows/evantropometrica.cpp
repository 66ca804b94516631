#include "assessment/windows/evantropometrica.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVariantList>
#include <algorithm>
#include <utility>

#include "assessment/analyser_import.h"
#include "assessment/anthropometry_carry_on.h"
#include "assessment/anthropometry_section.h"
#include "assessment/basal_energy.h"
#include "assessment/windows/evantropometrica_layout.h"
#include "assessment/windows/recibedatos.h"
#include "assessment/windows/segmentado.h"
#include "controls/rightsle.h"
#include "controls/valor.h"
#include "platform/ui/engine_error_text.h"
#include "platform/ui/field_warning.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/message_box.h"
#include "record/record_error.h"
#include "record/record_model.h"
#include "record/windows/dated_page_controls.h"
#include "xbase/error.h"

namespace vitaplena {
namespace {

using Number = double AnthropometryFields::*;

// The page's numbers as the indicators see them, by property name.
constexpr std::pair<const char*, Number> kNumbers[] = {
    {"NALTURA", &AnthropometryFields::NALTURA},
    {"NPESO", &AnthropometryFields::NPESO},
    {"NCINTURA", &AnthropometryFields::NCINTURA},
    {"NCADERA", &AnthropometryFields::NCADERA},
    {"NBRAZO", &AnthropometryFields::NBRAZO},
    {"NMUNECA", &AnthropometryFields::NMUNECA},
    {"NBICIPITAL", &AnthropometryFields::NBICIPITAL},
    {"NTRICIPITAL", &AnthropometryFields::NTRICIPITAL},
    {"NSUBESCAPULAR", &AnthropometryFields::NSUBESCAPULAR},
    {"NSUPRAILIACO", &AnthropometryFields::NSUPRAILIACO},
    {"NPCTGRASACORP", &AnthropometryFields::NPCTGRASACORP},
    {"NMGRASA", &AnthropometryFields::NMGRASA},
    {"NMMAGRA", &AnthropometryFields::NMMAGRA},
    {"NAGUA", &AnthropometryFields::NAGUA},
    {"NIMPEDANCIA", &AnthropometryFields::NIMPEDANCIA},
    {"NPCTPESOHAB", &AnthropometryFields::NPCTPESOHAB},
    {"NIMC", &AnthropometryFields::NIMC},
    {"NGEB", &AnthropometryFields::NGEB},
    {"NICC", &AnthropometryFields::NICC},
    {"NSUMPLIEGUES", &AnthropometryFields::NSUMPLIEGUES},
    {"NAMB", &AnthropometryFields::NAMB},
    {"NEXCESOGRASA", &AnthropometryFields::NEXCESOGRASA},
};

// The figures the rules give by age (the ideal range and its text besides).
constexpr Number kAgeRuleFigures[] = {
    &AnthropometryFields::NGEB, &AnthropometryFields::NIMC, &AnthropometryFields::NTIPOCUERPO,
    &AnthropometryFields::NPCTGRASACORP, &AnthropometryFields::NEXCESOGRASA};

// The fields typed only: no table holds them.
constexpr const char* kTypedOnly[] = {"NVALFISICA", "NMMUSC",     "NMOSEA",
                                      "NAGUAPCT",   "NEDADMETAB", "NGRASAVISC"};

// The fields the layouts by age open or close: the waist, then the rest.
constexpr const char* kWaist = "NCINTURA";
constexpr const char* kClosedForChildren[] = {"NCADERA", "NMUNECA", "NBICIPITAL", "NSUBESCAPULAR",
                                              "NSUPRAILIACO"};

// Each caption with a mnemonic takes the focus to the field after it.
constexpr std::pair<const char*, const char*> kBuddies[] = {
    {"FIXEDTEXT1", "NTIPOCUERPO"},   {"FIXEDTEXT4", "NALTURA"},     {"FIXEDTEXT6", "NPESO"},
    {"TXTCINTURA", "NCINTURA"},      {"FIXEDTEXT16", "NCADERA"},    {"FIXEDTEXT10", "NBRAZO"},
    {"FIXEDTEXT21", "NMUNECA"},      {"FIXEDTEXT20", "NBICIPITAL"}, {"FTVALFISICA", "NVALFISICA"},
    {"FIXEDTEXT13", "NMGRASA"},      {"FIXEDTEXT12", "NMMAGRA"},    {"FIXEDTEXT11", "NAGUA"},
    {"FIXEDTEXT14", "NIMPEDANCIA"},  {"FIXEDTEXT5", "NIMC"},        {"FIXEDTEXT7", "NGEB"},
    {"FIXEDTEXT27", "NSUMPLIEGUES"}, {"FTMMUSC", "NMMUSC"},         {"FTMOSEA", "NMOSEA"},
    {"FTPCTAGUA", "NAGUAPCT"},       {"FTEDADMET", "NEDADMETAB"},   {"FTGRASAVISC", "NGRASAVISC"},
};

const QString kBabyWaist = QStringLiteral("&Circunferencia Encefálica (cm):");
const QString kWaistCaption = QStringLiteral("&Cintura (cm):");
const QString kFrame = QStringLiteral("NTIPOCUERPO");
const QString kIdealText = QStringLiteral("CPCTIDEALGRASA");

// The values of the section the page shows: those with a field on the
// layout, and the % of habitual weight the section works out on loading.
std::vector<QString> shownProperties(const RecordModel& model, const ui::WindowLayout& layout) {
    std::vector<QString> candidates = sectionProperties(model, "EVANTROPOMETRICA");
    candidates.push_back(QString::fromLatin1(anthropometry::kHabitualWeightPercentage));
    std::vector<QString> shown;
    for (const QString& property : candidates) {
        for (const ui::ControlSpec& spec : layout.controls) {
            if (spec.name == property) shown.push_back(property);
        }
    }
    return shown;
}

// A field a layout closes looks as the desktop shows a read-only edit, the
// window's colour behind its text, and the focus passes it by, so what is
// typed for the next field is not lost in it.
void closeField(RIGHTSLE* field, bool closed) {
    field->READONLY(closed);
    field->setFocusPolicy(closed ? Qt::NoFocus : Qt::StrongFocus);
    QPalette palette = field->palette();
    palette.setBrush(QPalette::Base,
                     closed ? palette.window() : QApplication::palette(field).base());
    field->setPalette(palette);
}

// A focus that moves because another window became active (a box, another
// program) or a pop-up opened is not the user moving between fields.
bool movedByUser(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace

EVANTROPOMETRICA::EVANTROPOMETRICA(QWidget* parent, RecordModel& model, NumberSettings& settings,
                                   std::function<SettingsGlobals()> globals)
    : PAGINA2(parent, model, "EVANTROPOMETRICA"),
      model_(model),
      settings_(settings),
      globals_(globals ? std::move(globals) : [] { return SettingsGlobals{}; }),
      assessment_(model),
      indicators_(model, assessment_) {
    const ui::WindowLayout layout = evantropometricaLayout(settings);
    buildPage(layout, shownProperties(model, layout));
    setWindowTitle(layout.caption);
    setProperty("helpTopic", QStringLiteral("EvAntropometrica"));
    dropLateTabStops(this);
    waistCaptionPlace_ = ui::require<QLabel>(this, QStringLiteral("TXTCINTURA"))->geometry();
    closeFrameList();
    linkCaptions();
    watchFocus();
    POSTINIT();
}

EVANTROPOMETRICA::~EVANTROPOMETRICA() = default;

// The frame list's rectangle takes in its open list; closed, it is one line
// high.
void EVANTROPOMETRICA::closeFrameList() {
    auto* list = ui::require<QComboBox>(this, kFrame);
    list->resize(list->width(), list->sizeHint().height());
}

void EVANTROPOMETRICA::POSTINIT() {
    AIDEAL_ = {};
    ui::require<RIGHTSLE>(this, QStringLiteral("NPCTGRASACORP"))->READONLY(false);
}

void EVANTROPOMETRICA::linkCaptions() {
    for (const auto& [caption, field] : kBuddies) {
        ui::require<QLabel>(this, QString::fromLatin1(caption))
            ->setBuddy(ui::require(this, QString::fromLatin1(field)));
    }
}

void EVANTROPOMETRICA::watchFocus() {
    for (QWidget* control : ACONTROLES()) {
        auto* edit = qobject_cast<RIGHTSLE*>(control);
        if (edit == nullptr || edit->objectName() == QLatin1String("DFECHA")) continue;
        edit->installEventFilter(this);
        connect(edit, &RIGHTSLE::focusChange, &ownPart_, [this, edit] {
            if (movedByUser(focusReason_)) EDITFOCUSCHANGE(edit->objectName());
        });
        // A value handed back by the calculator, or taken by a save, comes
        // without a move of the user's: the focus stays or returns from a
        // dialog, which the rule above lets pass.
        connect(edit, &RIGHTSLE::valueEntered, &ownPart_,
                [this, edit] { EDITFOCUSCHANGE(edit->objectName()); });
    }
}

bool EVANTROPOMETRICA::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        focusReason_ = static_cast<QFocusEvent*>(event)->reason();
    return PAGINA2::eventFilter(watched, event);
}

double EVANTROPOMETRICA::numberOf(const char* property) const {
    return VALORF(binder().value(QString::fromLatin1(property)));
}

AnthropometryFields EVANTROPOMETRICA::readFields() const {
    AnthropometryFields fields;
    for (const auto& [property, member] : kNumbers)
        fields.*member = numberOf(property);
    fields.NTIPOCUERPO = VALORF(binder().value(kFrame));
    fields.CPCTIDEALGRASA = binder().value(kIdealText).toString();
    fields.AIDEAL = AIDEAL_;
    fields.tableFat = tableFat_;
    return fields;
}

void EVANTROPOMETRICA::writeNumber(const char* property, double value) {
    binder().setValue(QString::fromLatin1(property), value);
}

// What the program writes into a field is an edit change, so it marks the
// page as the user's typing would; the frame list, which tells only the
// user's choices, is marked by hand. The ideal range's text is shown only.
void EVANTROPOMETRICA::writeFields(const AnthropometryFields& before,
                                   const AnthropometryFields& after) {
    for (const auto& [property, member] : kNumbers) {
        if (after.*member != before.*member) writeNumber(property, after.*member);
    }
    if (after.NTIPOCUERPO != before.NTIPOCUERPO) {
        binder().setValue(kFrame, static_cast<int>(after.NTIPOCUERPO));
        markModified();
    }
    writeIdealText(after.CPCTIDEALGRASA);
    AIDEAL_ = after.AIDEAL;
    tableFat_ = after.tableFat;
}

// Told as the focus leaves a measure; a click on a button that took it
// reaches the button first.
void EVANTROPOMETRICA::showMissingBirthDate() {
    ui::warnAboutField(this, missingBirthDateMessage(), nullptr, QMessageBox::Critical);
}

bool EVANTROPOMETRICA::reportingTableErrors(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const RecordError& error) {
        ui::messageBox(this, error.message(), ui::kProgramCaption, QMessageBox::Warning);
    } catch (const xbase::Error& error) {
        ui::messageBox(this, ui::failureText(error), ui::kProgramCaption, QMessageBox::Warning);
    }
    return false;
}

// An evaluation shown as stored while a mended birth date is not saved holds
// the stored birth date's figures. A measure changed on it would have the
// rules it reaches work at the new age and leave the others at the old, and
// a later mend would know only the old ones for the rules'. So a change that
// moves any figure first brings the evaluation, as it was shown, to the new
// age whole, keeping what the user has typed over since.
void EVANTROPOMETRICA::EDITFOCUSCHANGE(const QString& control) {
    const AnthropometryFields before = readFields();
    AnthropometryFields after = before;
    bool missing = false;
    if (!reportingTableErrors([&] {
            missing = indicators_.EDITFOCUSCHANGE(control, after);
            if (after == before || figuresAge_ == ruleAgeOf(model_)) return;
            after = atRuleAge(before);
            missing = indicators_.EDITFOCUSCHANGE(control, after);
            reworked_.insert(DFECHAF());
            figuresAge_ = ruleAgeOf(model_);
        }))
        return;
    writeFields(before, after);
    if (missing) showMissingBirthDate();
}

// The rules' figures of the evaluation as shown at figuresAge_, worked out
// at the age the rules read now, over the fields as they stand: a figure
// the user changed since stays as typed.
AnthropometryFields EVANTROPOMETRICA::atRuleAge(const AnthropometryFields& now) {
    AnthropometryFields reworked = shownAtFiguresAge_;
    indicators_.reworkForAge(reworked, figuresAge_);
    AnthropometryFields fields = now;
    for (Number figure : kAgeRuleFigures) {
        if (now.*figure == shownAtFiguresAge_.*figure) fields.*figure = reworked.*figure;
    }
    if (now.NPCTGRASACORP == shownAtFiguresAge_.NPCTGRASACORP) fields.tableFat = reworked.tableFat;
    fields.AIDEAL = reworked.AIDEAL;
    fields.CPCTIDEALGRASA = reworked.CPCTIDEALGRASA;
    return fields;
}

void EVANTROPOMETRICA::REVISACALCS() {
    const AnthropometryFields before = readFields();
    AnthropometryFields after = before;
    bool missing = false;
    if (!reportingTableErrors([&] { missing = indicators_.REVISACALCS(after); })) return;
    writeFields(before, after);
    if (missing) showMissingBirthDate();
}

void EVANTROPOMETRICA::GETIDEAL() {
    AnthropometryFields fields;
    try {
        indicators_.GETIDEAL(fields);
    } catch (const xbase::Error&) {
        // Shown while painting, where no box may open: the range stays as it
        // was, and the skinfold chain reports the table when the user works.
        return;
    }
    AIDEAL_ = fields.AIDEAL;
    writeIdealText(fields.CPCTIDEALGRASA);
}

// The range's text is shown only and never stored, so writing it is no
// change of the user's; it is written only when it differs, so the paint it
// causes finds nothing more to write.
void EVANTROPOMETRICA::writeIdealText(const QString& text) {
    if (binder().value(kIdealText).toString() == text) return;
    quiet_ = true;
    binder().setValue(kIdealText, text);
    quiet_ = false;
}

void EVANTROPOMETRICA::paintEvent(QPaintEvent* event) {
    PAGINA2::paintEvent(event);
    GETIDEAL();
}

void EVANTROPOMETRICA::EDITCHANGE(QWidget* control) {
    if (!quiet_) PAGINA2::EDITCHANGE(control);
}

void EVANTROPOMETRICA::NUEVO() {
    if (!reportingTableErrors([this] { model_.newConsultation(pageName()); })) return;
    newConsultationShown();
    showValues(section().page());
    CARRYON();
    FORMA();
}

// The measurements carried are written as the program writes any field: the
// new evaluation counts as changed, and is saved once it has a basal energy.
void EVANTROPOMETRICA::CARRYON() {
    std::vector<std::pair<QString, double>> carried;
    if (!reportingTableErrors([&] { carried = vitaplena::CARRYON(model_); })) return;
    if (carried.empty()) return;
    for (const auto& [property, value] : carried) {
        if (property == kFrame) {
            binder().setValue(kFrame, static_cast<int>(value));
            markModified();
        } else {
            binder().setValue(property, value);
        }
    }
    writeNumber(anthropometry::kHabitualWeightPercentage, 0);
    worksOutCarriedIndicators();
}

// The ratio and the arm muscle area belong to the measures carried: a new
// evaluation saved after only its weight is typed keeps them, not zeros.
void EVANTROPOMETRICA::worksOutCarriedIndicators() {
    const AnthropometryFields before = readFields();
    AnthropometryFields after = before;
    indicators_.CALCICC(after);
    indicators_.CALCAMB(after);
    writeFields(before, after);
}

void EVANTROPOMETRICA::clearForAnotherPatient() {
    tableFat_ = 0;
    reworked_.clear();
    figuresAge_ = storedBirthDateAge();
    quiet_ = true;
    for (const char* name : kTypedOnly)
        ui::require<RIGHTSLE>(this, QString::fromLatin1(name))->setNumber(0);
    if (DFECHAF().empty()) {
        ui::require<QComboBox>(this, kFrame)->setCurrentIndex(-1);
        section().page().set(kFrame, QVariant());
    }
    quiet_ = false;
}

void EVANTROPOMETRICA::takeOwnValues() const {
    section().page().set(QString::fromLatin1(anthropometry::kIdealRange),
                         QVariantList{AIDEAL_.lower, AIDEAL_.upper});
}

void EVANTROPOMETRICA::setLayoutByAge(AnthropometryLayout layout) {
    auto* waistCaption = ui::require<QLabel>(this, QStringLiteral("TXTCINTURA"));
    waistCaption->setText(layout == AnthropometryLayout::Baby ? kBabyWaist : kWaistCaption);
    // The baby's caption takes two lines in the column: it grows to show
    // both rather than cut the second, as much up as down, so that it stays
    // beside its field and clear of the captions above and below; it goes
    // back for the others.
    const QRect laidOut = waistCaptionPlace_;
    const int grown = std::max(0, waistCaption->heightForWidth(laidOut.width()) - laidOut.height());
    waistCaption->setGeometry(laidOut.adjusted(0, -grown / 2, 0, grown - grown / 2));
    closeField(ui::require<RIGHTSLE>(this, QString::fromLatin1(kWaist)),
               layout == AnthropometryLayout::Child);
    for (const char* name : kClosedForChildren)
        closeField(ui::require<RIGHTSLE>(this, QString::fromLatin1(name)),
                   layout != AnthropometryLayout::Adult);
}

void EVANTROPOMETRICA::BEBE() {
    setLayoutByAge(AnthropometryLayout::Baby);
}

void EVANTROPOMETRICA::NINO() {
    setLayoutByAge(AnthropometryLayout::Child);
}

void EVANTROPOMETRICA::ADULTO() {
    setLayoutByAge(AnthropometryLayout::Adult);
}

void EVANTROPOMETRICA::MODEVALANTRO(xbase::Date today) {
    setLayoutByAge(
        vitaplena::MODEVALANTRO(model_.record().DNACIMIENTO, today, model_.facts().NEDAD));
}

// The energy page takes its basal energy from here, and the row saved keeps
// these figures: both must be those of the age the user has just typed, not
// of the one the weight was typed under, whichever view the page shows.
void EVANTROPOMETRICA::reworkForAge() {
    reworkFrom(figuresAge_);
}

// A figure is known for the rule's by being what the rule gives at the age
// it was worked out at: an evaluation shown as stored between two mends
// holds the stored birth date's figures, not the first mend's.
void EVANTROPOMETRICA::reworkFrom(RuleAge before) {
    reworked_.insert(DFECHAF());
    const AnthropometryFields fields = readFields();
    AnthropometryFields after = fields;
    if (!reportingTableErrors([&] { indicators_.reworkForAge(after, before); })) return;
    figuresAge_ = ruleAgeOf(model_);
    writeFields(fields, after);
    shownAtFiguresAge_ = readFields();
}

RuleAge EVANTROPOMETRICA::storedBirthDateAge() const {
    return ruleAgeOn(model_.record().DNACIMIENTO0, model_.sectionContext().today);
}

void EVANTROPOMETRICA::consultationChosen() {
    figuresAge_ = storedBirthDateAge();
    shownAtFiguresAge_ = readFields();
    if (!reworked_.contains(DFECHAF())) return;
    if (figuresAge_ == ruleAgeOf(model_)) return;
    reworkFrom(figuresAge_);
    markModified();
}

void EVANTROPOMETRICA::newConsultationShown() {
    figuresAge_ = ruleAgeOf(model_);
}

void EVANTROPOMETRICA::formView() {
    PAGINA2::formView();
    ui::require(this, QStringLiteral("PBRECIBE"))->show();
    ui::require(this, QStringLiteral("PBSEGMENTADO"))->setVisible(globals_().LBC418);
}

void EVANTROPOMETRICA::historyView() {
    PAGINA2::historyView();
    ui::require(this, QStringLiteral("PBRECIBE"))->hide();
    ui::require(this, QStringLiteral("PBSEGMENTADO"))->hide();
}

void EVANTROPOMETRICA::PBRECIBE() {
    const SettingsGlobals globals = globals_();
    RECIBEDATOS dialog(this, globals, configuredPortResolver());
    dialog.exec();
    if (!dialog.LDATOSTANITA() || dialog.CRECIBIDOS().trimmed().isEmpty()) return;
    const AnalyserLayout layout = analyserLayout(globals.LBC418);
    const AnalyserParse parse = parseAnalyserRecord(dialog.CRECIBIDOS(), layout);
    if (!parse.reading) {
        ui::messageBox(this, parse.refusal, ui::kProgramCaption, QMessageBox::Warning);
        return;
    }
    const AnthropometryFields before = readFields();
    AnthropometryFields after = before;
    DatedPageValues& values = section().page();
    SegmentValues segments = segmentsOf(values);
    bool missing = false;
    if (!reportingTableErrors([&] {
            missing =
                importAnalyserReading(*parse.reading, layout, indicators_, model_, after, segments);
        }))
        return;
    writeFields(before, after);
    putSegments(values, segments);
    markModified();
    if (missing) showMissingBirthDate();
}

void EVANTROPOMETRICA::PBSEGMENTADO() {
    auto* view = new SEGMENTADO(this, settings_, segmentsOf(section().page()));
    view->setAttribute(Qt::WA_DeleteOnClose);
    connect(view, &SEGMENTADO::segmentsAccepted, this, [this](const SegmentValues& accepted) {
        putSegments(section().page(), accepted);
        markModified();
    });
    view->open();
}

}  // namespace vitaplena
