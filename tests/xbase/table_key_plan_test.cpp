// Key plans against the general evaluator: for every key text and record, the
// same key bytes, or the record handed back to the evaluator.
#include "xbase/table_key_plan.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "tests/xbase/cdx_test_support.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/cdx_format.h"
#include "xbase/dbf_field_codec.h"
#include "xbase/table.h"
#include "xbase/table_binding.h"

namespace xbase {
namespace {

using testing::TempDir;

const std::vector<FieldSpec> kFields = {
    {"NOMBRE", 'C', 20, 0}, {"NUMERO", 'N', 6, 0}, {"PESO", 'N', 8, 2},   {"GRANDE", 'N', 20, 0},
    {"ALTURA", 'N', 5, 1},  {"FECHA", 'D', 8, 0},  {"ACTIVO", 'L', 1, 0}, {"CODIGO", 'C', 8, 0},
};

class KeyPlanTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Table::create(dir_.file("PLAN.DBF"), kFields);
        table_ = Table::open(dir_.file("PLAN.DBF"), OpenOptions::exclusiveUse());
        for (size_t i = 0; i < table_->fieldCount(); ++i)
            fields_.push_back(table_->field(i));
        // Files made elsewhere may hold F fields, which read as N fields do;
        // the table here cannot create one, so the plans see ALTURA as one.
        fields_[4].type = 'F';
    }

    size_t recordLength() const { return fields_.back().offset + fields_.back().length; }

    // A record of blanks with the given raw bytes in some fields.
    std::vector<uint8_t> raw(const std::map<std::string, std::string>& texts) const {
        std::vector<uint8_t> record(recordLength(), ' ');
        for (const auto& [name, text] : texts) {
            const FieldDescriptor& f = table_->field(*table_->fieldIndex(name));
            for (size_t i = 0; i < f.length; ++i)
                record[f.offset + i] = i < text.size() ? static_cast<uint8_t>(text[i]) : ' ';
        }
        return record;
    }

    // A record as the engine itself writes one.
    std::vector<uint8_t> written(const std::vector<Value>& values) const {
        std::vector<uint8_t> record(recordLength(), ' ');
        for (size_t i = 0; i < values.size(); ++i)
            encodeField(fields_[i], values[i], record.data() + fields_[i].offset);
        return record;
    }

    // The key the evaluator gives, stored as a tag of `length` stores it.
    std::vector<uint8_t> evaluatorKey(const Expression& e, const std::vector<uint8_t>& record,
                                      uint16_t length, uint8_t fill) const {
        return testing::storedKey(e.evaluate(TableRecordContext(*table_, record, 1)), length, fill);
    }

    // Runs the plan of text on every record; returns how many it handed back.
    size_t compare(const std::string& text, const std::vector<std::vector<uint8_t>>& records) {
        const Expression e = Expression::compile(text, TableResolver(*table_));
        const auto plan = KeyPlan::compile(e.shape(), fields_);
        if (!plan) {
            ADD_FAILURE() << text << ": no plan";
            return 0;
        }
        const bool isText = plan->type() == ValueType::Character;
        const uint8_t fill = isText ? ' ' : 0;
        size_t handedBack = 0;
        for (const uint16_t length : {uint16_t(isText ? 240 : 8), uint16_t(isText ? 5 : 3)}) {
            for (size_t r = 0; r < records.size(); ++r) {
                std::vector<uint8_t> key(length, 0xAA);
                if (!plan->run(records[r].data(), key.data(), length, fill)) {
                    ++handedBack;
                    continue;
                }
                EXPECT_EQ(key, evaluatorKey(e, records[r], length, fill))
                    << text << ", record " << r << ", length " << length;
            }
        }
        return handedBack;
    }

    TempDir dir_;
    std::unique_ptr<Table> table_;
    std::vector<FieldDescriptor> fields_;
};

// Key texts of the forms a plan runs.
const std::vector<std::string> kPlannedKeys = {
    "NOMBRE",
    "NUMERO",
    "PESO",
    "GRANDE",
    "ALTURA",
    "FECHA",
    "ACTIVO",
    "Str( NUMERO, 6,0)+DToS( FECHA )",
    "Str(NUMERO, 6)",
    "Str(NUMERO)",
    "Str(PESO)",
    "Str(PESO, 8, 2)",
    "Str(PESO, 12, 4)",
    "Str(PESO, 5, 2)",
    "Str(PESO, 9)",
    "Str(NUMERO, 3)",
    "Str(NUMERO, 0)",
    "Str(NUMERO, 0, 2)",
    "Str(NUMERO, 300, 1)",
    "Str(GRANDE, 20)",
    "Str(GRANDE)",
    "Str(ALTURA, 6, 1)",
    "StrZero(NUMERO, 8)",
    "StrZero(PESO, 10, 2)",
    "StrZero(NUMERO, 3)",
    "StrZero(ALTURA)",
    "DToS(FECHA)",
    "DToS(FECHA) + NOMBRE",
    "Upper(NOMBRE)",
    "Lower(NOMBRE)",
    "Upper(NOMBRE) + Str(NUMERO, 6)",
    "Left(NOMBRE, 5)",
    "Left(NOMBRE, 0) + CODIGO",
    "Right(Trim(NOMBRE), 3)",
    "Right(NOMBRE, 40)",
    "SubStr(NOMBRE, 2, 4)",
    "SubStr(NOMBRE, 0, 2)",
    "SubStr(NOMBRE, 30)",
    "SubStr(NOMBRE, 1.9, 2.7)",
    "SubStr(NOMBRE, 3, 0) + 'x'",
    "AllTrim(NOMBRE) + 'x'",
    "LTrim(NOMBRE) + '|'",
    "RTrim(NOMBRE) + CODIGO",
    "'A' + NOMBRE",
    "Upper(Left(NOMBRE, 3) + CODIGO)",
    "Str(NUMERO, 6) + Str(PESO, 8, 2) + DToS(FECHA) + Upper(CODIGO)",
};

