/*
 * Describes the energy requirement page as a list of control specs in dialog units, which the
 * layout builder turns into widgets. Small helpers place each control by column constants and a
 * row number, and give it a factory lambda that creates and styles its widget. The number edits'
 * factories keep a reference to the caller's NumberSettings, so the widgets they create depend on
 * it after this function returns.
 */
#include "assessment/windows/actfisica_layout.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <optional>

#include "controls/calcsle.h"
#include "controls/fieldformats.h"
#include "platform/ui/colour.h"
#include "record/windows/dated_page_controls.h"

namespace vitaplena {
namespace {

using ui::ControlKind;
using ui::ControlSpec;
using ui::FontSpec;
using ui::PredefinedColour;

// A default FontSpec for most controls; kBold is used for the level captions and the "Ajuste"
// caption.
const FontSpec kDialogFont{};
const FontSpec kBold{QStringLiteral("Microsoft Sans Serif"), 8, true};

// X positions and widths in dialog units: the energy fields end at 464 + 60 = 524, inside the
// window's width of 539.
constexpr int kHoursLabelX = 6;
constexpr int kHoursFieldX = 78;
constexpr int kHoursWidth = 54;
constexpr int kEnergyLabelX = 340;
constexpr int kEnergyLabelWidth = 118;
constexpr int kEnergyFieldX = 464;
constexpr int kEnergyWidth = 60;
constexpr int kFieldHeight = 13;

// Rows of the hours column, 18 units apart: row 0 is at 22, Total (row 5) at 112, the factor (row
// 6) at 130 and the diagnosis (row 8) at 166.
constexpr int hoursY(int row) {
    return 22 + 18 * row;
}

// Rows of the energy column, 22 units apart so its 18-high captions fit: the basal row 0 is at 20
// and the total row 5 at 130.
constexpr int energyY(int row) {
    return 20 + 22 * row;
}

QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

QColor colour(PredefinedColour predefined) {
    return ui::toQColor(predefined);
}

// The ground of the computed fields, and of the adjustment and the examples.
QColor computedBackground() {
    return ui::toQColor(ui::MAKERGB(255, 255, 191));
}

QColor whiteBackground() {
    return colour(PredefinedColour::White);
}

// The ground an edit paints behind its text.
void paintGround(QWidget* edit, const QColor& ground) {
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, ground);
    edit->setPalette(palette);
}

// A fixed-text spec; an empty alignment leaves the builder's default.
ControlSpec label(int id, const char* name, const char* caption, QRect du,
                  FontSpec font = kDialogFont, Qt::Alignment alignment = {}) {
    ControlSpec spec{id, utf8(name), ControlKind::FixedText, utf8(caption), du, font};
    spec.alignment = alignment;
    return spec;
}

// A level's caption, bold, left of its hours.
ControlSpec levelLabel(int id, const char* name, const char* caption, int row) {
    return label(id, name, caption, QRect(kHoursLabelX, hoursY(row) + 2, 66, 10), kBold);
}

// A caption of the energy column, right-aligned against its field; two
// lines high for the children's longer captions.
ControlSpec energyLabel(int id, const char* name, const char* caption, int row,
                        FontSpec font = kDialogFont) {
    return label(id, name, caption, QRect(kEnergyLabelX, energyY(row), kEnergyLabelWidth, 18), font,
                 Qt::AlignRight | Qt::AlignVCenter);
}

// The brace lists in hours, computedHours and energy fill these members by position, so reordering
// them changes every look.
struct Look {
    Qt::Alignment alignment;
    bool readOnly = true;
    std::optional<QColor> ground{};
    std::optional<QColor> text{};
    // A calculator edit, or a plain edit that takes a sign typed first.
    bool calculator = true;
};

// A number in an edit of format, with its look.
ControlSpec number(int id, const char* name, const char* format, QRect du, const Look& look,
                   NumberSettings& settings) {
    ControlSpec spec{id, utf8(name), ControlKind::Custom, {}, du, kDialogFont};
    spec.format = QString::fromLatin1(format);
    spec.alignment = look.alignment;
    spec.textColour = look.text;
    // The factory runs later, when the page is built. It captures settings by reference and the
    // format and look by value, because the spec outlives this call.
    spec.make = [&settings, format = spec.format, look](QWidget* parent) -> QWidget* {
        // The conditional converts both edits to RIGHTSLE*, so the rest of the setup is the same
        // for either kind.
        RIGHTSLE* edit =
            look.calculator ? new INLINECALCSLE(settings, parent) : new RIGHTSLE(settings, parent);
        edit->setFieldSpec(makeFieldSpec(format));
        // AlignVCenter is added so the text sits centred in the 13-unit-high field.
        edit->setAlignment(look.alignment | Qt::AlignVCenter);
        edit->READONLY(look.readOnly);
        // Hours fields leave the ground unset and keep the palette's default base.
        if (look.ground) paintGround(edit, *look.ground);
        return edit;
    };
    return spec;
}

// Typed hours: editable, centred calculator edits with no ground of their own.
ControlSpec hours(int id, const char* name, int row, NumberSettings& settings) {
    return number(id, name, "NUMERO", QRect(kHoursFieldX, hoursY(row), kHoursWidth, kFieldHeight),
                  {Qt::AlignHCenter, false}, settings);
}

// Total hours and factor: computed, centred, yellow.
ControlSpec computedHours(int id, const char* name, int row, NumberSettings& settings) {
    return number(id, name, "NUMERO", QRect(kHoursFieldX, hoursY(row), kHoursWidth, kFieldHeight),
                  {Qt::AlignHCenter, true, computedBackground()}, settings);
}

// An energy in kcal: right-aligned, blue; the computed ones in a yellow
// calculator edit, the adjustment typed in a plain white one.
ControlSpec energy(int id, const char* name, int row, NumberSettings& settings,
                   bool computed = true) {
    // The one computed flag sets three things: read-only or editable, yellow or white, and
    // calculator or plain edit. For example, the adjustment passes false and gets an editable
    // white plain edit; the text is blue either way.
    const Look look{Qt::AlignRight, computed, computed ? computedBackground() : whiteBackground(),
                    colour(PredefinedColour::Blue), computed};
    // Height 14 and y two units below the caption's top, so the field lines up within the
    // caption's 18-unit-high band.
    return number(id, name, "ENTEROKCAL",
                  QRect(kEnergyFieldX, energyY(row) + 2, kEnergyWidth, kFieldHeight + 1), look,
                  settings);
}

// The children's activity levels, in red; the list opens below the
// diagnosis field it covers.
ControlSpec levelList() {
    // Same place as the diagnosis field, (58, 166), but 60 units high so the rectangle takes in
    // the open list.
    ControlSpec spec{100, QStringLiteral("CBDIAGNOSTICO"), ControlKind::ComboBox,
                     {},  QRect(58, hoursY(8), 90, 60),    kDialogFont};
    spec.textColour = colour(PredefinedColour::Red);
    spec.make = [](QWidget* parent) -> QWidget* {
        auto* list = new QComboBox(parent);
        // Each item carries an int data value, 1 to 3 in list order.
        list->addItem(QStringLiteral("Sedentario"), 1);
        list->addItem(QStringLiteral("Moderado"), 2);
        list->addItem(QStringLiteral("Vigoroso"), 3);
        return list;
    };
    return spec;
}

ControlSpec diagnosis() {
    // A plain read-only line edit rather than a number edit, so it needs no NumberSettings.
    ControlSpec spec{125, QStringLiteral("CDIAGNOSTICO"),         ControlKind::Edit,
                     {},  QRect(58, hoursY(8), 90, kFieldHeight), kDialogFont};
    spec.alignment = Qt::AlignHCenter;
    spec.textColour = colour(PredefinedColour::Red);
    spec.make = [](QWidget* parent) -> QWidget* {
        auto* edit = new QLineEdit(parent);
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        paintGround(edit, computedBackground());
        return edit;
    };
    return spec;
}

ControlSpec examples() {
    // Spans x 160 to 330, between the hours column, which ends at 132, and the energy captions,
    // which start at 340.
    ControlSpec spec{126, QStringLiteral("CMENSAJE"), ControlKind::MultiLineEdit,
                     {},  QRect(160, 22, 170, 176),   kDialogFont};
    spec.make = [](QWidget* parent) -> QWidget* {
        auto* text = new QPlainTextEdit(parent);
        text->setReadOnly(true);
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // QPlainTextEdit wraps lines at the widget's width by default, so only a vertical bar is
        // ever needed.
        text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        paintGround(text, whiteBackground());
        return text;
    };
    return spec;
}

}  // namespace

