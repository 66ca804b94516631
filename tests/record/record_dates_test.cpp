#include "record/record_dates.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/dates.h"

// What the record's date fields take from the user: any day of the calendar
// from 1900 on, a birth date up to today, and a date stored before kept as
// it is.
namespace vitaplena {
namespace {

using testing::ymd;

const xbase::Date kDatesToday = ymd(2026, 3, 1);

struct FaultCase {
    const char* control;
    const char* typed;
    xbase::Date filled;
    const char* fault;  // nullptr: the text may be stored
};

TEST(RecordDates, RefuseWhatIsNoDateOrASlipAndKeepAStoredDate) {
    const FaultCase cases[] = {
        {"DFUM", "  /  /    ", {}, nullptr},
        {"DFUM", "31/02/2026", {}, "la FUM «31/02/2026» no existe en el calendario"},
        {"DFUM", "01/01/0202", {}, "la FUM «01/01/0202» es anterior a 1900"},
        {"DFUM", "01/01/20  ", {}, "la FUM «01/01/20» es anterior a 1900"},
        {"DFUM", "00/00/0000", {}, "la FUM «00/00/0000» es anterior a 1900"},
        {"DFUM", "01/ab/2026", {}, "la FUM «01/ab/2026» no es una fecha completa (día/mes/año)"},
        {"DFUM", "01/01/1900", {}, nullptr},
        {"DFUM", "02/03/2026", {}, nullptr},
        {"DFECHA", "31/12/1899", {}, "la fecha «31/12/1899» es anterior a 1900"},
        {"DFECHA", "31/12/1899", ymd(1899, 12, 31), nullptr},
        {"DFECHA", "30/12/1899", ymd(1899, 12, 31), "la fecha «30/12/1899» es anterior a 1900"},
        {"DNACIMIENTO", "01/03/2026", {}, nullptr},
        {"DNACIMIENTO",
         "02/03/2026",
         {},
         "la fecha de nacimiento «02/03/2026» es posterior a la "
         "fecha de hoy"},
        {"DNACIMIENTO", "02/03/2026", ymd(2026, 3, 2), nullptr},
        {"DNACIMIENTO", "01/01/0202", {}, "la fecha de nacimiento «01/01/0202» es anterior a 1900"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + c.typed);
        const std::optional<QString> fault =
            recordDateFault(recordDateField(QString::fromLatin1(c.control)),
                            QString::fromUtf8(c.typed), c.filled, kDatesToday);
        if (c.fault == nullptr)
            EXPECT_FALSE(fault) << fault->toStdString();
        else
            EXPECT_EQ(fault.value_or(QString()), QString::fromUtf8(c.fault));
    }
}

TEST(RecordDates, OnlyAWholeDateFrom1900OnIsReckonedWith) {
    const std::pair<const char*, bool> cases[] = {
        {"01/01/2026", true},  {"01/01/1900", true},  {"01/01/202 ", false}, {"01/01/2   ", false},
        {"31/02/2026", false}, {"  /  /    ", false}, {"01/01/0202", false}, {"05/04/2027", true},
    };
    for (const auto& [typed, whole] : cases)
        EXPECT_EQ(wholeRecordDate(QString::fromLatin1(typed)), whole) << typed;
}

TEST(RecordDates, APhraseBecomesASentence) {
    EXPECT_EQ(asSentence(QStringLiteral("la FUM «x» no existe")),
              QStringLiteral("La FUM «x» no existe."));
}

}  // namespace
}  // namespace vitaplena
