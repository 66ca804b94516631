#include "record/windows/personales.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <utility>

#include "controls/datesle.h"
#include "platform/ui/date_text.h"
#include "platform/ui/layout_builder.h"
#include "record/age_class.h"
#include "record/record_choices.h"
#include "record/record_dates.h"
#include "record/windows/personales_layout.h"
#include "store/table_layouts.h"

namespace vitaplena {
namespace {

// The layout built on the window before the binder looks for its controls.
ui::WindowLayout builtOn(QWidget* window, NumberSettings& settings) {
    ui::WindowLayout layout = personalesLayout(settings);
    window->setObjectName(QStringLiteral("PERSONALES"));
    ui::buildLayout(window, layout);
    return layout;
}

QString withoutTrailingBlanks(QString text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    text.truncate(end);
    return text;
}

// The list item's data is the letter the patient table keeps.
QVariant storedSex(const QString& CSEXO) {
    const std::optional<size_t> item = sexItemFor(CSEXO.toStdString());
    if (!item) return {};
    return QString::fromStdString(ASEXOS()[*item]).left(1);
}

void setShown(QWidget* caption, QWidget* field, bool shown) {
    caption->setVisible(shown);
    field->setVisible(shown);
}

}  // namespace

PERSONALES::PERSONALES(QWidget* parent, NumberSettings& settings, Today today)
    : QWidget(parent), today_(std::move(today)), binder_(this, builtOn(this, settings)) {
    // The layout's rectangle takes in the calendar button; place both.
    birthDate()->setLayoutGeometry(birthDate()->geometry());
    // The field says, as the user leaves it, what a save would say of it.
    birthDate()->setFaultTeller([this](const QString&) -> std::optional<QString> {
        const std::optional<QString> fault = birthDateFault();
        if (!fault) return std::nullopt;
        return asSentence(*fault);
    });
    linkCaptions();
    limitTexts();
    watchEdits();
    POSTINIT();
}

// The birth date outlives this part of the page: losing the focus as the
// page goes, it tells by its own rule.
PERSONALES::~PERSONALES() {
    birthDate()->setFaultTeller({});
}

void PERSONALES::POSTINIT() {
    fillSexes();
    DISPEDAD();
    DISPCLAS();
}

QLineEdit* PERSONALES::edit(const char* name) const {
    return ui::require<QLineEdit>(this, QString::fromLatin1(name));
}

QComboBox* PERSONALES::sexList() const {
    return ui::require<QComboBox>(this, QStringLiteral("CSEXO"));
}

DATESLE* PERSONALES::birthDate() const {
    return ui::require<DATESLE>(this, QStringLiteral("DNACIMIENTO"));
}

void PERSONALES::fillSexes() {
    for (const std::string& item : ASEXOS()) {
        const QString text = QString::fromStdString(item);
        sexList()->addItem(text, text.left(1));
    }
    sexList()->setCurrentIndex(-1);
}

// Each caption sits just before its field in the layout; its mnemonic
// moves the focus there.
void PERSONALES::linkCaptions() {
    for (int id = 100; id <= 116; id += 2) {
        auto* caption = qobject_cast<QLabel*>(ui::controlById(this, id));
        if (caption != nullptr) caption->setBuddy(ui::controlById(this, id + 1));
    }
}

// An edit takes no more than its field keeps, so nothing typed is cut off
// when it is stored.
void PERSONALES::limitTexts() {
    for (const ui::Binder::Bound& bound : binder_.bound()) {
        auto* text = qobject_cast<QLineEdit*>(bound.control);
        for (const xbase::FieldSpec& field : layouts::pacientes().fields) {
            if (text != nullptr && field.type == 'C' &&
                bound.field == QString::fromStdString(field.name))
                text->setMaxLength(field.length);
        }
    }
}

void PERSONALES::watchEdits() {
    for (QLineEdit* field : findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
        if (auto* date = qobject_cast<DATESLE*>(field)) {
            // The date edit reads what was typed as it loses the focus; the
            // age follows once it has.
            connect(date, &RIGHTSLE::focusChange, &ownPart_, [this] { EDITFOCUSCHANGE(); });
            connect(date, &RIGHTSLE::valueEntered, &ownPart_, [this] { EDITFOCUSCHANGE(); });
            connect(date, &RIGHTSLE::editChange, this, &PERSONALES::userEdited);
            continue;
        }
        field->installEventFilter(this);
        if (!field->isReadOnly())
            connect(field, &QLineEdit::textEdited, this, &PERSONALES::userEdited);
    }
    connect(sexList(), &QComboBox::activated, this, &PERSONALES::userEdited);
    // The sex decides the class, and with it every woman's or man's value of
    // the other pages: it takes effect as it is chosen, not at the next
    // focus change of an edit, which a move to another tab never brings.
    connect(sexList(), &QComboBox::activated, this, &PERSONALES::EDITFOCUSCHANGE);
}

bool PERSONALES::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) EDITFOCUSCHANGE();
    return QWidget::eventFilter(watched, event);
}