// The energy column's rows are: 0 basal (130), 1 activity, 2 pregnancy or lactation, 3 overweight
// correction, 4 adjustment, 5 total (128). Only the adjustment passes computed = false.
ui::WindowLayout actfisicaLayout(NumberSettings& settings) {
    return {QStringLiteral("ActFisica"),
            QStringLiteral("Actividad Física"),
            QSize(539, 242),
            {QStringLiteral("MS Shell Dlg"), 8},
            {},
            {
                levelList(),
                levelLabel(101, "FIXEDTEXT1", "&Descanso", 0),
                hours(102, "NDESCANSO", 0, settings),
                levelLabel(103, "FIXEDTEXT2", "Mu&y Ligera", 1),
                hours(104, "NMUYLIGERA", 1, settings),
                levelLabel(105, "FIXEDTEXT3", "&Ligera", 2),
                hours(106, "NLIGERA", 2, settings),
                levelLabel(107, "FIXEDTEXT4", "&Moderada", 3),
                hours(108, "NMODERADA", 3, settings),
                levelLabel(109, "FIXEDTEXT5", "&Intensa", 4),
                hours(110, "NINTENSA", 4, settings),
                energyLabel(111, "FIXEDTEXT15", "Gasto Energético Actividad", 1),
                energy(112, "NGEA", 1, settings),
                energyLabel(113, "FIXEDTEXT14", "Embarazo / Lactancia", 2),
                energy(114, "NGEMBARAZO", 2, settings),
                energyLabel(115, "FIXEDTEXT13", "Rx Sobrepeso / Obesidad", 3),
                energy(116, "NGSOBREPESO", 3, settings),
                energyLabel(117, "FIXEDTEXT12", "Ajuste", 4, kBold),
                energy(118, "NGENFERMEDAD", 4, settings, false),
                label(119, "FIXEDTEXT7", "Total", QRect(kHoursLabelX, hoursY(5) + 2, 66, 10)),
                computedHours(120, "NTOTAL", 5, settings),
                label(121, "FIXEDTEXT8", "Factor de Actividad",
                      QRect(kHoursLabelX, hoursY(6) + 2, 70, 10)),
                computedHours(122, "NFACTORACT", 6, settings),
                label(123, "FIXEDTEXT6", "Horas", QRect(kHoursFieldX, 8, kHoursWidth, 10),
                      kDialogFont, Qt::AlignHCenter | Qt::AlignTop),
                label(124, "FIXEDTEXT9", "Diagnóstico", QRect(kHoursLabelX, hoursY(8) + 2, 50, 10)),
                diagnosis(),
                examples(),
                label(127, "FIXEDTEXT10", "Ejemplo de Actividad", QRect(160, 8, 170, 10)),
                energy(128, "NGET", 5, settings),
                energyLabel(129, "FIXEDTEXT17", "Gasto Energético Total", 5),
                energy(130, "NGEB", 0, settings),
                energyLabel(131, "FIXEDTEXT18", "Gasto Energético Basal", 0),
                consultationDate(132, QRect(464, 214, 60, kFieldHeight + 1), kDialogFont, settings),
                label(133, "FIXEDTEXT11", "Fecha", QRect(430, 216, 30, 10)),
                nuevoButton(134, QRect(462, 57, 64, 22), kDialogFont),
                seleccionaButton(135, QRect(462, 139, 64, 22), kDialogFont),
                historyGrid(136, QRect(4, 3, 450, 235)),
            },
            QStringLiteral("Consulta6.DBF")};
}

}  // namespace vitaplena
