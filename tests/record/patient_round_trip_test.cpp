#include <functional>
#include <string>
#include <vector>

#include "record/patient_numbers.h"
#include "record/patient_pages.h"
#include "record/patient_writers.h"
#include "store/table_layouts.h"
#include "tests/record/patient_test_folder.h"
#include "tests/support/case_names.h"
#include "tests/support/datafolder.h"

namespace vitaplena {
namespace {

using testing::PatientFolderTest;
using testing::Station;

xbase::Date ymd(int year, int month, int day) {
    return *xbase::Date::fromYmd(year, month, day);
}

// A page value as the user left it, and how the next load shows it.
struct RoundTripCase {
    std::string name;
    std::function<void(PatientRow&)> edit;
    std::function<void(PatientRow&)> loaded;
};

// How a patient saved untouched since INITPACIENTE loads: the blank sex comes
// back as empty text and the unanswered yes/no groups as "No".
PatientRow untouchedPatientLoaded(uint32_t number) {
    PatientRow row;
    row.NUMERO = static_cast<int>(number);
    row.CNUMERO = QStringLiteral("%1").arg(number, 6);
    row.RGBACOSTUMBRA = 2;
    row.RGBPROBLEMA = 2;
    row.RBGMODIFICA = 2;
    return row;
}

std::vector<RoundTripCase> roundTripCases() {
    using R = PatientRow;
    auto same = [](auto member, auto value) {
        return RoundTripCase{"", [=](R& r) { r.*member = value; },
                             [=](R& r) { r.*member = value; }};
    };
    auto named = [](std::string name, RoundTripCase c) {
        c.name = std::move(name);
        return c;
    };
    auto group = [](std::string name, int R::*member, int saved, int shown) {
        return RoundTripCase{std::move(name), [=](R& r) { r.*member = saved; },
                             [=](R& r) { r.*member = shown; }};
    };
    return {
        named("APELLIDOS", same(&R::CAPELLIDOS, QStringLiteral("Pérez Núñez"))),
        named("NOMBRES", same(&R::CNOMBRES, QStringLiteral("Ana María"))),
        named("NACIMIENTO", same(&R::DNACIMIENTO, ymd(1980, 3, 15))),
        {"SEXO Mujer", [](R& r) { r.CSEXO = QStringLiteral("Mujer"); },
         [](R& r) { r.CSEXO = QStringLiteral("M"); }},
        {"SEXO Hombre", [](R& r) { r.CSEXO = QStringLiteral("Hombre"); },
         [](R& r) { r.CSEXO = QStringLiteral("H"); }},
        named("SEXO M", same(&R::CSEXO, QStringLiteral("M"))),
        named("OCUPACION", same(&R::COCUPACION, QStringLiteral("Maestra de música"))),
        named("AFOBESIDAD", same(&R::LOBESIDAD, true)),
        named("AFDIABETE1", same(&R::LDIABETES1, true)),
        named("AFDIABETE2", same(&R::LDIABETES2, true)),
        named("AFCARDIOV", same(&R::LCARDIOVASCULAR, true)),
        named("AFCOLESTER", same(&R::LCOLESTEROL, true)),
        named("AFTRIGLICE", same(&R::LTRIGLICERIDO, true)),
        named("AFARTERIAL", same(&R::LARTERIAL, true)),
        named("AFGOTA", same(&R::LGOTA, true)),
        named("AFALCOHOL", same(&R::LALCOHOL, true)),
        named("AFCANCER", same(&R::LCANCER, true)),
        named("AFCIRROSIS", same(&R::LCIRROSIS, true)),
        named("AFRENAL", same(&R::LRENAL, true)),
        named("APERSPAT",
              same(&R::CPPATOLOGICOS, QStringLiteral("Madre diabética\r\nPadre hipertenso"))),
        group("PESARSE Si", &R::RGBACOSTUMBRA, 1, 1),
        group("PESARSE No", &R::RGBACOSTUMBRA, 2, 2),
        group("PESARSE unanswered shows No", &R::RGBACOSTUMBRA, 0, 2),
        group("FRECPESO", &R::RBGFRECUENCIA, 3, 3),
        group("PROBPESO Si", &R::RGBPROBLEMA, 1, 1),
        group("PROBPESO unanswered shows No", &R::RGBPROBLEMA, 0, 2),
        group("TIPOPROB", &R::RBGTIPOPROB, 2, 2),
        named("PESOHABIT", same(&R::NPESOHAB, 65.5)),
        named("PESOMAX", same(&R::NPESOMAX, 80.125)),
        named("INICIOPROB", same(&R::CINICIO, QStringLiteral("Tras el embarazo"))),
        group("SEISMESES", &R::RGBSEISMESES, 1, 1),
        group("MODIFDIETA Si", &R::RBGMODIFICA, 1, 1),
        group("MODIFDIETA unanswered shows No", &R::RBGMODIFICA, 0, 2),
        named("MODHORARIO", same(&R::LHORARIO, true)),
        named("MODTIPALIM", same(&R::LTIPOALIM, true)),
        named("MODCANTID", same(&R::LCANTIDADES, true)),
        group("APARIENCIA", &R::RBGAPARIENCIA, 4, 4),
        group("DESEO", &R::RGBDESEO, 2, 2),
        group("DESEO unanswered shows none", &R::RGBDESEO, 0, 0),
        named("TELEFONOS", same(&R::CTELEFONOS, QStringLiteral("55 1234 5678, 55 8765 4321"))),
        named("EMAIL", same(&R::CEMAIL, QStringLiteral("ana.nuñez@example.org"))),
    };
}

void PrintTo(const RoundTripCase& c, std::ostream* out) {
    *out << c.name;
}

struct PatientRoundTrip : PatientFolderTest, ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(PatientRoundTrip, NewPatientSavedAndReopenedShowsThePageValue) {
    uint32_t number = 0;
    {
        Station station(dir.path());
        PatientRecord record;
        INITPACIENTE(record);
        GetParam().edit(record.pages);
        number = GENERAPACIENTE(record, *station.pacientes, *station.settings, neverAsked());
        ACTUALIZAFAMILIARES(record, *station.pacientes);
        ACTUALIZAANTROPOMET(record, *station.pacientes);
        station.pacientes->close();
    }
    auto table = rowOf(number);
    ASSERT_TRUE(table->found());
    PatientRecord reopened;
    F2MPACIENTE(reopened, *table);

