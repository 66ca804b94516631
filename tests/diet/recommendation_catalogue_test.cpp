/*
 * Tests the recommendation catalogue's functions against a data folder in which each table handle
 * stands for a separate station, opened shared. openRecommendationCatalogue decides which entries
 * a walk lands on and in what order, appendRecommendation takes a new key from the settings
 * record's counter, and writeRecommendation and readRecommendation edit and read an entry by
 * record number. The tests check stored keys, the counter and record locks through fresh handles,
 * so only what was committed counts.
 */
#include "diet/recommendation_catalogue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/diet/recommendation_catalogue_folder.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

// A data folder with the settings record and a catalogue, each station's
// handle opened shared.
struct RecommendationCatalogueTest : ::testing::Test, testing::RecommendationCatalogueFolder {
    // Opened through openRecommendationCatalogue rather than the fixture's open, so the
    // catalogue's own order and filter apply to every walk.
    std::unique_ptr<xbase::Table> catalogue() const {
        return openRecommendationCatalogue(dir.path(), station());
    }

    void addEntries(const std::vector<testing::CatalogueEntry>& entries) const {
        // Every entry gets a text of its own, so a title-only edit can be seen keeping it.
        RecommendationCatalogueFolder::addEntries(entries, true);
    }
};

// The titles a move lands on, first to last.
std::vector<std::string> listedTitles(xbase::Table& table) {
    std::vector<std::string> titles;
    // Walks from goTop with skip, so entries the catalogue leaves out never appear.
    for (table.goTop(); !table.eof(); table.skip())
        titles.push_back(table.getText("CORTO"));
    return titles;
}

TEST_F(RecommendationCatalogueTest, ListsOnlyKeysAbove0InTitleOrderWithAnEmptyTitleFirst) {
    addEntries({{5, "Tomar agua"},
                {0, "Clave cero"},
                {7, "Caminar diario"},
                {-3, "Clave negativa"},
                {9, ""},
                {2, "Comer fruta"}});
    auto table = catalogue();
    // Keys 0 and -3 are dropped; the empty title of key 9 sorts before every other title.
    EXPECT_EQ(listedTitles(*table),
              (std::vector<std::string>{"", "Caminar diario", "Comer fruta", "Tomar agua"}));
}

TEST_F(RecommendationCatalogueTest, OpensOnTheFirstEntryInTitleOrder) {
    addEntries({{5, "Tomar agua"}, {0, ""}, {7, "Caminar diario"}});
    auto table = catalogue();
    // Key 0's empty title is left out, so the first entry in title order is Caminar diario.
    EXPECT_EQ(table->getText("CORTO"), "Caminar diario");
}

TEST_F(RecommendationCatalogueTest, TwoNewEntriesTakeConsecutiveKeysFromAFreshCounter) {
    auto table = catalogue();
    auto settings = open("Vitaplena.DBF");
    const uint32_t first = appendRecommendation(*table, *settings);
    const uint32_t second = appendRecommendation(*table, *settings);
    // A fresh settings record's counter of 100 gives keys 101 and 102, and is left at the last key
    // handed out.
    EXPECT_EQ(storedKeys(), (std::vector<int>{101, 102}));
    EXPECT_EQ(counter(), 102);
    const RecommendationEntry entry = readRecommendation(*table, second);
    EXPECT_TRUE(entry.title.isEmpty());
    EXPECT_TRUE(entry.memo.isEmpty());
    // The returned values are record numbers, not keys.
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 2u);
    EXPECT_FALSE(table->isRecordLocked(first));
    EXPECT_FALSE(table->isRecordLocked(second));
}

