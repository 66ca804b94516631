#include "record/windows/pagina2.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <stdexcept>
#include <utility>

#include "controls/browsers.h"
#include "controls/datesle.h"
#include "platform/ui/date_text.h"
#include "platform/ui/engine_error_text.h"
#include "platform/ui/field_focus.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/list_controls.h"
#include "platform/ui/message_box.h"
#include "record/dated_section.h"
#include "record/record_dates.h"
#include "record/record_error.h"
#include "record/record_model.h"
#include "xbase/error.h"

namespace vitaplena {
namespace {

const QString kDateControl = QStringLiteral("DFECHA");

DatedSection& sectionOf(RecordModel& model, const std::string& pageName) {
    DatedSection* section = model.section(pageName);
    if (section == nullptr) throw std::out_of_range("no section for page " + pageName);
    return *section;
}

bool isPushButton(ui::ControlKind kind) {
    return kind == ui::ControlKind::PushButton || kind == ui::ControlKind::DefaultButton;
}

bool hasControl(const ui::WindowLayout& layout, const QString& name) {
    for (const ui::ControlSpec& spec : layout.controls) {
        if (spec.name.compare(name, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

// The page is hidden while its controls switch, as the views have always
// done it, and gets back its own visibility afterwards: a page on a tab not
// chosen stays hidden.
class HiddenWhile {
  public:
    explicit HiddenWhile(QWidget* page) : page_(page), wasHidden_(page->isHidden()) {
        page_->hide();
    }
    ~HiddenWhile() { page_->setHidden(wasHidden_); }
    HiddenWhile(const HiddenWhile&) = delete;
    HiddenWhile& operator=(const HiddenWhile&) = delete;

  private:
    QWidget* page_;
    bool wasHidden_;
};

}  // namespace

PAGINA2::PAGINA2(QWidget* parent, RecordModel& model, std::string pageName,
                 const ui::WindowLayout& layout, std::vector<QString> properties)
    : PAGINA2(parent, model, std::move(pageName)) {
    buildPage(layout, std::move(properties));
}

PAGINA2::PAGINA2(QWidget* parent, RecordModel& model, std::string pageName)
    : QWidget(parent),
      model_(model),
      pageName_(std::move(pageName)),
      section_(sectionOf(model, pageName_)) {
    setObjectName(QString::fromStdString(pageName_));
}

// The date fields outlive this part of the page: one losing the focus as
// the page goes tells by its own rule.
PAGINA2::~PAGINA2() {
    for (auto& [field, filled] : dateFields_)
        field->setFaultTeller({});
}

void PAGINA2::buildPage(const ui::WindowLayout& layout, std::vector<QString> properties) {
    ui::buildLayout(this, layout);
    collectControls(layout);
    grid_ = ui::require<BBROWSER>(this, QStringLiteral("BRTABLA"));
    nuevo_ = ui::require<QPushButton>(this, QStringLiteral("NUEVO"));
    selecciona_ = ui::require<QPushButton>(this, QStringLiteral("SELECCIONA"));
    grid_->setModel(&section_.history());
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // A history filled anew stands on its first row, the newest
    // consultation, as "S&elecciona" finds it.
    connect(&section_.history(), &QAbstractItemModel::modelReset, grid_, [this] {
        if (grid_->model()->rowCount() > 0) grid_->selectRow(0);
    });
    bindValues(layout, std::move(properties));
}

// Every control the layout built, each found by its id: a control without a
// name would answer to any name.
void PAGINA2::collectControls(const ui::WindowLayout& layout) {
    for (const ui::ControlSpec& spec : layout.controls) {
        QWidget* control = ui::controlById(this, spec.id);
        watch(control);
        if (!isPushButton(spec.kind)) controls_.push_back(control);
        if (auto* date = qobject_cast<DATESLE1*>(control)) watchDate(date);
    }
}

// The field tells, as the user leaves it, what a save would say of it.
void PAGINA2::watchDate(DATESLE1* date) {
    const size_t field = dateFields_.size();
    dateFields_.push_back({date, {}});
    date->setFaultTeller([this, field](const QString& typed) -> std::optional<QString> {
        const std::optional<QString> fault = dateFault(field, typed);
        if (!fault) return std::nullopt;
        return asSentence(*fault);
    });
}

void PAGINA2::bindValues(const ui::WindowLayout& layout, std::vector<QString> properties) {
    properties_ = std::move(properties);
    std::vector<ui::Binder::Binding> bindings;
    for (const QString& property : properties_)
        bindings.push_back({property, property});
    hasDateControl_ = hasControl(layout, kDateControl);
    if (hasDateControl_) bindings.push_back({kDateControl, kDateControl});
    binder_ = std::make_unique<ui::Binder>(this, layout.name, bindings);
}

void PAGINA2::watch(QWidget* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // The program's own edits (controls/) are line edits as well.
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { EDITCHANGE(edit); });
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(control)) {
        connect(text, &QPlainTextEdit::textChanged, this, [this, text] { EDITCHANGE(text); });
    } else if (auto* rich = qobject_cast<QTextEdit*>(control)) {
        connect(rich, &QTextEdit::textChanged, this, [this, rich] { EDITCHANGE(rich); });
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        connect(button, &QAbstractButton::clicked, this, [this, button] { BUTTONCLICK(button); });
    } else if (auto* dropDown = qobject_cast<QComboBox*>(control)) {
        // activated: the user's choice, never the program's.
        connect(dropDown, &QComboBox::activated, this,
                [this, dropDown] { LISTBOXSELECT(dropDown); });
    } else if (auto* list = qobject_cast<QListWidget*>(control)) {
        // A list tells the program's changes of its row as well; only those
        // made while the page is not being filled are the user's.
        connect(list, &QListWidget::currentRowChanged, this, [this, list] {
            if (!loading_) LISTBOXSELECT(list);
        });
    }
}

xbase::Date PAGINA2::DFECHA() const {
    if (!hasDateControl_) return shownDate_;
    return ui::fromQDate(binder_->value(kDateControl).toDate());
}

void PAGINA2::showValues(const DatedPageValues& values) {
    loading_ = true;
    for (const QString& property : properties_)
        binder_->setValue(property, values.value(property));
    if (hasDateControl_) binder_->setValue(kDateControl, ui::toQDate(values.DFECHA));
    loading_ = false;
    for (auto& [field, filled] : dateFields_)
        filled = field->date();
    shownDate_ = values.DFECHA;
    loadedDate_ = values.DFECHAF;
    modified_ = values.LMODIFICADO;
}

void PAGINA2::takeValues() const {
    DatedPageValues& values = section_.page();
    values.DFECHA = DFECHA();
    values.LMODIFICADO = modified_;
    for (const QString& property : properties_)
        values.set(property, binder_->value(property));
    values.dateFaults = dateFaults();
}

QStringList PAGINA2::dateFaults() const {
    QStringList faults;
    for (size_t field = 0; field < dateFields_.size(); ++field) {
        const std::optional<QString> fault =
            dateFault(field, dateFields_[field].first->displayText());
        if (fault) faults << *fault;
    }
    return faults;
}

QList<QWidget*> PAGINA2::refusedDateFields() const {
    QList<QWidget*> refused;
    for (size_t field = 0; field < dateFields_.size(); ++field) {
        if (dateFault(field, dateFields_[field].first->displayText()))
            refused << dateFields_[field].first;
    }
    return refused;
}

QWidget* PAGINA2::passedOverField() const {
    const DatedPageValues& values = section_.page();
    if (!values.LMODIFICADO || !values.dateFaults.isEmpty() || section_.wantsSave()) return nullptr;
    if (values.DFECHA.empty() && hasDateControl_) return ui::require(this, kDateControl);
    return missingField();
}

std::optional<QString> PAGINA2::dateFault(size_t field, const QString& typed) const {
    const auto& [edit, filled] = dateFields_[field];
    return recordDateFault(recordDateField(edit->objectName()), typed, filled,
                           model_.sectionContext().today);
}

void PAGINA2::showSectionValues() {
    if (section_.page().dateFaults.isEmpty()) showValues(section_.page());
}

void PAGINA2::FORMA() {
    {
        const HiddenWhile hidden(this);
        for (QWidget* control : controls_)
            control->setVisible(!ui::isListControl(control->objectName()));
    }
    emit formShown();
    formView();
    // The button that led here is hidden with the history: what is typed
    // next goes to the form.
    ui::focusFirstField(this);
}

void PAGINA2::TABLA() {
    for (QWidget* control : controls_)
        control->setVisible(ui::isListControl(control->objectName()));
    historyView();
}

bool PAGINA2::inFormView() const {
    return grid_->isHidden();
}

void PAGINA2::formView() {
    showHistoryButtons(false);
}

void PAGINA2::historyView() {
    showHistoryButtons(true);
}

void PAGINA2::showHistoryButtons(bool shown) {
    nuevo_->setVisible(shown);
    selecciona_->setVisible(shown);
    grid_->setVisible(shown);
}

void PAGINA2::NUEVO() {
    try {
        model_.newConsultation(pageName_);
    } catch (const RecordError& error) {
        return ui::messageBox(this, error.message(), ui::kProgramCaption, QMessageBox::Warning);
    } catch (const xbase::Error& error) {
        return ui::messageBox(this, ui::failureText(error), ui::kProgramCaption,
                              QMessageBox::Warning);
    }
    startedNew();
}

void PAGINA2::startedNew() {
    showValues(section_.page());
    modified_ = false;
    FORMA();
    newConsultationShown();
}

void PAGINA2::SELECCIONA() {
    const xbase::Date date = chosenDate();
    if (date.empty()) return NUEVO();
    SelectResult result;
    try {
        result = model_.SELECCIONA(pageName_, date);
    } catch (const RecordError& error) {
        return ui::messageBox(this, error.message(), ui::kProgramCaption, QMessageBox::Warning);
    } catch (const xbase::Error& error) {
        return ui::messageBox(this, ui::failureText(error), ui::kProgramCaption,
                              QMessageBox::Warning);
    }
    switch (result.outcome) {
        case SelectOutcome::Loaded: {
            showValues(section_.page());
            consultationChosen();
            {
                const HiddenWhile hidden(this);
                FORMA();
            }
            // The form's first field could take no focus while the page was
            // hidden; the button pressed by its letter keeps none either.
            ui::focusFirstField(this);
            return;
        }
        case SelectOutcome::Started:
            return startedNew();
        case SelectOutcome::Missing:
            // Nothing is shown: the section stands on no record of that date,
            // and whatever record the table was left on is not this one.
            return ui::messageBox(this, result.message);
    }
}

// The date of the grid's current row: its first field.
xbase::Date PAGINA2::chosenDate() const {
    const QModelIndex current = grid_->currentIndex();
    if (!current.isValid()) return {};
    return ui::fromQDate(section_.history().value(current.row(), 0).toDate());
}

void PAGINA2::EDITCHANGE(QWidget* /*control*/) {
    markModified();
}

void PAGINA2::BUTTONCLICK(QAbstractButton* control) {
    if (qobject_cast<QCheckBox*>(control) != nullptr ||
        qobject_cast<QRadioButton*>(control) != nullptr)
        markModified();
}

void PAGINA2::LISTBOXSELECT(QWidget* /*control*/) {
    markModified();
}

void PAGINA2::markModified() {
    if (!loading_) modified_ = true;
}

}  // namespace vitaplena
