#include "platform/ui/date_text.h"

#include <gtest/gtest.h>

namespace vitaplena::ui {
namespace {

xbase::Date ymd(int y, int m, int d) {
    return *xbase::Date::fromYmd(y, m, d);
}

TEST(DateText, WritesTheDayFirstInTheShortFormatOrInAGivenOne) {
    const struct {
        const char* name;
        xbase::Date date;
        const char* format;
        const char* text;
    } cases[] = {
        {"short format", ymd(2024, 3, 5), "dd/mm/yyyy", "05/03/2024"},
        {"leap day", ymd(2024, 2, 29), "dd/mm/yyyy", "29/02/2024"},
        {"first year", ymd(1, 1, 1), "dd/mm/yyyy", "01/01/0001"},
        {"last year", ymd(9999, 12, 31), "dd/mm/yyyy", "31/12/9999"},
        {"two-digit year keeps the last two", ymd(1987, 11, 30), "dd/mm/yy", "30/11/87"},
        {"month first with dots", ymd(2012, 7, 4), "MM.DD.YYYY", "07.04.2012"},
        {"empty date in the short format", xbase::Date(), "dd/mm/yyyy", "  /  /    "},
        {"empty date in a short-year format", xbase::Date(), "dd-mm-yy", "  -  -  "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dateText(c.date, QString::fromLatin1(c.format)), QString::fromLatin1(c.text))
            << c.name;
    EXPECT_EQ(dateText(ymd(2024, 3, 5)), QStringLiteral("05/03/2024"));
}

TEST(DateText, ShownTextOfTheEmptyDateIsNothing) {
    EXPECT_EQ(shownDateText(xbase::Date()), QString());
    EXPECT_EQ(shownDateText(ymd(2024, 3, 5)), QStringLiteral("05/03/2024"));
    EXPECT_EQ(shownDateText(ymd(2024, 3, 5), QStringLiteral("dd/mm/yy")),
              QStringLiteral("05/03/24"));
}

TEST(DateText, PatternsWriteMonthNamesOfTheLocale) {
    const QLocale spanish(QLocale::Spanish, QLocale::Mexico);
    EXPECT_EQ(patternDateText(ymd(2024, 3, 5), QStringLiteral("d 'de' MMMM 'de' yyyy"), spanish),
              QStringLiteral("5 de marzo de 2024"));
    EXPECT_EQ(patternDateText(ymd(2024, 3, 5), QStringLiteral("dd/MM/yyyy"), spanish),
              QStringLiteral("05/03/2024"));
    EXPECT_EQ(patternDateText(xbase::Date(), QStringLiteral("dd/MM/yyyy"), spanish), QString());
}

TEST(DateText, EveryDateReadsBackAsItself) {
    const xbase::Date dates[] = {ymd(1, 1, 1),     ymd(1752, 9, 14),  ymd(1900, 2, 28),
                                 ymd(2000, 2, 29), ymd(2024, 12, 31), ymd(9999, 12, 31)};
    for (const xbase::Date d : dates) {
        const DateReading back = readDate(dateText(d));
        EXPECT_TRUE(back.ok()) << d.dtos();
        EXPECT_EQ(back.date, d) << d.dtos();
    }
    const DateReading empty = readDate(dateText(xbase::Date()));
    EXPECT_TRUE(empty.ok());
    EXPECT_TRUE(empty.date.empty());
}

TEST(DateText, ReadsTextsLaidOutInTheFormat) {
    const struct {
        const char* name;
        const char* text;
        const char* format;
        xbase::Date date;
    } cases[] = {
        {"short format", "05/03/2024", "dd/mm/yyyy", ymd(2024, 3, 5)},
        {"blanks inside the slots", " 5/ 3/2024", "dd/mm/yyyy", ymd(2024, 3, 5)},
        {"blank after a digit", "5 /3 /2024", "dd/mm/yyyy", ymd(2024, 3, 5)},
        {"trailing blanks", "05/03/2024   ", "dd/mm/yyyy", ymd(2024, 3, 5)},
        {"leap day of a leap year", "29/02/2024", "dd/mm/yyyy", ymd(2024, 2, 29)},
        {"leap day of a fourth century", "29/02/2000", "dd/mm/yyyy", ymd(2000, 2, 29)},
        {"short year from 50 is in the 1900s", "01/01/50", "dd/mm/yy", ymd(1950, 1, 1)},
        {"short year 99", "31/12/99", "dd/mm/yy", ymd(1999, 12, 31)},
        {"short year below 50 is in the 2000s", "01/01/49", "dd/mm/yy", ymd(2049, 1, 1)},
        {"short year 00", "29/02/00", "dd/mm/yy", ymd(2000, 2, 29)},
        {"short year in a long slot is taken as typed", "01/03/24  ", "dd/mm/yyyy", ymd(24, 3, 1)},
        {"month first with dots", "07.04.2012", "mm.dd.yyyy", ymd(2012, 7, 4)},
    };
    for (const auto& c : cases) {
        const DateReading r = readDate(QString::fromLatin1(c.text), QString::fromLatin1(c.format));
        EXPECT_TRUE(r.ok()) << c.name;
        EXPECT_EQ(r.date, c.date) << c.name;
    }
}

TEST(DateText, BlankTextsAreTheEmptyDate) {
    const char* texts[] = {"", "          ", "  /  /    ", "  /  /", "  /  /       "};
    for (const char* text : texts) {
        const DateReading r = readDate(QString::fromLatin1(text));
        EXPECT_TRUE(r.ok()) << '"' << text << '"';
        EXPECT_TRUE(r.date.empty()) << '"' << text << '"';
    }
}

TEST(DateText, RefusesTextsThatAreNoDateAndSaysWhy) {
    const struct {
        const char* name;
        const char* text;
        DateFault fault;
    } cases[] = {
        {"letters", "ab/cd/efgh", DateFault::NotADate},
        {"a word", "mañana", DateFault::NotADate},
        {"a letter after the date", "05/03/2024x", DateFault::NotADate},
        {"a year too long", "05/03/20240", DateFault::NotADate},
        {"one-digit day without its blank", "5/3/2024", DateFault::NotADate},
        {"cut short", "05/03/24", DateFault::NotADate},
        {"a wrong separator", "05-03-2024", DateFault::NotADate},
        {"a blank separator", "05 03 2024", DateFault::NotADate},
        {"a sign", "05/03/-024", DateFault::NotADate},
        {"day missing", "  /03/2024", DateFault::NotADate},
        {"year missing", "05/03/    ", DateFault::NotADate},
        {"31 February", "31/02/2024", DateFault::NoSuchDay},
        {"29 February of a common year", "29/02/2023", DateFault::NoSuchDay},
        {"29 February of 1900", "29/02/1900", DateFault::NoSuchDay},
        {"day 00", "00/01/2024", DateFault::NoSuchDay},
        {"month 00", "01/00/2024", DateFault::NoSuchDay},
        {"month 13", "01/13/2024", DateFault::NoSuchDay},
        {"31 April", "31/04/2024", DateFault::NoSuchDay},
        {"year 0000", "01/01/0000", DateFault::YearOutOfRange},
    };
    for (const auto& c : cases) {
        const DateReading r = readDate(QString::fromUtf8(c.text));
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_EQ(r.fault, c.fault) << c.name;
        EXPECT_TRUE(r.date.empty()) << c.name;
    }
}

TEST(DateText, TellsTheUserWhyATypedTextIsNoDate) {
    const struct {
        const char* typed;
        DateFault fault;
        const char* text;
    } cases[] = {
        {"31/02/2026", DateFault::NoSuchDay, "La fecha 31/02/2026 no existe en el calendario."},
        {"01/01/0000", DateFault::YearOutOfRange,
         "La fecha 01/01/0000 tiene un año fuera de 1 a 9999."},
        {" 5/3/2024 ", DateFault::NotADate,
         "5/3/2024 no es una fecha: escríbala como día/mes/año."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dateFaultText(QString::fromUtf8(c.typed), c.fault), QString::fromUtf8(c.text))
            << c.typed;
}

TEST(DateText, FindsTheSlotsOfAFormat) {
    const DateSlots longYear = dateSlots(QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(longYear.day.pos, 0);
    EXPECT_EQ(longYear.month.pos, 3);
    EXPECT_EQ(longYear.year.pos, 6);
    EXPECT_EQ(longYear.year.width, 4);
    const DateSlots shortYear = dateSlots(QStringLiteral("YY.MM.DD"));
    EXPECT_EQ(shortYear.year.pos, 0);
    EXPECT_EQ(shortYear.year.width, 2);
    EXPECT_EQ(shortYear.day.pos, 6);
    EXPECT_EQ(dateSlots(QStringLiteral("mm/yyyy")).day.pos, -1);
}

TEST(DateText, QDatesAndDatesAreTheSameDays) {
    EXPECT_EQ(toQDate(ymd(2024, 2, 29)), QDate(2024, 2, 29));
    EXPECT_TRUE(toQDate(xbase::Date()).isNull());
    EXPECT_EQ(fromQDate(QDate(2024, 2, 29)), ymd(2024, 2, 29));
    EXPECT_TRUE(fromQDate(QDate()).empty());
    EXPECT_TRUE(fromQDate(QDate(-5, 1, 1)).empty());
    EXPECT_TRUE(fromQDate(QDate(10000, 1, 1)).empty());
}

}  // namespace
}  // namespace vitaplena::ui
