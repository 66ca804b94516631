#include "assessment/anthropometry_section.h"

#include <QVariantList>
#include <string>
#include <utility>
#include <vector>

#include "assessment/body_indicators.h"
#include "controls/valor.h"
#include "record/field_positions.h"
#include "record/history_fields.h"
#include "record/section_rows.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

// The segmental fields come after the 26 of the older layout.
constexpr size_t kSegmentFields = 27;

QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

// A measure that cannot be below 0, labelled as the page captions it.
SectionRow measure(std::string field, const char* property, const char* label,
                   Conversion conversion = Conversion::Decimal) {
    SectionRow row = labelled(numberRow(std::move(field), property, conversion), utf8(label));
    row.refuseNegative = true;
    return row;
}

// A value the page works out, which a negative input may make negative.
SectionRow indicator(std::string field, const char* property, const char* label) {
    return labelled(numberRow(std::move(field), property, Conversion::Decimal), utf8(label));
}

SectionRow frame() {
    SectionRow row = measure("COMPLEXION", "NTIPOCUERPO", "Complexión");
    row.fresh = std::nullopt;
    return row;
}

double upperIdealFat(const DatedPageValues& page) {
    const QVariantList range = page.value(QString::fromLatin1(anthropometry::kIdealRange)).toList();
    return range.size() == 2 ? VALORF(range[1]) : 0.0;
}

// Written from the page's ideal range, never read back, kept when new.
SectionRow upperIdeal() {
    return {.field = "PCTIDEALGR",
            .property = QString::fromLatin1(anthropometry::kIdealRange),
            .conversion = Conversion::Decimal,
            .loaded = false,
            .saved = [](const DatedPageValues& page) { return QVariant(upperIdealFat(page)); },
            .label = utf8("% ideal de grasa")};
}

struct Segment {
    const char* suffix;
    const char* where;
};

constexpr Segment kLimbs[] = {{"PD", "pierna derecha"},
                              {"PI", "pierna izquierda"},
                              {"BD", "brazo derecho"},
                              {"BI", "brazo izquierdo"}};
constexpr Segment kTrunk{"TR", "tronco"};

SectionRow segment(const std::string& fieldStem, const std::string& memberStem, const char* what,
                   const Segment& where, Conversion conversion) {
    SectionRow row = numberRow(fieldStem + where.suffix, "", conversion);
    row.property = QString::fromStdString(memberStem + where.suffix);
    if (conversion == Conversion::DecimalLoadedWhole) row.fresh = QVariant(0);
    row.leastFields = kSegmentFields;
    row.refuseNegative = true;
    row.label = utf8(what) + u' ' + utf8(where.where);
    return row;
}

// The analyser's values by segment, in the table's order: the impedance
// of each limb, then % fat, fat, lean and muscle mass of each limb and the
// trunk.
void addSegments(std::vector<SectionRow>& rows) {
    for (const Segment& limb : kLimbs)
        rows.push_back(
            segment("IMPEDANC", "NIMPEDANCIA", "Impedancia", limb, Conversion::DecimalLoadedWhole));
    const struct {
        const char* field;
        const char* member;
        const char* what;
    } measures[] = {{"PCTGRASA", "NPCTGRASACORP", "% grasa"},
                    {"MSAGRASA", "NMGRASA", "Masa grasa"},
                    {"MSAMAGRA", "NMMAGRA", "Masa magra"},
                    {"MSAMUSCE", "NMMUSCE", "Masa muscular"}};
    for (const auto& m : measures) {
        for (const Segment& limb : kLimbs)
            rows.push_back(segment(m.field, m.member, m.what, limb, Conversion::Decimal));
        rows.push_back(segment(m.field, m.member, m.what, kTrunk, Conversion::Decimal));
    }
}

