/*
 * Drives the guide page of a patient's record through new guides, recalculation on each trigger,
 * saving, reopening and printing. newGuide and computeGuide act on a GuideSection. The cases read
 * back its rows, flags and page state, the facts it fills, and the Consulta8 and Consulta9 tables
 * it saves to: twenty rows and one totals record per guide. computeGuide answers a GuideTrigger
 * with a GuideOutcome saying whether the rows were worked out again, whether the energy changed,
 * and which message to show. The refusal for missing energy is told once, and again only after the
 * energy or date changes. Energy taken from the facts is rounded to the nearest 50 kcal.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <cmath>
#include <vector>

#include "controls/valor.h"
#include "diet/guide_print.h"
#include "diet/reports_section.h"
#include "record/record_error.h"
#include "tests/diet/guide_test_folder.h"

namespace vitaplena {
namespace {

using testing::kGuidePatient;
using testing::kGuideToday;
using testing::ymd;

// Rows are numbered from 1 as on screen; at() throws for a row outside the guide.
double equivalents(const GuideSection& guide, int row) {
    return guide.rows().at(static_cast<size_t>(row - 1)).NUMEQUIV;
}

class GuideSectionTest : public testing::GuideFolderTest {};

TEST_F(GuideSectionTest, ANewGuideTakesTheEnergyToFiftyAndDistributesRowsOneToTwelve) {
    showPatient(2230);
    testing::GuideFolderTest::newGuide(kGuideToday);
    // 2230 kcal in the facts is taken to the nearest 50, giving 2250.
    EXPECT_EQ(guide().NGET(), 2250);
    const FoodGroups read = groups();
    for (int row = 1; row <= 12; ++row) {
        const FoodGroup& group = read[static_cast<size_t>(row - 1)];
        EXPECT_EQ(equivalents(guide(), row), std::round(2250 * group.PCT / (group.EQKCAL * 100)))
            << row;
    }
    // A new guide counts as modified and leaves LCALCEQUIV off.
    EXPECT_TRUE(guide().page().LMODIFICADO);
    EXPECT_FALSE(guide().LCALCEQUIV());
    // The facts take the equivalents per food group and the shares.
    EXPECT_EQ(model_->facts().NEVERDURAS, equivalents(guide(), 1));
    // Cereals in the facts add guide rows 3 and 4.
    EXPECT_EQ(model_->facts().NECEREAL, equivalents(guide(), 3) + equivalents(guide(), 4));
    EXPECT_EQ(model_->facts().NEGRASAS, equivalents(guide(), 13));
    EXPECT_EQ(model_->facts().NPCTHDEC, 60);
}

TEST_F(GuideSectionTest, DerivedRowsAreNeverNegative) {
    struct Case {
        double energy, protein, lipids;
    };
    // The cases include shares of zero, shares that sum to exactly 100, and low and high energies;
    // every row from 1 to 17 must still be zero or more.
    const Case cases[] = {{1200, 15, 25}, {2230, 0, 0},  {2230, 40, 60},
                          {800, 50, 10},  {4000, 10, 5}, {2230, 0, 100}};
    showPatient();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.energy);
        SCOPED_TRACE(c.protein);
        SCOPED_TRACE(c.lipids);
        model_->facts().NGET = c.energy;
        // Each case starts a new guide, so one case's shares do not carry over into the next.
        testing::GuideFolderTest::newGuide(kGuideToday);
        guide().setShares(c.protein, c.lipids);
        ASSERT_TRUE(computeGuide(*model_, GuideTrigger::SharesChanged).computed);
        for (int row = 1; row <= 17; ++row)
            EXPECT_GE(equivalents(guide(), row), 0) << row;
    }
}

TEST_F(GuideSectionTest, ATypedFatsOrSugarsRowIsKeptWhenTheSharesChange) {
    struct Case {
        int typed, derived;
    };
    for (const Case& c : {Case{13, 14}, Case{14, 13}}) {
        SCOPED_TRACE(c.typed);
        showPatient();
        testing::GuideFolderTest::newGuide(kGuideToday);
        const double derivedBefore = equivalents(guide(), c.derived);
        // The typed row is edited and accepted as 3. It keeps that value through the change of
        // shares, while the other of rows 13 and 14 is derived again and moves.
        guide().startEdit(c.typed);
        guide().acceptEquivalents(c.typed, 3);
        ASSERT_TRUE(computeGuide(*model_, GuideTrigger::CellAccepted).computed);
        guide().setShares(25, 35);
        ASSERT_TRUE(computeGuide(*model_, GuideTrigger::SharesChanged).computed);
        EXPECT_EQ(equivalents(guide(), c.typed), 3);
        EXPECT_NE(equivalents(guide(), c.derived), derivedBefore);
    }
}

TEST_F(GuideSectionTest, ATypedValueIsKeptWithOneDecimalAndCounted) {
    showPatient();
    testing::GuideFolderTest::newGuide(kGuideToday);
    // Row 16's 2.64 is kept as 2.6, and its kcal and the facts' NEETANOL use the kept value.
    guide().acceptEquivalents(16, 2.64);
    ASSERT_TRUE(computeGuide(*model_, GuideTrigger::CellAccepted).computed);
    EXPECT_DOUBLE_EQ(equivalents(guide(), 16), 2.6);
    EXPECT_DOUBLE_EQ(guide().rows()[15].KCAL, 2.6 * groups()[15].EQKCAL);
    EXPECT_DOUBLE_EQ(model_->facts().NEETANOL, 2.6);
}

TEST_F(GuideSectionTest, AnEquivalentsValueOutsideZeroToNinetyNineNineIsRefusedAndTheRowKept) {
    showPatient();
    testing::GuideFolderTest::newGuide(kGuideToday);
    const double before = equivalents(guide(), 15);
    // 99.96 is refused too, though it is only 0.06 past the bound; each refusal leaves the row as
    // it was.
    for (const double typed : {-0.1, 100.0, 99.96, 250.0}) {
        EXPECT_THROW(guide().acceptEquivalents(15, typed), GuideRefused) << typed;
        EXPECT_EQ(equivalents(guide(), 15), before) << typed;
    }
    guide().acceptEquivalents(15, 99.9);
    EXPECT_DOUBLE_EQ(equivalents(guide(), 15), 99.9);
}

TEST_F(GuideSectionTest, TheSameRefusalIsToldOncePerChangeOfEnergyOrDate) {
    // Zero energy in the facts, so the guide cannot be computed.
    showPatient(0);
    guide().initialise(*std::make_unique<SectionContext>(model_->sectionContext()));
    const QString noEnergy =
        QStringLiteral("No tiene Gasto Energético Total por lo tanto no se calcula la guía");
    EXPECT_EQ(computeGuide(*model_, GuideTrigger::FormShown).message, noEnergy);
    // The refusal is told only once; a second FormShown and a CellAccepted stay silent.
    EXPECT_TRUE(computeGuide(*model_, GuideTrigger::FormShown).message.isEmpty());
    EXPECT_TRUE(computeGuide(*model_, GuideTrigger::CellAccepted).message.isEmpty());
    // Clearing the page date counts as a change of date, so the refusal is told again.
    guide().page().DFECHA = {};
    EXPECT_EQ(computeGuide(*model_, GuideTrigger::FormShown).message, noEnergy);
    EXPECT_TRUE(computeGuide(*model_, GuideTrigger::FormShown).message.isEmpty());
    model_->facts().NGET = 1800;
    EXPECT_TRUE(computeGuide(*model_, GuideTrigger::FormShown).computed);
    // The facts' and the page's energy both return to zero, a change from the 1800 just computed,
    // so the refusal is told once more.
    model_->facts().NGET = 0;
    guide().page().set(QStringLiteral("NGET"), 0.0);
    EXPECT_EQ(computeGuide(*model_, GuideTrigger::FormShown).message, noEnergy);
}

TEST_F(GuideSectionTest, SharesOutOfRangeComputeNothing) {
    showPatient();
    testing::GuideFolderTest::newGuide(kGuideToday);
    const GuideRows before = guide().rows();
    // 70 + 40 = 110% leaves no room for carbohydrate, so nothing is computed and row 1 keeps its
    // value.
    guide().setShares(70, 40);
    const GuideOutcome outcome = computeGuide(*model_, GuideTrigger::SharesChanged);
    EXPECT_FALSE(outcome.computed);
    EXPECT_FALSE(outcome.message.isEmpty());
    EXPECT_EQ(equivalents(guide(), 1), before[0].NUMEQUIV);
}

TEST_F(GuideSectionTest, APastGuideIsNotComputedWhenShownAndNoShareChangeWithoutEnergy) {
    showPatient();
    // 2014-02-01 is before kGuideToday, so showing the form leaves the typed 9 alone. With the
    // page's energy set to zero, a change of shares computes nothing either.
    testing::GuideFolderTest::newGuide(ymd(2014, 2, 1));
    guide().acceptEquivalents(1, 9);
    EXPECT_FALSE(computeGuide(*model_, GuideTrigger::FormShown).computed);
    EXPECT_EQ(equivalents(guide(), 1), 9);
    guide().page().set(QStringLiteral("NGET"), 0.0);
    guide().setShares(20, 20);
    EXPECT_FALSE(computeGuide(*model_, GuideTrigger::SharesChanged).computed);
}

// A guide of 1800 kcal left unchanged, then the facts' energy changes: one
// dated today or undated takes the new energy, keeps rows 1-12 as they were
// and a typed fats row, and counts as changed; any other is left alone.
TEST_F(GuideSectionTest, AGuideOfTodayFollowsTheEnergyAndKeepsItsEquivalents) {
    struct Case {
        const char* what;
        xbase::Date date;
        double facts;
        double energy;  // the guide's energy after; 1800 when untouched
    };
    // Energies go to the nearest 50: 2103 gives 2100 and 1520 gives 1500. 1810 gives 1800, the
    // guide's own energy, so nothing follows. 0 means no energy at all.
    const Case cases[] = {{"today", kGuideToday, 2103, 2100},
                          {"undated", {}, 2103, 2100},
                          {"today, lower", kGuideToday, 1520, 1500},
                          {"older", ymd(2014, 3, 11), 2103, 1800},
                          {"today, same to fifty", kGuideToday, 1810, 1800},
                          {"today, no energy", kGuideToday, 0, 1800}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 1803 kcal gives the starting guide its energy of 1800.
        showPatient(1803);
        testing::GuideFolderTest::newGuide(c.date);
        guide().startEdit(13);
        guide().acceptEquivalents(13, 3);
        ASSERT_TRUE(computeGuide(*model_, GuideTrigger::CellAccepted).computed);
        // The flag is cleared so that only following the energy can set it again.
        guide().page().LMODIFICADO = false;
        const GuideRows before = guide().rows();
        model_->facts().NGET = c.facts;
        const GuideOutcome outcome = computeGuide(*model_, GuideTrigger::EnergyFollowed);
        const bool follows = c.energy != 1800;
        EXPECT_EQ(outcome.computed, follows);
        EXPECT_EQ(outcome.energyChanged, follows);
        EXPECT_TRUE(outcome.message.isEmpty());
        EXPECT_EQ(guide().page().LMODIFICADO, follows);
        EXPECT_EQ(guide().NGET(), c.energy);
        // Rows 1 to 12 and the typed fats row 13 keep their equivalents; only the totals follow
        // the new energy.
        for (int row = 1; row <= 13; ++row)
            EXPECT_EQ(equivalents(guide(), row), before[static_cast<size_t>(row - 1)].NUMEQUIV)
                << row;
        const GuideRow& total = guide().rows()[17];
        EXPECT_EQ(total.KCAL != before[17].KCAL, follows);
        // Carbohydrate grams for 60% of the energy at 4 kcal per gram: 2100 kcal gives 60 × 2100 /
        // 400 = 315 g. Row 19 gives row 18's grams as a percent of that with one decimal, and
        // 0.051 allows for the rounding.
        const double carbohydrate = 60 * c.energy / 400;
        EXPECT_NEAR(guide().rows()[18].HDEC, std::round(1000 * total.HDEC / carbohydrate) / 10,
                    0.051);
    }
}

// A refused calculation leaves the guide's energy as it was.
TEST_F(GuideSectionTest, AGuideRefusedForWantOfEnergyKeepsItsOwn) {
    showPatient(1803);
    testing::GuideFolderTest::newGuide(kGuideToday);
    model_->facts().NGET = 0;
    // The facts now have no energy; the refusal leaves the guide at the 1800 taken from 1803.
    const GuideOutcome outcome = computeGuide(*model_, GuideTrigger::FormShown);
    EXPECT_FALSE(outcome.computed);
    EXPECT_FALSE(outcome.message.isEmpty());
    EXPECT_EQ(guide().NGET(), 1800);
}

TEST_F(GuideSectionTest, SavingTwiceTheSameDayUpdatesTheSameTwentyOneRecords) {
    showPatient();
    testing::GuideFolderTest::newGuide(kGuideToday);
    ASSERT_EQ(savePage().outcome, SaveOutcome::Saved);
    guide().acceptEquivalents(15, 4.5);
    ASSERT_TRUE(computeGuide(*model_, GuideTrigger::CellAccepted).computed);
    ASSERT_EQ(savePage().outcome, SaveOutcome::Saved);
    // The second save on the same date finds the first save's records, so the tables stay at
    // twenty rows and one totals record.
    auto rows = station("Consulta8.DBF");
    auto totals = station("Consulta9.DBF");
    EXPECT_EQ(rows->recCount(), 20u);
    EXPECT_EQ(totals->recCount(), 1u);
    // Row records are keyed by the consultation key of patient and date followed by the row
    // number, here 15.
    rows->seek(xbase::Value::character(consultationKey(kGuidePatient, kGuideToday) + "15"));
    ASSERT_FALSE(rows->eof());
    EXPECT_DOUBLE_EQ(rows->getNumber("NUMEQUIV"), 4.5);
    totals->goTop();
    EXPECT_EQ(totals->getNumber("GENERTOT"), 2250);
    // GENERTOT holds the guide's energy of 2250, and TKCAL holds the row 18 total rounded to a
    // whole number.
    EXPECT_DOUBLE_EQ(totals->getNumber("TKCAL"), std::round(guide().rows()[17].KCAL));
}

// The reports page lists the guides' dates from the same table, so a guide
// saved is a date to report on at once, without opening the patient again.
TEST_F(GuideSectionTest, ASavedGuideJoinsTheReportsDatesAtOnce) {
    model_->addSection(
        std::make_unique<ReportsSection>(std::make_shared<EquivalentsSource>(dir.path())));
    showPatient();
    testing::GuideFolderTest::newGuide(kGuideToday);
    ASSERT_EQ(savePage().outcome, SaveOutcome::Saved);
    const auto& dates = model_->section("REPORTES")->history().rows();
    ASSERT_EQ(dates.size(), 1u);
    EXPECT_EQ(dates[0][0].toDate(), QDate(2014, 3, 12));
}

TEST_F(GuideSectionTest, AStoredGuideIsOpenedAsStoredNewestFirstWithItsRowsKept) {
    showPatient();
    const xbase::Date dates[] = {ymd(2014, 1, 10), ymd(2013, 6, 2), ymd(2014, 2, 20)};
    // The guides are saved out of date order; each is a new guide with row 1 typed as 7.5.
    for (const xbase::Date date : dates) {
        SectionContext context = model_->sectionContext();
        guide().initialise(context);
        testing::GuideFolderTest::newGuide(date);
        guide().acceptEquivalents(1, 7.5);
        ASSERT_TRUE(computeGuide(*model_, GuideTrigger::CellAccepted).computed);
        ASSERT_EQ(savePage().outcome, SaveOutcome::Saved);
    }
    // The last guide saved, 2014-02-20, is also the newest, so these are the rows the reopened
    // record must show.
    const GuideRows stored = guide().rows();
    // Selecting the patient again reloads the page, its history and the facts from the tables.
    ASSERT_TRUE(model_->selectPatient(kGuidePatient));
    const BARRAYSERVER& history = guide().history();
    ASSERT_EQ(history.rowCount(), 3);
    EXPECT_EQ(history.value(0, 0).toDate(), QDate(2014, 2, 20));
    EXPECT_EQ(history.value(1, 0).toDate(), QDate(2014, 1, 10));
    EXPECT_EQ(history.value(2, 0).toDate(), QDate(2013, 6, 2));
    EXPECT_EQ(guide().page().DFECHA, ymd(2014, 2, 20));
    EXPECT_FALSE(guide().page().LMODIFICADO);
    EXPECT_FALSE(guide().LCALCEQUIV());
    for (size_t n = 0; n < kGuideRows; ++n) {
        EXPECT_DOUBLE_EQ(guide().rows()[n].NUMEQUIV, stored[n].NUMEQUIV) << n;
        EXPECT_DOUBLE_EQ(guide().rows()[n].KCAL, stored[n].KCAL) << n;
    }
    EXPECT_EQ(model_->facts().NEVERDURAS, 7.5);
    // An accepted cell of the loaded guide keeps its typed rows 1-12.
    guide().acceptEquivalents(2, 1);
    ASSERT_TRUE(computeGuide(*model_, GuideTrigger::CellAccepted).computed);
    EXPECT_EQ(equivalents(guide(), 1), 7.5);
}

// A guide of today with its sugars typed, saved and opened again: shown,
// it is what was stored, its sugars still typed; shown for another energy,
// it is worked out again and the sugars stay as typed.
TEST_F(GuideSectionTest, AStoredGuideShowsAsStoredAndKeepsItsTypedSugars) {
    showPatient(1990);
    testing::GuideFolderTest::newGuide(kGuideToday);
    // Two more than the rules gave, so the sugars row reads back as typed once the guide is
    // reopened.
    const double typed = equivalents(guide(), 14) + 2;
    guide().startEdit(14);
    guide().acceptEquivalents(14, typed);
    ASSERT_TRUE(computeGuide(*model_, GuideTrigger::CellAccepted).computed);
    ASSERT_EQ(savePage().outcome, SaveOutcome::Saved);
    const GuideRows stored = guide().rows();

    ASSERT_TRUE(model_->selectPatient(kGuidePatient));
    ASSERT_EQ(guide().page().DFECHA, kGuideToday);
    EXPECT_FALSE(guide().LMODGRASAS());
    EXPECT_TRUE(guide().LMODAZUCARES());
    // 1990 rounds to 2000, the energy the guide was saved with, so neither showing the form nor
    // following the energy computes it again.
    model_->facts().NGET = 1990;
    EXPECT_FALSE(computeGuide(*model_, GuideTrigger::FormShown).computed);
    EXPECT_FALSE(computeGuide(*model_, GuideTrigger::EnergyFollowed).computed);
    for (size_t n = 0; n < kGuideRows; ++n) {
        EXPECT_DOUBLE_EQ(guide().rows()[n].NUMEQUIV, stored[n].NUMEQUIV) << n;
        EXPECT_DOUBLE_EQ(guide().rows()[n].KCAL, stored[n].KCAL) << n;
    }
    EXPECT_FALSE(guide().page().LMODIFICADO);

    // 2530 rounds to 2550, so the guide is worked out again. Sugars stay as typed, and fats, which
    // are derived, rise with the energy.
    model_->facts().NGET = 2530;
    const GuideOutcome outcome = computeGuide(*model_, GuideTrigger::FormShown);
    EXPECT_TRUE(outcome.computed);
    EXPECT_TRUE(outcome.energyChanged);
    EXPECT_EQ(guide().NGET(), 2550);
    EXPECT_EQ(equivalents(guide(), 14), typed);
    EXPECT_GT(equivalents(guide(), 13), stored[12].NUMEQUIV);
}

TEST_F(GuideSectionTest, NoToTheQuestionStoresNothingAndLeavesThePageModified) {
    showPatient();
    testing::GuideFolderTest::newGuide(kGuideToday);
    ASSERT_EQ(savePage().outcome, SaveOutcome::Saved);
    // A changed date on a modified page is saved only after a question, and savePage(false)
    // answers no, so nothing is stored.
    guide().page().DFECHA = ymd(2014, 3, 2);
    guide().page().LMODIFICADO = true;
    EXPECT_EQ(savePage(false).outcome, SaveOutcome::Declined);
    EXPECT_TRUE(guide().page().LMODIFICADO);
    EXPECT_EQ(station("Consulta8.DBF")->recCount(), 20u);
    EXPECT_EQ(station("Consulta9.DBF")->recCount(), 1u);
    // The model-level save, answered no, still reports Saved but adds no totals record.
    EXPECT_EQ(model_->PBGUARDAR([](const QString&, const QString&) { return false; }).outcome,
              SaveOutcome::Saved);
    EXPECT_EQ(station("Consulta9.DBF")->recCount(), 1u);
}

TEST_F(GuideSectionTest, AGuideWithoutEnergyIsNotSaved) {
    // With no energy in the facts, the save is refused with a message and no totals record is
    // written.
    showPatient(0);
    SectionContext context = model_->sectionContext();
    guide().initialise(context);
    guide().page().LMODIFICADO = true;
    const SaveResult result = savePage();
    EXPECT_EQ(result.outcome, SaveOutcome::Refused);
    EXPECT_TRUE(result.message.contains(QStringLiteral("Gasto Energético")))
        << result.message.toStdString();
    EXPECT_EQ(station("Consulta9.DBF")->recCount(), 0u);
}

TEST_F(GuideSectionTest, ARowLockedElsewhereRefusesTheSaveAndKeepsThePageModified) {
    showPatient();
    testing::GuideFolderTest::newGuide(kGuideToday);
    ASSERT_EQ(savePage().outcome, SaveOutcome::Saved);
    for (const char* file : {"Consulta8.DBF", "Consulta9.DBF"}) {
        SCOPED_TRACE(file);
        // Another station holds a lock on the last record of one table at a time.
        auto other = station(file);
        other->goBottom();
        ASSERT_TRUE(other->lockRecord());
        guide().acceptEquivalents(17, 1);
        const SaveResult result = savePage();
        EXPECT_EQ(result.outcome, SaveOutcome::Refused);
        EXPECT_EQ(result.message, printInUseMessage());
        EXPECT_TRUE(guide().page().LMODIFICADO);
    }
    // Row 17's typed 1 was never stored, since both saves were refused.
    auto rows = station("Consulta8.DBF");
    rows->seek(xbase::Value::character(consultationKey(kGuidePatient, kGuideToday) + "17"));
    EXPECT_EQ(rows->getNumber("NUMEQUIV"), 0);
}

TEST_F(GuideSectionTest, AFaultyGroupTableLetsTheRecordOpenAndIsToldOnce) {
    // The model is dropped, the groups table removed, and the record opened again without it.
    model_.reset();
    QFile::remove(QString::fromStdString(dir.path() + "/Equivalentes.Dbf"));
    openModel();
    showPatient();
    const GuideOutcome first = startNewGuide(*model_);
    EXPECT_FALSE(first.computed);
    EXPECT_TRUE(first.message.contains(QStringLiteral("Equivalentes.Dbf")));
    // The fault is told only once: a later FormShown stays silent and the first grid row's second
    // cell is empty.
    EXPECT_TRUE(computeGuide(*model_, GuideTrigger::FormShown).message.isEmpty());
    EXPECT_TRUE(guide().gridRows().at(0).at(1).toString().isEmpty());
}

// The save a print makes first, and whether it prints.
TEST_F(GuideSectionTest, APrintPrintsOnlyAGuideStored) {
    struct Case {
        const char* what;
        std::function<void(testing::GuideFolderTest&)> arrange;
        bool answer;
        bool prints;
        int storedGuides;
    };
    // Each arrange step leaves the page in one state. saveGuideForPrint answers its save question
    // with the case's answer and prints only a guide that ends up stored.
    const Case cases[] = {
        {"a new guide with energy, unmodified, is stored and printed",
         [](testing::GuideFolderTest& t) {
             t.showPatient();
             t.newGuide(kGuideToday);
             // Unmodified and undated: the save for printing still stores it, and afterwards it
             // carries today's date.
             guideSection(*t.model_).page().LMODIFICADO = false;
             guideSection(*t.model_).page().DFECHA = {};
         },
         true, true, 1},
        {"an unmodified stored guide prints",
         [](testing::GuideFolderTest& t) {
             t.showPatient();
             t.newGuide(kGuideToday);
             ASSERT_EQ(t.savePage().outcome, SaveOutcome::Saved);
         },
         true, true, 1},
        {"a declined save prints nothing",
         [](testing::GuideFolderTest& t) {
             t.showPatient();
             t.newGuide(kGuideToday);
             ASSERT_EQ(t.savePage().outcome, SaveOutcome::Saved);
             // A changed date makes the save ask; answering no leaves only the first stored guide.
             guideSection(*t.model_).page().DFECHA = ymd(2014, 3, 1);
             guideSection(*t.model_).page().LMODIFICADO = true;
         },
         false, false, 1},
        {"a guide without energy prints nothing",
         [](testing::GuideFolderTest& t) {
             t.showPatient(0);
             SectionContext context = t.model_->sectionContext();
             guideSection(*t.model_).initialise(context);
         },
         true, false, 0},
        {"a patient never saved prints nothing",
         [](testing::GuideFolderTest& t) {
             // Energy is set without showing the patient, so there is no saved patient to store a
             // guide for.
             t.model_->facts().NGET = 2230;
             t.newGuide(kGuideToday);
         },
         true, false, 0},
    };
    // Each case on a patient of its own: the tables are the same.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new patient number for each case keeps the storedGuides counts apart.
        ++patient_;
        addPatient(patient_);
        openModel();
        c.arrange(*this);
        const GuidePrintCheck check =
            saveGuideForPrint(*model_, [&c](const QString&, const QString&) { return c.answer; });
        EXPECT_EQ(check.print, c.prints);
        EXPECT_EQ(storedGuides(), static_cast<uint32_t>(c.storedGuides));
        if (c.prints) {
            EXPECT_EQ(guideSection(*model_).page().DFECHA, kGuideToday);
        }
    }
}

TEST(GuideReport, TheFilterAndVariablesNameThePatientAndDate) {
    // The date goes into the filter and into dFecha as yyyymmdd, while nPaciente is passed as a
    // double.
    EXPECT_EQ(guideReportFilter(12, ymd(2014, 3, 5)),
              QStringLiteral("Pacientes.Numero== 12 .and. Dtos(Consulta9.Fecha) == '20140305'"));
    SettingsGlobals settings;
    settings.CNOMUSUARIO = QStringLiteral("Consultorio");
    const auto variables = guideReportVariables(settings, 12, ymd(2014, 3, 5));
    ASSERT_EQ(variables.size(), 8u);
    const char* names[] = {"Usuario",   "dgp",   "ssa",       "Direccion",
                           "Telefonos", "Email", "nPaciente", "dFecha"};
    for (size_t i = 0; i < variables.size(); ++i)
        EXPECT_EQ(variables[i].first, QString::fromLatin1(names[i]));
    EXPECT_EQ(variables[0].second.toString(), QStringLiteral("Consultorio"));
    EXPECT_EQ(variables[6].second.typeId(), QMetaType::Double);
    EXPECT_EQ(variables[7].second.toString(), QStringLiteral("20140305"));
}

}  // namespace
}  // namespace vitaplena
