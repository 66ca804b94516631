#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <memory>
#include <string>

#include "assessment/windows/assessment_page_makers.h"
#include "controls/button_mnemonics.h"
#include "controls/datesle.h"
#include "diet/windows/diet_page_makers.h"
#include "platform/report/report_preview.h"
#include "platform/ui/layout_builder.h"
#include "record/windows/expediente.h"
#include "store/app_context.h"
#include "store/shared_open.h"
#include "tests/assessment/shipped_record_folder.h"
#include "tests/diet_windows/diet_record_window.h"
#include "tests/record/record_test_folder.h"
#include "tests/support/datafolder.h"
#include "tests/support/dates.h"
#include "tests/support/message_box_watcher.h"
#include "tests/support/print_answers.h"
#include "tests/support/quick_typing.h"

// The record's date fields as a dietitian types them in the program's record
// window: a date that is no date, a year typed short, a blank date and a
// birth date after today, then "&Guardar" or a print that saves first. What
// is refused is told naming the field, stores nothing of its page and stays
// on screen to be mended; the date stored stays as it was.
namespace vitaplena {
namespace {

using testing::ymd;

const xbase::Date kToday = ymd(2026, 3, 1);
const xbase::Date kBorn = ymd(1990, 3, 10);
const xbase::Date kVisit = ymd(2026, 2, 1);
const xbase::Date kFum = ymd(2026, 1, 15);
const xbase::Date kLongAgo = ymd(1899, 12, 31);

using Dialogs = testing::PrintAnswers;

class RecordDates : public testing::DietRecordWindowTest {
  protected:
    void SetUp() override {
        DietRecordWindowTest::SetUp();
        for (const char* file : {"Equivalentes.Dbf", "Recomienda.DBF"})
            testing::shipReferenceTable(dir.path(), file);
        for (const char* file : {"GuiaAlim.RPT", "Recordatorios.RPT"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(VITAPLENA_REPORTS_DIR "/") + file,
                                    QString::fromStdString(dir.path() + "/" + file)));
        storePatient();
        ASSERT_NO_FATAL_FAILURE(openWindow(kToday));
        const Dialogs dialogs;
        openPatient();
        EXPECT_EQ(dialogs.told(), QString());
    }

    // A woman with a gynaecology consultation of kVisit and its FUM, and one
    // dated before 1900.
    void storePatient() {
        const double number = storeWoman(kBorn, kToday);
        auto visits = xbase::Table::open(dir.path() + "/Consulta5.DBF", sharedTableOptions());
        for (const xbase::Date date : {kLongAgo, kVisit}) {
            visits->append();
            visits->putNumber("NUMERO", number);
            visits->putDate("FECHA", date);
            if (date == kVisit) visits->putDate("FUM", kFum);
            visits->commit();
        }
    }

