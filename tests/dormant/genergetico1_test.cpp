/*
 * Tests the GENERGETICO1 window. It checks the controls in a 12-point face, with the calculator
 * outputs shaded and blue, each caption beside its field, and the activity slider between its two
 * end captions. It checks that the six level marks stand under the slider's handle at each level.
 * It checks that the seven properties round-trip on a loose and a bound window, and that refused
 * names or values leave the bound values and the record on file as they were.
 */
#include "dormant/genergetico1.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QLabel>
#include <QSlider>
#include <QStyleOptionSlider>

#include "controls/calcsle.h"
#include "controls/numbersettings.h"
#include "platform/ui/layout_builder.h"
#include "tests/dormant/bound_table.h"
#include "tests/dormant/control_cases.h"
#include "tests/dormant/property_checks.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

using testing::Blue;
using testing::BoundTable;
using testing::ControlCase;
using testing::Shaded;

// The class name compared against each calculator edit's metaObject className.
constexpr const char* kCalc = "vitaplena::INLINECALCSLE";

// The calculator outputs have no accessible name, so their expected text is empty.
const std::vector<ControlCase> kControls{
    {100, "DFECHA", "vitaplena::DATESLE1", "", "DATEFS"},
    {101, "FIXEDTEXT11", "QLabel", "Fecha"},
    {102, "NGET", kCalc, "", "ENTEROKCAL", Shaded::Yes, Blue::Yes},
    {103, "FIXEDTEXT17", "QLabel", "Gasto Energético Total"},
    {104, "NGSOBREPESO", kCalc, "", "ENTEROKCAL", Shaded::Yes, Blue::Yes},
    {105, "FIXEDTEXT13", "QLabel", "Sobrepeso, Obesidad / Falta de Peso"},
    {106, "NGEMBARAZO", kCalc, "", "ENTEROKCAL", Shaded::Yes, Blue::Yes},
    {107, "FIXEDTEXT14", "QLabel", "Embarazo / Lactancia"},
    {108, "NGEA", kCalc, "", "ENTEROKCAL", Shaded::Yes, Blue::Yes},
    {109, "FIXEDTEXT15", "QLabel", "Gasto Energético Actividad"},
    {110, "NGEB", kCalc, "", "ENTEROKCAL", Shaded::Yes, Blue::Yes},
    {111, "FIXEDTEXT18", "QLabel", "Gasto Energético Basal"},
    {112, "CMENSAJE", "QPlainTextEdit", "", "", Shaded::Yes},
    {113, "ACTIVIDAD", "QSlider", ""},
    {114, "FIXEDTEXT6", "QLabel", "Nivel de Actividad"},
    {115, "FIXEDTEXT7", "QLabel", "Sedentaria"},
    {116, "FIXEDTEXT8", "QLabel", "Excepcional"},
    {117, "FIXEDTEXT9", "QLabel", "S"},
    {118, "FIXEDTEXT10", "QLabel", "ML"},
    {119, "FIXEDTEXT12", "QLabel", "L"},
    {120, "FIXEDTEXT16", "QLabel", "M"},
    {121, "FIXEDTEXT19", "QLabel", "I"},
    {122, "FIXEDTEXT20", "QLabel", "E"},
};

// Holds the NumberSettings that each test passes to the windows it builds.
class Genergetico1 : public ::testing::Test {
  protected:
    NumberSettings numbers;
};

TEST_F(Genergetico1, BuildsEveryControlWithItsIdNameClassCaptionFormatGroundColourAndFont) {
    GENERGETICO1 window(numbers);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Gasto Energético"));
    EXPECT_EQ(window.property(ui::kHelpLabelProperty).toString(), QStringLiteral("GENERGETICO1"));
    EXPECT_EQ(window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(),
              static_cast<qsizetype>(kControls.size()));
    testing::expectControls(window, kControls, 12);
    // The last pair is reversed, so the slider must stand right of "Sedentaria" and left of
    // "Excepcional".
    for (const auto& [caption, field] : {std::pair{"FIXEDTEXT11", "DFECHA"},
                                         {"FIXEDTEXT17", "NGET"},
                                         {"FIXEDTEXT13", "NGSOBREPESO"},
                                         {"FIXEDTEXT14", "NGEMBARAZO"},
                                         {"FIXEDTEXT15", "NGEA"},
                                         {"FIXEDTEXT18", "NGEB"},
                                         {"FIXEDTEXT7", "ACTIVIDAD"},
                                         {"ACTIVIDAD", "FIXEDTEXT8"}})
        testing::expectBeside(window, caption, field);
}

