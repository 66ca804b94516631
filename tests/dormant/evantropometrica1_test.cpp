#include "dormant/evantropometrica1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "controls/numbersettings.h"
#include "platform/ui/colour.h"
#include "platform/ui/field_value.h"
#include "platform/ui/layout_builder.h"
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
    const char* format;
    bool shaded;
};

const std::vector<Expected> kControls{
    {100, "FIXEDTEXT1", "QLabel", "&Complexión:", "", false},
    {101, "NTIPOCUERPO", "QComboBox", "", "", false},
    {102, "FIXEDTEXT4", "QLabel", "&Estatura (cm):", "", false},
    {103, "NALTURA", "vitaplena::INLINECALCSLE", "Altura", "UNDECIMAL", false},
    {104, "FIXEDTEXT6", "QLabel", "&Peso Actual (Kg):", "", false},
    {105, "NPESO", "vitaplena::INLINECALCSLE", "Peso", "DOSDECIM", false},
    {106, "TXTCINTURA", "QLabel", "&Cintura (cm):", "", false},
    {107, "NCINTURA", "vitaplena::INLINECALCSLE", "Cintura", "UNDECIMAL", false},
    {108, "FIXEDTEXT16", "QLabel", "&Cadera (cm)", "", false},
    {109, "NCADERA", "vitaplena::INLINECALCSLE", "Cadera", "UNDECIMAL", false},
    {110, "FIXEDTEXT15", "QLabel", "Fecha", "", false},
    {111, "DFECHA", "vitaplena::DATESLE1", "", "DATEFS", true},
    {112, "FIXEDTEXT13", "QLabel", "&Masa Grasa (Kg)", "", false},
    {113, "NMGRASA", "vitaplena::INLINECALCSLE", "Masa Grasa", "UNDECIMAL", false},
    {114, "FIXEDTEXT12", "QLabel", "Masa Magra (&Kg)", "", false},
    {115, "NMMAGRA", "vitaplena::INLINECALCSLE", "Masa Magra", "UNDECIMAL", false},
    {116, "FIXEDTEXT11", "QLabel", "Ag&ua Total (Kg)", "", false},
    {117, "NAGUA", "vitaplena::INLINECALCSLE", "Agua", "UNDECIMAL", false},
    {118, "FIXEDTEXT14", "QLabel", "&Impedancia(ohm)", "", false},
    {119, "NIMPEDANCIA", "vitaplena::INLINECALCSLE", "Impedancia", "UNDECIMAL", false},
    {120, "FIXEDTEXT9", "QLabel", "% Peso Habitual", "", false},
    {121, "NPCTPESOHAB", "vitaplena::INLINECALCSLE", "Peso ", "UNDECIMAL", true},
    {122, "FIXEDTEXT5", "QLabel", "&IMC", "", false},
    {123, "NIMC", "vitaplena::INLINECALCSLE", "BMI", "UNDECIMAL", true},
    {124, "FIXEDTEXT7", "QLabel", "&GEB (Kcal)", "", false},
    {125, "NGEB", "vitaplena::INLINECALCSLE", "BMR", "ENTEROKCAL", true},
    {126, "FIXEDTEXT26", "QLabel", "ICC", "", false},
    {127, "NICC", "vitaplena::INLINECALCSLE", "", "DOSDECIM", true},
    {128, "FIXEDTEXT29", "QLabel", "% grasa corporal", "", false},
    {129, "NPCTGRASACORP", "vitaplena::INLINECALCSLE", "pct grasa corporal", "UNDECIMAL", true},
    {130, "FIXEDTEXT30", "QLabel", "% ideal de grasa", "", false},
    {131, "CPCTIDEALGRASA", "QLineEdit", "", "", true},
    {132, "FIXEDTEXT31", "QLabel", "Grasa exceso (kg)", "", false},
    {133, "NEXCESOGRASA", "vitaplena::INLINECALCSLE", "ExcesoGrasa", "UNDECIMAL", true},
    {134, "PBRECIBE", "QPushButton", "Recibe los &Datos de Tanita", "", false},
};

QString textOf(const QWidget* widget) {
    if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
    return widget->accessibleName();
}

