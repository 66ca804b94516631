/*
 * Lays out and builds the older history page. antecedentes1Layout gathers ControlSpecs in one
 * 10-point face: four check-box columns under headings, a notes box, an intolerance edit, an
 * appetite radio group, and five meal checks, each with a place list beside it. The constructor
 * builds the window from that layout and the names of its value controls. It then fills the radio
 * group and ties the appetite caption to it. Those last two look up built children by name, so
 * they must run after build.
 */
#include "dormant/antecedentes1.h"

#include <QLabel>

#include "dormant/dormant_controls.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/radio_group.h"
#include "record/record_choices.h"

namespace vitaplena {
namespace {

using dormant::control;
using ui::ControlKind;
using ui::ControlSpec;

// Every control and the window itself use this one face, so the layout stays uniform.
const ui::FontSpec kFont = dormant::faceAt(10);

// The four columns of check boxes, each under its heading.
constexpr int kFamily = 6;
// Column left edges in dialog units. They sit 132 apart, so each 126-wide column leaves a 6-unit
// gap before the next.
constexpr int kPersonal = 138;
constexpr int kDigestive = 270;
constexpr int kNotes = 402;
constexpr int kColumnWidth = 126;
constexpr int kRow = 13;

// Rows start at y 20, below the heading at y 6, and step 13. For example, index 6 gives y 98 with
// height 11.
QRect row(int x, int index, int width = kColumnWidth) {
    return {x, 20 + kRow * index, width, 11};
}

QRect heading(int x) {
    return {x, 6, kColumnWidth, 11};
}

// Ids and rows both follow list order. The family list starting at 101 takes 101 to 107 and rows 0
// to 6, so the next free id is 108.
void addChecks(std::vector<ControlSpec>& controls, int firstId, int x,
               const std::vector<std::pair<const char*, const char*>>& checks) {
    int index = 0;
    for (const auto& [name, caption] : checks) {
        controls.push_back(
            control(firstId + index, name, ControlKind::CheckBox, caption, row(x, index), kFont));
        ++index;
    }
}

// The meals eaten and the place of each, side by side.
constexpr int kMealTop = 158;
// Meal rows step 14 from y 158. Index 4 gives y 214 and, with height 12, ends at 226, inside the
// 270-unit window.
QRect mealRow(int x, int index, int width) {
    return {x, kMealTop + 14 * index, width, 12};
}

// The same names serve both the layout's radio buttons and fillRadioGroups, so the group's buttons
// are found by these names in this order.
const char* const kAnswers[] = {"RBPOBRE", "RBMODERADO", "RBBUENO"};

}  // namespace

ui::WindowLayout antecedentes1Layout() {
    std::vector<ControlSpec> controls;
    controls.push_back(control(100, "FTFAMILIARES", ControlKind::FixedText,
                               "Antecedentes Familiares", heading(kFamily), kFont));
    addChecks(controls, 101, kFamily,
              {{"LOBESIDAD", "Obesidad"},
               {"LSOBREPESO", "Sobrepeso"},
               {"LDIABETES2", "Diabetes tipo 2"},
               {"LCOLESTEROL", "Hipercolesterolemia"},
               {"LTRIGLICERIDO", "Hipertrigliceridemia"},
               {"LARTERIAL", "Hipertensión Arterial"},
               {"LCANCER", "Cáncer"}});
    // The long caption is the notes box's accessible name, not its text; it is a multi-line edit
    // 131 by 130 at the notes column.
    controls.push_back(dormant::namedEdit(
        108, "CPPATOLOGICOS", ControlKind::MultiLineEdit,
        "Cirugías, Hospitalizaciones previas, Medicamentos Actuales, Suplementos y Complementos",
        QRect(kNotes, 20, 131, 130), kFont));
    // The personal column repeats the family conditions in reverse order with ids 109 to 115. A
    // trailing 1 or 3 keeps each name distinct from its family twin.
    addChecks(controls, 109, kPersonal,
              {{"LTRIGLICERIDO1", "Hipertrigliceridemia"},
               {"LCOLESTEROL1", "Hipercolesterolemia"},
               {"LCANCER1", "Cáncer"},
               {"LARTERIAL1", "Hipertensión Arterial"},
               {"LDIABETES3", "Diabetes tipo 2"},
               {"LSOBREPESO1", "Sobrepeso"},
               {"LOBESIDAD1", "Obesidad"}});
    controls.push_back(control(116, "FTPERSONALES", ControlKind::FixedText,
                               "Antecedentes Personales", heading(kPersonal), kFont));
    // Five digestive checks take ids 117 to 121 in the third column.
    addChecks(controls, 117, kDigestive,
              {{"LESTRENIMIENTO", "Estreñimiento"},
               {"LDIARREA", "Diarrea"},
               {"LCOLITIS", "Colitis"},
               {"LGASTRITIS", "Gastritis"},
               {"LREFLUJO", "Reflujo"}});
    controls.push_back(control(122, "FTGASTRO", ControlKind::FixedText,
                               "Problemas Gastrointestinales", heading(kDigestive), kFont));
    controls.push_back(
        control(123, "FTNOTAS", ControlKind::FixedText, "Notas", heading(kNotes), kFont));
    // The intolerance edit spans the first three columns, 390 wide; its caption FIXEDTEXT9 sits
    // just above it at y 116.
    controls.push_back(
        control(124, "CINTOLERANCIA", ControlKind::Edit, "", QRect(kFamily, 128, 390, 12), kFont));
    controls.push_back(control(125, "FIXEDTEXT9", ControlKind::FixedText,
                               "Alimentos que le ocasionan intolerancia o malestar",
                               QRect(kFamily, 116, 390, 11), kFont));
    // The group's 54-unit height at y 158 encloses the three buttons placed below at y 166, 180
    // and 194. The format ENTERO is passed as it stands.
    ControlSpec appetite =
        ui::radioGroupControl(126, QStringLiteral("RGBAPETACT"), {}, QRect(kFamily, 158, 110, 54));
    appetite.font = kFont;
    appetite.format = QStringLiteral("ENTERO");
    controls.push_back(appetite);
    const char* const captions[] = {"&Pobre", "M&oderado", "&Bueno"};
    // Radio ids 127 to 129, indented 8 inside the group.
    for (int i = 0; i < 3; ++i)
        controls.push_back(control(127 + i, kAnswers[i], ControlKind::RadioButton, captions[i],
                                   QRect(kFamily + 8, 166 + 14 * i, 90, 11), kFont));
    controls.push_back(control(130, "FIXEDTEXT1", ControlKind::FixedText, "&Apetito Actual",
                               QRect(kFamily, 146, 110, 11), kFont));
    // Place list i shares row i with meal check i below, so LUGARCENA sits beside CBCENA and
    // LUGARDES beside CBDESAYUNO.
    const char* const places[] = {"LUGARCENA", "LUGARCV", "LUGARCOM", "LUGARCM", "LUGARDES"};
    for (int i = 0; i < 5; ++i)
        controls.push_back(
            dormant::codedList(131 + i, places[i], ALUGARES(), mealRow(290, i, 100), kFont));
    controls.push_back(control(136, "FIXEDTEXT10", ControlKind::FixedText, "Lugar",
                               QRect(290, 146, 100, 11), kFont));
    // Meals run from dinner at the top to breakfast at the bottom. Ids 137 to 141 span x 138 to
    // 284, just left of the place lists at 290.
    const std::pair<const char*, const char*> meals[] = {
        {"CBCENA", "Ce&na"},
        {"CBCVESPERTINA", "Refrigerio &Vespertino"},
        {"CBCOMIDA", "&Comida"},
        {"CBCMATUTINA", "Refrigerio &Matutino"},
        {"CBDESAYUNO", "&Desayuno"}};
    for (int i = 0; i < 5; ++i)
        controls.push_back(control(137 + i, meals[i].first, ControlKind::CheckBox, meals[i].second,
                                   mealRow(138, i, 146), kFont));
    controls.push_back(control(142, "FIXEDTEXT6", ControlKind::FixedText, "Comidas al Día",
                               QRect(138, 146, 146, 11), kFont));
    return {QStringLiteral("ANTECEDENTES1"),
            QStringLiteral("Antecedentes"),
            QSize(539, 270),
            kFont,
            {},
            std::move(controls)};
}

// The trailing QVariant is accepted and ignored.
ANTECEDENTES1::ANTECEDENTES1(QWidget* owner, int controlId, xbase::Table* table, const QVariant&)
    : DataWindow(owner, controlId, table) {
    // The names cover each check, the edits, the place lists and the radio group, 32 in all. No
    // caption, heading or single radio button is among them.
    build(antecedentes1Layout(),
          dormant::namesOf({"LOBESIDAD",      "LSOBREPESO",   "LDIABETES2",  "LCOLESTEROL",
                            "LTRIGLICERIDO",  "LARTERIAL",    "LCANCER",     "CPPATOLOGICOS",
                            "LTRIGLICERIDO1", "LCOLESTEROL1", "LCANCER1",    "LARTERIAL1",
                            "LDIABETES3",     "LSOBREPESO1",  "LOBESIDAD1",  "LESTRENIMIENTO",
                            "LDIARREA",       "LCOLITIS",     "LGASTRITIS",  "LREFLUJO",
                            "CINTOLERANCIA",  "RGBAPETACT",   "LUGARCENA",   "LUGARCV",
                            "LUGARCOM",       "LUGARCM",      "LUGARDES",    "CBCENA",
                            "CBCVESPERTINA",  "CBCOMIDA",     "CBCMATUTINA", "CBDESAYUNO"}));
    // The group is given its buttons' names, so button order matches kAnswers.
    ui::fillRadioGroups(this, {{QStringLiteral("RGBAPETACT"),
                                {QString::fromLatin1(kAnswers[0]), QString::fromLatin1(kAnswers[1]),
                                 QString::fromLatin1(kAnswers[2])}}});
    // Its mnemonic reaches the answers.
    ui::require<QLabel>(this, QStringLiteral("FIXEDTEXT1"))
        ->setBuddy(ui::require(this, QStringLiteral("RGBAPETACT")));
}

}  // namespace vitaplena
