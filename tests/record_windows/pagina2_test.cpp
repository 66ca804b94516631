/*
 * Exercises PAGINA2, the dated page, through PRUEBA, a page class built from a small layout over
 * PruebaSection, a section of its own on "Consulta4.DBF" in a data folder made by
 * RecordFolderTest. The fixture builds a RecordModel whose today is fixed at kToday, adds the
 * section, stores one patient and shows the page; openPatient then selects the patient and puts
 * the section's values and history on the page in the history view, as the record window leaves
 * it. The tests cover which controls each view shows, which user actions mark the page modified
 * while program writes do not, how values pass between page and section, and what "&Nuevo" and
 * "S&elecciona" do, including on an empty history and on a consultation deleted through another
 * table handle.
 */
#include "record/windows/pagina2.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "controls/browsers.h"
#include "controls/calcsle.h"
#include "controls/datesle.h"
#include "controls/numbersettings.h"
#include "platform/ui/date_text.h"
#include "platform/ui/layout_builder.h"
#include "record/dated_section.h"
#include "record/record_model.h"
#include "store/consultation_tables.h"
#include "store/shared_open.h"
#include "tests/record/new_patient.h"
#include "tests/record/record_test_folder.h"
#include "tests/record_windows/marking_steps.h"
#include "tests/support/dates.h"
#include "xbase/record_lock.h"
#include "xbase/table.h"

// A dated page offscreen over a section of its own on "Consulta4.DBF" of a
// data folder made by the program: its two views, what marks it modified,
// and the consultations "&Nuevo" and "S&elecciona" put on it.
namespace vitaplena {
namespace {

using testing::kFoods;
using testing::RecordFolderTest;
using testing::ymd;

// The model's clock returns this date, so every new consultation is dated it.
const xbase::Date kToday = ymd(2024, 6, 15);
// The later of the two stored consultations; the history's fresh position and the page after
// opening show it.
const xbase::Date kNewest = ymd(2011, 3, 5);
const xbase::Date kOldest = ymd(2010, 1, 10);

// Each name serves both as a key of the page's values and as the object name of the control that
// shows it.
const QString kGlucosa = QStringLiteral("GLUCOSA");
const QString kColesterol = QStringLiteral("COLESTEROL");
const QString kOtros = QStringLiteral("OTROS");

// Two laboratory values and the notes of "Consulta4.DBF", with a history of
// dates and glucose.
class PruebaSection : public DatedSection {
  public:
    // A section named "PRUEBA" whose history has two fields, the date and the glucose.
    PruebaSection()
        : DatedSection("PRUEBA", "Consulta4.DBF",
                       {{QStringLiteral("FECHA"), 'D', 8, 0}, {kGlucosa, 'N', 4, 0}}, {.open = 1}) {
    }