    // The page of that name, shown; what it tells on its way (a guide
    // without an energy requirement) is answered.
    QWidget* show(const char* page) const {
        const Dialogs dialogs;
        auto* shown = control(window_.get(), page);
        control<QTabWidget>(window_.get(), "TABDATOS")->setCurrentWidget(shown);
        QCoreApplication::processEvents();
        return shown;
    }
    // A dated page in its form view: the newest consultation, or a new one.
    QWidget* showForm(const char* page, const char* button) const {
        const Dialogs dialogs;
        QWidget* shown = show(page);
        if (control(shown, "BRTABLA")->isVisible()) click(shown, button);
        return shown;
    }
    // Types digits over a date field from its first place (a blank text
    // empties it) and leaves it as a click elsewhere does, or for nowhere;
    // gives what the page told meanwhile.
    static QString typeDate(DATESLE1* field, const char* digits, QWidget* next = nullptr) {
        const Dialogs dialogs;
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        field->setCursorPosition(0);
        QTest::keyClicks(field, QString::fromLatin1(digits));
        if (next != nullptr)
            next->setFocus(Qt::MouseFocusReason);
        else
            field->clearFocus();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        return dialogs.told();
    }
    std::unique_ptr<xbase::Table> table(const char* name) const {
        return xbase::Table::open(dir.path() + "/" + name, sharedTableOptions());
    }
    xbase::Date storedBirth() const {
        auto patients = table("Pacientes.DBF");
        patients->goTop();
        return patients->getDate("NACIMIENTO");
    }
    // The FUM of the patient's consultation of date; empty when it has none.
    xbase::Date storedFum(xbase::Date date) const {
        auto visits = table("Consulta5.DBF");
        for (visits->goTop(); !visits->eof(); visits->skip(1)) {
            if (visits->getDate("FECHA") == date) return visits->getDate("FUM");
        }
        ADD_FAILURE() << "no consultation of " << date.dtos();
        return {};
    }
    uint32_t rows(const char* name) const { return table(name)->recCount(); }
};

// What a date typed into a field and saved with "&Guardar" gives.
struct SavedCase {
    const char* page;
    const char* field;
    const char* typed;
    const char* told;  // what the save tells; nullptr: the date is stored
    xbase::Date stored;
};

class SavedDates : public RecordDates, public ::testing::WithParamInterface<SavedCase> {};

TEST_P(SavedDates, AreRefusedNamingTheFieldOrStored) {
    const SavedCase& c = GetParam();
    const bool personal = std::string(c.page) == "PERSONALES";
    QWidget* page = personal ? show(c.page) : showForm(c.page, "SELECCIONA");
    auto* field = control<DATESLE1>(page, c.field);
    const uint32_t visits = rows("Consulta5.DBF");
    typeDate(field, c.typed, control(page, personal ? "CNOMBRES" : "CMENARQUIA"));
    const QString shown = field->displayText();
    Dialogs dialogs;
    click(window_.get(), "PBGUARDAR");
    if (c.told != nullptr) {
        EXPECT_TRUE(dialogs.told().contains(QString::fromUtf8(c.told)))
            << dialogs.told().toStdString();
        EXPECT_EQ(field->displayText(), shown);
        EXPECT_TRUE(window_->model().hasUnsavedChanges());
    } else {
        EXPECT_FALSE(window_->model().hasUnsavedChanges()) << dialogs.told().toStdString();
    }
    EXPECT_EQ(rows("Consulta5.DBF"), visits);
    EXPECT_EQ(personal ? storedBirth() : storedFum(kVisit), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    RecordDateFields, SavedDates,
    ::testing::Values(
        SavedCase{"PERSONALES", "DNACIMIENTO", "31022026",
                  "la fecha de nacimiento «31/02/2026» no existe en el calendario", kBorn},
        SavedCase{"PERSONALES", "DNACIMIENTO", "01010202",
                  "la fecha de nacimiento «01/01/0202» es anterior a 1900", kBorn},
        SavedCase{"PERSONALES", "DNACIMIENTO", "02032026",
                  "la fecha de nacimiento «02/03/2026» es posterior a la fecha de hoy", kBorn},
        SavedCase{"PERSONALES", "DNACIMIENTO", "", nullptr, {}},
        SavedCase{"GINECOLOGICOS", "DFUM", "31022026",
                  "Datos Ginecológicos: la FUM «31/02/2026» no existe en el calendario.", kFum},
        SavedCase{"GINECOLOGICOS", "DFUM", "01010202",
                  "Datos Ginecológicos: la FUM «01/01/0202» es anterior a 1900.", kFum},
        SavedCase{"GINECOLOGICOS", "DFUM", "02032026", nullptr, ymd(2026, 3, 2)},
        SavedCase{"GINECOLOGICOS", "DFUM", "", nullptr, {}},
        SavedCase{"GINECOLOGICOS", "DFECHA", "31022026",
                  "Datos Ginecológicos: la fecha «31/02/2026» no existe en el calendario.", kFum},
        SavedCase{"GINECOLOGICOS", "DFECHA", "01010202",
                  "Datos Ginecológicos: la fecha «01/01/0202» es anterior a 1900.", kFum}));

// What a date typed into a page that prints, then its print, gives.
struct PrintedCase {
    const char* page;
    const char* table;  // the page's table, which the print must leave as it was
    const char* typed;
    const char* told;
};

class PrintedDates : public RecordDates, public ::testing::WithParamInterface<PrintedCase> {};

TEST_P(PrintedDates, PrintNothingStoreNothingAndSayWhy) {
    const PrintedCase& c = GetParam();
    QWidget* page = showForm(c.page, "NUEVO");
    auto* field = control<DATESLE1>(page, "DFECHA");
    const uint32_t before = rows(c.table);
    typeDate(field, c.typed);
    const QString shown = field->displayText();
    Dialogs dialogs;
    if (std::string(c.page) == "REPORTES")
        click(control(page, "RANALISISDIETA"), "VISTAPREVIA");
    else
        click(page, "PVISTAPREVIA");
    EXPECT_TRUE(dialogs.told().contains(QString::fromUtf8(c.told))) << dialogs.told().toStdString();
    EXPECT_FALSE(dialogs.previewed());
    EXPECT_EQ(field->displayText(), shown);
    EXPECT_EQ(rows(c.table), before);
}

INSTANTIATE_TEST_SUITE_P(
    PrintingPages, PrintedDates,
    ::testing::Values(
        PrintedCase{"RECORDATORIO1", "Recordatorio.DBF", "31022026",
                    "la fecha «31/02/2026» no existe en el calendario."},
        PrintedCase{"RECORDATORIO1", "Recordatorio.DBF", "01010202",
                    "la fecha «01/01/0202» es anterior a 1900."},
        PrintedCase{"GUIAALIMENTARIA", "Consulta9.DBF", "31022026",
                    "la fecha «31/02/2026» no existe en el calendario."},
        PrintedCase{"GUIAALIMENTARIA", "Consulta9.DBF", "01010202",
                    "la fecha «01/01/0202» es anterior a 1900."},
        PrintedCase{"REPORTES", "Consulta9.DBF", "31022026",
                    "No se imprimió nada: la fecha «31/02/2026» no existe en el calendario."},
        PrintedCase{"REPORTES", "Consulta9.DBF", "01010202",
                    "No se imprimió nada: la fecha «01/01/0202» es anterior a 1900."}));

// The text a field shows, whatever its kind.
QString shownText(const QWidget* field) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(field)) return edit->displayText();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(field)) return text->toPlainText();
    if (const auto* rich = qobject_cast<const QTextEdit*>(field)) return rich->toPlainText();
    return {};
}

