#include "platform/ui/binder.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

#include "platform/ui/layout_builder.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/table.h"

namespace vitaplena::ui {
namespace {

using xbase::testing::TempDir;

ControlSpec boundControl(int id, const char* name, ControlKind kind, const char* field) {
    ControlSpec spec{
        id, QString::fromLatin1(name), kind, {}, QRect(4, 4 + 14 * (id - 100), 80, 12)};
    spec.field = QString::fromLatin1(field);
    return spec;
}

// A page over every kind of field a page binds: text, number through a list,
// logical, memo, and a field that older layouts of the table lack.
WindowLayout pageLayout() {
    return {QStringLiteral("Pagina"),
            QStringLiteral("Página"),
            QSize(200, 120),
            {},
            {},
            {boundControl(100, "cNombre", ControlKind::Edit, "NOMBRE"),
             boundControl(101, "nSexo", ControlKind::ComboBox, "SEXO"),
             boundControl(102, "cLugar", ControlKind::ComboBox, "LUGAR"),
             boundControl(103, "lActivo", ControlKind::CheckBox, "ACTIVO"),
             boundControl(104, "mNotas", ControlKind::MultiLineEdit, "NOTAS"),
             boundControl(105, "cNuevo", ControlKind::Edit, "NUEVO"),
             {106, QStringLiteral("FixedText1"), ControlKind::FixedText, QStringLiteral("Nombre"),
              QRect(100, 4, 40, 8)}},
            QStringLiteral("Paciente.DBF")};
}

struct BinderTest : ::testing::Test {
    TempDir dir;
    std::unique_ptr<xbase::Table> table;
    QWidget page;
    std::unique_ptr<Binder> binder;