    void initialise(SectionContext& context) override {
        // The blank consultation: today's date, an empty stored date, not modified, both numbers 0
        // and empty notes, which "&Nuevo" is checked to show.
        page() = {
            context.today, {}, false, {{kGlucosa, 0.0}, {kColesterol, 0.0}, {kOtros, QString()}}};
    }
    void load(SectionContext& context) override {
        const xbase::Table& records = table(context);
        // DFECHA and DFECHAF both take the stored date; DFECHAF being set marks a consultation
        // that is already stored, while a new one keeps it empty.
        page().DFECHA = page().DFECHAF = records.getDate("FECHA");
        page().LMODIFICADO = false;
        page().set(kGlucosa, records.getNumber("GLUCOSA"));
        page().set(kColesterol, records.getNumber("COLESTEROL"));
        page().set(kOtros, QString::fromStdString(records.getText("OTROS")));
    }
    // Walks the table from its current record while it stays on the patient, one history row per
    // consultation with its date as a QDate and its glucose.
    void buildHistory(SectionContext& context) override {
        std::vector<BARRAYSERVER::Row> rows;
        for (xbase::Table& records = table(context); onPatient(context); records.skip())
            rows.push_back({ui::toQDate(records.getDate("FECHA")), records.getNumber("GLUCOSA")});
        // USE replaces every row of the history at once.
        history().USE(std::move(rows));
    }
    // Gives no caption to verify and writes no values back to the table.
    std::optional<QString> verifyCaption() const override { return std::nullopt; }
    void putValues(SectionContext& /*context*/, xbase::Table& /*table*/) override {}
};

// A function-local static, so every edit made by the layout shares one instance that outlives them
// all.
NumberSettings& numberSettings() {
    static NumberSettings shared;
    return shared;
}

// Places controls in columns of ten by id: id 113 goes to column 1, row 3, so x = 4 + 100 = 104
// and y = 4 + 16 × 3 = 52, each 90 by 12 dialog units.
ui::ControlSpec control(int id, const char* name, ui::ControlKind kind, const char* caption = "") {
    return {id, QString::fromLatin1(name), kind, QString::fromUtf8(caption),
            QRect(4 + 100 * ((id - 100) / 10), 4 + 16 * ((id - 100) % 10), 90, 12)};
}

template <typename Edit>
ui::ControlSpec edit(int id, const char* name) {
    // A custom control is made by the spec's make function with the parent the layout gives it.
    ui::ControlSpec spec = control(id, name, ui::ControlKind::Custom);
    spec.make = [](QWidget* parent) -> QWidget* { return new Edit(numberSettings(), parent); };
    return spec;
}

ui::ControlSpec grid(int id) {
    // The grid's object name "BRTABLA" is the name the page's BRTABLA accessor and the history
    // checks look up.
    ui::ControlSpec spec = control(id, "BRTABLA", ui::ControlKind::Custom);
    spec.make = [](QWidget* parent) -> QWidget* { return new BBROWSER(parent); };
    return spec;
}

// The form's fields and the history's controls, "CC" among them because its
// name is a part of the history names.
ui::WindowLayout pruebaLayout() {
    using ui::ControlKind;
    // The window's title and name, its size in dialog units, two empty parts, the controls in id
    // order and the table name the page records.
    return {
        QStringLiteral("Prueba"),
        QStringLiteral("Prueba"),
        QSize(320, 180),
        {},
        {},
        {control(100, "FTFECHA", ControlKind::FixedText, "&Fecha"), edit<DATESLE1>(101, "DFECHA"),
         control(102, "FTGLUCOSA", ControlKind::FixedText, "Glucosa"),
         edit<INLINECALCSLE>(103, "GLUCOSA"), edit<INLINECALCSLE>(104, "COLESTEROL"),
         control(105, "OTROS", ControlKind::MultiLineEdit), control(106, "NOTA", ControlKind::Edit),
         control(107, "AYUNO", ControlKind::CheckBox, "En ayunas"),
         control(108, "MANANA", ControlKind::RadioButton, "Mañana"),
         control(109, "LABORATORIO", ControlKind::ComboBox),
         control(110, "PBOTRO", ControlKind::PushButton, "&Otro"), grid(111),
         control(112, "NUEVO", ControlKind::PushButton, "&Nuevo"),
         control(113, "SELECCIONA", ControlKind::PushButton, "S&elecciona"),
         control(114, "CC", ControlKind::FixedText, "Consultas")},
        QStringLiteral("Consulta4.DBF")};
}

// A page class with a button of its own method, built in two steps, whose
// form view adds that button.
class PRUEBA : public PAGINA2 {
    Q_OBJECT
  public:
    PRUEBA(QWidget* parent, RecordModel& model) : PAGINA2(parent, model, "PRUEBA") {
        // The value names tie the form's edits to the section's values; the list entries are added
        // afterwards so a Down key has an entry to choose.
        buildPage(pruebaLayout(), {kGlucosa, kColesterol, kOtros});
        ui::require<QComboBox>(this, QStringLiteral("LABORATORIO"))
            ->addItems({QStringLiteral("Central"), QStringLiteral("Norte")});
    }
    // Counts clicks on the button named "PBOTRO", which reach the slot of the same name.
    int otherPressed = 0;
    // LMODIFICADO as each edit change found it, after the family rule.
    std::vector<bool> modifiedAtEditChange;

  public slots:
    void PBOTRO() { ++otherPressed; }

