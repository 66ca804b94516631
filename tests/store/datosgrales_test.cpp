#include "store/windows/datosgrales.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <deque>
#include <fstream>
#include <string>

#include "platform/ui/command_registry.h"
#include "platform/ui/layout_builder.h"
#include "shell/standardshellwindow.h"
#include "store/app_context.h"
#include "store/creators.h"
#include "store/settings_globals.h"
#include "store/settings_record.h"
#include "tests/foods_windows/box_answers.h"
#include "tests/store/analyser_table.h"
#include "tests/support/deferred_deletes.h"
#include "tests/support/message_box_watcher.h"
#include "tests/support/quick_typing.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

using testing::flushDeletions;
using xbase::testing::TempDir;

QStringList entries(const QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts.append(box->itemText(i));
    return texts;
}

struct DatosGralesTest : ::testing::Test {
    TempDir dir;
    AppContext context;

    void SetUp() override {
        context.dataFolder = dir.path();
        CREATE_VITAPLENA(dir.path());
        testing::writeAnalyserTable(dir.path(), testing::shippedAnalysers());
    }
    std::unique_ptr<DATOSGRALES> open() {
        auto window = std::make_unique<DATOSGRALES>(nullptr, context);
        window->show();
        return window;
    }
    QComboBox* list(const DATOSGRALES& window, const char* name) {
        return ui::require<QComboBox>(&window, QString::fromLatin1(name));
    }
    QLineEdit* edit(const DATOSGRALES& window, const char* name) {
        return ui::require<QLineEdit>(&window, QString::fromLatin1(name));
    }
    void choose(DATOSGRALES& window, const char* name, const QString& text) {
        QComboBox* box = list(window, name);
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    void click(DATOSGRALES& window, const char* button) {
        QTest::mouseClick(ui::require<QPushButton>(&window, QString::fromLatin1(button)),
                          Qt::LeftButton);
    }
    SettingsRecord stored() {
        auto table = openSettingsTable(dir.path());
        return readSettingsRecord(*table);
    }
    std::unique_ptr<xbase::Table> settingsTable() {
        return xbase::Table::open(xbase::resolvePath(dir.path(), "Vitaplena.DBF"));
    }
    void fillPractice(DATOSGRALES& window) {
        edit(window, "cUsuario")->setText(QStringLiteral("Consultorio Núñez"));
        edit(window, "cDir1")->setText(QStringLiteral("Av. Reforma 12"));
        edit(window, "cDir2")->setText(QStringLiteral("55 1234 5678"));
        edit(window, "cDir3")->setText(QStringLiteral("nunez@example.org"));
        choose(window, "cTanita", QStringLiteral("Tanita BC-418"));
        choose(window, "cPuerto", QStringLiteral("Com3"));
        choose(window, "Ponderacion", QStringLiteral("1o.= (2.5/7), 2o.= (2.5/7), F.S.= (2/7)"));
    }
};

TEST_F(DatosGralesTest, FirstRunShowsTheUsualAnalyserAndEmptyTexts) {
    context.LPRIMERAVEZ = true;
    auto window = open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Información General"));
    EXPECT_EQ(list(*window, "cTanita")->currentText(), QStringLiteral("Tanita TBF-300"));
    EXPECT_EQ(list(*window, "cPuerto")->currentText(), QStringLiteral("Com1"));
    EXPECT_EQ(list(*window, "nBauds")->currentText(), QStringLiteral("2400"));
    EXPECT_EQ(list(*window, "nByteSize")->currentText(), QStringLiteral("7"));
    EXPECT_EQ(list(*window, "nStopBits")->currentText(), QStringLiteral("2"));
    EXPECT_EQ(list(*window, "cParity")->currentText(), QStringLiteral("Even"));
    EXPECT_EQ(list(*window, "Ponderacion")->currentText(), QStringLiteral("1er.Recordatorio 100%"));
    for (const char* name : {"cUsuario", "cDir1", "cDir2", "cDir3"})
        EXPECT_TRUE(edit(*window, name)->text().isEmpty()) << name;
}

TEST_F(DatosGralesTest, ListsShowTheirEntriesOrderedByText) {
    auto window = open();
    EXPECT_EQ(entries(list(*window, "nBauds")),
              QStringList({"1200", "14400", "19200", "2400", "300", "4800", "9600"}));
    EXPECT_EQ(entries(list(*window, "cParity")),
              QStringList({"Even", "Mark", "None", "Odd", "Space"}));
    EXPECT_EQ(entries(list(*window, "cTanita")), QStringList({"Tanita BC-418", "Tanita TBF-300"}));
    EXPECT_EQ(list(*window, "cPuerto")->count(), 9);
    EXPECT_EQ(entries(list(*window, "nByteSize")), QStringList({"7", "8"}));
    EXPECT_EQ(entries(list(*window, "nStopBits")), QStringList({"1", "2"}));
    EXPECT_EQ(list(*window, "Ponderacion")->count(), 5);
    EXPECT_EQ(edit(*window, "cUsuario")->maxLength(), 70);
}

TEST_F(DatosGralesTest, AnalyserListComesFromTheModelsTable) {
    testing::writeAnalyserTable(dir.path(), {{"Zeta Z-1", 9600, 8, 2, "O"},
                                             {"Alfa A-7", 1200, 7, 1, "M"},
                                             {"Tanita TBF-300", 2400, 7, 1, "E"}});
    auto window = open();
    EXPECT_EQ(entries(list(*window, "cTanita")),
              QStringList({"Alfa A-7", "Tanita TBF-300", "Zeta Z-1"}));
    ASSERT_EQ(window->aTanita().size(), 3u);
    EXPECT_EQ(window->aTanita()[0].name, "Zeta Z-1");
    choose(*window, "cPuerto", QStringLiteral("Com5"));
    choose(*window, "cTanita", QStringLiteral("Zeta Z-1"));
    EXPECT_EQ(list(*window, "nBauds")->currentText(), QStringLiteral("9600"));
    EXPECT_EQ(list(*window, "nByteSize")->currentText(), QStringLiteral("8"));
    EXPECT_EQ(list(*window, "nStopBits")->currentText(), QStringLiteral("2"));
    EXPECT_EQ(list(*window, "cParity")->currentText(), QStringLiteral("Odd"));
    EXPECT_EQ(list(*window, "cPuerto")->currentText(), QStringLiteral("Com5"));
}

TEST_F(DatosGralesTest, ChoosingTheBc418SelectsItsSettingsAndParityNone) {
    context.LPRIMERAVEZ = true;
    auto window = open();
    choose(*window, "cTanita", QStringLiteral("Tanita BC-418"));
    EXPECT_EQ(list(*window, "nBauds")->currentText(), QStringLiteral("4800"));
    EXPECT_EQ(list(*window, "nByteSize")->currentText(), QStringLiteral("8"));
    EXPECT_EQ(list(*window, "nStopBits")->currentText(), QStringLiteral("1"));
    EXPECT_EQ(list(*window, "cParity")->currentText(), QStringLiteral("None"));
    EXPECT_EQ(list(*window, "cPuerto")->currentText(), QStringLiteral("Com1"));
}

TEST_F(DatosGralesTest, SaveWritesTheRecordSetsTheSettingsAndCloses) {
    context.LPRIMERAVEZ = true;
    {
        auto table = settingsTable();
        table->goTo(1);
        ASSERT_TRUE(table->lockRecord(1));
        table->putString("Reg01", "DGP-1");
        table->commit();
        table->unlockAll();
    }
    auto window = open();
    fillPractice(*window);
    click(*window, "Guardar");
    EXPECT_FALSE(window->isVisible());

    const SettingsRecord saved = stored();
    EXPECT_EQ(saved.usuario, "Consultorio Núñez");
    EXPECT_EQ(saved.dir3, "nunez@example.org");
    EXPECT_EQ(saved.tanita, "Tanita BC-418");
    EXPECT_EQ(saved.puerto, "Com3");
    EXPECT_EQ(saved.velocidad, 4800);
    EXPECT_EQ(saved.ponderacion, 4);

    const SettingsGlobals& g = context.settings;
    EXPECT_EQ(g.CNOMUSUARIO, QStringLiteral("Consultorio Núñez"));
    EXPECT_EQ(g.CDIRREPORTE1, QStringLiteral("Av. Reforma 12"));
    EXPECT_EQ(g.CCOMPUERTO, QStringLiteral("Com3"));
    EXPECT_EQ(g.NCOMVELOCIDAD, 4800u);
    EXPECT_EQ(g.NCOMPARIDAD, 0);
    EXPECT_EQ(g.NCOMBITSDATOS, 8);
    EXPECT_EQ(g.NCOMSTOPBITS, 1);
    EXPECT_EQ(g.NPONDERACN, 4);
    EXPECT_TRUE(g.LBC418);
    EXPECT_EQ(g.CREG01, QStringLiteral("DGP-1"));
}

TEST_F(DatosGralesTest, SaveKeepsThePatientCounterAnotherHandleRaisedWhileTheWindowWasOpen) {
    auto window = open();
    {
        auto counters = settingsTable();
        counters->goTo(1);
        ASSERT_TRUE(counters->lockRecord(1));
        counters->putNumber("NUMPAC", 57);
        counters->commit();
        counters->unlockAll();
    }
    fillPractice(*window);
    click(*window, "Guardar");

    auto check = settingsTable();
    check->goTo(1);
    EXPECT_EQ(check->getNumber("NUMPAC"), 57);
    EXPECT_EQ(check->getNumber("NUMINGRED"), 20000);
    EXPECT_EQ(check->getNumber("NUMRECO"), 100);
    EXPECT_EQ(stored().usuario, "Consultorio Núñez");
}

TEST_F(DatosGralesTest, CancelClosesWithoutSaving) {
    context.LPRIMERAVEZ = true;
    auto window = open();
    fillPractice(*window);
    click(*window, "PBCancelar");
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(neverSaved(stored()));
    EXPECT_TRUE(context.settings.CNOMUSUARIO.isEmpty());
    EXPECT_EQ(context.settings.NPONDERACN, 0);
}

TEST_F(DatosGralesTest, ReopeningAfterAFirstRunSaveShowsWhatWasSaved) {
    context.LPRIMERAVEZ = true;
    auto first = open();
    fillPractice(*first);
    click(*first, "Guardar");
    first.reset();

    auto second = open();
    EXPECT_EQ(second->values(), stored());
    EXPECT_EQ(edit(*second, "cUsuario")->text(), QStringLiteral("Consultorio Núñez"));
    EXPECT_EQ(list(*second, "cTanita")->currentText(), QStringLiteral("Tanita BC-418"));
    EXPECT_EQ(list(*second, "cPuerto")->currentText(), QStringLiteral("Com3"));
}

TEST_F(DatosGralesTest, LaterRunLoadsTheRecordWithWeightingAtLeastOne) {
    SettingsRecord record = firstRunSettings();
    record.usuario = "Clínica";
    record.puerto = "Com2";
    record.ponderacion = 0;
    {
        auto table = openSettingsTable(dir.path());
        writeSettingsRecord(*table, record);
    }
    auto window = open();
    EXPECT_EQ(edit(*window, "cUsuario")->text(), QStringLiteral("Clínica"));
    EXPECT_EQ(list(*window, "cPuerto")->currentText(), QStringLiteral("Com2"));
    EXPECT_EQ(list(*window, "Ponderacion")->currentText(), QStringLiteral("1er.Recordatorio 100%"));
}

TEST_F(DatosGralesTest, StoredValuesNoListOffersSelectNothingAndSurviveASave) {
    SettingsRecord record = firstRunSettings();
    record.puerto = "LPT1";
    record.velocidad = 57600;
    {
        auto table = openSettingsTable(dir.path());
        writeSettingsRecord(*table, record);
    }
    auto window = open();
    EXPECT_EQ(list(*window, "cPuerto")->currentIndex(), -1);
    EXPECT_EQ(list(*window, "nBauds")->currentIndex(), -1);
    click(*window, "Guardar");
    EXPECT_EQ(stored().puerto, "LPT1");
    EXPECT_EQ(stored().velocidad, 57600);
    EXPECT_EQ(context.settings.NCOMVELOCIDAD, 57600u);
}

TEST(SettingsGlobals, OnlyTheBc418SwitchesTheSegmentalRecordOn) {
    const struct {
        const char* model;
        bool bc418;
    } cases[] = {{"Tanita BC-418", true},   {"Tanita BC-418      ", true},
                 {"  Tanita BC-418", true}, {"Tanita TBF-300", false},
                 {"tanita bc-418", false},  {"", false}};
    for (const auto& c : cases) {
        SettingsRecord saved;
        saved.tanita = c.model;
        EXPECT_EQ(settingsGlobals(saved).LBC418, c.bc418) << c.model;
    }
}

TEST_F(DatosGralesTest, MenuCommandOpensANewWindowEachTime) {
    STANDARDSHELLWINDOW shell;
    registerSettingsWindow(shell.commands(), context);
    EXPECT_TRUE(shell.menuAction(22600)->isEnabled());
    EXPECT_TRUE(shell.runCommand(QStringLiteral("DATOSGRALES")));
    EXPECT_TRUE(shell.runCommand(QStringLiteral("DATOSGRALES")));
    const QList<QMdiSubWindow*> frames = shell.mdiArea()->subWindowList();
    ASSERT_EQ(frames.size(), 2);
    EXPECT_NE(frames[0]->widget(), frames[1]->widget());
    auto* window = qobject_cast<DATOSGRALES*>(frames[0]->widget());
    ASSERT_NE(window, nullptr);
    click(*window, "PBCancelar");
    flushDeletions();
    EXPECT_EQ(shell.mdiArea()->subWindowList().size(), 1);
}

// Opened from the menu over a window whose field has the keys, as the record
// is: the practice's name takes what is typed next.
TEST_F(DatosGralesTest, OpenedFromTheMenuItsFirstFieldTakesTheKeys) {
    STANDARDSHELLWINDOW shell;
    registerSettingsWindow(shell.commands(), context);
    auto* record = new QWidget;
    auto* surname = new QLineEdit(record);
    ui::CommandHost& host = shell;
    host.showChildWindow(record);
    shell.show();
    QApplication::setActiveWindow(&shell);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shell));
    surname->setFocus();
    ASSERT_TRUE(shell.runCommand(QStringLiteral("DATOSGRALES")));
    QCoreApplication::processEvents();
    testing::typeNow(QStringLiteral("Clinica"));
    auto* window = shell.findChild<DATOSGRALES*>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(edit(*window, "cUsuario")->text(), QStringLiteral("Clinica"));
    EXPECT_EQ(surname->text(), QString());
}

