/*
 * Checks that the PERSONALES1 data window builds the controls listed in kControls with their ids,
 * names, classes, captions, formats and shading. The tests also check where the birth date's
 * calendar button stands, that the sex list maps captions to letters, and that each data property
 * reads back what was set, both with no table and bound to a table. A last test checks that wrong
 * names and wrong values are refused and leave stored values unchanged. Every window gets the
 * fixture's NumberSettings.
 */
#include "dormant/personales1.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <string>

#include "controls/datesle.h"
#include "controls/numbersettings.h"
#include "controls/slebutton.h"
#include "platform/ui/layout_builder.h"
#include "record/record_choices.h"
#include "tests/dormant/bound_table.h"
#include "tests/dormant/control_cases.h"
#include "tests/dormant/property_checks.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

using testing::BoundTable;
using testing::ControlCase;
using testing::Shaded;

// Two rule labels take this run of 127 underscores as their caption. It is a named string defined
// before kControls, so the c_str() pointers held by kControls point into storage that is built
// first and lives as long as the vector.
const std::string kRule(127, '_');

// The expected controls, in id order from 100 to 120, 21 in all. A fifth field such as "DATEFS" is
// a format, and Shaded::Yes marks the age, classification and weeks fields.
const std::vector<ControlCase> kControls{
    {100, "FIXEDTEXT1", "QLabel", "Nombre(s)"},
    {101, "CNOMBRES", "QLineEdit", ""},
    {102, "CAPELLIDOS", "QLineEdit", ""},
    {103, "FIXEDTEXT2", "QLabel", "Apellidos"},
    {104, "DNACIMIENTO", "vitaplena::DATESLE", "", "DATEFS"},
    {105, "FIXEDTEXT3", "QLabel", "Fecha de Nacimiento"},
    {106, "CSEXO", "QComboBox", ""},
    {107, "FIXEDTEXT4", "QLabel", "Sexo"},
    {108, "FIXEDTEXT5", "QLabel", "Ocupación"},
    {109, "COCUPACION", "QLineEdit", ""},
    {110, "FTEDAD", "QLabel", "Edad"},
    {111, "EDAD", "QLineEdit", "", "", Shaded::Yes},
    {112, "CCLASIFICACION", "QLineEdit", "", "", Shaded::Yes},
    {113, "FTCLASIFICACION", "QLabel", "Clasificación"},
    {114, "FIXEDTEXT7", "QLabel", kRule.c_str()},
    {115, "FIXEDTEXT8", "QLabel", kRule.c_str()},
    {116, "FIXEDTEXT9", "QLabel", "&FUM"},
    {117, "DFUM", "vitaplena::DATESLE1", "", "DATEFS"},
    {118, "LLACTANCIA", "QCheckBox", "Lactancia Actual"},
    {119, "CSEMANAS", "QLineEdit", "", "", Shaded::Yes},
    {120, "LEMBARAZO", "QCheckBox", "Embarazo Actual"},
};

// Each test builds its windows from this one NumberSettings.
class Personales1 : public ::testing::Test {
  protected:
    NumberSettings numbers;
};

TEST_F(Personales1, BuildsEveryControlWithItsIdNameClassCaptionFormatGroundAndFont) {
    PERSONALES1 window(numbers);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Personales"));
    // The help label is the window's record name, not its title.
    EXPECT_EQ(window.property(ui::kHelpLabelProperty).toString(), QStringLiteral("PERSONALES1"));
    // and the birth date's calendar button
    EXPECT_EQ(window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(),
              static_cast<qsizetype>(kControls.size()) + 1);
    // Each control in kControls must match its id, name, class, caption, format and shading, in
    // the listed order.
    testing::expectControls(window, kControls, 12);
    // Each caption must stand beside the field it names. The last pair puts the LEMBARAZO check
    // box, rather than a label, beside the weeks field.
    for (const auto& [caption, field] : {std::pair{"FIXEDTEXT1", "CNOMBRES"},
                                         {"FIXEDTEXT2", "CAPELLIDOS"},
                                         {"FIXEDTEXT3", "DNACIMIENTO"},
                                         {"FIXEDTEXT4", "CSEXO"},
                                         {"FIXEDTEXT5", "COCUPACION"},
                                         {"FTEDAD", "EDAD"},
                                         {"FTCLASIFICACION", "CCLASIFICACION"},
                                         {"FIXEDTEXT9", "DFUM"},
                                         {"LEMBARAZO", "CSEMANAS"}})
        testing::expectBeside(window, caption, field);
    // The "&FUM" caption has a mnemonic, so its label must have control 117 (DFUM) as its buddy,
    // which gets focus when the mnemonic is used.
    EXPECT_EQ(ui::require<QLabel>(&window, QStringLiteral("FIXEDTEXT9"))->buddy(),
              ui::controlById(&window, 117));
}

TEST_F(Personales1, TheBirthDatesCalendarButtonStandsAtItsRightInsideTheWindow) {
    PERSONALES1 window(numbers);
    auto* birth = ui::require<DATESLE>(&window, QStringLiteral("DNACIMIENTO"));
    // A null PB() here would make the geometry checks below dereference nothing, so the test
    // stops.
    ASSERT_NE(birth->PB(), nullptr);
    const QRect button = birth->PB()->geometry();
    // The button is a child of the window itself rather than of the date control. For that reason
    // it is counted among the window's direct children in the first test.
    EXPECT_EQ(birth->PB()->parentWidget(), &window);
    EXPECT_TRUE(window.rect().contains(button));
    // Minus one lets the button overlap the date field's last pixel column and still pass.
    EXPECT_GE(button.left(), birth->geometry().right() - 1);
    EXPECT_EQ(button.top(), birth->geometry().top());
}