  protected:
    void EDITCHANGE(QWidget* control) override {
        // The base runs first so that LMODIFICADO is recorded after it has applied the family
        // rule.
        PAGINA2::EDITCHANGE(control);
        modifiedAtEditChange.push_back(LMODIFICADO());
    }
    void formView() override {
        // The button is shown after the base's form view, which would otherwise leave it as it
        // found it.
        PAGINA2::formView();
        ui::require(this, QStringLiteral("PBOTRO"))->show();
    }
    void historyView() override {
        PAGINA2::historyView();
        // Hidden after the base so that the history view never shows it.
        ui::require(this, QStringLiteral("PBOTRO"))->hide();
    }
};

// Answers the next message box with its button and keeps its text.
void closeNextMessage(QString& text) {
    // A zero-time shot runs once the message box's own event loop is turning, so it finds the box
    // that the click opened.
    QTimer::singleShot(0, [&text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // With no modal box open it does nothing and text stays as it was.
        if (box == nullptr) return;
        // text is captured by reference, so the caller's string must outlive the click that opens
        // the box.
        text = box->text();
        box->accept();
    });
}

class Pagina2Page : public RecordFolderTest {
  public:
    void SetUp() override {
        RecordFolderTest::SetUp();
        // The table's deleted-record flag is global; it is saved here and restored in TearDown so
        // other tests keep their own setting.
        hiddenBefore_ = xbase::Table::hideDeleted();
        // Deleted records must be hidden for a consultation deleted elsewhere to leave the
        // history.
        xbase::Table::setHideDeleted(true);
        model_ = std::make_unique<RecordModel>(dir.path(), kFoods, [] { return kToday; });
        // The section is added before the page is built, since the page finds its history by the
        // section name "PRUEBA".
        model_->addSection(std::make_unique<PruebaSection>());
        storePatient();
        page_ = std::make_unique<PRUEBA>(nullptr, *model_);
        page_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page_.get()));
    }
    void TearDown() override {
        // The page is destroyed before the model it was built over.
        page_.reset();
        model_.reset();
        xbase::Table::setHideDeleted(hiddenBefore_);
    }

    void storePatient() {
        // A patient number of 0 means the save failed.
        patient_ = testing::saveNewPatient(*model_, {"Ruiz", "Ana"});
        ASSERT_NE(patient_, 0u);
    }

    std::unique_ptr<xbase::Table> consultas() {
        // A second handle on the same file, opened shared beside the model's own.
        return xbase::Table::open(dir.path() + "/Consulta4.DBF", sharedTableOptions());
    }
    void storeConsultation(xbase::Date date, double glucosa, const char* otros) {
        auto records = consultas();
        records->append();
        records->putNumber("NUMERO", patient_);
        records->putDate("FECHA", date);
        records->putNumber("GLUCOSA", glucosa);
        // Cholesterol is stored as twice the glucose, so 88 gives the 176 a later test expects.
        records->putNumber("COLESTEROL", glucosa * 2);
        records->putString("OTROS", otros);
        records->commit();
    }
    // The patient opened with its history and newest consultation, the page
    // showing them in the history view, as the record window leaves it.
    void openPatient() {
        // Selecting the patient loads the section, which leaves it on the newest consultation.
        ASSERT_TRUE(model_->selectPatient(patient_));
        page_->showValues(model_->section("PRUEBA")->page());
        // TABLA switches to the history view, where every opened page starts.
        page_->TABLA();
    }

    template <typename T = QWidget>
    T* control(const QString& name) const {
        return ui::require<T>(page_.get(), name);
    }
    template <typename T = QWidget>
    T* control(const char* name) const {
        return control<T>(QString::fromLatin1(name));
    }
    double shownNumber(const QString& name) const { return control<INLINECALCSLE>(name)->number(); }
    QString shownNotes() const { return control<QPlainTextEdit>("OTROS")->toPlainText(); }
    // isVisible is false when the page itself is hidden, so neither view counts as shown then.
    bool inHistoryView() const {
        return control("BRTABLA")->isVisible() && !control("DFECHA")->isVisible();
    }
    bool inFormView() const {
        return !control("BRTABLA")->isVisible() && control("DFECHA")->isVisible();
    }
    // The chosen row is the consultation "S&elecciona" opens.
    void chooseRow(int row) { page_->BRTABLA()->selectRow(row); }