// What a field told as it was last left, as the save's box would say it: a
// phrase within a sentence.
QString asPhrase(const QSignalSpy& told) {
    if (told.isEmpty()) return QStringLiteral("nothing told");
    QString sentence = told.back().front().toString();
    if (sentence.endsWith(u'.')) sentence.chop(1);
    return sentence.left(1).toLower() + sentence.mid(1);
}

// A click on "&Guardar" or "&Terminar" taking the focus from a birth date
// typed wrong, with a FUM typed wrong on its page: the click reaches its
// button, the save runs and refuses in one box that names both fields as
// each field told it as the user left it; nothing is stored.
struct ClickedCase {
    const char* button;
    int boxes;  // "&Terminar" asks then whether to leave without saving
    // "&Guardar" leaves the user on the first field refused, the birth
    // date, to mend it there.
    bool birthDateFocused;
};

class ClickedFromAWrongBirthDate : public RecordDates,
                                   public ::testing::WithParamInterface<ClickedCase> {};

TEST_P(ClickedFromAWrongBirthDate, RunsTheSaveThatNamesEveryFieldRefusedInOneBox) {
    const ClickedCase& c = GetParam();
    QWidget* gynaecology = showForm("GINECOLOGICOS", "SELECCIONA");
    auto* fum = control<DATESLE1>(gynaecology, "DFUM");
    const QSignalSpy fumTold(fum, &DATESLE1::dateRefused);
    typeDate(fum, "00000000", control(gynaecology, "CMENARQUIA"));
    auto* birth = control<DATESLE1>(show("PERSONALES"), "DNACIMIENTO");
    const QSignalSpy birthTold(birth, &DATESLE1::dateRefused);
    birth->setFocus();
    birth->selectAll();
    QTest::keyClick(birth, Qt::Key_Delete);
    birth->setCursorPosition(0);
    QTest::keyClicks(birth, QStringLiteral("01010202"));
    auto* button = control<QPushButton>(window_.get(), c.button);
    Dialogs dialogs;
    // The press moves the focus to the button, as a click does.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialogs.texts().size() >= c.boxes; }));
    ASSERT_EQ(dialogs.texts().size(), c.boxes) << dialogs.told().toStdString();
    const QString box = dialogs.texts().front();
    EXPECT_TRUE(box.contains(asPhrase(birthTold))) << box.toStdString();
    EXPECT_TRUE(box.contains(asPhrase(fumTold))) << asPhrase(fumTold).toStdString();
    EXPECT_TRUE(box.contains(QStringLiteral("«01/01/0202» es anterior a 1900")));
    EXPECT_FALSE(button->isDown());
    // The window is active again once the box is gone, and "&Guardar" gives
    // the keys back to the birth date; "&Terminar" does not.
    EXPECT_EQ(QTest::qWaitFor([&] { return birth->hasFocus(); }, c.birthDateFocused ? 5000 : 200),
              c.birthDateFocused);
    EXPECT_EQ(birth->hasFocus(), c.birthDateFocused);
    EXPECT_EQ(storedBirth(), kBorn);
    EXPECT_EQ(storedFum(kVisit), kFum);
}

