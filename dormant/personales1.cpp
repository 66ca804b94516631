/*
 * Builds the older personal-data page. Two columns of caption and field fill four rows: names and
 * surnames, birth date and sex, occupation and age, and the class. An underscore rule follows,
 * then the last-menstruation date with the pregnancy and lactation checkboxes and the weeks, then
 * a second rule. The constructor builds the window from personales1Layout with the names of eleven
 * fields. It then sets the birth-date control's layout geometry and makes the "&FUM" caption the
 * buddy of the FUM date.
 */
#include "dormant/personales1.h"

#include <QComboBox>
#include <QLabel>

#include "controls/datesle.h"
#include "dormant/dormant_controls.h"
#include "platform/ui/layout_builder.h"
#include "record/record_choices.h"

namespace vitaplena {
namespace {

using dormant::control;
using dormant::Shade;
using ui::ControlKind;
using ui::ControlSpec;

const ui::FontSpec kFont = dormant::faceAt(12);

// Two columns of a caption and its field.
constexpr int kLeftCaption = 8;
constexpr int kLeftField = 100;
constexpr int kRightCaption = 290;
constexpr int kRightField = 360;
constexpr int kRightWidth = 171;
constexpr int kHeight = 13;

// Row 0 stands at y 12 and each further row 24 lower; the two rules take rows 4 and 7, at y 108
// and 180.
constexpr int rowY(int row) {
    return 12 + 24 * row;
}

// A caption level with the field of its row.
ControlSpec caption(int id, const char* name, const char* text, int x, int row, int width = 88) {
    ControlSpec spec =
        control(id, name, ControlKind::FixedText, text, QRect(x, rowY(row), width, kHeight), kFont);
    spec.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    return spec;
}

ControlSpec edit(int id, const char* name, int x, int row, int width, Shade shade = Shade::No) {
    return dormant::namedEdit(id, name, ControlKind::Edit, "", QRect(x, rowY(row), width, kHeight),
                              kFont, shade);
}

// The sexes, each item carrying the letter the patient table keeps.
ControlSpec sexList(QRect du) {
    ControlSpec spec = control(106, "CSEXO", ControlKind::ComboBox, "", du, kFont);
    spec.make = [](QWidget* parent) -> QWidget* {
        auto* list = new QComboBox(parent);
        for (const std::string& item : ASEXOS()) {
            const QString text = QString::fromStdString(item);
            // The list shows the full text, but each item's data is just its first character.
            list->addItem(text, text.left(1));
        }
        // Index -1 leaves no sex chosen, so a new record starts blank rather than on the first
        // item.
        list->setCurrentIndex(-1);
        return list;
    };
    return spec;
}

// A rule of underscores across the page.
ControlSpec rule(int id, const char* name, int y) {
    // 127 underscores in a box from x 8 to 531, the page's 539 less a margin of 8 on each side.
    return control(id, name, ControlKind::FixedText, std::string(127, '_').c_str(),
                   QRect(kLeftCaption, y, 539 - 2 * kLeftCaption, 11), kFont);
}

}  // namespace

ui::WindowLayout personales1Layout(NumberSettings& settings) {
    // The pregnancy checkbox spans x 290 to 390 on row 5, with the weeks field at 396 beside it;
    // the lactation checkbox sits below on row 6.
    std::vector<ControlSpec> controls{
        caption(100, "FIXEDTEXT1", "Nombre(s)", kLeftCaption, 0),
        edit(101, "CNOMBRES", kLeftField, 0, 180),
        edit(102, "CAPELLIDOS", kRightField, 0, kRightWidth),
        caption(103, "FIXEDTEXT2", "Apellidos", kRightCaption, 0, 68),
        dormant::dateEdit(104, "DNACIMIENTO", QRect(kLeftField, rowY(1), 90, kHeight), kFont,
                          settings, dormant::CalendarButton::Yes),
        caption(105, "FIXEDTEXT3", "Fecha de Nacimiento", kLeftCaption, 1),
        sexList(QRect(kRightField, rowY(1), 90, kHeight)),
        caption(107, "FIXEDTEXT4", "Sexo", kRightCaption, 1, 68),
        caption(108, "FIXEDTEXT5", "Ocupación", kLeftCaption, 2),
        edit(109, "COCUPACION", kLeftField, 2, 180),
        caption(110, "FTEDAD", "Edad", kRightCaption, 2, 68),
        edit(111, "EDAD", kRightField, 2, 90, Shade::Yes),
        edit(112, "CCLASIFICACION", kRightField, 3, kRightWidth, Shade::Yes),
        caption(113, "FTCLASIFICACION", "Clasificación", kRightCaption, 3, 68),
        rule(114, "FIXEDTEXT7", rowY(4)),
        rule(115, "FIXEDTEXT8", rowY(7)),
        caption(116, "FIXEDTEXT9", "&FUM", kLeftCaption, 5),
        dormant::dateEdit(117, "DFUM", QRect(kLeftField, rowY(5), 70, kHeight), kFont, settings),
        control(118, "LLACTANCIA", ControlKind::CheckBox, "Lactancia Actual",
                QRect(kRightCaption, rowY(6), 120, kHeight), kFont),
        edit(119, "CSEMANAS", kRightCaption + 106, 5, 60, Shade::Yes),
        control(120, "LEMBARAZO", ControlKind::CheckBox, "Embarazo Actual",
                QRect(kRightCaption, rowY(5), 100, kHeight), kFont),
    };
    return {QStringLiteral("PERSONALES1"),
            QStringLiteral("Personales"),
            QSize(539, 242),
            kFont,
            {},
            std::move(controls)};
}

PERSONALES1::PERSONALES1(NumberSettings& settings, QWidget* owner, int controlId,
                         xbase::Table* table, const QVariant&)
    : DataWindow(owner, controlId, table) {
    // The captions and rules are not among these names; only the data fields are.
    build(personales1Layout(settings),
          dormant::namesOf({"CNOMBRES", "CAPELLIDOS", "DNACIMIENTO", "CSEXO", "COCUPACION", "EDAD",
                            "CCLASIFICACION", "DFUM", "LLACTANCIA", "CSEMANAS", "LEMBARAZO"}));
    // The layout's rectangle takes in the calendar button; place both.
    auto* birth = ui::require<DATESLE>(this, QStringLiteral("DNACIMIENTO"));
    // This must come after build, since the DATESLE is looked up by name among the controls build
    // creates.
    birth->setLayoutGeometry(birth->geometry());
    // With the buddy set, the mnemonic in "&FUM" (Alt+F) moves focus to the FUM date edit.
    ui::require<QLabel>(this, QStringLiteral("FIXEDTEXT9"))
        ->setBuddy(ui::require(this, QStringLiteral("DFUM")));
}

}  // namespace vitaplena