// On the framework's colour 7: the ground a control fills and the base an edit
// paints its text on.
bool isShaded(const QWidget* widget) {
    const QColor ground = ui::toQColor(ui::PredefinedColour::White);
    const QPalette& palette = widget->palette();
    return widget->autoFillBackground() && palette.color(QPalette::Window) == ground &&
           palette.isBrushSet(QPalette::Active, QPalette::Base) &&
           palette.color(QPalette::Base) == ground;
}

TEST(Evantropometrica1, BuildsEveryControlWithItsIdNameKindCaptionFormatShadingAndFont) {
    NumberSettings numbers;
    EVANTROPOMETRICA1 window(numbers);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Evaluación Antropométrica"));
    EXPECT_EQ(window.property(ui::kHelpLabelProperty).toString(),
              QStringLiteral("EVANTROPOMETRICA1"));
    for (const Expected& e : kControls) {
        QWidget* widget = ui::controlById(&window, e.id);
        ASSERT_NE(widget, nullptr) << e.id;
        EXPECT_EQ(widget->objectName(), QString::fromLatin1(e.name)) << e.id;
        EXPECT_STREQ(widget->metaObject()->className(), e.metaClass) << e.name;
        EXPECT_EQ(textOf(widget), QString::fromUtf8(e.text)) << e.name;
        EXPECT_EQ(widget->property(ui::kFormatProperty).toString(), QString::fromLatin1(e.format))
            << e.name;
        EXPECT_EQ(isShaded(widget), e.shaded) << e.name;
        EXPECT_EQ(widget->font().pointSize(), 12) << e.name;
        EXPECT_TRUE(window.rect().contains(widget->geometry())) << e.name;
    }
}

TEST(Evantropometrica1, EachCaptionStandsLeftOfTheFieldItsMnemonicReaches) {
    NumberSettings numbers;
    EVANTROPOMETRICA1 window(numbers);
    int captions = 0;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        const QWidget* field = label->buddy();
        ASSERT_NE(field, nullptr) << label->objectName().toStdString();
        EXPECT_EQ(ui::controlById(&window, label->property("layoutId").toInt() + 1), field)
            << label->objectName().toStdString();
        EXPECT_LT(label->geometry().right(), field->x()) << label->objectName().toStdString();
        EXPECT_EQ(label->y(), field->y()) << label->objectName().toStdString();
        ++captions;
    }
    EXPECT_EQ(captions, 17);
}

TEST(Evantropometrica1, TheFrameListOffersTheBodyFramesInOrderWithTheirCodes) {
    NumberSettings numbers;
    EVANTROPOMETRICA1 window(numbers);
    auto* frames = ui::require<QComboBox>(&window, QStringLiteral("NTIPOCUERPO"));
    EXPECT_EQ(frames->currentIndex(), -1);
    ASSERT_EQ(frames->count(), static_cast<int>(ACOMPLEXIONES().size()));
    for (int i = 0; i < frames->count(); ++i) {
        EXPECT_EQ(frames->itemText(i).toStdString(), ACOMPLEXIONES()[i].caption);
        EXPECT_EQ(frames->itemData(i), QVariant(ACOMPLEXIONES()[i].code));
    }
    frames->setCurrentIndex(2);
    EXPECT_EQ(window.get(QStringLiteral("NTIPOCUERPO")), QVariant(3));
}

// A value of each property's kind, and the field that keeps it. A field name
// holds ten letters at most: the longer properties live in their controls
// only.
struct Sample {
    const char* name;
    QVariant value;
    xbase::FieldSpec field;
};

const std::vector<Sample>& samples() {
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
    return *std::find_if(samples().begin(), samples().end(),
                         [&](const Sample& sample) { return name == sample.name; });
}

// A table holding the properties whose names fit a field, with one record.
std::unique_ptr<xbase::Table> boundTable(const std::string& path) {
    std::vector<xbase::FieldSpec> fields;
    for (const Sample& sample : samples())
        if (!sample.field.name.empty()) fields.push_back(sample.field);
    xbase::Table::create(path, fields);
    auto table = xbase::Table::open(path);
    table->append();
    table->commit();
    table->unlockAll();
    return table;
}

