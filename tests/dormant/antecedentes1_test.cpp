/*
 * Tests the ANTECEDENTES1 data window. The first test checks the listed controls: id, name, class,
 * caption, format, shading, text colour, a 10-point font, and the buddy of the appetite caption.
 * The second checks that the appetite radio buttons give 1 to 3 and that the LUGARCM list follows
 * ALUGARES. The round-trip test builds a table whose fields come from each property's sample kind,
 * with one field per property name of ten letters or fewer. It then checks every value on a loose
 * window and on a bound one, and reads the values back through a second handle.
 */
#include "dormant/antecedentes1.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "platform/ui/layout_builder.h"
#include "platform/ui/radio_group.h"
#include "record/record_choices.h"
#include "tests/dormant/bound_table.h"
#include "tests/dormant/control_cases.h"
#include "tests/dormant/property_checks.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

using testing::BoundTable;
using testing::ControlCase;

// Each case gives the layout id, object name, class, and caption or accessible name, plus an
// optional format. RGBAPETACT is the only one with a format, "ENTERO".
const std::vector<ControlCase> kControls{
    {100, "FTFAMILIARES", "QLabel", "Antecedentes Familiares"},
    {101, "LOBESIDAD", "QCheckBox", "Obesidad"},
    {105, "LTRIGLICERIDO", "QCheckBox", "Hipertrigliceridemia"},
    {107, "LCANCER", "QCheckBox", "Cáncer"},
    {108, "CPPATOLOGICOS", "QPlainTextEdit",
     "Cirugías, Hospitalizaciones previas, Medicamentos Actuales, Suplementos y Complementos"},
    {112, "LARTERIAL1", "QCheckBox", "Hipertensión Arterial"},
    {115, "LOBESIDAD1", "QCheckBox", "Obesidad"},
    {116, "FTPERSONALES", "QLabel", "Antecedentes Personales"},
    {117, "LESTRENIMIENTO", "QCheckBox", "Estreñimiento"},
    {121, "LREFLUJO", "QCheckBox", "Reflujo"},
    {122, "FTGASTRO", "QLabel", "Problemas Gastrointestinales"},
    {123, "FTNOTAS", "QLabel", "Notas"},
    {124, "CINTOLERANCIA", "QLineEdit", ""},
    {125, "FIXEDTEXT9", "QLabel", "Alimentos que le ocasionan intolerancia o malestar"},
    {126, "RGBAPETACT", "vitaplena::ui::RadioGroup", "", "ENTERO"},
    {127, "RBPOBRE", "QRadioButton", "&Pobre"},
    {128, "RBMODERADO", "QRadioButton", "M&oderado"},
    {129, "RBBUENO", "QRadioButton", "&Bueno"},
    {130, "FIXEDTEXT1", "QLabel", "&Apetito Actual"},
    {131, "LUGARCENA", "QComboBox", ""},
    {135, "LUGARDES", "QComboBox", ""},
    {136, "FIXEDTEXT10", "QLabel", "Lugar"},
    {137, "CBCENA", "QCheckBox", "Ce&na"},
    {138, "CBCVESPERTINA", "QCheckBox", "Refrigerio &Vespertino"},
    {141, "CBDESAYUNO", "QCheckBox", "&Desayuno"},
    {142, "FIXEDTEXT6", "QLabel", "Comidas al Día"},
};

TEST(Antecedentes1, BuildsEveryControlWithItsIdNameKindCaptionFormatGroundColourAndFont) {
    ANTECEDENTES1 window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Antecedentes"));
    EXPECT_EQ(window.property(ui::kHelpLabelProperty).toString(), QStringLiteral("ANTECEDENTES1"));
    // Every control of this window must use a 10-point face.
    testing::expectControls(window, kControls, 10);
    // The "&Apetito Actual" caption is the buddy of control 126, the radio group, so its mnemonic
    // reaches the group rather than a single button.
    EXPECT_EQ(ui::require<QLabel>(&window, QStringLiteral("FIXEDTEXT1"))->buddy(),
              ui::controlById(&window, 126));
}

