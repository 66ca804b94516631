#include "assessment/activity_section.h"

#include "controls/valor.h"
#include "record/field_positions.h"
#include "record/history_fields.h"
#include "record/section_rows.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

// 18 years, leap days included, as the record has always counted them.
constexpr int32_t kAdultDays = 6574;

const QString kMinor = QStringLiteral("LMENOR");
const QString kLevel = QStringLiteral("CBDIAGNOSTICO");
const QString kFactor = QStringLiteral("NFACTORACT");
const QString kTotal = QStringLiteral("NGET");
const char* const kHours[] = {"NDESCANSO", "NMUYLIGERA", "NLIGERA", "NMODERADA", "NINTENSA"};

// The date, the five hours and the factor are fields 2 to 8.
BARRAYSERVER::Row historyRow(const xbase::Table& table) {
    BARRAYSERVER::Row row{dateAt(table, 2)};
    for (size_t position = 3; position <= 8; ++position)
        row.append(numberAt(table, position));
    row.append(table.getNumber("GEB"));
    row.append(table.getNumber("GET"));
    return row;
}

void setMinor(SectionContext& context, DatedPageValues& page, bool minor) {
    page.set(kMinor, minor);
    context.facts.LMENOR = minor;
}

void initialised(SectionContext& context, DatedPageValues& page) {
    setMinor(context, page, minorConsultation(page, context));
    page.set(kLevel, 2);
}

// A row is laid out as it was worked out, whatever its day and the birth
// date now give: the user sees what is stored, not a row of one layout
// shown in the other's fields.
void loaded(SectionContext& context, DatedPageValues& page) {
    setMinor(context, page, minorsRow(page));
    page.set(kLevel, static_cast<int>(VALOR(page.value(kFactor))));
}

// A minor's consultation keeps the level chosen, an adult's the factor of
// the diary.
QVariant savedFactor(const DatedPageValues& page) {
    if (page.value(kMinor).toBool()) return static_cast<double>(VALOR(page.value(kLevel)));
    return VALORF(page.value(kFactor));
}

bool hasFactorAndTotal(const DatedPageValues& page) {
    return VALORF(page.value(kFactor)) != 0 && VALORF(page.value(kTotal)) != 0;
}

QString missingFactorOrTotal(const DatedPageValues& /*page*/, const PatientRecord& /*patient*/) {
    return QStringLiteral("faltan el factor de actividad o el gasto energético total");
}

void takeTotal(SectionContext& context, xbase::Table& table) {
    context.facts.NGET = table.getNumber("GET");
}

// A child's requirement comes from a level, not from a diary: hours the
// page holds for the adult's layout are not the child's.
SectionRow hours(const char* field, const char* property, const char* label) {
    SectionRow row = labelled(numberRow(field, property), QString::fromUtf8(label));
    row.refuseNegative = true;
    row.saved = [name = QString::fromLatin1(property)](const DatedPageValues& page) {
        return page.value(kMinor).toBool() ? QVariant(0.0) : page.value(name);
    };
    return row;
}

SectionRow energy(const char* field, const char* property, const char* label, bool refuseNegative) {
    SectionRow row = labelled(numberRow(field, property), QString::fromUtf8(label));
    row.refuseNegative = refuseNegative;
    return row;
}

SectionRow factor() {
    SectionRow row = hours("FACTORACT", "NFACTORACT", "Factor de Actividad");
    row.saved = savedFactor;
    return row;
}

}  // namespace

bool minorsRow(const DatedPageValues& page) {
    for (const char* hours : kHours) {
        if (VALORF(page.value(QString::fromLatin1(hours))) != 0) return false;
    }
    return true;
}

bool keepsStoredLayout(const DatedPageValues& page) {
    return !page.DFECHAF.empty() && !page.LMODIFICADO;
}

bool minorOnDay(xbase::Date birth, xbase::Date day) {
    if (birth.empty() || day.empty()) return false;
    return day.julian() - birth.julian() < kAdultDays;
}

// The age in years counts a birthday's month as reached from its first day,
// so it would count a new consultation as an adult's up to a month before
// the 18th birthday, while the same consultation stored loads as a minor's.
// The consultation's own date counts, not today: one dated back is laid out
// as it reloads once stored.
bool minorConsultation(const DatedPageValues& page, const SectionContext& context) {
    const xbase::Date birth = context.record.DNACIMIENTO;
    if (birth.empty()) return page.DFECHAF.empty() && context.facts.NEDAD < 18;
    return minorOnDay(birth, consultationDay(page, context.today));
}

bool storedInOtherLayout(const DatedPageValues& page, const SectionContext& context) {
    return keepsStoredLayout(page) &&
           page.value(kMinor).toBool() != minorConsultation(page, context);
}

xbase::Date consultationDay(const DatedPageValues& page, xbase::Date today) {
    if (!page.DFECHA.empty()) return page.DFECHA;
    return page.DFECHAF.empty() ? today : page.DFECHAF;
}

// A new patient's pages are started before the birth date is typed, at the
// age of 0: the layout and the reports must follow the age once it is known.
bool followPatientAge(DatedPageValues& page, SectionContext& context) {
    const bool minor =
        keepsStoredLayout(page) ? page.value(kMinor).toBool() : minorConsultation(page, context);
    const bool changed = page.value(kMinor).toBool() != minor;
    setMinor(context, page, minor);
    return changed;
}

std::unique_ptr<ConsultationSection> makeACTFISICA() {
    SectionDescription description{
        "ACTFISICA",
        "Consulta6.DBF",
        QStringLiteral("Estimación Gasto Energético"),
        {.open = 6, .start = 6, .reset = 3, .save = 6},
        historyFields("ACTFISICA"),
        historyRow,
        {hours("ACDESCANSO", "NDESCANSO", "Descanso"),
         hours("ACMUYLIGER", "NMUYLIGERA", "Muy Ligera"), hours("ACLIGERA", "NLIGERA", "Ligera"),
         hours("ACMODERADA", "NMODERADA", "Moderada"), hours("ACINTENSA", "NINTENSA", "Intensa"),
         factor(), energy("GEB", "NGEB", "Gasto Energético Basal", true),
         energy("GEA", "NGEA", "Gasto Energético Actividad", true),
         energy("GEYL", "NGEMBARAZO", "Embarazo / Lactancia", true),
         energy("GESYO", "NGSOBREPESO", "Rx Sobrepeso / Obesidad", false),
         energy("GEENF", "NGENFERMEDAD", "Ajuste", false),
         energy("GET", "NGET", "Gasto Energético Total", false)},
        {.initialisedBeforeClear = initialised,
         .loadedAfterClear = loaded,
         .furtherCondition = hasFactorAndTotal,
         .missingForSave = missingFactorOrTotal,
         .takeFacts = takeTotal}};
    return std::make_unique<ConsultationSection>(std::move(description));
}

}  // namespace vitaplena
