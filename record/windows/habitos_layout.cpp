/*
 * Describes the eating-habits page's layout, plus the two name lists the page reads after building
 * it: the radio groups with their buttons, and the meal-place combo boxes. Small helpers turn an
 * id, name, caption and rectangle into a spec in the page font; question and feelingsFrame make
 * radio-group frames holding ENTERO values, meal makes a box with its text on the left, and place
 * makes an empty combo box. habitosGroups and habitosPlaceLists must name controls that
 * habitosLayout declares, since the page looks each one up by name with ui::require after
 * building.
 */
#include "record/windows/habitos_layout.h"

#include <QCheckBox>

#include "record/windows/dated_page_controls.h"

namespace vitaplena {
namespace {

using ui::ControlKind;
using ui::ControlSpec;
using ui::FontSpec;

// Every control but the grid draws in this face; one caption in its bold.
const FontSpec kPageFont{QStringLiteral("Microsoft Sans Serif"), 8, false};
const FontSpec kPageBold{QStringLiteral("Microsoft Sans Serif"), 8, true};

// Initial text of the CTIPOALIMENTOS edit, giving examples of kinds of food; it is the only edit
// here given an initial text.
const QString kKindsOfFood = QStringLiteral("Verdura, Botanas fritas, Antojitos en la calle....");

// Names and captions both go through UTF-8, so captions such as "Alegría" and "Sí" keep their
// accents.
QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

// Plain face by default; only FIXEDTEXT10 is passed kPageBold.
ControlSpec label(int id, const char* name, const char* caption, QRect du,
                  FontSpec font = kPageFont) {
    return {id, utf8(name), ControlKind::FixedText, utf8(caption), du, font};
}

ControlSpec radio(int id, const char* name, const char* caption, QRect du) {
    return {id, utf8(name), ControlKind::RadioButton, utf8(caption), du, kPageFont};
}

// A question whose number is stored; the frame has no caption.
ControlSpec question(int id, const char* name, QRect du) {
    // The frame rectangle starts above its buttons so it encloses them: RGBAPETACT spans y 0 to 27
    // with its buttons at y 11.
    ControlSpec spec = ui::radioGroupControl(id, utf8(name), {}, du);
    spec.font = kPageFont;
    spec.format = QStringLiteral("ENTERO");
    return spec;
}

// The frame around the feelings: a radio group without buttons, bound to
// nothing.
ControlSpec feelingsFrame() {
    // Id 129 at (162, 132), 366 by 28, enclosing the six feeling boxes at y 144; its name is not
    // in habitosGroups, so no radio buttons are put into it.
    ControlSpec spec =
        ui::radioGroupControl(129, QStringLiteral("RGBMISMAHORA1"), {}, QRect(162, 132, 366, 28));
    spec.font = kPageFont;
    spec.format = QStringLiteral("ENTERO");
    return spec;
}

ControlSpec box(int id, const char* name, const char* caption, QRect du) {
    // Sets no maker, so its caption stays on the default side, unlike meal's.
    ControlSpec spec{id, utf8(name), ControlKind::CheckBox, utf8(caption), du, kPageFont};
    return spec;
}

// A meal: its caption stands left of its box.
ControlSpec meal(int id, const char* name, const char* caption, QRect du) {
    ControlSpec spec = box(id, name, caption, du);
    spec.make = [text = spec.caption](QWidget* parent) {
        auto* check = new QCheckBox(text, parent);
        // The right-to-left layout direction mirrors the widget, putting the caption left of the
        // box; the text itself still reads left to right.
        check->setLayoutDirection(Qt::RightToLeft);
        return check;
    };
    return spec;
}

// The rectangle takes in the open list; the page shows the closed box one
// line high.
ControlSpec place(int id, const char* name, QRect du) {
    // No caption and no items: fillPlaces in habitos.cpp adds the ALUGARES choices with their
    // codes, clears the selection and shrinks the box to one line.
    ControlSpec spec{id, utf8(name), ControlKind::ComboBox, {}, du, kPageFont};
    return spec;
}

ControlSpec edit(int id, const char* name, const QString& text, QRect du) {
    // text is the edit's initial content; only CTIPOALIMENTOS passes one.
    ControlSpec spec{id, utf8(name), ControlKind::Edit, text, du, kPageFont};
    return spec;
}

ControlSpec button(int id, const char* name, const char* caption, QRect du) {
    return {id, utf8(name), ControlKind::PushButton, utf8(caption), du, kPageFont};
}

}  // namespace

// Title, size 539 by 241 and dialog font, then ids 100 to 154 and the table "Consulta2.DBF". The
// rows stand by hand at y 11, 38, 66, 88, 116, 144, 171, 199 and 221. The meals (112 to 116) and
// places (118 to 122) follow the same order, so each place stands under its meal: x 78 under 78,
// 172 under 162, 267 under 270, 362 under 342, 456 under 462.
ui::WindowLayout habitosLayout(NumberSettings& settings) {
    return {
        QStringLiteral("Habitos"),
        QStringLiteral("Habitos Alimenticios"),
        QSize(539, 241),
        {QStringLiteral("MS Shell Dlg"), 8},
        {},
        {
            label(100, "FIXEDTEXT1", "&Apetito Actual", QRect(6, 11, 66, 16)),
            question(101, "RGBAPETACT", QRect(78, 0, 258, 27)),
            radio(102, "RBBUENO", "&Bueno", QRect(90, 11, 54, 11)),
            radio(103, "RBMODERADO", "M&oderado", QRect(180, 11, 66, 11)),
            radio(104, "RBPOBRE", "&Pobre", QRect(270, 11, 54, 11)),
            label(105, "FIXEDTEXT2", "Disfruta comer", QRect(6, 35, 66, 16)),
            question(106, "RGBDISFRUTA", QRect(78, 27, 342, 28)),
            radio(107, "RBSIEMPRE0", "S&iempre", QRect(90, 38, 78, 12)),
            radio(108, "RBSIEMPRE", "Casi siemp&re", QRect(180, 38, 78, 12)),
            radio(109, "RBAVECES", "&En ocasiones", QRect(267, 38, 84, 12)),
            radio(110, "RBNUNCA", "&Nunca", QRect(360, 38, 54, 12)),
            label(111, "FIXEDTEXT3", "Comidas al Día", QRect(6, 72, 66, 16)),
            meal(112, "CBDESAYUNO", "&Desayuno", QRect(78, 66, 66, 17)),
            meal(113, "CBCMATUTINA", "Refrigerio &Matutino", QRect(162, 66, 96, 17)),
            meal(114, "CBCOMIDA", "&Comida", QRect(270, 66, 60, 17)),
            meal(115, "CBCVESPERTINA", "Refrigerio &Vespertino", QRect(342, 66, 102, 17)),
            meal(116, "CBCENA", "Ce&na", QRect(462, 66, 60, 17)),
            label(117, "FIXEDTEXT9", "Lugar", QRect(6, 94, 66, 16)),
            place(118, "LUGARDES", QRect(78, 88, 66, 83)),
            place(119, "LUGARCM", QRect(172, 88, 66, 83)),
            place(120, "LUGARCOM", QRect(267, 88, 69, 83)),
            place(121, "LUGARCV", QRect(362, 88, 66, 83)),
            place(122, "LUGARCENA", QRect(456, 88, 66, 83)),
            label(123, "FIXEDTEXT4", "¿Acostumbra comer a la misma hora?", QRect(6, 116, 156, 16)),
            question(124, "RGBMISMAHORA", QRect(162, 105, 216, 27)),
            radio(125, "RBDIARIO", "Diario", QRect(174, 116, 48, 12)),
            radio(126, "RBLUNVIE", "Lunes a Viernes", QRect(222, 116, 96, 12)),
            radio(127, "RBNUNCA1", "Nunca", QRect(318, 116, 54, 12)),
            label(128, "FIXEDTEXT10", "Acostumbra comer cuando siente:", QRect(6, 144, 156, 16),
                  kPageBold),
            feelingsFrame(),
            box(130, "LHAMBRE", "&Hambre", QRect(168, 144, 48, 11)),
            box(131, "LANTOJO", "Anto&jo", QRect(228, 144, 42, 11)),
            box(132, "LANSIEDAD", "A&nsiedad", QRect(282, 144, 60, 11)),
            box(133, "LMIEDO", "&Miedo", QRect(348, 144, 48, 11)),
            box(134, "LALEGRIA", "Ale&gría", QRect(408, 144, 48, 11)),
            box(135, "LDISCIPLINA", "'&que es hora'", QRect(464, 144, 56, 11)),
            label(136, "FIXEDTEXT5", "¿Acostumbra 'saltarse' comidas?", QRect(6, 171, 144, 17)),
            question(137, "RGBSALTARSE", QRect(162, 160, 216, 28)),
            radio(138, "RBSALTOSI", "&Sí", QRect(174, 171, 36, 11)),
            radio(139, "RBSALTONO", "&No", QRect(222, 171, 42, 12)),
            radio(140, "RBSALTARSEAVECES", "Algunas &Veces", QRect(276, 171, 84, 11)),
            label(141, "FIXEDTEXT6", "¿Acostumbra comer entre comidas?", QRect(6, 199, 150, 17)),
            question(142, "RGBENTRECOM", QRect(162, 188, 216, 28)),
            radio(143, "RBENTRECSI", "Sí", QRect(174, 199, 30, 12)),
            radio(144, "RBENTRECNO", "No", QRect(222, 199, 36, 11)),
            radio(145, "RBENTRECAVECES", "Algunas Veces", QRect(276, 199, 90, 12)),
            label(146, "FIXEDTEXT7", "¿A &qué horas?", QRect(12, 221, 66, 17)),
            edit(147, "CQHORAS", {}, QRect(78, 221, 72, 17)),
            label(148, "FIXEDTEXT8", "&Tipo de Alimentos", QRect(180, 221, 78, 17)),
            edit(149, "CTIPOALIMENTOS", kKindsOfFood, QRect(264, 221, 258, 17)),
            consultationDate(150, QRect(450, 11, 66, 16), kPageFont, settings),
            label(151, "FIXEDTEXT11", "Fecha", QRect(402, 11, 42, 16)),
            historyGrid(152, QRect(6, 5, 450, 227)),
            button(153, "SELECCIONA", "S&elecciona", QRect(462, 55, 66, 24)),
            button(154, "NUEVO", "&Nuevo", QRect(462, 136, 66, 22)),
        },
        QStringLiteral("Consulta2.DBF")};
}

const std::vector<ui::RadioGroupButtons>& habitosGroups() {
    // Built on the first call and kept for the rest of the run as a function-local static; each
    // entry names a question frame and its buttons in the order they stand from left to right.
    static const std::vector<ui::RadioGroupButtons> groups = {
        {QStringLiteral("RGBAPETACT"),
         {QStringLiteral("RBBUENO"), QStringLiteral("RBMODERADO"), QStringLiteral("RBPOBRE")}},
        {QStringLiteral("RGBDISFRUTA"),
         {QStringLiteral("RBSIEMPRE0"), QStringLiteral("RBSIEMPRE"), QStringLiteral("RBAVECES"),
          QStringLiteral("RBNUNCA")}},
        {QStringLiteral("RGBMISMAHORA"),
         {QStringLiteral("RBDIARIO"), QStringLiteral("RBLUNVIE"), QStringLiteral("RBNUNCA1")}},
        {QStringLiteral("RGBSALTARSE"),
         {QStringLiteral("RBSALTOSI"), QStringLiteral("RBSALTONO"),
          QStringLiteral("RBSALTARSEAVECES")}},
        {QStringLiteral("RGBENTRECOM"),
         {QStringLiteral("RBENTRECSI"), QStringLiteral("RBENTRECNO"),
          QStringLiteral("RBENTRECAVECES")}},
    };
    return groups;
}

const std::vector<QString>& habitosPlaceLists() {
    // Built once like habitosGroups; lists the five place boxes in meal order, the order in which
    // fillPlaces fills them.
    static const std::vector<QString> lists = {
        QStringLiteral("LUGARDES"), QStringLiteral("LUGARCM"), QStringLiteral("LUGARCOM"),
        QStringLiteral("LUGARCV"), QStringLiteral("LUGARCENA")};
    return lists;
}

}  // namespace vitaplena
