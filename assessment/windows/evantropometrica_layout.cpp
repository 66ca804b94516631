/*
 * Builds the anthropometric evaluation page's dialog layout as a list of control specs, each
 * placed by the column constants and the row helpers above and below, and trims tab stops once the
 * page exists. Small factories make each kind of control: captions, calculator edits (plain,
 * whole, computed, computed with black text), the frame list, the ideal text, the date, the rules
 * and the buttons. A spec's make function creates its widget only when the layout is built, so
 * what it captures must still exist then. dropLateTabStops finds controls by the ids given here,
 * so it runs on a page already built from this layout.
 */
#include "assessment/windows/evantropometrica_layout.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include "controls/calcsle.h"
#include "controls/fieldformats.h"
#include "platform/ui/colour.h"
#include "platform/ui/layout_builder.h"
#include "record/record_choices.h"
#include "record/windows/dated_page_controls.h"

namespace vitaplena {
namespace {

using ui::ControlKind;
using ui::ControlSpec;
using ui::FontSpec;

// The left column's measurement captions take the bold font; the other captions, the fields and
// the buttons take the regular one.
const FontSpec kRegular{QStringLiteral("Microsoft Sans Serif"), 8, false};
const FontSpec kBold{QStringLiteral("Microsoft Sans Serif"), 8, true};

// The date field's own brush, the framework's colour 7.
const QColor kDateBackground = ui::toQColor(ui::PredefinedColour::White);
// Only blackNumber uses this, so its two computed fields keep black text.
const QColor kBlackText = ui::toQColor(ui::PredefinedColour::Black);

// The three columns: caption and field of each.
constexpr int kLeftCaption = 6;
constexpr int kLeftField = 102;
constexpr int kMiddleCaption = 186;
constexpr int kMiddleField = 288;
constexpr int kRightCaption = 364;
constexpr int kRightField = 464;
// A caption is 92 wide and a field 60, both 12 high, so each caption ends before its field:
// 6+92=98 before 102, 186+92=278 before 288, 364+92=456 before 464.
constexpr int kCaptionWidth = 92;
constexpr int kFieldWidth = 60;
constexpr int kHeight = 12;
// The y of the two horizontal rules: the middle column's last row above ends at above(5)+12=112
// and the rows below start at below(0)=136, so a rule at 127 lies between them.
constexpr int kRule = 127;

// The top of a row above the rule, and of one below it.
constexpr int above(int row) {
    // Rows are 18 apart: above(3) gives 64, the waist's row.
    return 10 + 18 * row;
}
constexpr int below(int row) {
    // below(3) gives 190, the row of the waist-hip ratio and the ideal text.
    return 136 + 18 * row;
}

// Names number's last argument, so a call reads as computed rather than as a bare flag.
enum class Computed { No, Yes };

// The names and texts are UTF-8 literals, so captions such as "Muñeca" keep their accented
// letters.
QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

ControlSpec caption(int id, const char* name, const char* text, int x, int y,
                    const FontSpec& font = kRegular) {
    return {
        id,  utf8(name), ControlKind::FixedText, utf8(text), QRect(x, y, kCaptionWidth, kHeight),
        font};
}

// Sets the Base role, the colour an edit paints behind its text, on this widget alone.
void paintBase(QWidget* edit, const QColor& colour) {
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, colour);
    edit->setPalette(palette);
}

// A calculator edit of format; a computed one is read-only on the computed
// background.
ControlSpec number(int id, const char* name, const char* format, int x, int y,
                   NumberSettings& settings, Computed computed = Computed::No) {
    ControlSpec spec{
        id, utf8(name), ControlKind::Custom, {}, QRect(x, y, kFieldWidth, kHeight), kRegular};
    spec.format = QString::fromLatin1(format);
    if (computed == Computed::Yes) spec.background = kComputedBackground;
    // The lambda runs later, when the layout is built, so it copies format and computed but keeps
    // settings by reference; settings must still exist then.
    spec.make = [&settings, format = spec.format, computed](QWidget* parent) -> QWidget* {
        auto* edit = new INLINECALCSLE(settings, parent);
        edit->setFieldSpec(makeFieldSpec(format));
        // A computed field is marked on the spec and also painted on the widget, and made
        // read-only so nothing can be typed over what the page works out.
        if (computed == Computed::Yes) {
            edit->READONLY(true);
            paintBase(edit, kComputedBackground);
        }
        return edit;
    };
    return spec;
}

// A measure its table keeps whole: shown whole, and rounded as it is typed
// or received, so that what is worked out from it is what is stored.
ControlSpec wholeNumber(int id, const char* name, int x, int y, NumberSettings& settings) {
    ControlSpec spec = number(id, name, "ENTERO", x, y, settings);
    // The cast holds because number's make always creates an INLINECALCSLE; this wrapper only adds
    // rounding to the whole format on top of the plain field.
    spec.make = [make = spec.make](QWidget* parent) -> QWidget* {
        auto* edit = static_cast<INLINECALCSLE*>(make(parent));
        edit->logic().roundsToFormat = true;
        return edit;
    };
    return spec;
}

// A computed field whose text stays black whatever the desktop's colours.
ControlSpec blackNumber(int id, const char* name, const char* format, int x, int y,
                        NumberSettings& settings) {
    ControlSpec spec = number(id, name, format, x, y, settings, Computed::Yes);
    // Only the text colour sets it apart from a plain computed field; NPCTPESOHAB and NEXCESOGRASA
    // are the two made this way.
    spec.textColour = kBlackText;
    return spec;
}

ControlSpec frameList() {
    // The rectangle is 48 high where other fields are 12, leaving room for the open list below the
    // box.
    ControlSpec spec{101,
                     QStringLiteral("NTIPOCUERPO"),
                     ControlKind::ComboBox,
                     {},
                     QRect(kLeftField, above(0), kFieldWidth, 48),
                     kRegular};
    spec.make = [](QWidget* parent) -> QWidget* {
        auto* list = new QComboBox(parent);
        // Each choice's code is kept as item data beside its caption, so the caption shown and the
        // code stay paired.
        for (const CodedChoice& choice : ACOMPLEXIONES())
            list->addItem(QString::fromStdString(choice.caption), choice.code);
        // No frame is chosen at first, so the box shows empty instead of the first complexion.
        list->setCurrentIndex(-1);
        return list;
    };
    return spec;
}

ControlSpec idealText() {
    ControlSpec spec{149,
                     QStringLiteral("CPCTIDEALGRASA"),
                     ControlKind::Edit,
                     {},
                     QRect(kMiddleField, below(3), kFieldWidth, kHeight),
                     kRegular};
    spec.background = kComputedBackground;
    // A plain QLineEdit rather than a calculator edit, since it holds the ideal range as text; it
    // is painted as computed but not made read-only here.
    spec.make = [](QWidget* parent) -> QWidget* {
        auto* edit = new QLineEdit(parent);
        paintBase(edit, kComputedBackground);
        return edit;
    };
    return spec;
}

ControlSpec date(NumberSettings& settings) {
    // The dated page's own date control, placed in the right column's last row, above(10)=190.
    ControlSpec spec = consultationDate(127, QRect(kRightField, above(10), kFieldWidth, kHeight),
                                        kRegular, settings);
    spec.background = kDateBackground;
    // Wraps the given make, as wholeNumber does, so the white base is painted on whatever widget
    // it returns.
    spec.make = [make = spec.make](QWidget* parent) -> QWidget* {
        QWidget* edit = make(parent);
        paintBase(edit, kDateBackground);
        return edit;
    };
    return spec;
}

ControlSpec rule(int id, const char* name, int x, int width) {
    // A group box 3 high, drawn as a line at kRule; its width keeps it within its column: the left
    // one spans 6 to 166 and the middle one 186 to 352, clear of the right column at 364, whose
    // rows run on past the rule down to above(10).
    return {id, utf8(name), ControlKind::GroupBox, {}, QRect(x, kRule, width, 3)};
}

ControlSpec button(int id, const char* name, const char* text, QRect du) {
    return {id, utf8(name), ControlKind::PushButton, utf8(text), du, kRegular};
}

}  // namespace