// The key field holds four digits: a counter at the last of them, or past it
// in an older settings record, hands out nothing.
TEST_F(RecommendationCatalogueTest, ACounterAtItsLimitAddsNoEntryAndStaysAsItWas) {
    for (const double last : {9999.0, 12345.0}) {
        SCOPED_TRACE(last);
        setCounter(last);
        auto table = catalogue();
        auto settings = open("Vitaplena.DBF");
        try {
            appendRecommendation(*table, *settings);
            ADD_FAILURE() << "an entry was appended";
        } catch (const CatalogueError& error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("9999"))) << error.what();
        }
        EXPECT_TRUE(storedKeys().empty());
        // Nothing was appended and the counter, even at 12345, is left as it was.
        EXPECT_EQ(counter(), last);
    }
}

TEST_F(RecommendationCatalogueTest, ACounterAnotherStationHoldsAddsNoEntry) {
    auto holder = open("Vitaplena.DBF");
    // Another station holding the settings record keeps the counter from being taken, so the
    // append throws and the counter stays at 100.
    ASSERT_TRUE(holder->lockRecord(1));
    auto table = catalogue();
    auto settings = open("Vitaplena.DBF");
    EXPECT_THROW(appendRecommendation(*table, *settings), CatalogueError);
    holder->unlockAll();
    EXPECT_TRUE(storedKeys().empty());
    EXPECT_EQ(counter(), 100);
}

TEST_F(RecommendationCatalogueTest, AnEditWritesTheTitleAndTextAndLetsTheLockGo) {
    addEntries({{5, "Tomar agua"}});
    auto table = catalogue();
    writeRecommendation(*table, 1,
                        {QStringLiteral("Tomar 2 litros de agua"), QStringLiteral("{\\rtf1 Más}")});
    EXPECT_FALSE(table->isRecordLocked(1));
    // Read through a second handle, so the edit must have been committed.
    auto other = catalogue();
    const RecommendationEntry stored = readRecommendation(*other, 1);
    EXPECT_EQ(stored.title, QStringLiteral("Tomar 2 litros de agua"));
    EXPECT_EQ(stored.memo, QStringLiteral("{\\rtf1 Más}"));
}

TEST_F(RecommendationCatalogueTest, AnEditOfTheTitleAloneKeepsTheStoredText) {
    addEntries({{5, "Tomar agua"}});
    auto table = catalogue();
    writeRecommendation(*table, 1, {QStringLiteral("Agua natural"), std::nullopt});
    auto other = catalogue();
    const RecommendationEntry stored = readRecommendation(*other, 1);
    EXPECT_EQ(stored.title, QStringLiteral("Agua natural"));
    // The memo still holds the rich text addEntries wrote for the old title.
    EXPECT_EQ(stored.memo, QStringLiteral("{\\rtf1 Tomar agua}"));
}

TEST_F(RecommendationCatalogueTest, AnEntryAnotherStationHoldsIsNotWrittenUntilItIsFreed) {
    addEntries({{5, "Tomar agua"}});
    auto holder = open(kRecommendationsFile);
    ASSERT_TRUE(holder->lockRecord(1));
    auto table = catalogue();
    const RecommendationEdit edit{QStringLiteral("Agua natural"), std::nullopt};
    try {
        writeRecommendation(*table, 1, edit);
        ADD_FAILURE() << "written under another station's lock";
    } catch (const CatalogueError& error) {
        EXPECT_EQ(error.message(), recommendationInUseMessage());
    }
    EXPECT_EQ(readRecommendation(*catalogue(), 1).title, QStringLiteral("Tomar agua"));
    holder->unlockAll();
    // The same handle and the same edit succeed once the other station lets go.
    writeRecommendation(*table, 1, edit);
    EXPECT_EQ(readRecommendation(*catalogue(), 1).title, QStringLiteral("Agua natural"));
}

TEST_F(RecommendationCatalogueTest, AnEmptyEditTakesNoLock) {
    addEntries({{5, "Tomar agua"}});
    auto holder = open(kRecommendationsFile);
    ASSERT_TRUE(holder->lockRecord(1));
    auto table = catalogue();
    // An edit with nothing to write asks for no lock, so the other station's lock raises nothing.
    EXPECT_NO_THROW(writeRecommendation(*table, 1, {}));
}

}  // namespace
}  // namespace vitaplena
