#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "assessment/windows/recibedatos.h"
#include "assessment/windows/segmentado.h"
#include "assessment/windows/serialmle.h"
#include "store/inifilespec_win.h"
#include "tests/assessment_windows/evantropometrica_window.h"
#include "tests/assessment_windows/serial_peer.h"
#include "tests/support/socat_pair.h"
#include "tools/analyser_sim/analyser_records.h"

// The analyser's buttons of the anthropometric page in the record window:
// a BC-418 reading received over a pseudo-terminal onto the page, and the
// segmental view's corrections, each saved with the evaluation.
namespace vitaplena {
namespace {

using testing::kLineLimitMs;
using testing::SerialPeer;
using testing::SocatPair;

namespace sim = analyser_sim;

class EvantropometricaAnalyser : public testing::EvantropometricaWindowTest {
  protected:
    void SetUp() override {
        EvantropometricaWindowTest::SetUp();
        if (!SocatPair::available()) GTEST_SKIP() << "socat is not installed";
        pair_ = std::make_unique<SocatPair>();
        ASSERT_EQ(pair_->error(), "");
        setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
        WININIFILESPEC().WRITESTRING("Puertos", std::string("Com1"), pair_->b());
        peer_ = std::make_unique<SerialPeer>(pair_->a());
        ASSERT_TRUE(peer_->opened());
        globals_.CCOMPUERTO = QStringLiteral("Com1");
        globals_.NCOMVELOCIDAD = 9600;
        globals_.NCOMBITSDATOS = 8;
        globals_.NCOMSTOPBITS = 1;
        globals_.LBC418 = true;
    }
    void TearDown() override {
        EvantropometricaWindowTest::TearDown();
        peer_.reset();
        pair_.reset();
        unsetenv("XDG_CONFIG_HOME");
    }

    // "Recibe los &Datos" while the unit sends record: "&Inicia", the record
    // shown in the terminal, "&Termina".
    void receive(const std::string& record) {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<RECIBEDATOS*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->beginButton()->click();
            peer_->send(QByteArray::fromStdString(record));
            const QString text = sim::terminalText(record);
            shown =
                QTest::qWaitFor([&] { return dialog->DATOSMLE()->text() == text; }, kLineLimitMs);
            dialog->endButton()->click();
        });
        onPage<QPushButton>("PBRECIBE")->click();
        EXPECT_TRUE(shown);
    }

    // "Recibe los &Datos" with what done on the dialog while it is shown;
    // what leaves it closed.
    void onReceiveDialog(const std::function<void(RECIBEDATOS&)>& what) {
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<RECIBEDATOS*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            what(*dialog);
            if (dialog->isVisible()) dialog->reject();
        });
        onPage<QPushButton>("PBRECIBE")->click();
    }
    // From now on every message box is read into boxTexts_ and closed.
    void closeEveryBox() {
        auto* closer = new QTimer(page_);
        QObject::connect(closer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxTexts_ << box->text();
                box->accept();
            }
        });
        closer->start(10);
    }
    // What the page shows of the reading, and whether it is modified.
    QString shownReading() const {
        QString shown;
        for (const char* name : {"NALTURA", "NPESO", "NPCTGRASACORP", "NIMC", "NGEB"})
            shown += QString::number(number(name)) + u' ';
        return shown + (page_->LMODIFICADO() ? u'*' : u'-');
    }

    double storedToday(const char* field) const {
        auto records = table();
        for (records->goTop(); !records->eof(); records->skip()) {
            if (records->getNumber("NUMERO") == woman_ &&
                records->getDate("FECHA") == testing::kToday)
                return records->getNumber(field);
        }
        ADD_FAILURE() << "no evaluation of today";
        return 0;
    }

    xbase::testing::TempDir config_;
    std::unique_ptr<SocatPair> pair_;
    std::unique_ptr<SerialPeer> peer_;
    QStringList boxTexts_;
};

TEST_F(EvantropometricaAnalyser, AReadingLandsOnThePageWithItsEnergyAndIsSaved) {
    openPatient(0);  // Ana Ruiz, 25
    newEvaluation();
    type("NALTURA", 165);
    receive(sim::recordBytes(sim::Model::Bc418, sim::recordFields(sim::Model::Bc418, {})));

    EXPECT_EQ(number("NALTURA"), 165);  // a height already there stays
    EXPECT_EQ(number("NPESO"), 70.4);
    EXPECT_EQ(number("NPCTGRASACORP"), 21.3);
    EXPECT_EQ(number("NIMPEDANCIA"), 512);
    EXPECT_EQ(number("NIMC"), 24.4);  // the analyser's
    EXPECT_EQ(number("NGEB"), 1530);  // 14.818 × 70.4 + 486.6
    EXPECT_TRUE(page_->LMODIFICADO());

    save();
    EXPECT_EQ(storedToday("PESO"), 70.4);
    EXPECT_EQ(storedToday("GEB"), 1530);
    EXPECT_EQ(storedToday("IMPEDANCBD"), 290);
    EXPECT_EQ(storedToday("MSAMUSCETR"), 27.8);
}

class ReadingOfEachModel : public EvantropometricaAnalyser,
                           public ::testing::WithParamInterface<sim::Model> {};