// Records whose bytes no writer of the convention would produce, and edge values.
std::vector<std::map<std::string, std::string>> oddRecords() {
    const std::vector<std::string> numero = {"     7", "    -7", "-99999", "999999", "     0",
                                             "    -0", "",       "  12.5", "abc123", "   1 2",
                                             " +0042", "-",      "   -.5", ".",      "  1e5 "};
    const std::vector<std::string> peso = {"   12.50", "  -12.50", "    0.05", "   -0.05",
                                           "    -.05", "",         "99999.99", "-9999.99",
                                           "  1.5   ", "12.3456 ", "1e5     ", "  -0.00"};
    const std::vector<std::string> grande = {"12345678901234567890", "    9007199254740993",
                                             "    1125899906842624", "    1125899906842623",
                                             "     -99999999999999", ""};
    const std::vector<std::string> fecha = {"20120305", "",         "20230230", "2012 305",
                                            "00000000", "99991231", "00010101", "20240229"};
    const std::vector<std::string> activo = {"T", "F", "Y", "n", " ", "?", "y", "t"};
    const std::vector<std::string> nombre = {
        "Mar\xED"
        "a N\xFA\xF1"
        "ez",
        "  leading",
        "",
        "\xFF\xFE\x9A\x9C\xE0\xF7",
        "tab\there\r\n",
        "\t  x  ",
        "ABCDEFGHIJKLMNOPQRST"};
    const std::vector<std::string> altura = {"175.5", " -1.5", "  0.0", "     ", "-99.9"};
    std::vector<std::map<std::string, std::string>> records;
    for (size_t i = 0; i < 240; ++i)
        records.push_back({{"NUMERO", numero[i % numero.size()]},
                           {"PESO", peso[(i * 7) % peso.size()]},
                           {"GRANDE", grande[(i * 5) % grande.size()]},
                           {"FECHA", fecha[(i * 3) % fecha.size()]},
                           {"ACTIVO", activo[i % activo.size()]},
                           {"NOMBRE", nombre[(i * 11) % nombre.size()]},
                           {"ALTURA", altura[(i * 13) % altura.size()]},
                           {"CODIGO", nombre[(i * 17) % nombre.size()].substr(0, 8)}});
    return records;
}

TEST_F(KeyPlanTest, OddRecordsGiveTheEvaluatorsKeysOrGoBackToIt) {
    std::vector<std::vector<uint8_t>> records;
    for (const auto& texts : oddRecords())
        records.push_back(raw(texts));
    for (const std::string& text : kPlannedKeys)
        compare(text, records);
}

// The engine's own records: every number a double holds, dates, accents.
TEST_F(KeyPlanTest, RecordsTheEngineWritesNeverGoBackToTheEvaluator) {
    std::mt19937 random(7);
    const std::string letters = "abc XYZ\xE1\xE9\xED\xF1\xD1\xFC\xC7\xFF\x9A";
    std::vector<std::vector<uint8_t>> records;
    for (int i = 0; i < 1500; ++i) {
        std::string name;
        for (size_t n = random() % 21; n > 0; --n)
            name += letters[random() % letters.size()];
        const int day = static_cast<int>(random() % 3000000);
        records.push_back(written({
            Value::character(name),
            Value::numeric(static_cast<double>(static_cast<int>(random() % 1099999) - 99999)),
            Value::numeric(static_cast<double>(static_cast<int>(random() % 10999999) - 999999) /
                           100),
            Value::numeric(static_cast<double>(random() % 1000000000) * 1000003),
            Value::numeric(static_cast<double>(static_cast<int>(random() % 10999) - 999) / 10),
            Value::ofDate(i % 10 == 0 ? Date() : Date::fromJulian(day + 1721426)),
            Value::ofLogical(i % 3 == 0),
            Value::character(name.substr(0, 3)),
        }));
    }
    // Str() with fewer decimals than the field rounds, which the plan leaves
    // to the evaluator; every other key must come from the plan.
    for (const std::string& text : kPlannedKeys) {
        const size_t handedBack = compare(text, records);
        if (text == "Str(PESO, 9)") {
            EXPECT_EQ(handedBack, 2 * records.size());
        } else {
            EXPECT_EQ(handedBack, 0u) << text;
        }
    }
}

TEST_F(KeyPlanTest, OtherFormsHaveNoPlan) {
    for (const char* text :
         {"NUMERO + 1", "Str(NUMERO * 2, 6)", "IIf(ACTIVO, NOMBRE, CODIGO)", "Left(NOMBRE, NUMERO)",
          "DToS(Date())", "Str(NUMERO, 6, 16)", "NOMBRE - CODIGO", "Descend(NOMBRE)",
          "Str(PESO + 1, 8, 2)", "Str(RecNo(), 8)", "Upper(NOMBRE) + 1 + 'x'", "Str(PESO, '8')",
          "DToS(NOMBRE)", "Upper(NUMERO)", "Deleted()",
          // a negative count is an operator applied to a literal
          "SubStr(NOMBRE, -3)", "Left(NOMBRE, -2)"}) {
        const Expression e = Expression::compile(text, TableResolver(*table_));
        const auto plan = KeyPlan::compile(e.shape(), fields_);
        EXPECT_FALSE(plan) << text;
    }
}

}  // namespace
}  // namespace xbase