ui::WindowLayout evantropometricaLayout(NumberSettings& settings) {
    const int L = kLeftCaption;
    const int LF = kLeftField;
    const int M = kMiddleCaption;
    const int MF = kMiddleField;
    const int R = kRightCaption;
    const int RF = kRightField;
    const Computed computed = Computed::Yes;
    // Gives the help topic, caption, size in dialog units, font and table; the controls follow
    // with ids from 100 to 168 in the order listed, each caption's id one below its field's.
    return {QStringLiteral("EvAntropometrica"),
            QStringLiteral("Evaluación Antropométrica"),
            QSize(538, 242),
            {QStringLiteral("MS Shell Dlg"), 8},
            {},
            {
                caption(100, "FIXEDTEXT1", "&Complexión:", L, above(0), kBold),
                frameList(),
                caption(102, "FIXEDTEXT4", "&Estatura (cm):", L, above(1), kBold),
                wholeNumber(103, "NALTURA", LF, above(1), settings),
                caption(104, "FIXEDTEXT6", "&Peso Actual (Kg):", L, above(2), kBold),
                number(105, "NPESO", "DOSDECIM", LF, above(2), settings),
                caption(106, "TXTCINTURA", "&Cintura (cm):", L, above(3), kBold),
                wholeNumber(107, "NCINTURA", LF, above(3), settings),
                caption(108, "FIXEDTEXT16", "&Cadera (cm)", L, above(4), kBold),
                wholeNumber(109, "NCADERA", LF, above(4), settings),
                caption(110, "FIXEDTEXT10", "&Brazo (cm)", M, above(0)),
                wholeNumber(111, "NBRAZO", MF, above(0), settings),
                caption(112, "FIXEDTEXT21", "&Muñeca (cm)", M, above(1)),
                wholeNumber(113, "NMUNECA", MF, above(1), settings),
                caption(114, "FIXEDTEXT20", "&Panículo bicipital (mm)", M, above(2)),
                number(115, "NBICIPITAL", "UNDECIMAL", MF, above(2), settings),
                caption(116, "FIXEDTEXT19", "Panículo Tricipital", M, above(3)),
                number(117, "NTRICIPITAL", "UNDECIMAL", MF, above(3), settings),
                caption(118, "FIXEDTEXT28", "P. Subescapular", M, above(4)),
                number(119, "NSUBESCAPULAR", "UNDECIMAL", MF, above(4), settings),
                caption(120, "FIXEDTEXT18", "P. Suprailíaco (mm)", M, above(5)),
                number(121, "NSUPRAILIACO", "UNDECIMAL", MF, above(5), settings),
                caption(122, "FIXEDTEXT29", "% grasa corporal", M, below(2)),
                number(123, "NPCTGRASACORP", "UNDECIMAL", MF, below(2), settings, computed),
                caption(124, "FTVALFISICA", "&Valoración Física", R, above(9)),
                number(125, "NVALFISICA", "ENTERO", RF, above(9), settings),
                caption(126, "FIXEDTEXT15", "Fecha", R, above(10)),
                date(settings),
                caption(128, "FIXEDTEXT13", "&Masa Grasa (Kg)", R, above(0)),
                number(129, "NMGRASA", "UNDECIMAL", RF, above(0), settings),
                caption(130, "FIXEDTEXT12", "Masa Magra (&Kg)", R, above(1)),
                number(131, "NMMAGRA", "UNDECIMAL", RF, above(1), settings),
                caption(132, "FIXEDTEXT11", "Ag&ua Total (Kg)", R, above(2)),
                number(133, "NAGUA", "UNDECIMAL", RF, above(2), settings),
                caption(134, "FIXEDTEXT14", "&Impedancia(ohm)", R, above(3)),
                number(135, "NIMPEDANCIA", "UNDECIMAL", RF, above(3), settings),
                caption(136, "FIXEDTEXT9", "% Peso Habitual", L, below(0)),
                blackNumber(137, "NPCTPESOHAB", "UNDECIMAL", LF, below(0), settings),
                caption(138, "FIXEDTEXT5", "&IMC", L, below(1)),
                number(139, "NIMC", "UNDECIMAL", LF, below(1), settings, computed),
                caption(140, "FIXEDTEXT7", "&GEB (Kcal)", L, below(2)),
                number(141, "NGEB", "ENTEROKCAL", LF, below(2), settings, computed),
                caption(142, "FIXEDTEXT26", "ICC", L, below(3)),
                number(143, "NICC", "DOSDECIM", LF, below(3), settings, computed),
                caption(144, "FIXEDTEXT27", "&Sum. de Pliegues", M, below(0)),
                number(145, "NSUMPLIEGUES", "UNDECIMAL", MF, below(0), settings, computed),
                caption(146, "FIXEDTEXT25", "Area Musc. Brazo", M, below(1)),
                number(147, "NAMB", "UNDECIMAL", MF, below(1), settings, computed),
                caption(148, "FIXEDTEXT30", "% ideal de grasa", M, below(3)),
                idealText(),
                caption(150, "FIXEDTEXT31", "Grasa exceso (kg)", M, below(4)),
                blackNumber(151, "NEXCESOGRASA", "UNDECIMAL", MF, below(4), settings),
                button(152, "PBRECIBE", "Recibe los &Datos", QRect(R, 214, 80, 16)),
                button(153, "PBSEGMENTADO", "Análisis &Segmentado", QRect(450, 214, 80, 16)),
                rule(154, "RAYA", L, 160),
                rule(155, "RAYA1", M, 166),
                caption(156, "FTMMUSC", "&Masa Muscular (Kg)", R, above(5)),
                number(157, "NMMUSC", "UNDECIMAL", RF, above(5), settings),
                caption(158, "FTMOSEA", "Masa &Osea (Kg)", R, above(6)),
                number(159, "NMOSEA", "UNDECIMAL", RF, above(6), settings),
                caption(160, "FTPCTAGUA", "% de &Agua", R, above(4)),
                number(161, "NAGUAPCT", "UNDECIMAL", RF, above(4), settings),
                caption(162, "FTEDADMET", "&Edad Metabólica", R, above(8)),
                number(163, "NEDADMETAB", "UNDECIMAL", RF, above(8), settings),
                caption(164, "FTGRASAVISC", "Grasa &Visceral", R, above(7)),
                number(165, "NGRASAVISC", "UNDECIMAL", RF, above(7), settings),
                historyGrid(166, QRect(4, 3, 448, 234)),
                nuevoButton(167, QRect(462, 139, 66, 22), kRegular),
                seleccionaButton(168, QRect(462, 57, 66, 22), kRegular),
            },
            QStringLiteral("Consulta1.DBF")};
}

void dropLateTabStops(QWidget* page) {
    // Only ids 133 to 165 are visited, so the date (127) and fat and lean mass (129, 131) keep
    // their tab stops; the range runs from total water (133) to visceral fat (165).
    for (int id = 133; id <= 165; ++id) {
        QWidget* control = ui::controlById(page, id);
        // Only QLineEdit controls change, so the captions, buttons and rule in the range are
        // skipped, and qobject_cast gives null for a missing id; ClickFocus still lets a click
        // reach a field while Tab passes it by.
        if (qobject_cast<QLineEdit*>(control) != nullptr) control->setFocusPolicy(Qt::ClickFocus);
    }
}

}  // namespace vitaplena