// The measures typed before the reading give their indicators with it, and
// "&Guardar" stores them: no zeros beside measures that give other values,
// no excess fat of an earlier % of fat. A reading without a % of fat takes
// the four folds' table.
TEST_P(ReadingOfEachModel, WorksOutTheIndicatorsOfTheMeasuresOnThePageAndSavesThem) {
    const sim::Model model = GetParam();
    globals_.LBC418 = model == sim::Model::Bc418;
    openPatient(0);  // Ana Ruiz, 25: ideal range 21-33 %
    newEvaluation();
    const std::pair<const char*, double> typed[] = {
        {"NALTURA", 165},   {"NCINTURA", 85},    {"NCADERA", 97},       {"NBRAZO", 30},
        {"NBICIPITAL", 10}, {"NTRICIPITAL", 15}, {"NSUBESCAPULAR", 12}, {"NSUPRAILIACO", 8}};
    for (const auto& [name, value] : typed)
        type(name, value);

    sim::Measurement measured;
    measured.fatPercent = 36.5;
    receive(sim::recordBytes(model, sim::recordFields(model, measured)));
    EXPECT_EQ(number("NICC"), 0.88);
    EXPECT_EQ(number("NAMB"), 50.887);
    EXPECT_EQ(number("NSUMPLIEGUES"), 45);
    EXPECT_EQ(number("NPCTGRASACORP"), 36.5);
    EXPECT_EQ(onPage<QLineEdit>("CPCTIDEALGRASA")->text(), QStringLiteral("21-33%"));
    EXPECT_EQ(number("NEXCESOGRASA"), 2.46) << "(36.5 - 33) × 70.4 / 100";
    EXPECT_EQ(number("NMGRASA"), 15) << "the analyser's";

    measured.fatPercent = 0;
    receive(sim::recordBytes(model, sim::recordFields(model, measured)));
    EXPECT_EQ(number("NPCTGRASACORP"), 28) << "a woman of 25 with 45 mm";
    EXPECT_EQ(number("NEXCESOGRASA"), 0);

    save();
    EXPECT_EQ(storedToday("ICC"), 0.88);
    EXPECT_EQ(storedToday("AREAMBRAZO"), 50.887);
    EXPECT_EQ(storedToday("SUMAPLIEGS"), 45);
    EXPECT_EQ(storedToday("PCTGRACORP"), 28);
    EXPECT_EQ(storedToday("GRASAEXESO"), 0);
}

INSTANTIATE_TEST_SUITE_P(Evantropometrica, ReadingOfEachModel,
                         ::testing::Values(sim::Model::Bc418, sim::Model::Tbf300),
                         [](const auto& test) {
                             return std::string(test.param == sim::Model::Bc418 ? "BC418"
                                                                                : "TBF300");
                         });

// Nothing received, a record line noise garbled, or a line that dies in the
// middle of a record: the page stays as it was, the last two said in a box.
TEST_F(EvantropometricaAnalyser, AReadingThatFailsLeavesThePageAsItWas) {
    openPatient(0);
    newEvaluation();
    const QString before = shownReading();
    const std::string record =
        sim::recordBytes(sim::Model::Bc418, sim::recordFields(sim::Model::Bc418, {}));
    closeEveryBox();

    onReceiveDialog([&](RECIBEDATOS& dialog) {
        dialog.beginButton()->click();
        dialog.endButton()->click();
    });
    EXPECT_EQ(shownReading(), before) << "silence";
    EXPECT_TRUE(boxTexts_.isEmpty());

    onReceiveDialog([&](RECIBEDATOS& dialog) {
        dialog.beginButton()->click();
        const std::string garbled = sim::garbled(record, sim::Model::Bc418, 5);
        peer_->send(QByteArray::fromStdString(garbled));
        const QString text = sim::terminalText(garbled);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return dialog.DATOSMLE()->text() == text; }, kLineLimitMs));
        dialog.endButton()->click();
    });
    EXPECT_EQ(shownReading(), before) << "garbled";
    EXPECT_EQ(boxTexts_.size(), 1);

    onReceiveDialog([&](RECIBEDATOS& dialog) {
        dialog.beginButton()->click();
        peer_->send(QByteArray::fromStdString(record.substr(0, 40)));
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return !dialog.DATOSMLE()->text().isEmpty(); }, kLineLimitMs));
        pair_->kill();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.listening(); }, kLineLimitMs));
    });
    EXPECT_EQ(shownReading(), before) << "line died";
    EXPECT_EQ(boxTexts_.size(), 2);
}

// A stored evaluation opened unmodified: accepting the view's corrections is
// what marks it, so "&Guardar" stores them.
TEST_F(EvantropometricaAnalyser, CorrectedSegmentsMarkAStoredEvaluationAndAreSaved) {
    storeEvaluation(woman_, testing::kToday, [](xbase::Table& t) {
        t.putNumber("PESO", 60);
        t.putNumber("ESTATURA", 165);
        t.putNumber("GEB", 1376);
        t.putNumber("MSAGRASATR", 8.5);
    });
    openPatient(0);
    onPage<QPushButton>("SELECCIONA")->click();
    ASSERT_FALSE(page_->LMODIFICADO());
    page_->PBSEGMENTADO();
    auto* view = page_->findChild<SEGMENTADO*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->value(QStringLiteral("NMGRASATR")), 8.5);
    view->setValue(QStringLiteral("NMGRASATR"), 9.9);
    view->reject();  // closed without "&Aceptar": nothing taken
    EXPECT_FALSE(page_->LMODIFICADO());
    settle();

    page_->PBSEGMENTADO();
    view = page_->findChild<SEGMENTADO*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->value(QStringLiteral("NMGRASATR")), 8.5);
    view->setValue(QStringLiteral("NMGRASATR"), 8.7);
    view->PBACEPTAR();
    EXPECT_TRUE(page_->LMODIFICADO());

    save();
    EXPECT_EQ(storedToday("MSAGRASATR"), 8.7);
}

}  // namespace
}  // namespace vitaplena