TEST(Antecedentes1, TheAppetiteButtonsGiveOneTwoThreeAndThePlacesListInOrder) {
    ANTECEDENTES1 window;
    const char* const buttons[] = {"RBPOBRE", "RBMODERADO", "RBBUENO"};
    for (int i = 0; i < 3; ++i) {
        ui::require<QRadioButton>(&window, QString::fromLatin1(buttons[i]))->click();
        // Clicking button i gives i+1: RBPOBRE 1, RBMODERADO 2, RBBUENO 3.
        EXPECT_EQ(window.get(QStringLiteral("RGBAPETACT")).toInt(), i + 1) << buttons[i];
    }
    // LUGARCM is not in kControls but must exist; its items must match ALUGARES one for one,
    // caption and code.
    auto* places = ui::require<QComboBox>(&window, QStringLiteral("LUGARCM"));
    ASSERT_EQ(places->count(), static_cast<int>(ALUGARES().size()));
    for (int i = 0; i < places->count(); ++i) {
        EXPECT_EQ(places->itemText(i).toStdString(), ALUGARES()[i].caption);
        EXPECT_EQ(places->itemData(i), QVariant(ALUGARES()[i].code));
    }
}

// Every property with a value of its kind.
QVariant sampleOf(const QString& name) {
    // Samples are chosen by name. RGBAPETACT gets 2 and every LUGAR name gets the last place code.
    // A name starting with C but not CB gets a text naming it, so "CINTOLERANCIA" gets "texto de
    // CINTOLERANCIA". Everything else, the L and CB check boxes, gets true.
    if (name == QStringLiteral("RGBAPETACT")) return 2;
    if (name.startsWith(QStringLiteral("LUGAR"))) return QVariant(ALUGARES().back().code);
    if (name.startsWith(QLatin1Char('C')) && !name.startsWith(QStringLiteral("CB")))
        return QStringLiteral("texto de %1").arg(name);
    return true;
}

xbase::FieldSpec fieldFor(const QString& name) {
    // The field type follows the sample's type. A bool gets a logical field of width 1. A text
    // gets 40 characters, except CPPATOLOGICOS, which gets a memo. The numbers get a 3-digit field
    // with no decimals, enough for the appetite value 2.
    const QVariant sample = sampleOf(name);
    const std::string field = name.toStdString();
    if (sample.typeId() == QMetaType::Bool) return {field, 'L', 1, 0};
    if (sample.typeId() == QMetaType::QString)
        return {field, name == "CPPATOLOGICOS" ? 'M' : 'C', 40, 0};
    return {field, 'N', 3, 0};
}

TEST(Antecedentes1, EveryPropertyRoundTripsWithAndWithoutATable) {
    ANTECEDENTES1 loose;
    std::vector<xbase::FieldSpec> fields;
    // A field name holds ten letters at most: the longer properties live in
    // their controls only.
    for (const QString& name : loose.names())
        if (name.size() <= 10) fields.push_back(fieldFor(name));
    BoundTable table("Antecedentes.DBF", fields);

    // The bound window is given the table directly, with no parent and 0 as its second argument.
    ANTECEDENTES1 bound(nullptr, 0, table.get());
    // The window must expose exactly 32 properties, whether or not a field backs them.
    ASSERT_EQ(loose.names().size(), 32);
    for (const QString& name : loose.names())
        testing::expectRoundTrip(loose, bound, name, sampleOf(name));
    // No value overwrote another's.
    for (const QString& name : loose.names())
        EXPECT_EQ(bound.get(name), sampleOf(name)) << name.toStdString();
    // A second handle reads from the file, so a value that only reached the bound window's own
    // handle would not pass.
    auto other = table.reopen();
    EXPECT_TRUE(other->getLogical("LARTERIAL1"));
    EXPECT_DOUBLE_EQ(other->getNumber("RGBAPETACT"), 2);
    EXPECT_DOUBLE_EQ(other->getNumber("LUGARCM"), ALUGARES().back().code);
    // CINTOLERANCIA has 13 letters, so no field was made for it and the lookup comes back empty.
    EXPECT_FALSE(other->fieldIndex("CINTOLERANCIA"));
    // FIXEDTEXT9 is a caption, not a property, so setting it must be refused.
    testing::expectRefused(loose, QStringLiteral("FIXEDTEXT9"), QStringLiteral("x"));
}

}  // namespace
}  // namespace vitaplena
