#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <functional>
#include <string>
#include <vector>

#include "assessment/windows/actfisica.h"
#include "controls/popupcalc.h"
#include "controls/rightsle.h"
#include "tests/assessment_windows/evantropometrica_window.h"

// What is stored is worked out from the values stored: a measure handed back
// by the pop-up calculator, or typed and saved with the focus still in its
// field, is stored with the indicators it gives, on the anthropometric
// evaluation and on the energy requirement alike.
namespace vitaplena {
namespace {

using testing::EvantropometricaWindowTest;

// A stored field of today's evaluation and the value the measures give.
struct Stored {
    const char* field;
    double value;
};

// How the user saves with the focus left in the field typed last: the keys
// Alt+G, Enter then Alt+G, Alt+T press the buttons without moving it.
enum class SaveKeys { Guardar, EnterThenGuardar, Terminar };

std::string keysName(SaveKeys keys) {
    switch (keys) {
        case SaveKeys::Guardar:
            return "Guardar";
        case SaveKeys::EnterThenGuardar:
            return "EnterThenGuardar";
        case SaveKeys::Terminar:
            return "Terminar";
    }
    return {};
}

class ValuesWorkedOut : public EvantropometricaWindowTest {
  public:
    using EvantropometricaWindowTest::save;

    void openActive() {
        openPatient(0);  // Ana Ruiz, 25
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }

    // The pop-up calculator of the field opened by a double-click, keys typed
    // over its display, then "Salvar".
    static void handBack(RIGHTSLE* field, const QString& keys) {
        QTimer::singleShot(0, [keys] {
            auto* calc = qobject_cast<POPUPCALC*>(QApplication::activeModalWidget());
            if (calc == nullptr) return;
            calc->display()->selectAll();
            QTest::keyClicks(calc->display(), keys);
            QTest::mouseClick(calc->button(QStringLiteral("Salvar")), Qt::LeftButton);
        });
        QTest::mouseDClick(field, Qt::LeftButton);
        QApplication::processEvents();
    }

    // Measures typed, each field left for the next as the user does.
    void typeAndLeave(const std::vector<std::pair<const char*, double>>& measures) const {
        for (const auto& [name, value] : measures) {
            type(name, value);
            leave(name);
        }
    }

    // Digits typed over the whole field, which keeps the focus.
    void typeInto(RIGHTSLE* field, const char* digits) const {
        field->setFocus();
        QApplication::processEvents();
        field->selectAll();
        QTest::keyClicks(field, QString::fromLatin1(digits));
    }

    // The button pressed as its key presses it: the focus stays where it is.
    void saveBy(SaveKeys keys) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        if (keys == SaveKeys::EnterThenGuardar) QTest::keyClick(focused, Qt::Key_Return);
        if (keys == SaveKeys::Terminar) {
            QTimer answering;
            QObject::connect(&answering, &QTimer::timeout, [] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    box->accept();
            });
            answering.start(0);
            ui::require<QPushButton>(window_.get(), QStringLiteral("PBCANCELAR"))->click();
            QApplication::processEvents();
            return;
        }
        acceptNextBox();
        ui::require<QPushButton>(window_.get(), QStringLiteral("PBGUARDAR"))->click();
        settle();
        EXPECT_EQ(QApplication::focusWidget(), focused);
    }

    double storedToday(const char* file, const char* field) const {
        auto records = xbase::Table::open(dir.path() + "/" + file, sharedTableOptions());
        for (records->goTop(); !records->eof(); records->skip()) {
            if (records->getNumber("NUMERO") == woman_ &&
                records->getDate("FECHA") == testing::kToday)
                return records->getNumber(field);
        }
        ADD_FAILURE() << "no record of today in " << file;
        return 0;
    }
    void expectStored(const std::vector<Stored>& expected) const {
        for (const Stored& s : expected) {
            SCOPED_TRACE(s.field);
            EXPECT_NEAR(storedToday("Consulta1.DBF", s.field), s.value, 0.0005);
        }
    }

    ACTFISICA* energyPage() const {
        return ui::require<ACTFISICA>(window_.get(), QStringLiteral("ACTFISICA"));
    }
    RIGHTSLE* energyField(const char* name) const {
        return ui::require<RIGHTSLE>(energyPage(), QString::fromLatin1(name));
    }
    // A basal energy of 1376 from the evaluation, then the energy page with
    // the whole day at rest: 138 of activity, a total of 1514.
    void startEnergyPage() {
        newEvaluation();
        typeAndLeave({{"NALTURA", 165}, {"NPESO", 60}});
        ASSERT_EQ(number("NGEB"), 1376);
        ui::require<QTabWidget>(window_.get(), QStringLiteral("TABDATOS"))
            ->setCurrentWidget(energyPage());
        energyPage()->NUEVO();
        energyField("NDESCANSO")->setNumber(24);
        energyField("NGENFERMEDAD")->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(energyField("NGET")->number(), 1514);
    }
};