    void SetUp() override {
        const std::string path = dir.path() + "/Paciente.DBF";
        xbase::Table::create(path, {{"NOMBRE", 'C', 12, 0},
                                    {"SEXO", 'N', 1, 0},
                                    {"LUGAR", 'C', 10, 0},
                                    {"ACTIVO", 'L', 1, 0},
                                    {"NOTAS", 'M', 10, 0}});
        table = xbase::Table::open(path, xbase::OpenOptions::exclusiveUse());
        table->append();
        table->putString("NOMBRE", "Núñez");
        table->putNumber("SEXO", 2);
        table->putString("LUGAR", "Casa");
        table->putLogical("ACTIVO", true);
        table->putString("NOTAS", "Primera línea\r\nsegunda");
        table->commit();
        page.setObjectName(QStringLiteral("Pagina"));
        buildLayout(&page, pageLayout());
        fillLists();
        binder = std::make_unique<Binder>(&page, pageLayout());
    }
    void fillLists() {
        auto* sexo = require<QComboBox>(&page, QStringLiteral("nSexo"));
        sexo->addItem(QStringLiteral("Masculino"), 1);
        sexo->addItem(QStringLiteral("Femenino"), 2);
        auto* lugar = require<QComboBox>(&page, QStringLiteral("cLugar"));
        lugar->addItem(QStringLiteral("Casa"), QStringLiteral("Casa"));
        lugar->addItem(QStringLiteral("Trabajo"), QStringLiteral("Trabajo"));
    }
    template <typename T>
    T* control(const char* name) {
        return require<T>(&page, QString::fromLatin1(name));
    }
};

TEST_F(BinderTest, FindsTheBoundControlsOfTheLayoutOnly) {
    ASSERT_EQ(binder->bound().size(), 6u);
    EXPECT_EQ(binder->bound().front().field, QStringLiteral("NOMBRE"));
    EXPECT_EQ(binder->bound().front().control, control<QLineEdit>("cNombre"));
}

TEST_F(BinderTest, LoadShowsEachFieldInItsControl) {
    binder->load(*table);
    EXPECT_EQ(control<QLineEdit>("cNombre")->text(), QStringLiteral("Núñez"));
    EXPECT_EQ(control<QComboBox>("nSexo")->currentText(), QStringLiteral("Femenino"));
    EXPECT_EQ(control<QComboBox>("cLugar")->currentText(), QStringLiteral("Casa"));
    EXPECT_TRUE(control<QCheckBox>("lActivo")->isChecked());
    EXPECT_EQ(control<QPlainTextEdit>("mNotas")->toPlainText().toStdString(),
              "Primera línea\nsegunda");
    EXPECT_EQ(control<QLineEdit>("cNombre")->maxLength(), 12);
}

TEST_F(BinderTest, SaveWritesWhatTheControlsHoldAndLoadsBackTheSame) {
    binder->load(*table);
    control<QLineEdit>("cNombre")->setText(QStringLiteral("Ibáñez"));
    control<QComboBox>("nSexo")->setCurrentIndex(0);
    control<QComboBox>("cLugar")->setCurrentIndex(1);
    control<QCheckBox>("lActivo")->setChecked(false);
    control<QPlainTextEdit>("mNotas")->setPlainText(QStringLiteral("Sin notas\nni dieta"));
    binder->save(*table);
    table->commit();

    EXPECT_EQ(table->getString("NOMBRE"), "Ibáñez      ");
    EXPECT_EQ(table->getNumber("SEXO"), 1);
    EXPECT_EQ(table->getString("LUGAR"), "Trabajo   ");
    EXPECT_FALSE(table->getLogical("ACTIVO"));
    EXPECT_EQ(table->getString("NOTAS"), "Sin notas\r\nni dieta");

    control<QLineEdit>("cNombre")->clear();
    binder->load(*table);
    EXPECT_EQ(control<QLineEdit>("cNombre")->text(), QStringLiteral("Ibáñez"));
    EXPECT_EQ(binder->value(QStringLiteral("SEXO")).toInt(), 1);
}

TEST_F(BinderTest, AStoredValueNoListEntryHasSelectsNothingAndSurvivesASave) {
    table->putNumber("SEXO", 7);
    table->commit();
    binder->load(*table);
    EXPECT_EQ(control<QComboBox>("nSexo")->currentIndex(), -1);
    EXPECT_FALSE(binder->value(QStringLiteral("SEXO")).isValid());
    binder->save(*table);
    table->commit();
    EXPECT_EQ(table->getNumber("SEXO"), 7);
}

TEST_F(BinderTest, AFieldTheTableLacksShowsBlankAndIsNeverWritten) {
    control<QLineEdit>("cNuevo")->setText(QStringLiteral("resto"));
    binder->load(*table);
    EXPECT_TRUE(control<QLineEdit>("cNuevo")->text().isEmpty());
    control<QLineEdit>("cNuevo")->setText(QStringLiteral("otro"));
    EXPECT_NO_THROW(binder->save(*table));
    EXPECT_FALSE(table->fieldIndex("NUEVO").has_value());
}

TEST_F(BinderTest, ValuesSetByFieldNameShowInTheirControls) {
    binder->setValue(QStringLiteral("sexo"), 2);
    binder->setValue(QStringLiteral("NOMBRE"), QStringLiteral("Ruiz"));
    EXPECT_EQ(control<QComboBox>("nSexo")->currentText(), QStringLiteral("Femenino"));
    EXPECT_EQ(binder->value(QStringLiteral("NOMBRE")).toString(), QStringLiteral("Ruiz"));
    EXPECT_THROW(binder->value(QStringLiteral("EDAD")), LayoutError);
}

// A page that names its values itself binds them by control name, and they
// cross exactly as the layout's fields do.
TEST_F(BinderTest, ExplicitBindingsConvertValuesAsTheLayoutsDo) {
    const Binder named(&page, QStringLiteral("Pagina"),
                       {{QStringLiteral("NOMBRE"), QStringLiteral("cNombre")},
                        {QStringLiteral("SEXO"), QStringLiteral("nSexo")},
                        {QStringLiteral("ACTIVO"), QStringLiteral("lActivo")}});
    ASSERT_EQ(named.bound().size(), 3u);
    EXPECT_EQ(named.bound()[1].control, control<QComboBox>("nSexo"));

    named.load(*table);
    EXPECT_EQ(control<QLineEdit>("cNombre")->maxLength(), 12);
    EXPECT_EQ(control<QComboBox>("nSexo")->currentText(), QStringLiteral("Femenino"));
    EXPECT_TRUE(named.value(QStringLiteral("ACTIVO")).toBool());

    named.setValue(QStringLiteral("SEXO"), 1.0);
    named.setValue(QStringLiteral("NOMBRE"), QStringLiteral("Soto"));
    named.save(*table);
    table->commit();
    EXPECT_EQ(table->getNumber("SEXO"), 1);
    EXPECT_EQ(table->getText("NOMBRE"), "Soto");
    EXPECT_THROW(named.value(QStringLiteral("NOTAS")), LayoutError);
}

TEST_F(BinderTest, AnExplicitBindingToNoControlIsRefused) {
    const auto bind = [this](const char* control) {
        return Binder(&page, QStringLiteral("Pagina"),
                      {{QStringLiteral("VALOR"), QString::fromLatin1(control)}});
    };
    EXPECT_THROW(bind("cFalta"), LayoutError);
    EXPECT_THROW(bind(""), LayoutError);
}

TEST(BinderLayout, AFieldWhoseControlIsMissingIsRefused) {
    QWidget page;
    WindowLayout layout = pageLayout();
    EXPECT_THROW(Binder(&page, layout), LayoutError);
}

}  // namespace
}  // namespace vitaplena::ui
