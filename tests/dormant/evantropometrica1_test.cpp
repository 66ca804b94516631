/*
 * Tests the EVANTROPOMETRICA1 window, built over a NumberSettings. It checks the control table
 * with a 12-point font and exactly one direct child per listed control. It checks that each
 * caption is the buddy of the next id and stands left of it on the same top line, and that the
 * frame list follows ACOMPLEXIONES. samples() pairs each of the 17 properties with a value and a
 * field spec: it drives the round trip, the refusal of values a bound field cannot hold, and the
 * check that the analyser button changes no value and opens no window.
 */
#include "dormant/evantropometrica1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "controls/numbersettings.h"
#include "platform/ui/field_value.h"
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

// The class name compared against each calculator edit's metaObject className.
constexpr const char* kCalc = "vitaplena::INLINECALCSLE";

// Ids run unbroken from 100 to 134. Every caption has an even id and its field the next odd one.
// The text of a calculator edit is its accessible name, kept exactly, including "Peso " with its
// trailing space and the empty one of NICC.
const std::vector<ControlCase> kControls{
    {100, "FIXEDTEXT1", "QLabel", "&Complexión:"},
    {101, "NTIPOCUERPO", "QComboBox", ""},
    {102, "FIXEDTEXT4", "QLabel", "&Estatura (cm):"},
    {103, "NALTURA", kCalc, "Altura", "UNDECIMAL"},
    {104, "FIXEDTEXT6", "QLabel", "&Peso Actual (Kg):"},
    {105, "NPESO", kCalc, "Peso", "DOSDECIM"},
    {106, "TXTCINTURA", "QLabel", "&Cintura (cm):"},
    {107, "NCINTURA", kCalc, "Cintura", "UNDECIMAL"},
    {108, "FIXEDTEXT16", "QLabel", "&Cadera (cm)"},
    {109, "NCADERA", kCalc, "Cadera", "UNDECIMAL"},
    {110, "FIXEDTEXT15", "QLabel", "Fecha"},
    {111, "DFECHA", "vitaplena::DATESLE1", "", "DATEFS", Shaded::Yes},
    {112, "FIXEDTEXT13", "QLabel", "&Masa Grasa (Kg)"},
    {113, "NMGRASA", kCalc, "Masa Grasa", "UNDECIMAL"},
    {114, "FIXEDTEXT12", "QLabel", "Masa Magra (&Kg)"},
    {115, "NMMAGRA", kCalc, "Masa Magra", "UNDECIMAL"},
    {116, "FIXEDTEXT11", "QLabel", "Ag&ua Total (Kg)"},
    {117, "NAGUA", kCalc, "Agua", "UNDECIMAL"},
    {118, "FIXEDTEXT14", "QLabel", "&Impedancia(ohm)"},
    {119, "NIMPEDANCIA", kCalc, "Impedancia", "UNDECIMAL"},
    {120, "FIXEDTEXT9", "QLabel", "% Peso Habitual"},
    {121, "NPCTPESOHAB", kCalc, "Peso ", "UNDECIMAL", Shaded::Yes},
    {122, "FIXEDTEXT5", "QLabel", "&IMC"},
    {123, "NIMC", kCalc, "BMI", "UNDECIMAL", Shaded::Yes},
    {124, "FIXEDTEXT7", "QLabel", "&GEB (Kcal)"},
    {125, "NGEB", kCalc, "BMR", "ENTEROKCAL", Shaded::Yes},
    {126, "FIXEDTEXT26", "QLabel", "ICC"},
    {127, "NICC", kCalc, "", "DOSDECIM", Shaded::Yes},
    {128, "FIXEDTEXT29", "QLabel", "% grasa corporal"},
    {129, "NPCTGRASACORP", kCalc, "pct grasa corporal", "UNDECIMAL", Shaded::Yes},
    {130, "FIXEDTEXT30", "QLabel", "% ideal de grasa"},
    {131, "CPCTIDEALGRASA", "QLineEdit", "", "", Shaded::Yes},
    {132, "FIXEDTEXT31", "QLabel", "Grasa exceso (kg)"},
    {133, "NEXCESOGRASA", kCalc, "ExcesoGrasa", "UNDECIMAL", Shaded::Yes},
    {134, "PBRECIBE", "QPushButton", "Recibe los &Datos de Tanita"},
};