// What the user typed and left before the hand-back, the field the
// calculator hands a number, and what the evaluation then stores.
struct HandBackCase {
    const char* name;
    std::vector<std::pair<const char*, double>> typed;
    const char* field;
    const char* result;
    std::vector<Stored> stored;
};

class HandedBackThenSaved : public ValuesWorkedOut,
                            public ::testing::WithParamInterface<HandBackCase> {};

TEST_P(HandedBackThenSaved, StoresAndShowsWhatTheHandedBackValueGives) {
    const HandBackCase& c = GetParam();
    openActive();
    newEvaluation();
    typeAndLeave(c.typed);
    edit(c.field)->setFocus();
    QApplication::processEvents();
    handBack(edit(c.field), QString::fromLatin1(c.result));
    ASSERT_DOUBLE_EQ(number(c.field), QString::fromLatin1(c.result).toDouble());
    acceptNextBox();
    ui::require<QPushButton>(window_.get(), QStringLiteral("PBGUARDAR"))->click();
    settle();
    expectStored(c.stored);
    EXPECT_EQ(number("NPESO"), storedToday("Consulta1.DBF", "PESO")) << "the screen shows it";
    EXPECT_NEAR(number("NIMC"), storedToday("Consulta1.DBF", "IMC"), 0.0005);
    EXPECT_EQ(number("NGEB"), storedToday("Consulta1.DBF", "GEB"));
}

// Ana Ruiz, a woman of 25: basal energy 14.818 × weight + 486.6.
INSTANTIATE_TEST_SUITE_P(
    Evantropometrica, HandedBackThenSaved,
    ::testing::Values(HandBackCase{"Weight",
                                   {{"NALTURA", 168}, {"NPESO", 81.25}},
                                   "NPESO",
                                   "74",
                                   {{"PESO", 74}, {"IMC", 26.2}, {"GEB", 1583}}},
                      HandBackCase{"WeightTwice",
                                   {{"NALTURA", 168}, {"NPESO", 74}},
                                   "NPESO",
                                   "38.5",
                                   {{"PESO", 38.5}, {"IMC", 13.6}, {"GEB", 1057}}},
                      HandBackCase{"Height",
                                   {{"NPESO", 81.25}, {"NALTURA", 168}},
                                   "NALTURA",
                                   "170",
                                   {{"ESTATURA", 170}, {"IMC", 28.1}, {"GEB", 1691}}},
                      HandBackCase{
                          "Waist",
                          {{"NALTURA", 168}, {"NPESO", 60}, {"NCINTURA", 90}, {"NCADERA", 100}},
                          "NCINTURA",
                          "80",
                          {{"CINTURA", 80}, {"ICC", 0.8}}},
                      HandBackCase{"Skinfold",
                                   {{"NALTURA", 168},
                                    {"NPESO", 70},
                                    {"NBICIPITAL", 10},
                                    {"NTRICIPITAL", 15},
                                    {"NSUBESCAPULAR", 12},
                                    {"NSUPRAILIACO", 30}},
                                   "NSUPRAILIACO",
                                   "8",
                                   {{"PSUPRAILIA", 8}, {"SUMAPLIEGS", 45}, {"PCTGRACORP", 28}}}),
    [](const ::testing::TestParamInfo<HandBackCase>& c) { return std::string(c.param.name); });

// What the user typed and left, the field then typed with the focus kept
// in it, and what the evaluation stores, by every way of saving from there.
struct TypedCase {
    const char* name;
    std::vector<std::pair<const char*, double>> left;
    const char* field;
    const char* digits;
    std::vector<Stored> stored;
};

class TypedThenSavedByKey : public ValuesWorkedOut,
                            public ::testing::WithParamInterface<std::tuple<TypedCase, SaveKeys>> {
};