    PatientRow expected = untouchedPatientLoaded(number);
    GetParam().loaded(expected);
    EXPECT_EQ(reopened.pages, expected);
}

INSTANTIATE_TEST_SUITE_P(EveryField, PatientRoundTrip, ::testing::ValuesIn(roundTripCases()),
                         [](const auto& c) { return testing::caseName(c.param.name); });

TEST(PatientFields, ListTheTableFieldsInItsOrder) {
    const auto layout = std::vector<std::string>{
        "NUMERO",     "APELLIDOS",  "NOMBRES",    "NACIMIENTO", "SEXO",       "OCUPACION",
        "AFOBESIDAD", "AFDIABETE1", "AFDIABETE2", "AFCARDIOV",  "AFCOLESTER", "AFTRIGLICE",
        "AFARTERIAL", "AFGOTA",     "AFALCOHOL",  "AFCANCER",   "AFCIRROSIS", "AFRENAL",
        "APERSPAT",   "PESARSE",    "FRECPESO",   "PROBPESO",   "TIPOPROB",   "PESOHABIT",
        "PESOMAX",    "INICIOPROB", "SEISMESES",  "MODIFDIETA", "MODHORARIO", "MODTIPALIM",
        "MODCANTID",  "APARIENCIA", "DESEO",      "CNUMERO",    "TELEFONOS",  "EMAIL"};
    std::vector<std::string> names;
    for (const PatientField& field : patientFields())
        names.push_back(field.name);
    EXPECT_EQ(names, layout);
}

// A patient table restored from an older backup while the program runs has
// neither telephones nor e-mail: the rest of the row still moves both ways.
TEST_F(PatientFolderTest, ATableWithoutTelephonesAndEmailStillSavesAndLoadsTheRest) {
    testing::createOlderLayout(dir.path(), layouts::pacientes(), 34);
    uint32_t number = 0;
    {
        Station station(dir.path());
        PatientRecord record;
        INITPACIENTE(record);
        record.pages.CAPELLIDOS = QStringLiteral("Núñez");
        record.pages.CTELEFONOS = QStringLiteral("55 1234 5678");
        number = GENERAPACIENTE(record, *station.pacientes, *station.settings, neverAsked());
        station.pacientes->close();
    }
    auto table = rowOf(number);
    ASSERT_TRUE(table->found());
    PatientRecord reopened;
    reopened.pages.CEMAIL = QStringLiteral("kept");
    F2MPACIENTE(reopened, *table);
    EXPECT_EQ(reopened.pages.CAPELLIDOS, QStringLiteral("Núñez"));
    EXPECT_EQ(reopened.pages.CEMAIL, QStringLiteral("kept"));
}

}  // namespace
}  // namespace vitaplena
