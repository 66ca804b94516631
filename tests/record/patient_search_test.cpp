#include "record/patient_search.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "store/creators.h"
#include "tests/support/datafolder.h"
#include "tests/xbase/support/temp_dir.h"

namespace vitaplena {
namespace {

using testing::openTable;
using xbase::testing::TempDir;

constexpr PatientOrder kSurnames = PatientOrder::Apellidos;
constexpr PatientOrder kNames = PatientOrder::Nombres;
constexpr PatientOrder kNumber = PatientOrder::Expediente;

// --- The key of a typed text, without a table.

struct KeyCase {
    const char* name;
    PatientOrder order;
    const char* text;                      // UTF-8
    std::optional<std::string> character;  // Windows-1252
    std::optional<double> number;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class SearchKeyCases : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SearchKeyCases, TurnsTheTypedTextIntoTheOrdersKey) {
    const KeyCase& c = GetParam();
    const std::optional<xbase::Value> key = searchKey(c.order, c.text);
    if (!c.character && !c.number) {
        EXPECT_FALSE(key.has_value());
        return;
    }
    ASSERT_TRUE(key.has_value());
    if (c.character) {
        EXPECT_EQ(key->type, xbase::ValueType::Character);
        EXPECT_EQ(key->text, *c.character);
    } else {
        EXPECT_EQ(key->type, xbase::ValueType::Numeric);
        EXPECT_EQ(key->number, *c.number);
    }
}

// \xE9 is é, \xD1 Ñ in Windows-1252.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchKeyCases,
    ::testing::Values(
        KeyCase{"surname_as_typed", kSurnames, "Gar", "Gar", std::nullopt},
        KeyCase{"surname_keeps_small_letters", kSurnames, "garc", "garc", std::nullopt},
        KeyCase{"surname_without_outer_blanks", kSurnames, "  P\xC3\xA9rez L ", "P\xE9rez L",
                std::nullopt},
        KeyCase{"surname_accents_in_windows_1252", kSurnames, "\xC3\x91u", "\xD1u", std::nullopt},
        KeyCase{"expression_signs_stay_text", kSurnames, "A' + Chr(0) .or. .T.",
                "A' + Chr(0) .or. .T.", std::nullopt},
        KeyCase{"given_name_as_typed", kNames, "Ana M", "Ana M", std::nullopt},
        KeyCase{"empty_name_goes_to_the_top", kNames, "", std::nullopt, std::nullopt},
        KeyCase{"blank_name_goes_to_the_top", kSurnames, "   ", std::nullopt, std::nullopt},
        KeyCase{"number", kNumber, "12", std::nullopt, 12},
        KeyCase{"number_after_blanks", kNumber, "  7 ", std::nullopt, 7},
        KeyCase{"number_before_letters", kNumber, "12abc", std::nullopt, 12},
        KeyCase{"number_stops_at_a_point", kNumber, "12.9", std::nullopt, 12},
        KeyCase{"letters_give_zero", kNumber, "abc", std::nullopt, 0},
        KeyCase{"minus_gives_zero", kNumber, "-5", std::nullopt, 0},
        KeyCase{"huge_number_is_capped", kNumber, "99999999999999999999", std::nullopt,
                4294967295.0},
        KeyCase{"empty_number_goes_to_the_top", kNumber, "", std::nullopt, std::nullopt}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(PatientSearch, OrderChoicesAndTheirTags) {
    EXPECT_EQ(orderFromChoice("Apellidos"), kSurnames);
    EXPECT_EQ(orderFromChoice("Nombres"), kNames);
    EXPECT_EQ(orderFromChoice("ExpedienteN"), kNumber);
    EXPECT_EQ(orderFromChoice(""), kNumber);
    EXPECT_EQ(tagOf(kSurnames), "APELLIDOS");
    EXPECT_EQ(tagOf(kNames), "NOMBRES");
    EXPECT_EQ(tagOf(kNumber), "EXPEDIENTE");
}

// The keys above hold the names as typed because the tags hold the fields as
// stored; a tag that changed its letter case would need the key to follow.
TEST(PatientSearch, TagsKeyTheFieldsAsStored) {
    TempDir dir;
    CREATE_PACIENTES(dir.path());
    const auto table = openTable(dir.path(), "Pacientes.DBF");
    EXPECT_EQ(table->tagKeyExpr(0), "APELLIDOS");
    EXPECT_EQ(table->tagKeyExpr(1), "NOMBRES");
    EXPECT_EQ(table->tagKeyExpr(2), "NUMERO");
}

// --- Soft seeks on a real patient table.

struct Patient {
    int number;
    const char* surnames;  // UTF-8
    const char* names;
};

// Surname order, bytes of Windows-1252: García, Mendoza, Núñez, Pérez,
// Zamora, Álvarez (Á sorts after every plain letter).
const Patient kPatients[] = {
    {1, "García López", "Ana"}, {2, "Núñez", "Beatriz"}, {7, "Álvarez", "Diego"},
    {12, "Pérez", "Carlos"},    {15, "Zamora", "Óscar"}, {30, "Mendoza", "Elena"},
};

class PatientTable : public ::testing::Test {
  protected:
    void SetUp() override {
        CREATE_PACIENTES(dir.path());
        table = openTable(dir.path(), "Pacientes.DBF");
        for (const Patient& p : kPatients) {
            table->append();
            table->putNumber("NUMERO", p.number);
            table->putString("APELLIDOS", p.surnames);
            table->putString("NOMBRES", p.names);
            table->commit();
            table->unlockAll();
        }
    }

    // The number of the patient the table stands on; 0 past the last one.
    int current() const { return table->eof() ? 0 : static_cast<int>(table->getNumber("NUMERO")); }

    TempDir dir;
    std::unique_ptr<xbase::Table> table;
};

struct SeekCase {
    const char* name;
    PatientOrder order;
    std::string text;  // UTF-8
    int patient;       // 0: past the last one
};

void PrintTo(const SeekCase& c, std::ostream* os) {
    *os << c.name;
}

class PatientSeekCases : public PatientTable, public ::testing::WithParamInterface<SeekCase> {};

TEST_P(PatientSeekCases, LandsOnTheFirstPatientFromTheTypedText) {
    const SeekCase& c = GetParam();
    setPatientOrder(*table, c.order);
    table->goBottom();
    BUSCAR(*table, c.order, c.text);
    EXPECT_EQ(current(), c.patient);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PatientSeekCases,
    ::testing::Values(
        SeekCase{"surname_beginning", kSurnames, "Gar", 1},
        SeekCase{"whole_surname_in_blanks", kSurnames, "  Pérez ", 12},
        SeekCase{"surname_with_accents", kSurnames, "Núñ", 2},
        SeekCase{"surname_absent_lands_on_the_next", kSurnames, "H", 30},
        SeekCase{"small_letters_miss_capitalised_surnames", kSurnames, "garcía", 7},
        SeekCase{"accented_capital_after_plain_letters", kSurnames, "Á", 7},
        SeekCase{"surname_past_the_end", kSurnames, "Ñ", 0},
        SeekCase{"empty_text_goes_to_the_top", kSurnames, "", 1},
        SeekCase{"expression_text_is_looked_for_as_it_is", kSurnames, "Zamora' .or. .T.", 7},
        SeekCase{"text_longer_than_the_field", kSurnames, "Zamora" + std::string(60, 'x'), 7},
        SeekCase{"given_name_beginning", kNames, "Car", 12},
        SeekCase{"given_name_with_accent", kNames, "Ós", 15},
        SeekCase{"given_name_empty_goes_to_the_top", kNames, " ", 1},
        SeekCase{"number_present", kNumber, "12", 12},
        SeekCase{"number_absent_lands_on_the_next", kNumber, "13", 15},
        SeekCase{"number_past_the_end", kNumber, "31", 0},
        SeekCase{"huge_number_past_the_end", kNumber, "99999999999999999999", 0},
        SeekCase{"no_number_lands_on_the_lowest", kNumber, "abc", 1},
        SeekCase{"empty_number_goes_to_the_top", kNumber, "", 1}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PatientTable, ChangingTheOrderGoesToItsFirstPatient) {
    setPatientOrder(*table, kSurnames);
    BUSCAR(*table, kSurnames, "Zam");
    ASSERT_EQ(current(), 15);
    setPatientOrder(*table, kNames);
    EXPECT_EQ(current(), 1);
    setPatientOrder(*table, kNumber);
    EXPECT_EQ(current(), 1);
    setPatientOrder(*table, kSurnames);
    EXPECT_EQ(current(), 1);
}

}  // namespace
}  // namespace vitaplena