TEST(Evantropometrica1, BuildsEveryControlWithItsIdNameKindCaptionFormatShadingColourAndFont) {
    NumberSettings numbers;
    EVANTROPOMETRICA1 window(numbers);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Evaluación Antropométrica"));
    EXPECT_EQ(window.property(ui::kHelpLabelProperty).toString(),
              QStringLiteral("EVANTROPOMETRICA1"));
    // Counting direct children as well means no control may exist beyond the listed ones.
    EXPECT_EQ(window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(),
              static_cast<qsizetype>(kControls.size()));
    testing::expectControls(window, kControls, 12);
}

TEST(Evantropometrica1, EachCaptionStandsLeftOfTheFieldItsMnemonicReaches) {
    NumberSettings numbers;
    EVANTROPOMETRICA1 window(numbers);
    int captions = 0;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        const QWidget* field = label->buddy();
        ASSERT_NE(field, nullptr) << label->objectName().toStdString();
        // The buddy must be the control one id after the caption: FIXEDTEXT4 at 102 reaches
        // NALTURA at 103.
        EXPECT_EQ(ui::controlById(&window, label->property("layoutId").toInt() + 1), field)
            << label->objectName().toStdString();
        EXPECT_LT(label->geometry().right(), field->x()) << label->objectName().toStdString();
        EXPECT_EQ(label->y(), field->y()) << label->objectName().toStdString();
        ++captions;
    }
    // All 17 captions, the even ids from 100 to 132, must be checked.
    EXPECT_EQ(captions, 17);
}

TEST(Evantropometrica1, TheFrameListOffersTheBodyFramesInOrderWithTheirCodes) {
    NumberSettings numbers;
    EVANTROPOMETRICA1 window(numbers);
    auto* frames = ui::require<QComboBox>(&window, QStringLiteral("NTIPOCUERPO"));
    // The list starts with nothing selected.
    EXPECT_EQ(frames->currentIndex(), -1);
    ASSERT_EQ(frames->count(), static_cast<int>(ACOMPLEXIONES().size()));
    for (int i = 0; i < frames->count(); ++i) {
        EXPECT_EQ(frames->itemText(i).toStdString(), ACOMPLEXIONES()[i].caption);
        EXPECT_EQ(frames->itemData(i), QVariant(ACOMPLEXIONES()[i].code));
    }
    // The third entry must give the window the code 3.
    frames->setCurrentIndex(2);
    EXPECT_EQ(window.get(QStringLiteral("NTIPOCUERPO")), QVariant(3));
}

// A value of each property's kind, and the field that keeps it. A field name
// holds ten letters at most: the longer properties live in their controls
// only.
struct Sample {
    const char* name;
    QVariant value;
    // An empty spec, with no name, marks a property whose name is over ten letters, such as
    // NTIPOCUERPO with 11; it is kept only in its control.
    xbase::FieldSpec field;
};

const std::vector<Sample>& samples() {
    // Widths and decimals are sized to the samples: NALTURA's 6 with 1 decimal holds 172.5,
    // NPESO's 7 with 2 holds 81.25, and NGEB's 5 with 0 holds 1650.
    static const std::vector<Sample> list{
        {"NTIPOCUERPO", 3, {}},
        {"NALTURA", 172.5, {"NALTURA", 'N', 6, 1}},
        {"NPESO", 81.25, {"NPESO", 'N', 7, 2}},
        {"NCINTURA", 90.5, {"NCINTURA", 'N', 6, 1}},
        {"NCADERA", 101.5, {"NCADERA", 'N', 6, 1}},
        {"DFECHA", QDate(2024, 3, 15), {"DFECHA", 'D', 8, 0}},
        {"NMGRASA", 20.5, {"NMGRASA", 'N', 6, 1}},
        {"NMMAGRA", 60.5, {"NMMAGRA", 'N', 6, 1}},
        {"NAGUA", 45.5, {"NAGUA", 'N', 6, 1}},
        {"NIMPEDANCIA", 512.5, {}},
        {"NPCTPESOHAB", 98.5, {}},
        {"NIMC", 27.2, {"NIMC", 'N', 6, 1}},
        {"NGEB", 1650.0, {"NGEB", 'N', 5, 0}},
        {"NICC", 0.89, {"NICC", 'N', 7, 2}},
        {"NPCTGRASACORP", 25.1, {}},
        {"CPCTIDEALGRASA", QStringLiteral("18 a 24"), {}},
        {"NEXCESOGRASA", 4.5, {}},
    };
    return list;
}