    std::unique_ptr<RecordModel> model_;
    std::unique_ptr<PRUEBA> page_;
    uint32_t patient_ = 0;
    bool hiddenBefore_ = false;
};

TEST_F(Pagina2Page, ItsControlListIsEveryControlOfTheLayoutButThePushButtons) {
    QStringList names;
    // The list keeps layout order and leaves out PBOTRO, NUEVO and SELECCIONA, while fixed texts
    // and the grid stay in.
    for (const QWidget* control : page_->ACONTROLES())
        names << control->objectName();
    EXPECT_EQ(names,
              QStringList({"FTFECHA", "DFECHA", "FTGLUCOSA", "GLUCOSA", "COLESTEROL", "OTROS",
                           "NOTA", "AYUNO", "MANANA", "LABORATORIO", "BRTABLA", "CC"}));
    EXPECT_EQ(page_->BRTABLA()->model(), &model_->section("PRUEBA")->history());
}

TEST_F(Pagina2Page, EachViewShowsItsOwnControlsOnly) {
    const struct {
        const char* name;
        bool inForm;
    } controls[] = {
        {"FTFECHA", true},  {"DFECHA", true}, {"GLUCOSA", true},     {"OTROS", true},
        {"NOTA", true},     {"AYUNO", true},  {"LABORATORIO", true}, {"PBOTRO", true},
        {"BRTABLA", false}, {"NUEVO", false}, {"SELECCIONA", false}, {"CC", false},
    };
    // The history view must not emit formShown and the form view must emit it once.
    QSignalSpy formShown(page_.get(), &PAGINA2::formShown);

    page_->TABLA();
    for (const auto& c : controls)
        EXPECT_EQ(control(c.name)->isVisible(), !c.inForm) << "history view: " << c.name;
    EXPECT_EQ(formShown.count(), 0);

    page_->FORMA();
    for (const auto& c : controls)
        EXPECT_EQ(control(c.name)->isVisible(), c.inForm) << "form view: " << c.name;
    EXPECT_TRUE(page_->isVisible());
    EXPECT_EQ(formShown.count(), 1);
}

TEST_F(Pagina2Page, AFormViewOfAHiddenPageLeavesItHidden) {
    page_->hide();
    page_->FORMA();
    // isHidden, unlike isVisible, reads each widget's own flag, telling a hidden page apart from
    // controls the form view left unhidden.
    EXPECT_TRUE(page_->isHidden());
    EXPECT_FALSE(control("DFECHA")->isHidden());
}

TEST_F(Pagina2Page, WhatTheUserChangesMarksThePageButAPushButtonDoesNot) {
    // Only what the user does marks the page; a push button and program writes to a list or check
    // box do not.
    const testing::MarkingStep<Pagina2Page> cases[] = {
        {"typing in a line edit",
         [](Pagina2Page& t) { QTest::keyClicks(t.control("NOTA"), QStringLiteral("ab")); }, true},
        {"typing in a memo",
         [](Pagina2Page& t) { QTest::keyClicks(t.control("OTROS"), QStringLiteral("ab")); }, true},
        {"typing in a numeric edit",
         [](Pagina2Page& t) { QTest::keyClicks(t.control("GLUCOSA"), QStringLiteral("7")); }, true},
        {"a check box clicked", [](Pagina2Page& t) { t.control<QCheckBox>("AYUNO")->click(); },
         true},
        {"a radio button clicked",
         [](Pagina2Page& t) { t.control<QRadioButton>("MANANA")->click(); }, true},
        {"a list entry chosen",
         [](Pagina2Page& t) { QTest::keyClick(t.control("LABORATORIO"), Qt::Key_Down); }, true},
        {"a push button clicked", [](Pagina2Page& t) { t.control<QPushButton>("PBOTRO")->click(); },
         false},
        {"a list entry set by the program",
         [](Pagina2Page& t) { t.control<QComboBox>("LABORATORIO")->setCurrentIndex(1); }, false},
        {"a check box set by the program",
         [](Pagina2Page& t) { t.control<QCheckBox>("AYUNO")->setChecked(true); }, false},
    };
    testing::expectMarking(
        *this, *page_, [this] { page_->NUEVO(); }, cases);
    // The push-button step clicks PBOTRO once, and that click must still reach its slot.
    EXPECT_EQ(page_->otherPressed, 1);
}

