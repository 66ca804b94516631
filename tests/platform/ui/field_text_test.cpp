#include "platform/ui/field_text.h"

#include <gtest/gtest.h>

#include "xbase/error.h"

namespace vitaplena::ui {
namespace {

xbase::FieldDescriptor field(char type, int length, int decimals = 0) {
    xbase::FieldDescriptor f;
    f.name = "CAMPO";
    f.type = type;
    f.length = static_cast<uint16_t>(length);
    f.decimals = static_cast<uint8_t>(decimals);
    return f;
}

TEST(FieldText, ShowsEveryTypeAsABrowserReadsIt) {
    const struct {
        xbase::FieldDescriptor field;
        xbase::Value value;
        const char* shown;
    } cases[] = {
        {field('C', 10),
         xbase::Value::character("Pera\xF1"
                                 "a  "),
         "Peraña"},
        {field('N', 7, 2), xbase::Value::numeric(12.5, 7, 2), "12.50"},
        {field('N', 6), xbase::Value::numeric(-3, 6, 0), "-3"},
        {field('D', 8), xbase::Value::ofDate(*xbase::Date::fromYmd(2024, 2, 29)), "29/02/2024"},
        {field('D', 8), xbase::Value::ofDate({}), ""},
        {field('L', 1), xbase::Value::ofLogical(true), "T"},
        {field('L', 1), xbase::Value::ofLogical(false), "F"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fieldText(c.field, c.value).toStdString(), c.shown);
}

TEST(FieldText, TextsBecomeValuesOfTheFieldsType) {
    EXPECT_EQ(fieldValue(field('C', 10), QStringLiteral("Peraña")).text,
              "Pera\xF1"
              "a");
    EXPECT_EQ(fieldValue(field('N', 7, 2), QStringLiteral(" 12.5 ")).number, 12.5);
    EXPECT_EQ(fieldValue(field('N', 7, 2), QString()).number, 0);
    EXPECT_EQ(fieldValue(field('D', 8), QStringLiteral("01/03/2024")).date,
              *xbase::Date::fromYmd(2024, 3, 1));
    EXPECT_TRUE(fieldValue(field('D', 8), QString()).date.empty());
    EXPECT_EQ(fieldValue(field('D', 8), QStringLiteral(" 29/02/2024 ")).date,
              *xbase::Date::fromYmd(2024, 2, 29));
    EXPECT_TRUE(fieldValue(field('L', 1), QStringLiteral("t")).logical);
    EXPECT_FALSE(fieldValue(field('L', 1), QStringLiteral("F")).logical);
}

TEST(FieldText, RefusesTextsThatAreNoValueOfTheField) {
    const struct {
        xbase::FieldDescriptor field;
        const char* text;
    } cases[] = {{field('N', 5), "doce"},
                 {field('D', 8), "31/02/2024"},
                 {field('D', 8), "00/01/2024"},
                 {field('D', 8), "01/01/0000"},
                 {field('D', 8), "01/03/-2024"},
                 {field('D', 8), "1/3/2024"},
                 {field('D', 8), "hoy"},
                 {field('L', 1), "quizá"},
                 {field('I', 4), "1"}};
    for (const auto& c : cases) {
        try {
            fieldValue(c.field, QString::fromUtf8(c.text));
            ADD_FAILURE() << c.text;
        } catch (const xbase::Error& error) {
            EXPECT_EQ(error.code(), xbase::ErrorCode::Type) << c.text;
        }
    }
    EXPECT_FALSE(editableField(field('I', 4)));
    EXPECT_TRUE(editableField(field('M', 10)));
}

// What a double cannot hold is no number of a numeric field: not infinity for
// 400 digits, not 0 for a number that is not 0.
TEST(FieldText, RefusesANumberTooLongToHoldOrTooSmallToTellFromZero) {
    for (const QString& text :
         {QString(400, u'9'), QStringLiteral("0.") + QString(400, u'0') + u'1',
          QStringLiteral("1e400"), QStringLiteral("1e-400"), QStringLiteral("inf"),
          QStringLiteral("nan")}) {
        SCOPED_TRACE(text.left(12).toStdString());
        try {
            fieldValue(field('N', 10, 2), text);
            ADD_FAILURE();
        } catch (const xbase::Error& error) {
            EXPECT_EQ(error.code(), xbase::ErrorCode::Type);
        }
    }
}

}  // namespace
}  // namespace vitaplena::ui
