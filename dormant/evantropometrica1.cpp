/*
 * Builds the older anthropometric window from the kPairs table. Each entry is a caption and the
 * value field it names, placed by column and row. The layout puts the complexion list at row 0 of
 * the first column, then each pair's caption and field, then a push button below the computed
 * column. The constructor builds from that layout with the value controls' names. It then ties
 * each caption's mnemonic to its field, using the same names the table holds.
 */
#include "dormant/evantropometrica1.h"

#include <QLabel>

#include "dormant/dormant_controls.h"
#include "platform/ui/layout_builder.h"
#include "record/record_choices.h"
#include "record/windows/dated_page_controls.h"

namespace vitaplena {
namespace {

using dormant::Shade;
using ui::ControlKind;
using ui::ControlSpec;

// One 12-point face for every control and the window.
const ui::FontSpec kFont = dormant::faceAt(12);

// Three columns, each a caption and its field: the measures taken, the body
// composition, and what is worked out from them.
constexpr int kCaptionWidth = 72;
constexpr int kFieldWidth = 72;
constexpr int kHeight = 13;
constexpr int kMeasures = 6;
constexpr int kComposition = 182;
constexpr int kComputed = 358;

// Chooses in field() between a calculator edit, a date edit and a plain edit.
enum class Field { Number, Date, Text };

// A caption and the field it names. A field's own caption is its accessible
// name; a Number is a calculator edit of format.
struct Pair {
    int captionId;
    const char* captionName;
    const char* caption;
    Field kind;
    const char* name;
    const char* accessible;
    const char* format;
    Shade shade;
    int column;
    int row;
};

// Entry order sets the id sequence and push order; column and row alone set position. DFECHA comes
// fifth yet sits at composition row 5, below NIMPEDANCIA at row 3. DFECHA, NICC and CPCTIDEALGRASA
// get an empty accessible name.
const Pair kPairs[] = {
    {102, "FIXEDTEXT4", "&Estatura (cm):", Field::Number, "NALTURA", "Altura", "UNDECIMAL",
     Shade::No, kMeasures, 1},
    {104, "FIXEDTEXT6", "&Peso Actual (Kg):", Field::Number, "NPESO", "Peso", "DOSDECIM", Shade::No,
     kMeasures, 2},
    {106, "TXTCINTURA", "&Cintura (cm):", Field::Number, "NCINTURA", "Cintura", "UNDECIMAL",
     Shade::No, kMeasures, 3},
    {108, "FIXEDTEXT16", "&Cadera (cm)", Field::Number, "NCADERA", "Cadera", "UNDECIMAL", Shade::No,
     kMeasures, 4},
    {110, "FIXEDTEXT15", "Fecha", Field::Date, "DFECHA", "", "", Shade::Yes, kComposition, 5},
    {112, "FIXEDTEXT13", "&Masa Grasa (Kg)", Field::Number, "NMGRASA", "Masa Grasa", "UNDECIMAL",
     Shade::No, kComposition, 0},
    {114, "FIXEDTEXT12", "Masa Magra (&Kg)", Field::Number, "NMMAGRA", "Masa Magra", "UNDECIMAL",
     Shade::No, kComposition, 1},
    {116, "FIXEDTEXT11", "Ag&ua Total (Kg)", Field::Number, "NAGUA", "Agua", "UNDECIMAL", Shade::No,
     kComposition, 2},
    {118, "FIXEDTEXT14", "&Impedancia(ohm)", Field::Number, "NIMPEDANCIA", "Impedancia",
     "UNDECIMAL", Shade::No, kComposition, 3},
    {120, "FIXEDTEXT9", "% Peso Habitual", Field::Number, "NPCTPESOHAB", "Peso ", "UNDECIMAL",
     Shade::Yes, kComputed, 0},
    {122, "FIXEDTEXT5", "&IMC", Field::Number, "NIMC", "BMI", "UNDECIMAL", Shade::Yes, kComputed,
     1},
    {124, "FIXEDTEXT7", "&GEB (Kcal)", Field::Number, "NGEB", "BMR", "ENTEROKCAL", Shade::Yes,
     kComputed, 2},
    {126, "FIXEDTEXT26", "ICC", Field::Number, "NICC", "", "DOSDECIM", Shade::Yes, kComputed, 3},
    {128, "FIXEDTEXT29", "% grasa corporal", Field::Number, "NPCTGRASACORP", "pct grasa corporal",
     "UNDECIMAL", Shade::Yes, kComputed, 4},
    {130, "FIXEDTEXT30", "% ideal de grasa", Field::Text, "CPCTIDEALGRASA", "", "", Shade::Yes,
     kComputed, 5},
    {132, "FIXEDTEXT31", "Grasa exceso (kg)", Field::Number, "NEXCESOGRASA", "ExcesoGrasa",
     "UNDECIMAL", Shade::Yes, kComputed, 6},
};

// Rows step 22 from y 10; row 6 gives y 142.
constexpr int top(int row) {
    return 10 + 22 * row;
}

// A caption on the middle line of its field.
ControlSpec caption(int id, const char* name, const char* text, int column, int row) {
    // A caption shares its field's height of 13, so vertical centring lines it up with the field's
    // text.
    ControlSpec spec = dormant::control(id, name, ControlKind::FixedText, text,
                                        {column, top(row), kCaptionWidth, kHeight}, kFont);
    spec.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    return spec;
}

// The field starts 2 units after its caption. For example, kComputed row 2 gives x 358 + 74 = 432,
// y 54, 72 by 13.
QRect fieldAt(int column, int row) {
    return {column + kCaptionWidth + 2, top(row), kFieldWidth, kHeight};
}

// For a Number, calculator applies the shade first and named wraps outside it, so the accessible
// name is set after the base is painted. A date gets no accessible name.
ControlSpec field(const Pair& pair, NumberSettings& numbers) {
    const int id = pair.captionId + 1;
    const QRect du = fieldAt(pair.column, pair.row);
    if (pair.kind == Field::Number)
        return dormant::named(
            dormant::calculator(id, pair.name, pair.format, du, kFont, numbers, pair.shade),
            pair.accessible);
    if (pair.kind == Field::Text)
        return dormant::namedEdit(id, pair.name, ControlKind::Edit, pair.accessible, du, kFont,
                                  pair.shade);
    ControlSpec date = dateField(id, QString::fromLatin1(pair.name), du, kFont, numbers);
    return pair.shade == Shade::Yes ? dormant::shaded(std::move(date)) : date;
}

}  // namespace

ui::WindowLayout evantropometrica1Layout(NumberSettings& numbers) {
    // The complexion list sits outside kPairs, with hand-set ids 100 and 101; it takes row 0, so
    // the measures in kPairs start at row 1.
    std::vector<ControlSpec> controls{
        caption(100, "FIXEDTEXT1", "&Complexión:", kMeasures, 0),
        dormant::codedList(101, "NTIPOCUERPO", ACOMPLEXIONES(), fieldAt(kMeasures, 0), kFont),
    };
    // Caption then field for each pair gives ids ascending from 102 to 133.
    for (const Pair& pair : kPairs) {
        controls.push_back(
            caption(pair.captionId, pair.captionName, pair.caption, pair.column, pair.row));
        controls.push_back(field(pair, numbers));
    }
    // Id 134 follows the last pair. It is as wide as a caption plus its field, and its top at y
    // 204 is below row 6's bottom at 155.
    controls.push_back(
        dormant::control(134, "PBRECIBE", ControlKind::PushButton, "Recibe los &Datos de Tanita",
                         QRect(kComputed, 204, kCaptionWidth + 2 + kFieldWidth, 18), kFont));
    return {QStringLiteral("EVANTROPOMETRICA1"),
            QStringLiteral("Evaluación Antropométrica"),
            QSize(538, 242),
            kFont,
            {},
            std::move(controls)};
}

// The trailing QVariant is accepted and ignored.
EVANTROPOMETRICA1::EVANTROPOMETRICA1(NumberSettings& numbers, QWidget* owner, int controlId,
                                     xbase::Table* table, const QVariant&)
    : DataWindow(owner, controlId, table) {
    // The complexion list first, then every kPairs field in table order: 17 names.
    build(evantropometrica1Layout(numbers),
          dormant::namesOf({"NTIPOCUERPO", "NALTURA", "NPESO", "NCINTURA", "NCADERA", "DFECHA",
                            "NMGRASA", "NMMAGRA", "NAGUA", "NIMPEDANCIA", "NPCTPESOHAB", "NIMC",
                            "NGEB", "NICC", "NPCTGRASACORP", "CPCTIDEALGRASA", "NEXCESOGRASA"}));
    // Each caption's mnemonic reaches its field.
    ui::require<QLabel>(this, QStringLiteral("FIXEDTEXT1"))
        ->setBuddy(ui::require(this, QStringLiteral("NTIPOCUERPO")));
    // Each lookup needs the caption and field already built, so this loop must follow build.
    for (const Pair& pair : kPairs)
        ui::require<QLabel>(this, QString::fromLatin1(pair.captionName))
            ->setBuddy(ui::require(this, QString::fromLatin1(pair.name)));
}

void EVANTROPOMETRICA1::PBRECIBE() {}

}  // namespace vitaplena