TEST_F(Pagina2Page, ShownValuesFillThePageWithoutMarkingIt) {
    DatedPageValues values{kNewest, kNewest, false, {}};
    values.set(kGlucosa, 95.0);
    values.set(kColesterol, 180.0);
    values.set(kOtros, QStringLiteral("Sin ayuno"));
    // Typing first makes the page modified, so the test shows showValues clearing the mark.
    QTest::keyClicks(control("NOTA"), QStringLiteral("x"));
    ASSERT_TRUE(page_->LMODIFICADO());

    page_->showValues(values);

    EXPECT_FALSE(page_->LMODIFICADO());
    EXPECT_EQ(shownNumber(kGlucosa), 95.0);
    EXPECT_EQ(shownNumber(kColesterol), 180.0);
    EXPECT_EQ(shownNotes(), QStringLiteral("Sin ayuno"));
    EXPECT_EQ(control<DATESLE1>("DFECHA")->date(), kNewest);
    EXPECT_EQ(page_->DFECHA(), kNewest);
    EXPECT_EQ(page_->DFECHAF(), kNewest);
}

// A page class may act on every change of an edit, the program's writes
// included; the page is still not modified by them.
TEST_F(Pagina2Page, ProgramWritesReachThePageHandlersWithoutMarkingThePage) {
    DatedPageValues values{kNewest, kNewest, false, {}};
    values.set(kGlucosa, 95.0);
    values.set(kOtros, QStringLiteral("Sin ayuno"));

    page_->showValues(values);

    // Writing the date, the numbers and the notes fires an edit change each, all seen with
    // LMODIFICADO false.
    EXPECT_GE(page_->modifiedAtEditChange.size(), 3u);  // the date, the numbers, the notes
    EXPECT_EQ(
        std::count(page_->modifiedAtEditChange.begin(), page_->modifiedAtEditChange.end(), true),
        0);
    EXPECT_FALSE(page_->LMODIFICADO());
}

TEST_F(Pagina2Page, TakenValuesAreWhatThePageHolds) {
    // After NUEVO the section's blank values are on the page, so untouched cholesterol stays 0.
    page_->NUEVO();
    control<INLINECALCSLE>(kGlucosa)->setNumber(101);
    control<DATESLE1>("DFECHA")->setDate(kNewest);
    QTest::keyClicks(control("OTROS"), QStringLiteral("Dieta"));

    page_->takeValues();

    const DatedPageValues& values = model_->section("PRUEBA")->page();
    EXPECT_EQ(values.DFECHA, kNewest);
    // A new consultation has no stored date, and takeValues leaves it empty.
    EXPECT_TRUE(values.DFECHAF.empty());
    // Typing the notes marked the page, and the flag is taken with the values.
    EXPECT_TRUE(values.LMODIFICADO);
    EXPECT_EQ(values.value(kGlucosa).toDouble(), 101.0);
    EXPECT_EQ(values.value(kColesterol).toDouble(), 0.0);
    EXPECT_EQ(values.value(kOtros).toString(), QStringLiteral("Dieta"));
}

TEST_F(Pagina2Page, NewStartsABlankConsultationDatedTodayInTheFormView) {
    // A stored consultation is shown first so that NUEVO must clear real values.
    storeConsultation(kNewest, 95, "Control");
    openPatient();
    ASSERT_EQ(shownNumber(kGlucosa), 95.0);
    QSignalSpy formShown(page_.get(), &PAGINA2::formShown);

    control<QPushButton>("NUEVO")->click();

    EXPECT_TRUE(inFormView());
    EXPECT_EQ(formShown.count(), 1);
    EXPECT_EQ(page_->DFECHA(), kToday);
    EXPECT_TRUE(page_->DFECHAF().empty());
    EXPECT_EQ(shownNumber(kGlucosa), 0.0);
    EXPECT_TRUE(shownNotes().isEmpty());
    EXPECT_FALSE(page_->LMODIFICADO());
}