INSTANTIATE_TEST_SUITE_P(SaveButtons, ClickedFromAWrongBirthDate,
                         ::testing::Values(ClickedCase{"PBGUARDAR", 1, true},
                                           ClickedCase{"PBCANCELAR", 2, false}));

// Types digits over a date field from its first place and keeps the
// focus there.
void typeKeepingFocus(DATESLE1* field, const char* digits) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    field->setCursorPosition(0);
    QTest::keyClicks(field, QString::fromLatin1(digits));
}

// A click on "&Guardar" taking the focus from a FUM: a FUM the save refuses
// is named in the save's box alone, with the birth date refused too; a FUM
// after today, which the save stores, is told by its own box.
struct FumClickedCase {
    const char* fum;
    const char* birth;  // nullptr: left as stored
    QStringList told;   // what the one box shown says, in parts
    xbase::Date stored;
};

class GuardarClickedFromTheFum : public RecordDates,
                                 public ::testing::WithParamInterface<FumClickedCase> {};

TEST_P(GuardarClickedFromTheFum, ShowsOneBoxForEachThingToTell) {
    const FumClickedCase& c = GetParam();
    if (c.birth != nullptr) {
        QWidget* personal = show("PERSONALES");
        typeDate(control<DATESLE1>(personal, "DNACIMIENTO"), c.birth,
                 control(personal, "CNOMBRES"));
    }
    QWidget* gynaecology = showForm("GINECOLOGICOS", "SELECCIONA");
    auto* fum = control<DATESLE1>(gynaecology, "DFUM");
    typeKeepingFocus(fum, c.fum);
    Dialogs dialogs;
    // The press moves the focus to the button, as a click does.
    QTest::mouseClick(control<QPushButton>(window_.get(), "PBGUARDAR"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialogs.texts().isEmpty(); }));
    ASSERT_EQ(dialogs.texts().size(), 1) << dialogs.told().toStdString();
    for (const QString& part : c.told)
        EXPECT_TRUE(dialogs.told().contains(part)) << dialogs.told().toStdString();
    EXPECT_EQ(storedFum(kVisit), c.stored);
    EXPECT_EQ(storedBirth(), kBorn);
}

INSTANTIATE_TEST_SUITE_P(
    FumAndBirthDate, GuardarClickedFromTheFum,
    ::testing::Values(
        FumClickedCase{"01010202",
                       "01010202",
                       {QStringLiteral("la fecha de nacimiento «01/01/0202» es anterior a 1900"),
                        QStringLiteral("la FUM «01/01/0202» es anterior a 1900")},
                       kFum},
        FumClickedCase{"02032026",
                       nullptr,
                       {QStringLiteral("La FUM es posterior a la fecha de hoy"),
                        QStringLiteral("se guardará así al guardar")},
                       ymd(2026, 3, 2)}));