TEST(Evantropometrica1, EveryPropertyRoundTripsWithAndWithoutATable) {
    TempDir dir;
    const std::string path = dir.path() + "/Antropometria.DBF";
    auto table = boundTable(path);
    NumberSettings numbers;
    EVANTROPOMETRICA1 loose(numbers);
    EVANTROPOMETRICA1 bound(numbers, nullptr, 0, table.get());
    ASSERT_EQ(loose.names().size(), samples().size());
    for (const Sample& sample : samples()) {
        const QString name = QString::fromLatin1(sample.name);
        EXPECT_TRUE(loose.names().contains(name)) << sample.name;
        loose.set(name, sample.value);
        bound.set(name, sample.value);
        EXPECT_EQ(loose.get(name).toString(), sample.value.toString()) << sample.name;
        EXPECT_EQ(bound.binder().value(name).toString(), sample.value.toString()) << sample.name;
        EXPECT_EQ(bound.get(name).toString(), sample.value.toString()) << sample.name;
    }
    auto other = xbase::Table::open(path);
    EXPECT_DOUBLE_EQ(other->getNumber("NALTURA"), 172.5);
    EXPECT_DOUBLE_EQ(other->getNumber("NPESO"), 81.25);
    EXPECT_DOUBLE_EQ(other->getNumber("NGEB"), 1650);
    EXPECT_DOUBLE_EQ(other->getNumber("NICC"), 0.89);
    EXPECT_EQ(other->getDate("DFECHA").dtos(), "20240315");
}

TEST(Evantropometrica1, ANameOutsideItsListIsRefusedAndNeverCreated) {
    NumberSettings numbers;
    EVANTROPOMETRICA1 window(numbers);
    for (const char* name : {"FIXEDTEXT4", "PBRECIBE", "NBRAZO", ""}) {
        EXPECT_THROW(window.set(QString::fromLatin1(name), 1), ui::PropertyError) << name;
        EXPECT_THROW(window.get(QString::fromLatin1(name)), ui::PropertyError) << name;
    }
    EXPECT_EQ(window.names().size(), 17);
}

TEST(Evantropometrica1, AValueItsFieldCannotHoldLeavesTheControlAndTheRecordAsTheyWere) {
    TempDir dir;
    const std::string path = dir.path() + "/Antropometria.DBF";
    auto table = boundTable(path);
    NumberSettings numbers;
    EVANTROPOMETRICA1 window(numbers, nullptr, 0, table.get());
    const std::pair<const char*, QVariant> wrong[] = {
        {"NALTURA", QStringLiteral("alto")},
        {"DFECHA", QStringLiteral("ayer")},
        {"NGEB", QDate(2024, 1, 1)},
    };
    for (const auto& [name, value] : wrong) {
        const QString property = QString::fromLatin1(name);
        const QVariant before = sampleOf(property).value;
        window.set(property, before);
        try {
            window.set(property, value);
            ADD_FAILURE() << name << " took a value of the wrong kind";
        } catch (const ui::PropertyError& error) {
            EXPECT_EQ(error.property(), property);
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(property)) << error.what();
        }
        EXPECT_EQ(window.binder().value(property).toString(), before.toString()) << name;
        auto other = xbase::Table::open(path);
        EXPECT_EQ(ui::readField(*other, other->field(*other->fieldIndex(name))).toString(),
                  before.toString())
            << name;
    }
}

TEST(Evantropometrica1, TheAnalyserButtonChangesNothing) {
    NumberSettings numbers;
    EVANTROPOMETRICA1 window(numbers);
    for (const Sample& sample : samples())
        window.set(QString::fromLatin1(sample.name), sample.value);
    const auto windows = QApplication::topLevelWidgets().size();
    ui::require<QPushButton>(&window, QStringLiteral("PBRECIBE"))->click();
    for (const Sample& sample : samples())
        EXPECT_EQ(window.get(QString::fromLatin1(sample.name)).toString(), sample.value.toString())
            << sample.name;
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
}

}  // namespace
}  // namespace vitaplena
