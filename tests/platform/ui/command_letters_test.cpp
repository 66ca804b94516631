#include "platform/ui/command_letters.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "tests/support/case_names.h"

namespace vitaplena::ui {
namespace {

enum class Kind { Button, Label, CheckBox, Radio };

struct Control {
    Kind kind;
    const char* laidOut;
    const char* shown;
};

struct LetterCase {
    const char* name;
    std::vector<Control> controls;
    const char* laterLetters;
};

QWidget* make(const Control& control, QWidget& window) {
    const QString caption = QString::fromUtf8(control.laidOut);
    switch (control.kind) {
        case Kind::Button:
            return new QPushButton(caption, &window);
        case Kind::CheckBox:
            return new QCheckBox(caption, &window);
        case Kind::Radio:
            return new QRadioButton(caption, &window);
        case Kind::Label:
            break;
    }
    auto* label = new QLabel(caption, &window);
    label->setBuddy(new QLineEdit(&window));
    return label;
}

class ButtonLetters : public ::testing::TestWithParam<LetterCase> {};

TEST_P(ButtonLetters, OtherControlsGiveWayToThePushButtons) {
    QWidget window;
    std::vector<QWidget*> made;
    for (const Control& control : GetParam().controls)
        made.push_back(make(control, window));
    giveWayToButtonLetters(&window, QString::fromLatin1(GetParam().laterLetters));
    for (size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(letterCaptionOf(made[i]), QString::fromUtf8(GetParam().controls[i].shown));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ButtonLetters,
    ::testing::Values(LetterCase{"two buttons and a label",
                                 {{Kind::Label, "&Nombre de la Receta:", "&Nombre de la Receta:"},
                                  {Kind::Label, "&Ingredientes", "In&gredientes"},
                                  {Kind::Button, "G&uardar", "G&uardar"},
                                  {Kind::Button, "Nue&va", "Nu&eva"},
                                  {Kind::Button, "&Imprime", "&Imprime"},
                                  {Kind::Button, "&Vista Previa", "&Vista Previa"}},
                                 ""},
                      LetterCase{"a later caption's letter",
                                 {{Kind::Label, "&Título de la Recomendación",
                                   "Tít&ulo de la Recomendación"},
                                  {Kind::Button, "&Seleccionar", "&Seleccionar"},
                                  {Kind::Button, "T&erminar", "T&erminar"}},
                                 "T"},
                      LetterCase{"check boxes and radios",
                                 {{Kind::CheckBox, "Ale&gría", "&Alegría"},
                                  {Kind::Radio, "&Sí", "Sí"},
                                  {Kind::Button, "&Guardar", "&Guardar"},
                                  {Kind::Button, "&Siguiente", "&Siguiente"}},
                                 ""},
                      LetterCase{"a written ampersand",
                                 {{Kind::Label, "&Sal && pimienta", "S&al && pimienta"},
                                  {Kind::Button, "&Salir", "&Salir"}},
                                 ""},
                      LetterCase{"no button's letter",
                                 {{Kind::Label, "&Cintura", "&Cintura"},
                                  {Kind::Label, "&Cadera", "&Cadera"},
                                  {Kind::Button, "&Datos", "&Datos"}},
                                 ""}),
    [](const auto& p) { return testing::caseName(p.param.name); });

}  // namespace
}  // namespace vitaplena::ui