// The birth date left by a click on another page's tab: once its box is
// answered, by mouse or by Enter, the personal page is shown again with the
// birth date taking what is typed.
TEST_F(RecordDates, ABirthDateLeftForAnotherTabGetsTheKeysBackOnItsPage) {
    for (const bool byMouse : {true, false}) {
        SCOPED_TRACE(byMouse ? "mouse" : "Enter");
        QWidget* personal = show("PERSONALES");
        auto* birth = control<DATESLE1>(personal, "DNACIMIENTO");
        typeKeepingFocus(birth, byMouse ? "02032026" : "03032026");
        testing::MessageBoxWatcher answer(byMouse ? testing::MessageBoxWatcher::Answer::Click
                                                  : testing::MessageBoxWatcher::Answer::Enter);
        const QStringList& told = answer.texts();
        auto* tabs = control<QTabWidget>(window_.get(), "TABDATOS");
        QTabBar* bar = tabs->tabBar();
        QTest::mouseClick(
            bar, Qt::LeftButton, {},
            bar->tabRect(tabs->indexOf(control(window_.get(), "GINECOLOGICOS"))).center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty() && birth->hasFocus(); }));
        answer.stop();
        ASSERT_EQ(told.size(), 1) << told.join(u'|').toStdString();
        EXPECT_EQ(tabs->currentWidget(), personal);
        ASSERT_TRUE(birth->hasFocus());
        const QString typed = birth->displayText();
        birth->setCursorPosition(0);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("01"));
        EXPECT_NE(birth->displayText(), typed);
        EXPECT_TRUE(birth->displayText().startsWith(QStringLiteral("01")))
            << birth->displayText().toStdString();
    }
}

// A box refusing what was typed, answered by mouse or by Enter, gives the
// focus back to the field refused, where the user mends it.
struct RefusedCase {
    const char* page;
    const char* field;
    const char* typed;
    bool byMouse;
};

class AnsweredRefusal : public RecordDates, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(AnsweredRefusal, GivesTheFocusBackToTheFieldRefused) {
    const RefusedCase& c = GetParam();
    const bool personal = std::string(c.page) == "PERSONALES";
    QWidget* page = personal ? show(c.page) : showForm(c.page, "SELECCIONA");
    auto* field = control<DATESLE1>(page, c.field);
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    field->setCursorPosition(0);
    QTest::keyClicks(field, QString::fromLatin1(c.typed));
    testing::MessageBoxWatcher answer(c.byMouse ? testing::MessageBoxWatcher::Answer::Click
                                                : testing::MessageBoxWatcher::Answer::Enter);
    const QStringList& told = answer.texts();
    const QString typed = field->displayText();
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty() && field->hasFocus(); }));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(field->hasFocus()) << (QApplication::focusWidget() != nullptr
                                           ? QApplication::focusWidget()->objectName().toStdString()
                                           : std::string("nothing"));
    EXPECT_EQ(field->displayText(), typed);
}

INSTANTIATE_TEST_SUITE_P(
    RecordDateFields, AnsweredRefusal,
    ::testing::Values(RefusedCase{"PERSONALES", "DNACIMIENTO", "02032026", true},
                      RefusedCase{"PERSONALES", "DNACIMIENTO", "02032026", false},
                      RefusedCase{"GINECOLOGICOS", "DFUM", "01010202", true},
                      RefusedCase{"GINECOLOGICOS", "DFUM", "01010202", false}));

const char* const kDatedPages[] = {
    "HABITOS2",        "GINECOLOGICOS", "HABITOS",    "EVANTROPOMETRICA", "ACTFISICA",
    "GUIAALIMENTARIA", "RECORDATORIO1", "BIOQUIMICA", "DIAGNOSTICO",      "RECOMENDACION"};

