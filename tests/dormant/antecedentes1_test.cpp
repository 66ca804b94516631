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
#include "tests/xbase/support/temp_dir.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

using xbase::testing::TempDir;

struct Expected {
    int id;
    const char* name;
    const char* metaClass;
    const char* text;  // caption, or the accessible name of an edit
};

const std::vector<Expected> kControls{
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
    {126, "RGBAPETACT", "vitaplena::ui::RadioGroup", ""},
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

QString textOf(const QWidget* widget) {
    if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
    return widget->accessibleName();
}

TEST(Antecedentes1, BuildsEveryControlWithItsIdNameKindCaptionAndFont) {
    ANTECEDENTES1 window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Antecedentes"));
    EXPECT_EQ(window.property(ui::kHelpLabelProperty).toString(), QStringLiteral("ANTECEDENTES1"));
    for (const Expected& e : kControls) {
        QWidget* widget = ui::controlById(&window, e.id);
        ASSERT_NE(widget, nullptr) << e.id;
        EXPECT_EQ(widget->objectName(), QString::fromLatin1(e.name)) << e.id;
        EXPECT_STREQ(widget->metaObject()->className(), e.metaClass) << e.name;
        EXPECT_EQ(textOf(widget), QString::fromUtf8(e.text)) << e.name;
        EXPECT_EQ(widget->font().pointSize(), 10) << e.name;
        EXPECT_TRUE(window.rect().contains(widget->geometry())) << e.name;
    }
    EXPECT_EQ(ui::require<QLabel>(&window, QStringLiteral("FIXEDTEXT1"))->buddy(),
              ui::controlById(&window, 126));
    EXPECT_EQ(ui::controlById(&window, 126)->property(ui::kFormatProperty).toString(),
              QStringLiteral("ENTERO"));
}

TEST(Antecedentes1, TheAppetiteButtonsGiveOneTwoThreeAndThePlacesListInOrder) {
    ANTECEDENTES1 window;
    const char* const buttons[] = {"RBPOBRE", "RBMODERADO", "RBBUENO"};
    for (int i = 0; i < 3; ++i) {
        ui::require<QRadioButton>(&window, QString::fromLatin1(buttons[i]))->click();
        EXPECT_EQ(window.get(QStringLiteral("RGBAPETACT")).toInt(), i + 1) << buttons[i];
    }
    auto* places = ui::require<QComboBox>(&window, QStringLiteral("LUGARCM"));
    ASSERT_EQ(places->count(), static_cast<int>(ALUGARES().size()));
    for (int i = 0; i < places->count(); ++i) {
        EXPECT_EQ(places->itemText(i).toStdString(), ALUGARES()[i].caption);
        EXPECT_EQ(places->itemData(i), QVariant(ALUGARES()[i].code));
    }
}

// Every property with a value of its kind.
QVariant sampleOf(const QString& name) {
    if (name == QStringLiteral("RGBAPETACT")) return 2;
    if (name.startsWith(QStringLiteral("LUGAR"))) return QVariant(ALUGARES().back().code);
    if (name.startsWith(QLatin1Char('C')) && !name.startsWith(QStringLiteral("CB")))
        return QStringLiteral("texto de %1").arg(name);
    return true;
}

xbase::FieldSpec fieldFor(const QString& name) {
    const QVariant sample = sampleOf(name);
    const std::string field = name.toStdString();
    if (sample.typeId() == QMetaType::Bool) return {field, 'L', 1, 0};
    if (sample.typeId() == QMetaType::QString)
        return {field, name == "CPPATOLOGICOS" ? 'M' : 'C', 40, 0};
    return {field, 'N', 3, 0};
}

TEST(Antecedentes1, EveryPropertyRoundTripsWithAndWithoutATable) {
    TempDir dir;
    const std::string path = dir.path() + "/Antecedentes.DBF";
    std::vector<xbase::FieldSpec> fields;
    ANTECEDENTES1 loose;
    // A field name holds ten letters at most: the longer properties live in
    // their controls only.
    for (const QString& name : loose.names())
        if (name.size() <= 10) fields.push_back(fieldFor(name));
    xbase::Table::create(path, fields);
    auto table = xbase::Table::open(path);
    table->append();
    table->commit();
    table->unlockAll();

    ANTECEDENTES1 bound(nullptr, 0, table.get());
    ASSERT_EQ(loose.names().size(), 32);
    for (const QString& name : loose.names()) {
        const QVariant value = sampleOf(name);
        loose.set(name, value);
        bound.set(name, value);
        EXPECT_EQ(loose.get(name).toString(), value.toString()) << name.toStdString();
        EXPECT_EQ(bound.binder().value(name).toString(), value.toString()) << name.toStdString();
    }
    auto other = xbase::Table::open(path);
    for (const QString& name : loose.names())
        EXPECT_EQ(bound.get(name).toString(), sampleOf(name).toString()) << name.toStdString();
    EXPECT_TRUE(other->getLogical("LARTERIAL1"));
    EXPECT_DOUBLE_EQ(other->getNumber("RGBAPETACT"), 2);
    EXPECT_DOUBLE_EQ(other->getNumber("LUGARCM"), ALUGARES().back().code);
    EXPECT_FALSE(other->fieldIndex("CINTOLERANCIA"));
    EXPECT_THROW(loose.set(QStringLiteral("FIXEDTEXT9"), QStringLiteral("x")), ui::PropertyError);
}

}  // namespace
}  // namespace vitaplena
