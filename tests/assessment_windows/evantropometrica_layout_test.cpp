/*
 * Checks the anthropometric page's controls against a layout table, one parameterised case per
 * control. Each control is found by its numeric id on the page opened for the first patient, and
 * its object name, caption, font, position and size are compared. Rectangles are kept in dialog
 * units and turned into pixels with the base units of the page's own font. A second table fixes,
 * for each edit field, whether it is read-only, painted with kComputedBackground and reached by
 * Tab. Two plain tests cover the tab stops of the other controls and the page's title and help
 * topic.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <optional>

#include "assessment/windows/evantropometrica_layout.h"
#include "platform/ui/dialog_units.h"
#include "tests/assessment_windows/evantropometrica_window.h"
#include "tests/support/record_captions.h"

// The layout "EvAntropometrica" as the page builds it: every control with
// its name, caption, font and place, the computed fields' background, the
// read-only fields and the tab stops.
namespace vitaplena {
namespace {

using testing::EvantropometricaWindowTest;
using ui::FontSpec;

// The two fonts differ only in weight; which one a control takes separates the bold captions of
// the first column from the rest.
const FontSpec kText{QStringLiteral("Microsoft Sans Serif"), 8, false};
const FontSpec kBold{QStringLiteral("Microsoft Sans Serif"), 8, true};
// Left at its defaults, used for the separator lines and the history grid; the expected font is
// whatever ui::fontOf makes of it alongside the page's font.
const FontSpec kWindow{};

// One control as the page must have built it; caption nullptr for the
// controls that show values rather than captions.
struct ExpectedControl {
    // The control's numeric id, the key ui::controlById looks the built widget up by.
    int id;
    const char* name;
    const char* caption;
    FontSpec font;
    // Dialog units, not pixels: x, y, width and height are scaled by the page font's base units
    // before they are compared.
    QRect du;
};

// Google Test prints a failing parameter through this overload, so a failure names the control by
// id and name instead of dumping the struct's bytes.
void PrintTo(const ExpectedControl& control, std::ostream* out) {
    *out << control.id << " " << control.name;
}

// Ids 100 to 168 each appear once, and each row becomes its own test case. The rows for the
// history view (the grid, Nuevo and Selecciona) are compared on position and size like the others;
// pos() is relative to each widget's parent.
const ExpectedControl kControls[] = {
    {100, "FIXEDTEXT1", "&Complexión:", kBold, {6, 10, 92, 12}},
    {101, "NTIPOCUERPO", nullptr, kText, {102, 10, 60, 12}},
    {102, "FIXEDTEXT4", "&Estatura (cm):", kBold, {6, 28, 92, 12}},
    {103, "NALTURA", nullptr, kText, {102, 28, 60, 12}},
    {104, "FIXEDTEXT6", "&Peso Actual (Kg):", kBold, {6, 46, 92, 12}},
    {105, "NPESO", nullptr, kText, {102, 46, 60, 12}},
    {106, "TXTCINTURA", "&Cintura (cm):", kBold, {6, 64, 92, 12}},
    {107, "NCINTURA", nullptr, kText, {102, 64, 60, 12}},
    {108, "FIXEDTEXT16", "&Cadera (cm)", kBold, {6, 82, 92, 12}},
    {109, "NCADERA", nullptr, kText, {102, 82, 60, 12}},
    {110, "FIXEDTEXT10", "&Brazo (cm)", kText, {186, 10, 92, 12}},
    {111, "NBRAZO", nullptr, kText, {288, 10, 60, 12}},
    {112, "FIXEDTEXT21", "&Muñeca (cm)", kText, {186, 28, 92, 12}},
    {113, "NMUNECA", nullptr, kText, {288, 28, 60, 12}},
    {114, "FIXEDTEXT20", "&Panículo bicipital (mm)", kText, {186, 46, 92, 12}},
    {115, "NBICIPITAL", nullptr, kText, {288, 46, 60, 12}},
    {116, "FIXEDTEXT19", "Panículo Tricipital", kText, {186, 64, 92, 12}},
    {117, "NTRICIPITAL", nullptr, kText, {288, 64, 60, 12}},
    {118, "FIXEDTEXT28", "P. Subescapular", kText, {186, 82, 92, 12}},
    {119, "NSUBESCAPULAR", nullptr, kText, {288, 82, 60, 12}},
    {120, "FIXEDTEXT18", "P. Suprailíaco (mm)", kText, {186, 100, 92, 12}},
    {121, "NSUPRAILIACO", nullptr, kText, {288, 100, 60, 12}},
    {122, "FIXEDTEXT29", "% grasa corporal", kText, {186, 172, 92, 12}},
    {123, "NPCTGRASACORP", nullptr, kText, {288, 172, 60, 12}},
    {124, "FTVALFISICA", "&Valoración Física", kText, {364, 172, 92, 12}},
    {125, "NVALFISICA", nullptr, kText, {464, 172, 60, 12}},
    {126, "FIXEDTEXT15", "Fecha", kText, {364, 190, 92, 12}},
    {127, "DFECHA", nullptr, kText, {464, 190, 60, 12}},
    {128, "FIXEDTEXT13", "&Masa Grasa (Kg)", kText, {364, 10, 92, 12}},
    {129, "NMGRASA", nullptr, kText, {464, 10, 60, 12}},
    {130, "FIXEDTEXT12", "Masa Magra (&Kg)", kText, {364, 28, 92, 12}},
    {131, "NMMAGRA", nullptr, kText, {464, 28, 60, 12}},
    {132, "FIXEDTEXT11", "Ag&ua Total (Kg)", kText, {364, 46, 92, 12}},
    {133, "NAGUA", nullptr, kText, {464, 46, 60, 12}},
    {134, "FIXEDTEXT14", "&Impedancia(ohm)", kText, {364, 64, 92, 12}},
    {135, "NIMPEDANCIA", nullptr, kText, {464, 64, 60, 12}},
    {136, "FIXEDTEXT9", "% Peso Habitual", kText, {6, 136, 92, 12}},
    {137, "NPCTPESOHAB", nullptr, kText, {102, 136, 60, 12}},
    {138, "FIXEDTEXT5", "&IMC", kText, {6, 154, 92, 12}},
    {139, "NIMC", nullptr, kText, {102, 154, 60, 12}},
    {140, "FIXEDTEXT7", "&GEB (Kcal)", kText, {6, 172, 92, 12}},
    {141, "NGEB", nullptr, kText, {102, 172, 60, 12}},
    {142, "FIXEDTEXT26", "ICC", kText, {6, 190, 92, 12}},
    {143, "NICC", nullptr, kText, {102, 190, 60, 12}},
    {144, "FIXEDTEXT27", "&Sum. de Pliegues", kText, {186, 136, 92, 12}},
    {145, "NSUMPLIEGUES", nullptr, kText, {288, 136, 60, 12}},
    {146, "FIXEDTEXT25", "Area Musc. Brazo", kText, {186, 154, 92, 12}},
    {147, "NAMB", nullptr, kText, {288, 154, 60, 12}},
    {148, "FIXEDTEXT30", "% ideal de grasa", kText, {186, 190, 92, 12}},
    {149, "CPCTIDEALGRASA", nullptr, kText, {288, 190, 60, 12}},
    {150, "FIXEDTEXT31", "Grasa exceso (kg)", kText, {186, 208, 92, 12}},
    {151, "NEXCESOGRASA", nullptr, kText, {288, 208, 60, 12}},
    {152, "PBRECIBE", "Recibe los &Datos", kText, {364, 214, 80, 16}},
    {153, "PBSEGMENTADO", "Análisis &Segmentado", kText, {450, 214, 80, 16}},
    {154, "RAYA", nullptr, kWindow, {6, 127, 160, 3}},
    {155, "RAYA1", nullptr, kWindow, {186, 127, 166, 3}},
    {156, "FTMMUSC", "&Masa Muscular (Kg)", kText, {364, 100, 92, 12}},
    {157, "NMMUSC", nullptr, kText, {464, 100, 60, 12}},
    {158, "FTMOSEA", "Masa &Osea (Kg)", kText, {364, 118, 92, 12}},
    {159, "NMOSEA", nullptr, kText, {464, 118, 60, 12}},
    {160, "FTPCTAGUA", "% de &Agua", kText, {364, 82, 92, 12}},
    {161, "NAGUAPCT", nullptr, kText, {464, 82, 60, 12}},
    {162, "FTEDADMET", "&Edad Metabólica", kText, {364, 154, 92, 12}},
    {163, "NEDADMETAB", nullptr, kText, {464, 154, 60, 12}},
    {164, "FTGRASAVISC", "Grasa &Visceral", kText, {364, 136, 92, 12}},
    {165, "NGRASAVISC", nullptr, kText, {464, 136, 60, 12}},
    {166, "BRTABLA", nullptr, kWindow, {4, 3, 448, 234}},
    {167, "NUEVO", "&Nuevo", kText, {462, 139, 66, 22}},
    {168, "SELECCIONA", "S&elecciona", kText, {462, 57, 66, 22}},
};

// Only labels and buttons have a caption here; any other widget gives nullopt, which makes a row
// that expects a caption fail on that control.
std::optional<QString> captionOf(const QWidget* control) {
    if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    return std::nullopt;
}

class EvantropometricaLayout : public EvantropometricaWindowTest,
                               public ::testing::WithParamInterface<ExpectedControl> {
  protected:
    // The base fixture is set up first, so that openPatient has a window to open the patient in.
    void SetUp() override {
        EvantropometricaWindowTest::SetUp();
        openPatient(0);
    }
};

TEST_P(EvantropometricaLayout, BuildsTheControlAsLaidOut) {
    const ExpectedControl& expected = GetParam();
    // A missing id stops this case before any member of the null pointer is read.
    const QWidget* built = ui::controlById(page_, expected.id);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->objectName(), QString::fromLatin1(expected.name));
    // Rows with a null caption are the value fields, lines and grid; they are checked on name,
    // font and geometry only.
    if (expected.caption != nullptr) {
        const std::optional<QString> caption = captionOf(built);
        ASSERT_TRUE(caption.has_value());
        testing::expectRecordCaption(*caption, QString::fromUtf8(expected.caption));
    }
    // The page's font is passed in so that an expected spec is compared against a font built from
    // the same base.
    EXPECT_EQ(built->font(), ui::fontOf(expected.font, page_->font()));
    // Example: the row {102, 28, 60, 12} for NALTURA becomes a pixel rectangle from the dialog
    // base units; the built edit must sit at its top-left and match its width.
    const QRect pixels = ui::toPixels(expected.du, ui::dialogBaseUnits(page_->font()));
    EXPECT_EQ(built->pos(), pixels.topLeft());
    EXPECT_EQ(built->width(), pixels.width());
    // A drop-down list's rectangle takes in its open list.
    if (expected.id != 101) {
        // Width and position of the drop-down are still checked above; only its height is left
        // out.
        EXPECT_EQ(built->height(), pixels.height());
    }
}

// Ids are unique, so id plus name gives each case a distinct test name made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Evantropometrica, EvantropometricaLayout, ::testing::ValuesIn(kControls),
                         [](const auto& test) {
                             return std::to_string(test.param.id) + "_" + test.param.name;
                         });

// The fields an adult's page shows as worked out: read-only or not, on the
// computed background or not, and tab stops or not.
struct FieldState {
    // Same id as in kControls, the one ui::controlById resolves.
    int id;
    bool readOnly;
    // True when the edit's Base palette colour equals kComputedBackground; any other colour counts
    // as false.
    bool computed;
    // Read from the TabFocus bit of the focus policy, so StrongFocus counts as a tab stop and
    // ClickFocus or NoFocus do not.
    bool tabStop;
};

// Thirty edit fields of the adult layout. Typed measures are editable tab stops; NPCTGRASACORP
// (123) is editable yet on the computed background; the indices from 137 to 151 are read-only and
// computed, except CPCTIDEALGRASA (149), which stays editable; the impedance, water and analyser
// fields are editable but skipped by Tab.
const FieldState kFields[] = {
    {103, false, false, true},  {105, false, false, true},  {107, false, false, true},
    {109, false, false, true},  {111, false, false, true},  {113, false, false, true},
    {115, false, false, true},  {117, false, false, true},  {119, false, false, true},
    {121, false, false, true},  {123, false, true, true},   {125, false, false, true},
    {127, false, false, true},  {129, false, false, true},  {131, false, false, true},
    {133, false, false, false}, {135, false, false, false}, {137, true, true, false},
    {139, true, true, false},   {141, true, true, false},   {143, true, true, false},
    {145, true, true, false},   {147, true, true, false},   {149, false, true, false},
    {151, true, true, false},   {157, false, false, false}, {159, false, false, false},
    {161, false, false, false}, {163, false, false, false}, {165, false, false, false},
};

class EvantropometricaFields : public EvantropometricaWindowTest,
                               public ::testing::WithParamInterface<FieldState> {
  protected:
    void SetUp() override {
        EvantropometricaWindowTest::SetUp();
        openPatient(0);
    }
};

TEST_P(EvantropometricaFields, AreReadOnlyComputedAndTabStopsAsLaidOut) {
    const FieldState& expected = GetParam();
    // The cast fails, and the case stops, for any id whose widget is not a QLineEdit.
    auto* field = qobject_cast<QLineEdit*>(ui::controlById(page_, expected.id));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->isReadOnly(), expected.readOnly);
    // The comparison only looks at the Base role, so a field whose background is set by other
    // means reads as not computed.
    EXPECT_EQ(field->palette().color(QPalette::Base) == kComputedBackground, expected.computed);
    // Masking with TabFocus tests the same bit as the table's tabStop column.
    EXPECT_EQ((field->focusPolicy() & Qt::TabFocus) != 0, expected.tabStop);
}

INSTANTIATE_TEST_SUITE_P(Evantropometrica, EvantropometricaFields, ::testing::ValuesIn(kFields),
                         [](const auto& test) { return std::to_string(test.param.id); });

TEST_F(EvantropometricaWindowTest, TheListButtonsAndGridAreTabStopsTheRulesNot) {
    openPatient(0);
    // The complexion list, the two analyser buttons, the history grid and the Nuevo and Selecciona
    // buttons must all take focus from Tab.
    for (const int id : {101, 152, 153, 166, 167, 168}) {
        EXPECT_NE(ui::controlById(page_, id)->focusPolicy() & Qt::TabFocus, 0) << id;
    }
    // The two separator lines must have no TabFocus bit.
    for (const int id : {154, 155}) {
        EXPECT_EQ(ui::controlById(page_, id)->focusPolicy() & Qt::TabFocus, 0) << id;
    }
}

TEST_F(EvantropometricaWindowTest, ThePageTellsItsCaptionAndHelp) {
    // Only the window is opened, with no patient, since the title and help topic are checked
    // before any record is loaded.
    openWindow();
    EXPECT_EQ(page_->windowTitle(), QStringLiteral("Evaluación Antropométrica"));
    EXPECT_EQ(page_->property("helpTopic").toString(), QStringLiteral("EvAntropometrica"));
}

}  // namespace
}  // namespace vitaplena