TEST_F(Personales1, TheSexListHoldsTheSexesInOrderEachWithItsLetter) {
    PERSONALES1 window(numbers);
    auto* sexes = ui::require<QComboBox>(&window, QStringLiteral("CSEXO"));
    ASSERT_EQ(sexes->count(), 2);
    // No sex is chosen until one is set.
    EXPECT_EQ(sexes->currentIndex(), -1);
    const char* const letters[] = {"H", "M"};
    for (int i = 0; i < 2; ++i) {
        // Captions come from ASEXOS() in its order, and each item carries its letter as item data.
        EXPECT_EQ(sexes->itemText(i).toStdString(), ASEXOS()[i]);
        EXPECT_EQ(sexes->itemData(i), QVariant(QString::fromLatin1(letters[i])));
    }
    // set() takes the letter and picks the item whose data matches it, and get() gives the letter
    // back, not the caption.
    window.set(QStringLiteral("CSEXO"), QStringLiteral("M"));
    EXPECT_EQ(sexes->currentText(), QStringLiteral("Mujer"));
    EXPECT_EQ(window.get(QStringLiteral("CSEXO")), QVariant(QStringLiteral("M")));
}

// A value of each property's kind.
QVariant sampleOf(const QString& name) {
    // Names starting with D take a date and names starting with L take a logical. CSEXO needs one
    // of the list's letters. Any other name gets text headed by its own length, so CNOMBRES, with
    // 8 letters, gets "8 Núñez", which the reopened table is expected to hold.
    if (name.startsWith(QLatin1Char('D'))) return QDate(1990, 5, 17);
    if (name.startsWith(QLatin1Char('L'))) return true;
    if (name == QStringLiteral("CSEXO")) return QStringLiteral("M");
    return QStringLiteral("%1 Núñez").arg(name.size());
}

TEST_F(Personales1, EveryPropertyRoundTripsWithAndWithoutATable) {
    // A field name holds ten letters at most: DNACIMIENTO and CCLASIFICACION
    // live in their controls only.
    BoundTable table("Personales.DBF", {{"CNOMBRES", 'C', 40, 0},
                                        {"CAPELLIDOS", 'C', 40, 0},
                                        {"CSEXO", 'C', 1, 0},
                                        {"COCUPACION", 'C', 40, 0},
                                        {"EDAD", 'C', 15, 0},
                                        {"DFUM", 'D', 8, 0},
                                        {"LLACTANCIA", 'L', 1, 0},
                                        {"CSEMANAS", 'C', 10, 0},
                                        {"LEMBARAZO", 'L', 1, 0}});

    // loose has no table, while bound gets the table as its fourth argument.
    PERSONALES1 loose(numbers);
    PERSONALES1 bound(numbers, nullptr, 0, table.get());
    // names() lists only the data controls, in id order. No label appears in it.
    EXPECT_EQ(loose.names(),
              QStringList({"CNOMBRES", "CAPELLIDOS", "DNACIMIENTO", "CSEXO", "COCUPACION", "EDAD",
                           "CCLASIFICACION", "DFUM", "LLACTANCIA", "CSEMANAS", "LEMBARAZO"}));
    for (const QString& name : loose.names())
        testing::expectRoundTrip(loose, bound, name, sampleOf(name));
    // A second handle reads the file afresh, so each set on the bound window must already have
    // reached the table.
    auto other = table.reopen();
    EXPECT_EQ(other->getText("CNOMBRES"), "8 Núñez");
    EXPECT_EQ(other->getText("CSEXO"), "M");
    EXPECT_EQ(other->getDate("DFUM"), *xbase::Date::fromYmd(1990, 5, 17));
    EXPECT_TRUE(other->getLogical("LLACTANCIA"));
    EXPECT_TRUE(other->getLogical("LEMBARAZO"));
}

TEST_F(Personales1, ANameOutsideTheListOrAWrongValueForABoundFieldIsRefused) {
    BoundTable table("Personales.DBF", {{"DFUM", 'D', 8, 0}, {"LLACTANCIA", 'L', 1, 0}});
    PERSONALES1 window(numbers, nullptr, 0, table.get());
    // Valid values are stored first, so the checks after the refusals can show that those values
    // survived.
    window.set(QStringLiteral("DFUM"), QDate(2024, 2, 10));
    window.set(QStringLiteral("LLACTANCIA"), true);

    // The cases are a text and a number for the date field, a text for the logical field, and two
    // labels that are not among the window's names.
    for (const auto& [name, value] : {std::pair{"DFUM", QVariant(QStringLiteral("ayer"))},
                                      {"DFUM", QVariant(3)},
                                      {"LLACTANCIA", QVariant(QStringLiteral("sí"))},
                                      {"FIXEDTEXT7", QVariant(true)},
                                      {"FTEDAD", QVariant(QStringLiteral("x"))}}) {
        testing::expectRefused(window, QString::fromLatin1(name), value);
    }
    // After every refusal, the binder and the reopened file still hold the values set before.
    EXPECT_EQ(window.binder().value(QStringLiteral("DFUM")), QVariant(QDate(2024, 2, 10)));
    EXPECT_EQ(window.binder().value(QStringLiteral("LLACTANCIA")), QVariant(true));
    auto other = table.reopen();
    EXPECT_EQ(other->getDate("DFUM"), *xbase::Date::fromYmd(2024, 2, 10));
    EXPECT_TRUE(other->getLogical("LLACTANCIA"));
}

}  // namespace
}  // namespace vitaplena
