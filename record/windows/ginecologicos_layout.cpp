/*
 * Describes the gynaecology page's layout as a list of control specs in dialog units, built by
 * small helpers that fix each kind's font, rectangle and the widget it makes. ginecologicosLayout
 * calls the helpers in id order from 100 to 122, placing the rows with rowY and the column
 * constants, and names the table the fields belong to. The count edits capture settings by
 * reference in their make lambdas, so settings must outlive every call of those lambdas. The weeks
 * field is made read-only and coloured with kWeeksBackground both in its spec and in its widget's
 * palette.
 */
#include "record/windows/ginecologicos_layout.h"

#include <QLineEdit>

#include "controls/calcsle.h"
#include "controls/fieldformats.h"
#include "record/windows/dated_page_controls.h"
#include "record/windows/left_text_check_box.h"

namespace vitaplena {
namespace {

using ui::ControlKind;
using ui::ControlSpec;

// Every control but the grid; the FUM and the two current states stand out.
const ui::FontSpec kPageFont{QStringLiteral("Microsoft Sans Serif"), 8, false};
const ui::FontSpec kBoldFont{QStringLiteral("Microsoft Sans Serif"), 8, true};

// Two columns: captions at x 12 with their fields at x 100, and boxes at
// x 214 with their fields at x 310; a row every 36 units from y 14.
constexpr int kLeftCaption = 12;
constexpr int kLeftField = 100;
constexpr int kRight = 214;
constexpr int kRightField = 310;
constexpr int kCaptionWidth = 86;
constexpr int kBoxWidth = 90;
constexpr int kFieldHeight = 14;
constexpr int kDateHeight = 16;
// Shared by the two-digit counts and the four-character year of menopause (117).
constexpr int kNumberWidth = 30;
const QString kCountPicture = QStringLiteral("99");

// Top of a row in dialog units: row 1 is at 50 and row 4 at 14 + 144 = 158; both columns use rows
// 0 to 4 only.
constexpr int rowY(int row) {
    return 14 + 36 * row;
}

// A caption stands two units lower than its field, so their texts line up.
ControlSpec caption(int id, const char* name, const char* text, QPoint at, int width,
                    ui::FontSpec font = kPageFont) {
    // The label is always 10 units high, whatever its field's height: the FUM caption on row 1
    // lands at y 52, and its 16-high date field starts at y 50.
    return {id,
            QString::fromLatin1(name),
            ControlKind::FixedText,
            QString::fromUtf8(text),
            QRect(at + QPoint(0, 2), QSize(width, 10)),
            font};
}

// A text of at most length characters, the width of its field.
ControlSpec text(int id, const char* name, QRect du, int length,
                 Qt::Alignment alignment = Qt::AlignLeft) {
    ControlSpec spec{id, QString::fromLatin1(name), ControlKind::Edit, {}, du, kPageFont};
    spec.alignment = alignment;
    // length becomes the edit's maximum length, so further typing is refused: 16 for the menarche,
    // 20 for the contraceptive method, 4 for the year; the alignment is kept both on the spec and
    // in the widget, which also centres vertically.
    spec.make = [length, alignment](QWidget* parent) {
        auto* edit = new QLineEdit(parent);
        edit->setMaxLength(length);
        edit->setAlignment(alignment | Qt::AlignVCenter);
        return edit;
    };
    return spec;
}

// A count of days or pregnancies: a calculator edit in whole numbers of up
// to two digits, centred.
ControlSpec count(int id, const char* name, int row, NumberSettings& settings) {
    // Placed in the left field column on its row and kNumberWidth wide, so row 2 puts NCICLO at
    // (100, 86, 30, 14).
    ControlSpec spec{id,
                     QString::fromLatin1(name),
                     ControlKind::Custom,
                     {},
                     QRect(kLeftField, rowY(row), kNumberWidth, kFieldHeight),
                     kPageFont};
    spec.format = QStringLiteral("ENTERO");
    spec.alignment = Qt::AlignHCenter;
    // settings is captured by reference, so it must still exist whenever make runs.
    spec.make = [&settings](QWidget* parent) {
        auto* edit = new INLINECALCSLE(settings, parent);
        edit->setFieldSpec(makeFieldSpec(u"ENTERO"));
        // The table keeps two digits of each count: a third would not fit.
        edit->setPicture(kCountPicture);
        edit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        return edit;
    };
    return spec;
}

// A box lies at kRight in the right column and is 90 wide; the row gives its height position, e.g.
// LLACTANCIA on row 2 at y 86.
ControlSpec box(int id, const char* name, const char* text, int row,
                ui::FontSpec font = kPageFont) {
    ControlSpec spec{id,
                     QString::fromLatin1(name),
                     ControlKind::CheckBox,
                     QString::fromUtf8(text),
                     QRect(kRight, rowY(row), kBoxWidth, kFieldHeight),
                     font};
    // The caption is copied into the lambda, so the LeftTextCheckBox shows the same text the spec
    // holds.
    spec.make = [caption = spec.caption](QWidget* parent) {
        return new LeftTextCheckBox(caption, parent);
    };
    return spec;
}

ControlSpec weeks() {
    // Id 111 and name CSEMANAS are the ones the page looks up for the weeks; the field stands
    // right of the pregnancy box on row 0.
    ControlSpec spec{111,
                     QStringLiteral("CSEMANAS"),
                     ControlKind::Edit,
                     {},
                     QRect(kRightField, rowY(0), 66, kFieldHeight),
                     kPageFont};
    spec.background = kWeeksBackground;
    spec.make = [](QWidget* parent) {
        auto* edit = new QLineEdit(parent);
        // Read-only, so the text changes only when the page writes it; the palette's Base role
        // carries the same colour as spec.background, so the colour is set on the widget itself.
        edit->setReadOnly(true);
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, kWeeksBackground);
        edit->setPalette(palette);
        return edit;
    };
    return spec;
}

ControlSpec button(int id, const char* name, const char* text, QRect du) {
    return {
        id,       QString::fromLatin1(name), ControlKind::PushButton, QString::fromUtf8(text), du,
        kPageFont};
}

}  // namespace

