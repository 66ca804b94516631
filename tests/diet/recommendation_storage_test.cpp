/*
 * Tests how the recommendations' page of a consultation is saved to and loaded from the
 * consultation tables: Consulta10 holds one record per patient and date with the opening and
 * closing texts, Consulta11 one row per place of the chosen list. Helpers read both tables back
 * through separate station handles and compare them with what the page shows after SELECCIONA or
 * selectPatient. A last group checks the titles the catalogue offers and chooseRecommendation,
 * which turns a cell's pick or typed text into a key.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QString>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "diet/recommendation_choice.h"
#include "record/record_error.h"
#include "store/consultation_tables.h"
#include "tests/diet/recommendation_test_folder.h"
#include "xbase/value.h"

namespace vitaplena {
namespace {

using testing::kRecommendationToday;
using testing::kRecommendedPatient;
using testing::ymd;

const xbase::Date kMay = ymd(2013, 5, 2);
const xbase::Date kApril = ymd(2013, 4, 11);
// A second patient, whose rows must never show in kRecommendedPatient's history.
constexpr uint32_t kOtherPatient = 8;

using Placed = std::vector<std::pair<int, int>>;  // (ORDEN, CLAVE)

class RecommendationStorage : public testing::RecommendationFolderTest {
  protected:
    // The stored (ORDEN, CLAVE) of the patient's date, in tag order.
    Placed storedRows(xbase::Date date, uint32_t patient = kRecommendedPatient) const {
        // Seeks the first row under the patient's consultation key and walks while NUMERO and
        // FECHA still match, checking that the character copies CFECHA and CNUMERO agree with
        // them.
        auto rows = station("Consulta11.DBF");
        Placed found;
        rows->seek(xbase::Value::character(consultationKey(int(patient), date)), true);
        for (;
             !rows->eof() && rows->getNumber("NUMERO") == patient && rows->getDate("FECHA") == date;
             rows->skip()) {
            EXPECT_EQ(rows->getString("CFECHA"), date.dtos());
            EXPECT_EQ(rows->getString("CNUMERO"), consultationPatientKey(int(patient)));
            found.emplace_back(int(rows->getNumber("ORDEN")), int(rows->getNumber("CLAVE")));
        }
        return found;
    }

    // The stored texts of the patient's date; nullopt without its record.
    std::optional<std::pair<QString, QString>> storedTexts(xbase::Date date) const {
        auto records = station("Consulta10.DBF");
        if (!records->seek(
                xbase::Value::character(consultationKey(int(kRecommendedPatient), date))))
            return std::nullopt;
        EXPECT_EQ(records->getString("CFECHA"), date.dtos());
        return std::pair{QString::fromStdString(records->getText("INICIAL")),
                         QString::fromStdString(records->getText("FINAL"))};
    }

    size_t recordCount(const std::string& file) const {
        auto table = station(file);
        size_t count = 0;
        // Counts the rows a walk from goTop reaches, so rows deleted by a save, hidden by the
        // fixture, do not count.
        for (table->goTop(); !table->eof(); table->skip())
            ++count;
        return count;
    }

    // The keys of the page's list, place by place, up to the last key.
    std::vector<int> shownKeys() const {
        std::vector<int> keys;
        for (const BARRAYSERVER::Row& row : section().chosen())
            keys.push_back(row.at(kChosenKey).toInt());
        // Only trailing empty places are trimmed; an empty place between keys stays as 0.
        while (!keys.empty() && keys.back() == 0)
            keys.pop_back();
        return keys;
    }

    void saveOn(xbase::Date date, const QString& opening, const QString& closing,
                const Placed& placed) {
        fill(date, opening, closing, placed);
        ASSERT_EQ(save().outcome, SaveOutcome::Saved);
    }
};

TEST_F(RecommendationStorage, ANewDateIsStoredWithoutAQuestionAndTheSameDateIsUpdatedInPlace) {
    showPatient();
    saveOn(kMay, QStringLiteral("Hola"), QStringLiteral("Adiós"), {{1, 2}});
    // A first save of a new date asks nothing, marks the page as stored on that date and clears
    // its modified flag.
    EXPECT_EQ(section().page().DFECHAF, kMay);
    EXPECT_FALSE(section().page().LMODIFICADO);
    saveOn(kMay, QStringLiteral("Hola otra vez"), QStringLiteral("Hasta pronto"), {{1, 3}});
    // The second save of the same date rewrote the record and the place-1 row instead of adding
    // new ones.
    EXPECT_EQ(recordCount("Consulta10.DBF"), 1u);
    EXPECT_EQ(recordCount("Consulta11.DBF"), 1u);
    EXPECT_EQ(storedTexts(kMay),
              (std::pair{QStringLiteral("Hola otra vez"), QStringLiteral("Hasta pronto")}));
    EXPECT_EQ(storedRows(kMay), (Placed{{1, 3}}));
}

TEST_F(RecommendationStorage, OpeningThePatientLoadsNothingAndListsItsDatesNewestFirst) {
    addPatient(kOtherPatient);
    showPatient(kOtherPatient);
    // The other patient's June date is saved first and must not appear in the list below.
    saveOn(ymd(2013, 6, 1), QStringLiteral("otro"), {}, {{1, 1}});
    showPatient();
    saveOn(kApril, QStringLiteral("Abril"), {}, {{1, 1}});
    saveOn(kMay, QStringLiteral("Mayo"), {}, {{1, 2}});
    ASSERT_TRUE(model_->selectPatient(kRecommendedPatient));
    const RecommendationSection& page = section();
    // Selecting the patient resets the page to today, unstored, with no text and no keys, and
    // fills only the history.
    EXPECT_EQ(page.page().DFECHA, kRecommendationToday);
    EXPECT_TRUE(page.page().DFECHAF.empty());
    EXPECT_EQ(page.page().value(kOpeningText).toString(), QString());
    EXPECT_TRUE(shownKeys().empty());
    EXPECT_FALSE(page.page().LMODIFICADO);
    const BARRAYSERVER& history = page.history();
    ASSERT_EQ(history.rowCount(), 2);
    EXPECT_EQ(history.value(0, 0).toDate(), QDate(2013, 5, 2));
    EXPECT_EQ(history.value(1, 0).toDate(), QDate(2013, 4, 11));
    // For these consultations each date's label is the same fixed text.
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(history.value(row, 1).toString(), QStringLiteral("Recomendación Específica"));
}

TEST_F(RecommendationStorage, ASaveOfAnOlderDateListsEveryDateNewestFirst) {
    showPatient();
    saveOn(kMay, QStringLiteral("Mayo"), {}, {});
    // Saving April after May still lists May first.
    saveOn(kApril, QStringLiteral("Abril"), {}, {});
    const BARRAYSERVER& history = section().history();
    ASSERT_EQ(history.rowCount(), 2);
    EXPECT_EQ(history.value(0, 0).toDate(), QDate(2013, 5, 2));
    EXPECT_EQ(history.value(1, 0).toDate(), QDate(2013, 4, 11));
}

TEST_F(RecommendationStorage, ADetailedConsultationListsTwentyCharactersOfEachTitle) {
    showPatient();
    saveOn(kMay, {}, {}, {{1, 5}, {2, 1}});
    {
        auto records = station("Consulta10.DBF");
        ASSERT_TRUE(records->seek(
            xbase::Value::character(consultationKey(int(kRecommendedPatient), kMay))));
        // Sets DETALLE as another station would: lock, write, commit, unlock.
        records->lockRecord();
        records->putLogical("DETALLE", true);
        records->commit();
        records->unlockAll();
    }
    ASSERT_TRUE(model_->selectPatient(kRecommendedPatient));
    // A detailed consultation's label joins the first 20 characters of each chosen title in place
    // order: key 5's long title is cut to Beba ocho vasos de a, key 1's shorter title is kept
    // whole.
    EXPECT_EQ(section().history().value(0, 1).toString(),
              QStringLiteral("Beba ocho vasos de aRecomendación 1"));
}

TEST_F(RecommendationStorage, TheChosenListIsStoredByPlaceAndRenumberedOnLoad) {
    showPatient();
    saveOn(kMay, QStringLiteral("Hola"), {}, {{1, 1}, {2, 3}, {5, 2}});
    // Places 1, 2 and 5 are stored as ORDEN 1, 2 and 5, gap included.
    EXPECT_EQ(storedRows(kMay), (Placed{{1, 1}, {2, 3}, {5, 2}}));

    ASSERT_EQ(model_->SELECCIONA("RECOMENDACION", kMay).outcome, SelectOutcome::Loaded);
    // Loading packs the keys into places 1-3 in ORDEN order, yet the list keeps 20 rows.
    EXPECT_EQ(shownKeys(), (std::vector<int>{1, 3, 2}));
    ASSERT_EQ(section().chosen().size(), 20u);
    EXPECT_EQ(section().chosen()[2].at(kChosenTitle).toString(), QStringLiteral("Recomendación 2"));
    EXPECT_FALSE(section().page().LMODIFICADO);

    section().page().LMODIFICADO = true;
    ASSERT_EQ(save().outcome, SaveOutcome::Saved);
    // Saving the loaded page stores the packed places, so key 2 moves from ORDEN 5 to 3.
    EXPECT_EQ(storedRows(kMay), (Placed{{1, 1}, {2, 3}, {3, 2}}));
}

TEST_F(RecommendationStorage, APlaceLeftWithoutRecommendationDeletesItsStoredRow) {
    struct Case {
        const char* name;
        Placed first;
        Placed second;
        Placed stored;
    };
    // Each case saves first and then second on the same date without loading in between, so places
    // keep their numbers: emptied places lose their rows, a changed key is rewritten, and moving
    // key 1 to place 20 leaves only ORDEN 20.
    const Case cases[] = {
        {"middle_emptied", {{1, 1}, {2, 2}, {3, 3}}, {{1, 1}, {3, 3}}, {{1, 1}, {3, 3}}},
        {"all_emptied", {{1, 1}, {2, 2}}, {}, {}},
        {"key_changed", {{1, 1}}, {{1, 4}}, {{1, 4}}},
        {"moved_down", {{1, 1}}, {{20, 1}}, {{20, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showPatient();
        saveOn(kMay, QStringLiteral("Hola"), {}, c.first);
        saveOn(kMay, QStringLiteral("Hola"), {}, c.second);
        EXPECT_EQ(storedRows(kMay), c.stored);
        // Emptying the list clears the stored rows, so the next case starts from none.
        saveOn(kMay, QStringLiteral("Hola"), {}, {});
    }
}

TEST_F(RecommendationStorage, EmptiedTextsAreStoredEmpty) {
    struct Case {
        const char* name;
        QString opening;
        QString closing;
    };
    const Case cases[] = {
        {"opening_emptied", {}, QStringLiteral("Adiós")},
        {"closing_emptied", QStringLiteral("Hola"), {}},
        {"both_emptied", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showPatient();
        saveOn(kMay, QStringLiteral("Hola"), QStringLiteral("Adiós"), {});
        saveOn(kMay, c.opening, c.closing, {});
        // An empty text overwrites the stored one rather than leaving it in place.
        EXPECT_EQ(storedTexts(kMay), (std::pair{c.opening, c.closing}));
    }
}

TEST_F(RecommendationStorage, RichTextIsStoredAndLoadedAsItStands) {
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Coma \\b despacio\\b0 : "
        "\\'e1rbol.\\par\r\n}");
    showPatient();
    saveOn(kMay, rtf, QStringLiteral("Línea 1\r\nLínea 2"), {});
    // Escapes, braces and CR LF pairs come back unchanged, both from the table and on the loaded
    // page.
    EXPECT_EQ(storedTexts(kMay), (std::pair{rtf, QStringLiteral("Línea 1\r\nLínea 2")}));
    ASSERT_EQ(model_->SELECCIONA("RECOMENDACION", kMay).outcome, SelectOutcome::Loaded);
    EXPECT_EQ(section().page().value(kOpeningText).toString(), rtf);
    EXPECT_EQ(section().page().value(kClosingText).toString(),
              QStringLiteral("Línea 1\r\nLínea 2"));
}

TEST_F(RecommendationStorage, ARepeatedTitleKeepsTheKeyChosen) {
    showPatient();
    saveOn(kMay, {}, {}, {{1, 4}, {2, 2}});
    ASSERT_EQ(model_->SELECCIONA("RECOMENDACION", kMay).outcome, SelectOutcome::Loaded);
    // Keys 4 and 2 share a title; loading keeps each key instead of looking the title up.
    EXPECT_EQ(shownKeys(), (std::vector<int>{4, 2}));
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(section().chosen()[size_t(row)].at(kChosenTitle).toString(),
                  QStringLiteral("Recomendación 2"));
}

TEST_F(RecommendationStorage, AKeyTheCatalogueLostShowsAnEmptyTitleAndStaysStored) {
    showPatient();
    saveOn(kMay, {}, {}, {{1, 77}});
    ASSERT_EQ(model_->SELECCIONA("RECOMENDACION", kMay).outcome, SelectOutcome::Loaded);
    EXPECT_EQ(shownKeys(), (std::vector<int>{77}));
    // Key 77 has no catalogue entry: its title shows empty while the key stays in the list.
    EXPECT_EQ(section().chosen()[0].at(kChosenTitle).toString(), QString());
}

TEST_F(RecommendationStorage, ALockHeldElsewhereRefusesTheSaveAndWritesNothing) {
    struct Case {
        const char* file;
        std::string key;
    };
    const std::string consultation = consultationKey(int(kRecommendedPatient), kMay);
    // One case locks the consultation's record in Consulta10, the other a list row in Consulta11
    // reached by the consultation key followed by " 2".
    const Case cases[] = {{"Consulta10.DBF", consultation},
                          {"Consulta11.DBF", consultation + " 2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        showPatient();
        saveOn(kMay, QStringLiteral("Hola"), {}, {{1, 1}, {2, 2}});
        auto other = station(c.file);
        ASSERT_TRUE(other->seek(xbase::Value::character(c.key)));
        ASSERT_TRUE(other->lockRecord());
        fill(kMay, QStringLiteral("Cambiado"), {}, {{1, 3}});
        const SaveResult result = save();
        // A lock on either table refuses the whole save: the page stays modified and neither the
        // texts nor the rows change.
        EXPECT_EQ(result.outcome, SaveOutcome::Refused);
        EXPECT_EQ(result.message, recordInUseMessage());
        EXPECT_TRUE(section().page().LMODIFICADO);
        EXPECT_EQ(storedTexts(kMay)->first, QStringLiteral("Hola"));
        EXPECT_EQ(storedRows(kMay), (Placed{{1, 1}, {2, 2}}));
        // Released so the next case's first save can go through.
        other->unlockAll();
    }
}

TEST_F(RecommendationStorage, TheCatalogueOffersTitledEntriesInTitleOrder) {
    // Key 0 and an empty title are added only to be left out of the offered list.
    addCatalogueEntry(0, "Apartado");
    addCatalogueEntry(9, "");
    SectionContext context = model_->sectionContext();
    xbase::Table& catalogue = context.tables.table("Recomienda.Dbf");
    const std::vector<OfferedTitle> titles = recommendationTitles(catalogue);
    std::vector<std::pair<int, QString>> listed;
    for (const OfferedTitle& entry : titles)
        listed.emplace_back(entry.CLAVE, entry.CORTO);
    const std::vector<std::pair<int, QString>> expected = {
        {5, QStringLiteral("Beba ocho vasos de agua al día")},
        {1, QStringLiteral("Recomendación 1")},
        {2, QStringLiteral("Recomendación 2")},
        {4, QStringLiteral("Recomendación 2")},
        {3, QStringLiteral("Recomendación 3")}};
    // Offered in title order; the repeated title keeps both keys, 2 before 4.
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(recommendationTitle(catalogue, 3), QStringLiteral("Recomendación 3"));
    // A key with no entry gives an empty title.
    EXPECT_EQ(recommendationTitle(catalogue, 42), QString());
}

TEST(RecommendationChoice, TheRowTakesTheKeyOfTheEntryChosen) {
    const std::vector<OfferedTitle> titles = {{1, QStringLiteral("Agua")},
                                              {4, QStringLiteral("Fruta")},
                                              {2, QStringLiteral("Fruta")},
                                              {3, QStringLiteral("Sal")}};
    struct Case {
        const char* name;
        int chosen;
        QString text;
        int currentKey;
        RecommendationChoice expected;
    };
    // chosen is an index into titles, -1 meaning nothing picked, and the text decides when it
    // differs from the picked entry's title: index 0 is Agua but the text Sal gives key 3. With no
    // pick, an unchanged cell keeps current key 2 and a typed Fruta takes its first entry, key 4;
    // blanks, unknown titles and prefixes give an empty choice.
    const Case cases[] = {
        {"second_of_a_repeated_title", 2, QStringLiteral("Fruta"), 0, {2, QStringLiteral("Fruta")}},
        {"first_of_a_repeated_title", 1, QStringLiteral("Fruta"), 2, {4, QStringLiteral("Fruta")}},
        {"unchanged_cell_keeps_its_key",
         -1,
         QStringLiteral("Fruta"),
         2,
         {2, QStringLiteral("Fruta")}},
        {"typed_title_takes_its_first_entry",
         -1,
         QStringLiteral("Fruta"),
         0,
         {4, QStringLiteral("Fruta")}},
        {"entry_left_behind_by_typing", 0, QStringLiteral("Sal"), 0, {3, QStringLiteral("Sal")}},
        {"no_choice", -1, QString(), 0, {}},
        {"blanks_only", 0, QStringLiteral("   "), 1, {}},
        {"no_title", 0, QStringLiteral("Frutas"), 1, {}},
        {"prefix_of_a_title", -1, QStringLiteral("Fru"), 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(chooseRecommendation(titles, c.chosen, c.text, c.currentKey), c.expected);
    }
}

}  // namespace
}  // namespace vitaplena