TEST_P(TypedThenSavedByKey, StoresWhatTheValueInTheFocusedFieldGives) {
    const auto& [c, keys] = GetParam();
    openActive();
    newEvaluation();
    typeAndLeave(c.left);
    typeInto(edit(c.field), c.digits);
    ASSERT_TRUE(edit(c.field)->hasFocus());
    saveBy(keys);
    expectStored(c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Evantropometrica, TypedThenSavedByKey,
    ::testing::Combine(
        ::testing::Values(TypedCase{"Weight",
                                    {{"NALTURA", 168}, {"NPESO", 70}},
                                    "NPESO",
                                    "80",
                                    {{"PESO", 80}, {"IMC", 28.3}, {"GEB", 1672}}},
                          TypedCase{"WaistAndHip",
                                    {{"NALTURA", 168}, {"NPESO", 60}, {"NCINTURA", 80}},
                                    "NCADERA",
                                    "100",
                                    {{"CADERA", 100}, {"ICC", 0.8}}},
                          TypedCase{"FourSkinfolds",
                                    {{"NALTURA", 168},
                                     {"NPESO", 70},
                                     {"NBICIPITAL", 10},
                                     {"NTRICIPITAL", 15},
                                     {"NSUBESCAPULAR", 12}},
                                    "NSUPRAILIACO",
                                    "8",
                                    {{"SUMAPLIEGS", 45}, {"PCTGRACORP", 28}}}),
        ::testing::Values(SaveKeys::Guardar, SaveKeys::EnterThenGuardar, SaveKeys::Terminar)),
    [](const ::testing::TestParamInfo<std::tuple<TypedCase, SaveKeys>>& c) {
        return std::string(std::get<0>(c.param).name) + keysName(std::get<1>(c.param));
    });

// The energy page works its total out as a field gains the focus: an
// adjustment typed and saved at once, by key or by click, is stored with the
// total it gives, which the page shows.
struct AdjustmentCase {
    const char* name;
    std::function<void(ValuesWorkedOut&)> adjustAndSave;
};

class AdjustmentSaved : public ValuesWorkedOut,
                        public ::testing::WithParamInterface<AdjustmentCase> {};

TEST_P(AdjustmentSaved, StoresAndShowsTheTotalItGives) {
    openActive();
    startEnergyPage();
    GetParam().adjustAndSave(*this);
    EXPECT_EQ(storedToday("Consulta6.DBF", "GEENF"), 150);
    EXPECT_EQ(storedToday("Consulta6.DBF", "GET"), 1664);
    EXPECT_EQ(energyField("NGET")->number(), 1664);
    EXPECT_EQ(window_->model().facts().NGET, 1664);
}

INSTANTIATE_TEST_SUITE_P(
    Actfisica, AdjustmentSaved,
    ::testing::Values(AdjustmentCase{"TypedThenGuardarByKey",
                                     [](ValuesWorkedOut& test) {
                                         test.typeInto(test.energyField("NGENFERMEDAD"), "150");
                                         test.saveBy(SaveKeys::Guardar);
                                     }},
                      AdjustmentCase{"TypedThenClick",
                                     [](ValuesWorkedOut& test) {
                                         test.typeInto(test.energyField("NGENFERMEDAD"), "150");
                                         test.save();
                                     }}),
    [](const ::testing::TestParamInfo<AdjustmentCase>& c) { return std::string(c.param.name); });

// Hours handed back by the calculator give the total stored: the one the
// page's rules give from the values shown.
TEST_F(ValuesWorkedOut, HoursHandedBackThenSavedGiveTheTotalStored) {
    openActive();
    startEnergyPage();
    handBack(energyField("NDESCANSO"), QStringLiteral("8"));
    ASSERT_EQ(energyField("NDESCANSO")->number(), 8);
    save();
    const double stored = storedToday("Consulta6.DBF", "GET");
    EXPECT_NE(stored, 1514);
    EXPECT_EQ(energyField("NGET")->number(), stored);
    energyField("NGENFERMEDAD")->setFocus();  // the rules run again on the values shown
    QApplication::processEvents();
    EXPECT_EQ(energyField("NGET")->number(), stored);
    EXPECT_EQ(storedToday("Consulta6.DBF", "ACDESCANSO"), 8);
}

// A save never works out anew an energy requirement the user left alone.
TEST_F(ValuesWorkedOut, AnUntouchedEnergyPageIsNotSaved) {
    openActive();
    newEvaluation();
    typeAndLeave({{"NALTURA", 165}, {"NPESO", 60}});
    save();
    auto records = xbase::Table::open(dir.path() + "/Consulta6.DBF", sharedTableOptions());
    records->goTop();
    EXPECT_TRUE(records->eof());
    EXPECT_FALSE(energyPage()->LMODIFICADO());
}

}  // namespace
}  // namespace vitaplena