// Title, size 539 by 242 and dialog font, then the controls with ids 100 to 122 and the table
// "Consulta5.DBF". Ids 116 and 117 are the caption and field the page shows only while menopause
// is ticked, so they must keep these ids. The date, its caption, the two buttons and the grid are
// placed by fixed rectangles outside the row scheme; the grid spans x 4 to 454, over both columns.
ui::WindowLayout ginecologicosLayout(NumberSettings& settings) {
    return {
        QStringLiteral("Ginecologicos"),
        QStringLiteral("Datos Ginecológicos"),
        QSize(539, 242),
        {QStringLiteral("MS Shell Dlg"), 8},
        {},
        {
            caption(100, "FIXEDTEXT5", "&Menarquia", {kLeftCaption, rowY(0)}, kCaptionWidth),
            text(101, "CMENARQUIA", QRect(kLeftField, rowY(0), 96, kFieldHeight), 16),
            caption(102, "FIXEDTEXT7", "&FUM", {kLeftCaption, rowY(1)}, kCaptionWidth, kBoldFont),
            dateField(103, QStringLiteral("DFUM"), QRect(kLeftField, rowY(1), 66, kDateHeight),
                      kPageFont, settings),
            caption(104, "FIXEDTEXT2", "D&uración del Ciclo", {kLeftCaption, rowY(2)},
                    kCaptionWidth),
            count(105, "NCICLO", 2, settings),
            caption(106, "FIXEDTEXT6", "Días de &Sangrado", {kLeftCaption, rowY(3)}, kCaptionWidth),
            count(107, "NSANGRADO", 3, settings),
            caption(108, "FIXEDTEXT4", "&Número de Embarazos", {kLeftCaption, rowY(4)},
                    kCaptionWidth),
            count(109, "NEMBARAZOS", 4, settings),
            box(110, "LEMBARAZO", "Embarazo Actual", 0, kBoldFont),
            weeks(),
            caption(112, "FIXEDTEXT3", "Método &Anticonceptivo", {kRight, rowY(1)}, kBoxWidth),
            text(113, "CANTICONCEPTIVO", QRect(kRightField, rowY(1), 96, kFieldHeight), 20),
            box(114, "LLACTANCIA", "Lactancia Actual", 2, kBoldFont),
            box(115, "LMENOPAUSIA", "Menopausia", 3),
            caption(116, "FIXEDTEXT8", "Año que se presentó", {kRight, rowY(4)}, kBoxWidth),
            text(117, "NANOMENO", QRect(kRightField, rowY(4), kNumberWidth, kFieldHeight), 4,
                 Qt::AlignHCenter),
            consultationDate(118, QRect(456, 44, 66, 16), kPageFont, settings),
            caption(119, "FTXTFECHA", "Fecha", {416, 42}, 34),
            button(120, "NUEVO", "&Nuevo", QRect(462, 136, 66, 22)),
            button(121, "SELECCIONA", "S&elecciona", QRect(462, 57, 66, 22)),
            historyGrid(122, QRect(4, 7, 450, 227)),
        },
        QStringLiteral("Consulta5.DBF")};
}

}  // namespace vitaplena