void PERSONALES::EDITFOCUSCHANGE() {
    DISPEDAD();
    DISPCLAS();
}

void PERSONALES::userEdited() {
    if (!loading_) modified_ = true;
}

void PERSONALES::showRow(const PatientRow& row) {
    loading_ = true;
    binder_.setValue(QStringLiteral("NOMBRES"), row.CNOMBRES);
    binder_.setValue(QStringLiteral("APELLIDOS"), row.CAPELLIDOS);
    binder_.setValue(QStringLiteral("NACIMIENTO"), ui::toQDate(row.DNACIMIENTO));
    binder_.setValue(QStringLiteral("SEXO"), storedSex(row.CSEXO));
    binder_.setValue(QStringLiteral("OCUPACION"), row.COCUPACION);
    binder_.setValue(QStringLiteral("TELEFONOS"), row.CTELEFONOS);
    binder_.setValue(QStringLiteral("EMAIL"), row.CEMAIL);
    loading_ = false;
    modified_ = false;
    warnedBirth_ = {};
    shownBirth_ = row.DNACIMIENTO;
}

PatientRow PERSONALES::values(PatientRow row) const {
    const auto text = [this](const char* field) {
        return withoutTrailingBlanks(binder_.value(QString::fromLatin1(field)).toString());
    };
    row.CNOMBRES = text("NOMBRES");
    row.CAPELLIDOS = text("APELLIDOS");
    row.COCUPACION = text("OCUPACION");
    row.CTELEFONOS = text("TELEFONOS");
    row.CEMAIL = text("EMAIL");
    row.DNACIMIENTO = ui::fromQDate(binder_.value(QStringLiteral("NACIMIENTO")).toDate());
    const QVariant sex = binder_.value(QStringLiteral("SEXO"));
    if (sex.isValid()) row.CSEXO = sex.toString();
    return row;
}

uint32_t PERSONALES::NANIOS() const {
    return NEDAD(age_);
}

QWidget* PERSONALES::refusedBirthDate() const {
    return birthDateFault() ? birthDate() : nullptr;
}

std::optional<QString> PERSONALES::birthDateFault() const {
    return recordDateFault(recordDateField(birthDate()->objectName()), birthDate()->displayText(),
                           shownBirth_, today_());
}

void PERSONALES::DISPEDAD() {
    const xbase::Date birth = birthDate()->date();
    const std::optional<QString> fault = birth.empty() ? std::nullopt : birthDateFault();
    age_ = fault ? PatientAge{} : patientAge(birth, today_());
    if (age_.status == AgeStatus::BornAfterToday)
        reportSlip(birth, bornAfterTodayMessage());
    else if (fault)
        reportSlip(birth, birth > today_() ? bornAfterTodayMessage() : asSentence(*fault));
    else
        warnedBirth_ = {};
    QWidget* caption = ui::require(this, QStringLiteral("FTEDAD"));
    if (age_.status != AgeStatus::Known) return setShown(caption, edit("EDAD"), false);
    edit("EDAD")->setText(ageText(age_));
    setShown(caption, edit("EDAD"), true);
    emit ageComputed(birth, NEDAD(age_));
}

void PERSONALES::hideAgeOfRefusedDate() {
    if (birthDateFault())
        setShown(ui::require(this, QStringLiteral("FTEDAD")), edit("EDAD"), false);
}

void PERSONALES::reportSlip(xbase::Date birth, const QString& message) {
    if (birth == warnedBirth_) return;
    warnedBirth_ = birth;
    emit birthDateSlip(message);
}

void PERSONALES::DISPCLAS() {
    const std::optional<AgeClassView> view = ageClassView(sexList()->currentText(), age_);
    QWidget* caption = ui::require(this, QStringLiteral("FTCLASIFICACION"));
    if (!view) return setShown(caption, edit("CCLASIFICACION"), false);
    edit("CCLASIFICACION")->setText(view->CCLASIFICACION);
    setShown(caption, edit("CCLASIFICACION"), true);
    emit classShown(view->LESMUJER, view->showsGynaecology);
}

}  // namespace vitaplena