TEST_F(Genergetico1, EachMarkStandsUnderTheSliderAtItsLevel) {
    GENERGETICO1 window(numbers);
    // The window is shown so the geometry read below is the laid-out one.
    window.show();
    auto* slider = ui::require<QSlider>(&window, QStringLiteral("ACTIVIDAD"));
    const char* const marks[] = {"FIXEDTEXT9",  "FIXEDTEXT10", "FIXEDTEXT12",
                                 "FIXEDTEXT16", "FIXEDTEXT19", "FIXEDTEXT20"};
    ASSERT_EQ(slider->minimum(), 1);
    ASSERT_EQ(slider->maximum(), 6);
    EXPECT_EQ(slider->tickPosition(), QSlider::TicksBelow);
    // Level 1 pairs with FIXEDTEXT9 ("S") and level 6 with FIXEDTEXT20 ("E").
    for (int level = 1; level <= 6; ++level) {
        slider->setValue(level);
        // Builds a style option for the slider at this level, so the style can report where the
        // handle is drawn for that value.
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = slider->orientation();
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = option.sliderValue = level;
        option.tickPosition = slider->tickPosition();
        option.subControls = QStyle::SC_SliderHandle;
        const QRect handle =
            slider->style()
                ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider)
                .translated(slider->pos());
        const QRect mark = ui::require(&window, QString::fromLatin1(marks[level - 1]))->geometry();
        // The mark must lie below the slider and span the x coordinate of the handle's centre.
        EXPECT_GE(mark.top(), slider->geometry().bottom()) << marks[level - 1];
        EXPECT_LE(mark.left(), handle.center().x()) << marks[level - 1];
        EXPECT_GE(mark.right(), handle.center().x()) << marks[level - 1];
    }
}

// A value of each property's kind.
QVariant sampleOf(const QString& name) {
    // Every numeric property gets 1000 plus the length of its name: NGEB gets 1004 and NGEMBARAZO
    // gets 1010.
    if (name == QStringLiteral("DFECHA")) return QDate(2024, 3, 1);
    if (name == QStringLiteral("CMENSAJE")) return QStringLiteral("Camina 30 minutos al día");
    return 1000.0 + name.size();
}

TEST_F(Genergetico1, EveryPropertyRoundTripsWithAndWithoutATable) {
    // A field name holds ten letters at most: NGSOBREPESO lives in its control only.
    BoundTable table("Energia.DBF", {{"DFECHA", 'D', 8, 0},
                                     {"NGET", 'N', 5, 0},
                                     {"NGEMBARAZO", 'N', 5, 0},
                                     {"NGEA", 'N', 5, 0},
                                     {"NGEB", 'N', 5, 0},
                                     {"CMENSAJE", 'M', 10, 0}});

    GENERGETICO1 loose(numbers);
    GENERGETICO1 bound(numbers, nullptr, 0, table.get());
    // The properties are listed in the order the window defines them, and NGSOBREPESO is among
    // them even though it has no field.
    EXPECT_EQ(loose.names(), QStringList({"DFECHA", "NGET", "NGSOBREPESO", "NGEMBARAZO", "NGEA",
                                          "NGEB", "CMENSAJE"}));
    for (const QString& name : loose.names())
        testing::expectRoundTrip(loose, bound, name, sampleOf(name));
    auto other = table.reopen();
    EXPECT_EQ(other->getDate("DFECHA"), *xbase::Date::fromYmd(2024, 3, 1));
    // 1000 plus the four letters of NGEB.
    EXPECT_DOUBLE_EQ(other->getNumber("NGEB"), 1004);
    // 1000 plus the ten letters of NGEMBARAZO.
    EXPECT_DOUBLE_EQ(other->getNumber("NGEMBARAZO"), 1010);
    EXPECT_EQ(other->getText("CMENSAJE"), "Camina 30 minutos al día");
}

TEST_F(Genergetico1, ANameOutsideTheListOrAWrongValueForABoundFieldIsRefused) {
    // A table of just two fields is enough for the refusal checks.
    BoundTable table("Energia.DBF", {{"DFECHA", 'D', 8, 0}, {"NGET", 'N', 5, 0}});
    GENERGETICO1 window(numbers, nullptr, 0, table.get());
    // Valid values are set first so the refused ones have something to leave unchanged.
    window.set(QStringLiteral("NGET"), 2150);
    window.set(QStringLiteral("DFECHA"), QDate(2024, 3, 1));

    // A text and a date for the number field, a text for the date field, and two controls that are
    // not properties: the slider and a caption.
    for (const auto& [name, value] : {std::pair{"NGET", QVariant(QStringLiteral("mucho"))},
                                      {"NGET", QVariant(QDate(2024, 1, 1))},
                                      {"DFECHA", QVariant(QStringLiteral("ayer"))},
                                      {"ACTIVIDAD", QVariant(3)},
                                      {"FIXEDTEXT6", QVariant(QStringLiteral("x"))}}) {
        testing::expectRefused(window, QString::fromLatin1(name), value);
    }
    // The slider is a control but not a property, so reading it throws as well.
    EXPECT_THROW(window.get(QStringLiteral("ACTIVIDAD")), ui::PropertyError);
    // The int 2150 set earlier is held by the binder as the double 2150.0.
    EXPECT_EQ(window.binder().value(QStringLiteral("NGET")), QVariant(2150.0));
    EXPECT_EQ(window.binder().value(QStringLiteral("DFECHA")), QVariant(QDate(2024, 3, 1)));
    // A fresh handle confirms that none of the refused values reached the record on file.
    auto other = table.reopen();
    EXPECT_DOUBLE_EQ(other->getNumber("NGET"), 2150);
    EXPECT_EQ(other->getDate("DFECHA"), *xbase::Date::fromYmd(2024, 3, 1));
}

}  // namespace
}  // namespace vitaplena