// Escape leaves as "&Cancelar" does: at once when nothing shown changed;
// otherwise once the user agrees to leave without saving. Nothing is saved.
TEST_F(DatosGralesTest, EscapeClosesAskingFirstWhenAnythingChanged) {
    const struct {
        const char* what;
        bool changed;
        std::deque<QMessageBox::ButtonRole> answers;
        int questions;
        bool closes;
    } cases[] = {{"unchanged", false, {}, 0, true},
                 {"changed, Si", true, {QMessageBox::YesRole}, 1, true},
                 {"changed, No", true, {QMessageBox::NoRole}, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto window = open();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QLineEdit* name = edit(*window, "cUsuario");
        name->setFocus();
        if (c.changed) QTest::keyClicks(name, QStringLiteral("Clinica"));
        testing::BoxAnswers boxes(c.answers);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ASSERT_EQ(boxes.texts().size(), c.questions);
        if (c.questions > 0) {
            EXPECT_EQ(boxes.texts().front(),
                      QStringLiteral("Hay cambios sin guardar en los datos generales. ¿Desea "
                                     "salir sin guardarlos?"));
            EXPECT_TRUE(boxes.seen().front().noByDefault);
        }
        EXPECT_EQ(window->isVisible(), !c.closes);
        EXPECT_TRUE(neverSaved(stored()));
    }
}

// A settings table the start could not read refuses the window in words, with
// the way back to the data; the program goes on.
TEST_F(DatosGralesTest, ADamagedSettingsTableRefusesTheWindowAndTellsTheWayBack) {
    {
        std::fstream file(xbase::resolvePath(dir.path(), "Vitaplena.DBF"),
                          std::ios::in | std::ios::out | std::ios::binary);
        file.write(std::string(32, '\0').data(), 32);
    }
    STANDARDSHELLWINDOW shell;
    registerSettingsWindow(shell.commands(), context);
    testing::MessageBoxWatcher boxes;
    EXPECT_TRUE(shell.runCommand(QStringLiteral("DATOSGRALES")));
    EXPECT_TRUE(shell.mdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(boxes.texts(),
              QStringList{QStringLiteral(
                  "No se pudieron abrir los datos generales: El archivo "
                  "Vitaplena.DBF está dañado.\nNo hay ningún respaldo en la carpeta Respaldo "
                  "del que recuperar la información.")});
}

// Narrower than laid out, down to a small screen's width, the window shows
// every control whole: the practice's name and address lines give up the
// width the window lacks, keeping their margin at the right as the buttons do.
TEST_F(DatosGralesTest, NarrowerThanLaidOutEveryControlStaysInsideTheWindow) {
    auto window = open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const int laidOut = window->width();
    const auto rightMargin = [&](const char* name) {
        return window->width() - 1 -
               ui::require(window.get(), QString::fromLatin1(name))->geometry().right();
    };
    const int fieldMargin = rightMargin("cUsuario");
    const int saveMargin = rightMargin("Guardar");
    const int cancelMargin = rightMargin("PBCancelar");
    for (const int width : {laidOut, 800, 700, laidOut}) {
        SCOPED_TRACE(width);
        window->resize(width, window->height());
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->width() == width; }));
        for (const QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            EXPECT_TRUE(window->rect().contains(control->geometry()))
                << control->objectName().toStdString();
        }
        for (const char* field : {"cUsuario", "cDir1", "cDir2", "cDir3"})
            EXPECT_EQ(rightMargin(field), fieldMargin) << field;
        EXPECT_EQ(rightMargin("Guardar"), saveMargin);
        EXPECT_EQ(rightMargin("PBCancelar"), cancelMargin);
    }
}

TEST_F(DatosGralesTest, FirstRunWindowOpensOverTheShell) {
    context.LPRIMERAVEZ = true;
    STANDARDSHELLWINDOW shell;
    shell.show();
    showFirstRunSettings(&shell, context);
    auto* window = shell.findChild<DATOSGRALES*>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isWindow());
    EXPECT_TRUE(window->isVisible());
    click(*window, "Guardar");
    flushDeletions();
    EXPECT_EQ(shell.findChild<DATOSGRALES*>(), nullptr);
    EXPECT_EQ(stored().tanita, "Tanita TBF-300");
}

}  // namespace
}  // namespace vitaplena