TEST_F(Pagina2Page, SelectOnAnEmptyHistoryStartsANewConsultationDatedToday) {
    openPatient();
    // No consultation is stored, so the history is empty.
    ASSERT_EQ(page_->BRTABLA()->model()->rowCount(), 0);

    // With no row to open, "S&elecciona" behaves as "&Nuevo" and starts a consultation dated
    // today.
    control<QPushButton>("SELECCIONA")->click();

    EXPECT_TRUE(inFormView());
    EXPECT_EQ(page_->DFECHA(), kToday);
    EXPECT_EQ(control<DATESLE1>("DFECHA")->date(), kToday);
    EXPECT_TRUE(page_->DFECHAF().empty());
    EXPECT_FALSE(page_->LMODIFICADO());
}

TEST_F(Pagina2Page, SelectOpensTheConsultationOfTheChosenRowInTheFormView) {
    storeConsultation(kOldest, 88, "Primera");
    storeConsultation(kNewest, 95, "Control");
    openPatient();
    ASSERT_EQ(page_->BRTABLA()->model()->rowCount(), 2);
    QSignalSpy formShown(page_.get(), &PAGINA2::formShown);

    // The history lists the newest first, so row 1 is the oldest consultation.
    chooseRow(1);
    control<QPushButton>("SELECCIONA")->click();

    EXPECT_TRUE(inFormView());
    EXPECT_EQ(formShown.count(), 1);
    EXPECT_EQ(page_->DFECHA(), kOldest);
    EXPECT_EQ(page_->DFECHAF(), kOldest);
    EXPECT_EQ(shownNumber(kGlucosa), 88.0);
    // Cholesterol is loaded from the table, twice the stored glucose of 88.
    EXPECT_EQ(shownNumber(kColesterol), 176.0);
    EXPECT_EQ(shownNotes(), QStringLiteral("Primera"));
    EXPECT_FALSE(page_->LMODIFICADO());
}

TEST_F(Pagina2Page, AFreshHistoryStandsOnItsNewestConsultation) {
    storeConsultation(kOldest, 88, "Primera");
    storeConsultation(kNewest, 95, "Control");
    openPatient();
    // Leaving and re-entering the history view gives it a fresh position on the newest row.
    page_->FORMA();
    page_->TABLA();

    control<QPushButton>("SELECCIONA")->click();

    EXPECT_EQ(page_->DFECHAF(), kNewest);
    EXPECT_EQ(shownNumber(kGlucosa), 95.0);
}

TEST_F(Pagina2Page, SelectOfAConsultationDeletedElsewhereShowsNothingAndStaysInTheHistory) {
    storeConsultation(kOldest, 88, "Primera");
    storeConsultation(kNewest, 95, "Control");
    openPatient();
    chooseRow(1);
    {
        auto records = consultas();
        // Seeks by the "PRINCIPAL" order with the key made from the patient and the consultation
        // date.
        records->setOrder("PRINCIPAL");
        ASSERT_TRUE(records->seek(xbase::Value::character(consultationKey(patient_, kOldest))));
        // The record is locked for the delete and released as the block ends.
        const xbase::RecordLock lock(*records);
        records->deleteRecord();
        records->commit();
    }
    QString message;
    // Armed before the click, since the modal box blocks the click until the box is answered.
    closeNextMessage(message);

    control<QPushButton>("SELECCIONA")->click();

    // The message names the missing consultation's date in the program's date text.
    EXPECT_TRUE(message.contains(ui::dateText(kOldest))) << message.toStdString();
    EXPECT_TRUE(inHistoryView());
    // The history is rebuilt without the deleted record, leaving one row.
    EXPECT_EQ(page_->BRTABLA()->model()->rowCount(), 1);
    // The page falls back to the newest remaining consultation.
    EXPECT_EQ(page_->DFECHAF(), kNewest);
    EXPECT_EQ(shownNumber(kGlucosa), 95.0);
    EXPECT_EQ(shownNotes(), QStringLiteral("Control"));
}

}  // namespace
}  // namespace vitaplena

#include "pagina2_test.moc"