const Sample& sampleOf(const QString& name) {
    // Looks a property up among the samples by name.
    return *std::find_if(samples().begin(), samples().end(),
                         [&](const Sample& sample) { return name == sample.name; });
}

// The properties whose names fit a field.
std::vector<xbase::FieldSpec> fields() {
    std::vector<xbase::FieldSpec> list;
    for (const Sample& sample : samples())
        if (!sample.field.name.empty()) list.push_back(sample.field);
    return list;
}

TEST(Evantropometrica1, EveryPropertyRoundTripsWithAndWithoutATable) {
    BoundTable table("Antropometria.DBF", fields());
    NumberSettings numbers;
    EVANTROPOMETRICA1 loose(numbers);
    EVANTROPOMETRICA1 bound(numbers, nullptr, 0, table.get());
    // One sample per property: the window must expose exactly as many properties as there are
    // samples.
    ASSERT_EQ(loose.names().size(), samples().size());
    for (const Sample& sample : samples()) {
        const QString name = QString::fromLatin1(sample.name);
        EXPECT_TRUE(loose.names().contains(name)) << sample.name;
        testing::expectRoundTrip(loose, bound, name, sample.value);
    }
    // Read back through a second handle; the date must come out as the digits "20240315".
    auto other = table.reopen();
    EXPECT_DOUBLE_EQ(other->getNumber("NALTURA"), 172.5);
    EXPECT_DOUBLE_EQ(other->getNumber("NPESO"), 81.25);
    EXPECT_DOUBLE_EQ(other->getNumber("NGEB"), 1650);
    EXPECT_DOUBLE_EQ(other->getNumber("NICC"), 0.89);
    EXPECT_EQ(other->getDate("DFECHA").dtos(), "20240315");
}

TEST(Evantropometrica1, ANameOutsideItsListIsRefusedAndNeverCreated) {
    NumberSettings numbers;
    EVANTROPOMETRICA1 window(numbers);
    // A caption, a button, a name the window does not have, and the empty name: none is a
    // property.
    for (const char* name : {"FIXEDTEXT4", "PBRECIBE", "NBRAZO", ""}) {
        testing::expectRefused(window, QString::fromLatin1(name), 1);
        EXPECT_THROW(window.get(QString::fromLatin1(name)), ui::PropertyError) << name;
    }
    // Refused names must not have been added, so the list stays at 17.
    EXPECT_EQ(window.names().size(), 17);
}

TEST(Evantropometrica1, AValueItsFieldCannotHoldLeavesTheControlAndTheRecordAsTheyWere) {
    BoundTable table("Antropometria.DBF", fields());
    NumberSettings numbers;
    EVANTROPOMETRICA1 window(numbers, nullptr, 0, table.get());
    // Each value is the wrong kind for its field: a text for a number, a text for a date, and a
    // date for a number.
    const std::pair<const char*, QVariant> wrong[] = {
        {"NALTURA", QStringLiteral("alto")},
        {"DFECHA", QStringLiteral("ayer")},
        {"NGEB", QDate(2024, 1, 1)},
    };
    for (const auto& [name, value] : wrong) {
        const QString property = QString::fromLatin1(name);
        const QVariant before = sampleOf(property).value;
        // A valid value is set first, so there is a known value that the refused one must leave in
        // place.
        window.set(property, before);
        testing::expectRefused(window, property, value);
        // Compared as text, so 172.5 held as a double still matches the sample.
        EXPECT_EQ(window.binder().value(property).toString(), before.toString()) << name;
        auto other = table.reopen();
        // Reads the raw field by its index through a fresh handle, to confirm the record on file
        // kept the earlier value too.
        EXPECT_EQ(ui::readField(*other, other->field(*other->fieldIndex(name))).toString(),
                  before.toString())
            << name;
    }
}

TEST(Evantropometrica1, TheAnalyserButtonChangesNothing) {
    NumberSettings numbers;
    EVANTROPOMETRICA1 window(numbers);
    // Fills every property first, so any value the button changed would show.
    for (const Sample& sample : samples())
        window.set(QString::fromLatin1(sample.name), sample.value);
    // Counts top-level windows, so a dialog opened by the click would raise the count.
    const auto windows = QApplication::topLevelWidgets().size();
    ui::require<QPushButton>(&window, QStringLiteral("PBRECIBE"))->click();
    for (const Sample& sample : samples())
        EXPECT_EQ(window.get(QString::fromLatin1(sample.name)).toString(), sample.value.toString())
            << sample.name;
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
}

}  // namespace
}  // namespace vitaplena