// "&Nuevo" on a dated page, clicked or pressed by its letter, or "N&uevo"
// for a new patient: the first field of the form takes what is typed at
// once in place of what it holds, not the button, now hidden, nor the tabs. A field that shows text
// shows it (a grid in the editor its key opened); a radio button, a check
// box or a list takes the key as it does.
TEST_F(RecordDates, NuevoLetsTheFirstFieldTakeWhatIsTypedAtOnce) {
    const ButtonMnemonicsActAtOnce mnemonics(nullptr);
    for (const bool byLetter : {false, true}) {
        for (const char* name : kDatedPages) {
            SCOPED_TRACE(std::string(name) + (byLetter ? " by its letter" : " clicked"));
            QWidget* page = show(name);
            // A box the page before raised left no window active here.
            QApplication::setActiveWindow(window_.get());
            ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
            const Dialogs dialogs;
            if (byLetter) {
                testing::pressNow('n', Qt::AltModifier);
            } else {
                QTest::mouseClick(control<QPushButton>(page, "NUEVO"), Qt::LeftButton);
                QCoreApplication::processEvents();
            }
            QWidget* field = QApplication::focusWidget();
            ASSERT_NE(field, nullptr) << dialogs.told().toStdString();
            const std::string kind = field->metaObject()->className();
            EXPECT_TRUE(page->isAncestorOf(field)) << kind;
            EXPECT_TRUE(field->isVisible()) << kind;
            EXPECT_EQ(qobject_cast<QPushButton*>(field), nullptr) << kind;
            EXPECT_EQ(qobject_cast<QTabBar*>(field), nullptr) << kind;
            testing::pressNow('7');
            // A box the key raised (the guide's, for a figure it cannot work
            // with) leaves no window active here once answered.
            QWidget* typedIn = QApplication::focusWidget();
            if (typedIn == nullptr) typedIn = field;
            const bool showsText = qobject_cast<QLineEdit*>(typedIn) != nullptr ||
                                   qobject_cast<QPlainTextEdit*>(typedIn) != nullptr ||
                                   qobject_cast<QTextEdit*>(typedIn) != nullptr;
            const auto* box = qobject_cast<QAbstractButton*>(typedIn);
            const bool takesAChoice = (box != nullptr && box->isCheckable()) ||
                                      qobject_cast<QComboBox*>(typedIn) != nullptr;
            EXPECT_TRUE(showsText || takesAChoice) << typedIn->metaObject()->className();
            // The key takes the place of a preset (the guide's 15 % protein,
            // the hours of rest), as after Tab: a number reads 7 alone.
            if (showsText) {
                EXPECT_TRUE(QRegularExpression(QStringLiteral("^ *7([.,]0+)?$"))
                                .match(shownText(typedIn))
                                .hasMatch())
                    << kind << " shows " << shownText(typedIn).toStdString();
            }
            // Back to the history, where "&Nuevo" shows again.
            QMetaObject::invokeMethod(page, "TABLA");
        }
    }
}