std::vector<SectionRow> sectionRows() {
    std::vector<SectionRow> rows = {
        frame(),
        measure("ESTATURA", "NALTURA", "Estatura (cm)", Conversion::Whole),
        measure("PESO", "NPESO", "Peso Actual (Kg)"),
        indicator("IMC", "NIMC", "IMC"),
        measure("CINTURA", "NCINTURA", "Cintura (cm)"),
        measure("CADERA", "NCADERA", "Cadera (cm)"),
        measure("BRAZO", "NBRAZO", "Brazo (cm)"),
        measure("MUNECA", "NMUNECA", "Muñeca (cm)"),
        indicator("GEB", "NGEB", "GEB (Kcal)"),
        measure("IMPEDANCIA", "NIMPEDANCIA", "Impedancia(ohm)"),
        measure("MASAGRASA", "NMGRASA", "Masa Grasa (Kg)"),
        measure("MASAMAGRA", "NMMAGRA", "Masa Magra (Kg)"),
        measure("AGUATOTAL", "NAGUA", "Agua Total (Kg)"),
        measure("PBICIPITAL", "NBICIPITAL", "Panículo bicipital (mm)"),
        measure("PTRICIPITA", "NTRICIPITAL", "Panículo Tricipital"),
        measure("PSUBESCAPU", "NSUBESCAPULAR", "P. Subescapular"),
        measure("PSUPRAILIA", "NSUPRAILIACO", "P. Suprailíaco (mm)"),
        measure("SUMAPLIEGS", "NSUMPLIEGUES", "Sum. de Pliegues"),
        indicator("ICC", "NICC", "ICC"),
        measure("AREAMBRAZO", "NAMB", "Area Musc. Brazo"),
        measure("PCTGRACORP", "NPCTGRASACORP", "% grasa corporal"),
        upperIdeal(),
        indicator("GRASAEXESO", "NEXCESOGRASA", "Grasa exceso (kg)"),
    };
    addSegments(rows);
    // Shown only: the page writes the range's text again whenever it shows it.
    SectionRow idealText = textRow("", "CPCTIDEALGRASA");
    idealText.loaded = false;
    rows.push_back(std::move(idealText));
    return rows;
}

// Height, weight, index, the four circumferences, the four skinfolds and
// their sum, by their places in the table.
constexpr size_t kHistoryPositions[] = {4, 5, 6, 8, 9, 10, 11, 17, 18, 19, 20, 21};

BARRAYSERVER::Row historyRow(const xbase::Table& table) {
    BARRAYSERVER::Row row{dateAt(table, 2)};
    for (const size_t position : kHistoryPositions)
        row.push_back(numberAt(table, position));
    return row;
}

double pageNumber(const DatedPageValues& page, const char* property) {
    return VALORF(page.value(QString::fromLatin1(property)));
}

// A new evaluation has no weight yet, so neither the window's measures nor
// a % of habitual weight (one shown for the patient before stays otherwise).
void clearMeasures(SectionContext& context, DatedPageValues& page) {
    context.facts.NGEB = 0;
    context.facts.NIMC = 0;
    context.facts.NPESO = 0;
    page.set(QString::fromLatin1(anthropometry::kHabitualWeightPercentage), 0.0);
}

// The window takes the loaded evaluation's measures; the % of habitual
// weight follows the weight loaded, after the flag was cleared, as the
// page's own computation would (0 for a patient without a habitual weight).
void takeLoadedMeasures(SectionContext& context, DatedPageValues& page) {
    context.facts.NGEB = pageNumber(page, "NGEB");
    context.facts.NIMC = pageNumber(page, "NIMC");
    context.facts.NPESO = pageNumber(page, "NPESO");
    page.set(QString::fromLatin1(anthropometry::kHabitualWeightPercentage),
             habitualWeightPercentage(context.facts.NPESO, context.record.NPESOHABITUAL));
}

// The basal energy is worked out from the weight and the age, which a
// patient without a birth date lacks however much is typed on the page.
QString missingBasalEnergy(const DatedPageValues& page, const PatientRecord& patient) {
    const QString measures = QStringLiteral("el peso y la estatura");
    const QString birth = QStringLiteral("la fecha de nacimiento en Datos Personales");
    const bool measured = pageNumber(page, "NPESO") > 0 && pageNumber(page, "NALTURA") > 0;
    QString wanted = measures;
    if (patient.DNACIMIENTO.empty())
        wanted = measured ? birth : birth + QStringLiteral(", ") + measures;
    return QStringLiteral("falta el gasto energético basal (GEB); escriba %1 para calcularlo")
        .arg(wanted);
}

void takeNewestMeasures(SectionContext& context, xbase::Table& table) {
    context.facts.NGEB = table.getNumber("GEB");
    context.facts.NIMC = table.getNumber("IMC");
    context.facts.NPESO = table.getNumber("PESO");
}

}  // namespace

std::unique_ptr<ConsultationSection> makeEVANTROPOMETRICA() {
    SectionSteps steps{
        .initialisedAfterClear = clearMeasures,
        .loadedAfterClear = takeLoadedMeasures,
        .furtherCondition =
            [](const DatedPageValues& page) { return pageNumber(page, "NGEB") != 0; },
        .missingForSave = missingBasalEnergy,
        .takeFacts = takeNewestMeasures};
    SectionDescription description{"EVANTROPOMETRICA",
                                   "Consulta1.DBF",
                                   QStringLiteral("Evaluación Antropométrica"),
                                   {.open = 1, .start = 1, .reset = 2, .save = 1},
                                   historyFields("EVANTROPOMETRICA"),
                                   historyRow,
                                   sectionRows(),
                                   std::move(steps)};
    return std::make_unique<ConsultationSection>(std::move(description));
}

}  // namespace vitaplena