// The guide's "&Nuevo" by its letter, a share typed at once: it replaces the
// preset 15 %, raises no box about shares over 100 %, and is stored so.
TEST_F(RecordDates, AGuidesProteinTypedAtOnceAfterNuevoIsStoredAsTyped) {
    const ButtonMnemonicsActAtOnce mnemonics(nullptr);
    window_->model().facts().NGET = 2000;  // as the energy page leaves it
    QWidget* page = show("GUIAALIMENTARIA");
    QApplication::setActiveWindow(window_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    const Dialogs dialogs;
    testing::altThenType('n', QStringLiteral("50"));
    EXPECT_EQ(QApplication::focusWidget(), control(page, "NPCTPROT"));
    testing::pressNow('g', Qt::AltModifier);
    EXPECT_EQ(dialogs.told(), QString());
    auto guides = table("Consulta9.DBF");
    ASSERT_EQ(guides->recCount(), 1u);
    guides->goTo(1);
    EXPECT_EQ(guides->getNumber("PCTPROTEIN"), 50);
}

// "S&elecciona" pressed by its letter from the history: the form it shows
// has its first field take what is typed at once, and "&Guardar" by its
// letter stores it with the consultation chosen.
TEST_F(RecordDates, SeleccionaByItsLetterLetsTheFormsFirstFieldTakeWhatIsTyped) {
    const ButtonMnemonicsActAtOnce mnemonics(nullptr);
    QWidget* page = show("GINECOLOGICOS");
    auto* grid = control<QTableView>(page, "BRTABLA");
    ASSERT_TRUE(grid->isVisible());
    const QAbstractItemModel* history = grid->model();
    for (int row = 0; row < history->rowCount(); ++row) {
        if (history->index(row, 0).data().toString().contains(QStringLiteral("2026")))
            grid->setCurrentIndex(history->index(row, 0));
    }
    grid->setFocus();
    const Dialogs dialogs;
    testing::altThenType('e', QStringLiteral("Trece"));
    EXPECT_EQ(QApplication::focusWidget(), control(page, "CMENARQUIA"));
    testing::pressNow('g', Qt::AltModifier);
    EXPECT_EQ(dialogs.told(), QString());
    auto visits = table("Consulta5.DBF");
    std::string stored;
    for (uint32_t record = 1; record <= visits->recCount(); ++record) {
        visits->goTo(record);
        if (visits->getDate("FECHA") == kVisit) stored = visits->getText("MENARQUIA");
    }
    EXPECT_EQ(stored, "Trece");
}

TEST_F(RecordDates, NuevoForANewPatientLetsItsNameBeTypedAtOnce) {
    const Dialogs dialogs;
    click(window_.get(), "PBCANCELAR");
    ASSERT_FALSE(window_->inRecordMode());
    QTest::mouseClick(control<QPushButton>(window_.get(), "NUEVO"), Qt::LeftButton);
    ASSERT_TRUE(window_->inRecordMode());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Luis"));
    EXPECT_EQ(control<QLineEdit>(window_.get(), "CNOMBRES")->text(), QStringLiteral("Luis"));
}

// The reports are built for the age the birth date gives: a birth date the
// save would refuse prints nothing, writes nothing and says why as the save
// says it.
struct ReportBirthCase {
    const char* tab;
    const char* typed;
    const char* told;
};

class ReportsWithARefusedBirthDate : public RecordDates,
                                     public ::testing::WithParamInterface<ReportBirthCase> {};

TEST_P(ReportsWithARefusedBirthDate, PrintNothingWriteNothingAndSayWhy) {
    const ReportBirthCase& c = GetParam();
    QWidget* personal = show("PERSONALES");
    typeDate(control<DATESLE1>(personal, "DNACIMIENTO"), c.typed, control(personal, "CNOMBRES"));
    QWidget* page = showForm("REPORTES", "NUEVO");
    auto* tabs = control<QTabWidget>(page, "TANALISISDIETA");
    tabs->setCurrentWidget(control(page, c.tab));
    QCoreApplication::processEvents();
    const char* const tables[] = {"ConsultaR1.DBF", "ConsultaR2.DBF", "ConsultaR3.DBF"};
    std::vector<uint32_t> before;
    for (const char* name : tables)
        before.push_back(rows(name));
    Dialogs dialogs;
    click(control(page, c.tab), "VISTAPREVIA");
    EXPECT_EQ(dialogs.told(),
              QStringLiteral("No se imprimió nada: en Datos Personales, la fecha de nacimiento "
                             "«%1. Corríjala o déjela en blanco e imprima de nuevo.")
                  .arg(QString::fromUtf8(c.told)));
    EXPECT_FALSE(dialogs.previewed());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(rows(tables[i]), before[i]) << tables[i];
}

INSTANTIATE_TEST_SUITE_P(
    ReportTabs, ReportsWithARefusedBirthDate,
    ::testing::Values(
        ReportBirthCase{"RANALISISDIETA", "01010202", "01/01/0202» es anterior a 1900"},
        ReportBirthCase{"DIAGCLINICO", "01010202", "01/01/0202» es anterior a 1900"},
        ReportBirthCase{"DIAGCLINICO", "02032026", "02/03/2026» es posterior a la fecha de hoy"}));

// Its date is its key: a consultation stored before 1900, loaded unchanged,
// is saved over itself.
TEST_F(RecordDates, AConsultationStoredBefore1900IsSavedUnderItsOwnDate) {
    QWidget* page = show("GINECOLOGICOS");
    auto* grid = control<QTableView>(page, "BRTABLA");
    grid->selectRow(1);
    click(page, "SELECCIONA");
    ASSERT_EQ(control<DATESLE1>(page, "DFECHA")->date(), kLongAgo);
    QTest::keyClicks(control(page, "CMENARQUIA"), QStringLiteral("13"));
    const uint32_t visits = rows("Consulta5.DBF");
    Dialogs dialogs;
    click(window_.get(), "PBGUARDAR");
    EXPECT_FALSE(window_->model().hasUnsavedChanges()) << dialogs.told().toStdString();
    EXPECT_EQ(rows("Consulta5.DBF"), visits);
    auto stored = table("Consulta5.DBF");
    for (stored->goTop(); !stored->eof(); stored->skip(1)) {
        if (stored->getDate("FECHA") == kLongAgo) {
            EXPECT_EQ(stored->getText("MENARQUIA"), "13");
        }
    }
}

// The weeks follow only a whole date: not one whose year is being typed,
// nor one that is no date.
TEST_F(RecordDates, TheWeeksOfPregnancyShowOnlyForAWholeDate) {
    QWidget* page = showForm("GINECOLOGICOS", "SELECCIONA");
    auto* pregnant = control<QCheckBox>(page, "LEMBARAZO");
    if (!pregnant->isChecked()) QTest::mouseClick(pregnant, Qt::LeftButton);
    auto* weeks = control<QLineEdit>(page, "CSEMANAS");
    ASSERT_TRUE(weeks->isVisible());
    auto* fum = control<DATESLE1>(page, "DFUM");
    EXPECT_EQ(typeDate(fum, "", control(page, "CMENARQUIA")), QString());
    EXPECT_EQ(fum->displayText(), QStringLiteral("  /  /    "));
    EXPECT_FALSE(weeks->isVisible());
    fum->setFocus();
    fum->setCursorPosition(0);
    const std::pair<const char*, const char*> steps[] = {
        {"0101", nullptr}, {"2", nullptr}, {"0", nullptr}, {"2", nullptr}, {"6", " 6 Semanas"}};
    for (const auto& [digits, shown] : steps) {
        QTest::keyClicks(fum, QString::fromLatin1(digits));
        SCOPED_TRACE(fum->displayText().toStdString());
        EXPECT_EQ(weeks->isVisible(), shown != nullptr);
        if (shown != nullptr) {
            EXPECT_EQ(weeks->text(), QString::fromLatin1(shown));
        }
    }
    fum->setCursorPosition(0);
    QTest::keyClicks(fum, QStringLiteral("3102"));
    EXPECT_EQ(fum->displayText(), QStringLiteral("31/02/2026"));
    EXPECT_FALSE(weeks->isVisible());
}

// Past the separators of a blank date the digits typed would go nowhere.
TEST_F(RecordDates, ABlankDateClickedAtItsEndTakesTheDigitsTyped) {
    QWidget* page = showForm("GINECOLOGICOS", "SELECCIONA");
    auto* fum = control<DATESLE1>(page, "DFUM");
    EXPECT_EQ(typeDate(fum, "", control(page, "CMENARQUIA")), QString());
    ASSERT_EQ(fum->displayText(), QStringLiteral("  /  /    "));
    QTest::mouseClick(fum, Qt::LeftButton, {}, QPoint(fum->width() - 3, fum->height() / 2));
    ASSERT_TRUE(fum->hasFocus());
    QTest::keyClicks(fum, QStringLiteral("05022026"));
    EXPECT_EQ(fum->displayText(), QStringLiteral("05/02/2026"));
}

}  // namespace
}  // namespace vitaplena
