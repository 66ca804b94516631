/*
 * Keeps the guide page's state between the widgets and the tables. Edits (startEdit,
 * acceptEquivalents, setShares, startNew) set the page values and the flags calcEquiv_, modFats_,
 * modSugars_ and asStored_. CALCULOS reads these with the facts' energy, runs the calculation and
 * hands the result to the page and facts through PASADATOS. load reads one Consulta9 record and
 * its Consulta8 rows, then infers which fats or sugars rows were typed. checkSave tries the locks
 * before store writes the rows and then the record.
 */
#include "diet/guide_section.h"

#include <cmath>
#include <utility>

#include "controls/valor.h"
#include "platform/ui/date_text.h"
#include "record/fact_copies.h"
#include "record/history_fields.h"
#include "record/record_error.h"
#include "xbase/table.h"
#include "xbase/value.h"

namespace vitaplena {
namespace {

const char* const kRows = "Consulta8.DBF";
constexpr size_t kTotalRow = 17;
// These are 1-based, matching the row numbers startEdit receives.
constexpr int kFatsRow = 13;
constexpr int kSugarsRow = 14;
// The widest value an N6.1 field of the guide's tables holds.
constexpr double kWidest = 9999.9;

const QString kProtein = QStringLiteral("NPCTPROT");
const QString kLipids = QStringLiteral("NPCTLIPIDOS");
const QString kCarbohydrate = QStringLiteral("NPCTHDEC");
const QString kEnergy = QStringLiteral("NGET");

int patientOf(const SectionContext& context) {
    return static_cast<int>(context.record.NNUMPAC);
}

std::string rowKey(int patient, xbase::Date date, int group) {
    std::string number = std::to_string(group);
    // The group pads to two characters: 5 becomes " 5" and 14 stays "14", so every row key has the
    // same length after the consultation key.
    if (number.size() < 2) number.insert(0, 2 - number.size(), ' ');
    return consultationKey(patient, date) + number;
}

double roundedOne(double value) {
    return std::round(value * 10) / 10;
}

// The equivalents the facts take from the guide: the sum of the rows
// (1-based) of each food group.
const std::pair<const char*, std::vector<int>> kHandedRows[] = {
    {"NEVERDURAS", {1}},    {"NEFRUTAS", {2}},         {"NECEREAL", {3, 4}},
    {"NELEGUMINOSAS", {5}}, {"NECARNE", {6, 7, 8, 9}}, {"NELECHE", {10, 11, 12}},
    {"NEGRASAS", {13}},     {"NEAZUCAR", {14}},        {"NEETANOL", {16}},
};

}  // namespace

GuideSection::GuideSection(std::shared_ptr<EquivalentsSource> source)
    : DatedSection(kGuidePage, "Consulta9.DBF", historyFields(kGuidePage),
                   {.open = 9, .start = 8, .reset = 11, .save = 11}),
      source_(std::move(source)) {
    // The defaults match initialise: shares 15/25/60 and no energy until a guide is loaded or
    // started.
    page().set(kProtein, 15.0);
    page().set(kLipids, 25.0);
    page().set(kCarbohydrate, 60.0);
    page().set(kEnergy, 0.0);
}

double GuideSection::NGET() const {
    return VALORF(page().value(kEnergy));
}

std::vector<BARRAYSERVER::Row> GuideSection::gridRows() {
    const FoodGroups* groups = source_->groups();
    const QDate date = ui::toQDate(page().DFECHA);
    std::vector<BARRAYSERVER::Row> grid;
    for (size_t n = 0; n < kGuideRows; ++n) {
        const GuideRow& row = rows_[n];
        // Without a readable group table the name and share show empty; Grupo is the 1-based row
        // number.
        grid.push_back({date, groups ? (*groups)[n].GRUPO : QString(), double(n + 1),
                        groups ? (*groups)[n].PCT : 0.0, row.NUMEQUIV, row.KCAL, row.PROTEINA,
                        row.LIPIDOS, row.HDEC});
    }
    return grid;
}

void GuideSection::startEdit(int row) {
    // The flag stays set even if the edit is cancelled, until initialise or load clears it.
    if (row == kFatsRow) modFats_ = true;
    if (row == kSugarsRow) modSugars_ = true;
}

void GuideSection::acceptEquivalents(int row, double value) {
    // checkedEquivalents throws before anything changes, and rows_.at throws std::out_of_range for
    // a row outside 1-20.
    const double kept = checkedEquivalents(value);
    rows_.at(static_cast<size_t>(row - 1)).NUMEQUIV = kept;
    page().LMODIFICADO = true;
    // Clearing asStored_ lets a FormShown trigger recompute a loaded guide.
    asStored_ = false;
}

void GuideSection::setShares(double protein, double lipids) {
    page().set(kProtein, protein);
    page().set(kLipids, lipids);
    page().LMODIFICADO = true;
    // Rows 1-12 must follow the new shares, so the next calculation derives them again.
    calcEquiv_ = true;
    asStored_ = false;
}

void GuideSection::startNew(SectionContext& context) {
    initialise(context);
    // The energy comes from the facts as MIREDONDEO gives it, and the page is marked modified so
    // that a save stores it.
    page().set(kEnergy, VALORF(MIREDONDEO(context.facts.NGET, true, 50)));
    page().LMODIFICADO = true;
}

void GuideSection::takeEnergy(SectionContext& context) {
    const double window = context.facts.NGET;
    const bool today = page().DFECHA == context.today;
    // A guide dated today takes the facts' energy whatever it holds. If the calculation then
    // refuses, CALCULOS puts back the energy it had.
    if (NGET() == 0 || (window > 0 && window != NGET()) || today)
        page().set(kEnergy, VALORF(MIREDONDEO(window, true, 50)));
}

bool GuideSection::datedTodayOrUndated(const SectionContext& context) const {
    return page().DFECHA.empty() || page().DFECHA == context.today;
}

bool GuideSection::followsEnergy(const SectionContext& context) const {
    const double window = context.facts.NGET;
    // Compares the facts' energy, rounded the way takeEnergy would set it, with the guide's.
    return datedTodayOrUndated(context) && window > 0 &&
           VALORF(MIREDONDEO(window, true, 50)) != NGET();
}

bool GuideSection::calledFor(const SectionContext& context, GuideTrigger trigger) const {
    switch (trigger) {
        case GuideTrigger::FormShown:
            // A loaded, untouched guide dated today or undated is recomputed only when its energy
            // lags the facts; any other such guide is recomputed each time it is shown.
            return datedTodayOrUndated(context) && (!asStored_ || followsEnergy(context));
        case GuideTrigger::EnergyFollowed:
            return followsEnergy(context);
        case GuideTrigger::SharesChanged:
            return NGET() > 0;
        case GuideTrigger::CellAccepted:
        case GuideTrigger::NewGuide:
            return true;
    }
    // This return is reached only for a value outside the enum.
    return true;
}

GuideOutcome GuideSection::CALCULOS(SectionContext& context, GuideTrigger trigger) {
    if (!calledFor(context, trigger)) return {};
    const FoodGroups* groups = source_->groups();
    // A missing group table is reported as the source's fault, with nothing computed.
    if (groups == nullptr) return {false, false, source_->takeFault()};
    // Kept before takeEnergy so that a refusal can restore it and energyChanged can compare
    // against it.
    const double energyBefore = NGET();
    takeEnergy(context);
    GuideRequest request{.NGET = NGET(),
                         .NPCTPROT = VALORF(page().value(kProtein)),
                         .NPCTLIPIDOS = VALORF(page().value(kLipids)),
                         .NUMEQUIV = {},
                         .LCALCEQUIV = calcEquiv_,
                         .LMODGRASAS = modFats_,
                         .LMODAZUCARES = modSugars_};
    for (size_t n = 0; n < kGuideRows; ++n)
        request.NUMEQUIV[n] = rows_[n].NUMEQUIV;
    FoodGuide guide;
    try {
        // Rows 1-12 come from the shares only while calcEquiv_ is set; otherwise the rows typed or
        // loaded are kept.
        guide = vitaplena::CALCULOS(*groups, request);
    } catch (const GuideRefused& refusal) {
        page().set(kEnergy, energyBefore);
        return refused(context, refusal.message());
    }
    rows_ = guide.rows;
    page().set(kCarbohydrate, guide.NPCTHDEC);
    PASADATOS(context);
    // Later calculations keep rows 1-12 until setShares or initialise sets calcEquiv_ again.
    calcEquiv_ = false;
    asStored_ = false;
    lastRefusal_.clear();
    // A guide that started with no energy is not reported as changed: 0 to 2000 is not, while 1800
    // to 2000 is.
    const bool energyChanged = energyBefore > 0 && NGET() != energyBefore;
    if (energyChanged) page().LMODIFICADO = true;
    return {true, energyChanged, {}};
}

// A refusal is told once for the same energy, date and shares: the box that
// tells it must not bring it back when it closes.
GuideOutcome GuideSection::refused(SectionContext& context, const QString& message) {
    const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6")
                            .arg(context.facts.NGET)
                            .arg(NGET())
                            .arg(QString::fromStdString(page().DFECHA.dtos()))
                            .arg(VALORF(page().value(kProtein)))
                            .arg(VALORF(page().value(kLipids)))
                            .arg(message);
    // Any change to the facts' or guide's energy, the date, the shares or the text makes a new
    // key, so the refusal is told again.
    if (key == lastRefusal_) return {};
    lastRefusal_ = key;
    return {false, false, message};
}

void GuideSection::PASADATOS(SectionContext& context) {
    for (const auto& [property, rows] : kHandedRows) {
        double sum = 0;
        // NECARNE, for instance, sums rows 6-9, so 2+1+0+1 gives 4. Rows 15 and 17 go to no fact.
        for (const int row : rows)
            sum += rows_[static_cast<size_t>(row - 1)].NUMEQUIV;
        page().set(QString::fromLatin1(property), sum);
    }
    copyGuide(page(), context.facts);
}

void GuideSection::initialise(SectionContext& context) {
    DatedPageValues& values = page();
    // An empty DFECHAF marks the guide as never stored.
    values.DFECHAF = {};
    values.DFECHA = context.today;
    values.LMODIFICADO = false;
    values.set(kProtein, 15.0);
    values.set(kLipids, 25.0);
    values.set(kCarbohydrate, 60.0);
    values.set(kEnergy, 0.0);
    rows_ = {};
    // A blank guide has nothing typed or stored: every row is derived.
    calcEquiv_ = true;
    modFats_ = false;
    modSugars_ = false;
    asStored_ = false;
    lastRefusal_.clear();
}

void GuideSection::load(SectionContext& context) {
    xbase::Table& records = table(context);
    DatedPageValues& values = page();
    const xbase::Date date = records.getDate("FECHA");
    values.DFECHA = date;
    // DFECHAF takes the loaded date, marking the guide as stored.
    values.DFECHAF = date;
    values.set(kProtein, records.getNumber("PCTPROTEIN"));
    values.set(kLipids, records.getNumber("PCTLIPIDOS"));
    values.set(kCarbohydrate, records.getNumber("PCTHDEC"));
    values.set(kEnergy, records.getNumber("GENERTOT"));
    // Cleared first, so a group with no Consulta8 row shows zeros rather than the previous guide's
    // values.
    rows_ = {};
    xbase::Table& lines = context.tables.table(kRows);
    const int patient = patientOf(context);
    lines.seek(xbase::Value::character(consultationKey(patient, date)), true);
    // Reads only while the rows belong to the same patient and date; group numbers outside 1-20
    // are skipped.
    for (; !lines.eof() && lines.getNumber("NUMERO") == patient && lines.getDate("FECHA") == date;
         lines.skip()) {
        const auto group = static_cast<int>(lines.getNumber("GRUPO"));
        if (group < 1 || group > static_cast<int>(kGuideRows)) continue;
        rows_[static_cast<size_t>(group - 1)] = {
            lines.getNumber("NUMEQUIV"), lines.getNumber("KCAL"), lines.getNumber("PROTEINA"),
            lines.getNumber("LIPIDOS"), lines.getNumber("HDEC")};
    }
    values.LMODIFICADO = false;
    // The guide shows as stored: the next calculation keeps its rows 1-12,
    // and the fats and sugars typed in it.
    calcEquiv_ = false;
    // This needs the energy, shares and rows read above, so it runs after them.
    takeTypedRows();
    asStored_ = true;
    lastRefusal_.clear();
    // PASADATOS runs last, so the facts receive the loaded rows.
    PASADATOS(context);
}

// A guide stored keeps no mark of what was typed in it: a fats or sugars
// row that is not what its rule gives was, and a calculation for another
// energy must not derive it away. Without the group table nothing is
// computed, so nothing needs telling.
void GuideSection::takeTypedRows() {
    // Both flags are cleared first, so with no group table or a refused rule neither row counts as
    // typed.
    modFats_ = false;
    modSugars_ = false;
    const FoodGroups* groups = source_->groups();
    if (groups == nullptr) return;
    GuideRequest stored;
    stored.NGET = NGET();
    stored.NPCTPROT = VALORF(page().value(kProtein));
    stored.NPCTLIPIDOS = VALORF(page().value(kLipids));
    for (size_t n = 0; n < kGuideRows; ++n)
        stored.NUMEQUIV[n] = rows_[n].NUMEQUIV;
    const TypedRows typed = typedFatsAndSugars(*groups, stored);
    modFats_ = typed.fats;
    modSugars_ = typed.sugars;
}

void GuideSection::buildHistory(SectionContext& context) {
    xbase::Table& records = table(context);
    std::vector<BARRAYSERVER::Row> rows;
    // Collects rows from the current record onward while onPatient holds.
    for (; onPatient(context); records.skip()) {
        rows.push_back({ui::toQDate(records.getDate("FECHA")), records.getNumber("TKCAL"),
                        records.getNumber("TPROTEINAS"), records.getNumber("TLIPIDOS"),
                        records.getNumber("THDEC")});
    }
    history().USE(std::move(rows));
}

std::optional<QString> GuideSection::verifyCaption() const {
    return QStringLiteral("Guía Alimentaria");
}

QString GuideSection::missingForSave(const PatientRecord& /*patient*/) const {
    return QStringLiteral("no tiene Gasto Energético Total");
}

bool GuideSection::seekRow(SectionContext& context, int group) {
    return context.tables.table(kRows).seek(
        xbase::Value::character(rowKey(patientOf(context), page().DFECHA, group)));
}

void GuideSection::checkValues(SectionContext& /*context*/) {
    // NGET is checked against 999999, and every row value, once rounded to one decimal, against
    // 9999.9. So 9999.94 passes, while 9999.96 becomes 10000.0 and is refused.
    bool wide = NGET() > 999999;
    for (const GuideRow& row : rows_) {
        for (const double value : {row.NUMEQUIV, row.KCAL, row.PROTEINA, row.LIPIDOS, row.HDEC})
            wide = wide || std::abs(roundedOne(value)) > kWidest;
    }
    if (wide)
        throw RecordError(
            QStringLiteral("Guardar guía alimentaria"),
            QStringLiteral("La guía alimentaria tiene valores demasiado grandes para guardarse "
                           "(más de 9,999.9); corrija el número de equivalentes."));
}

void GuideSection::checkSave(SectionContext& context) {
    checkValues(context);
    // Each lock is taken around an empty action, so a lock that cannot be had fails here before
    // store writes anything.
    if (locateTarget(context)) underLock(table(context), [] {});
    for (int group = 1; group <= static_cast<int>(kGuideRows); ++group) {
        if (seekRow(context, group)) underLock(context.tables.table(kRows), [] {});
    }
}

void GuideSection::store(SectionContext& context, bool asNew) {
    // Rows are never written for a date whose guide record is missing and
    // may not be made.
    if (!asNew && !locateTarget(context)) return;
    // The 20 rows are written before DatedSection::store writes the Consulta9 record.
    for (int group = 1; group <= static_cast<int>(kGuideRows); ++group)
        storeRow(context, group);
    DatedSection::store(context, asNew);
}

void GuideSection::storeRow(SectionContext& context, int group) {
    xbase::Table& lines = context.tables.table(kRows);
    const FoodGroups* groups = source_->groups();
    const GuideRow& row = rows_[static_cast<size_t>(group - 1)];
    const auto put = [&] {
        // ENERGIA stores the group's energy share, or 0 while the group table is faulty; only
        // NUMEQUIV is rounded here.
        lines.putNumber("ENERGIA", groups ? (*groups)[static_cast<size_t>(group - 1)].PCT : 0.0);
        lines.putNumber("NUMEQUIV", roundedOne(row.NUMEQUIV));
        lines.putNumber("KCAL", row.KCAL);
        lines.putNumber("PROTEINA", row.PROTEINA);
        lines.putNumber("LIPIDOS", row.LIPIDOS);
        lines.putNumber("HDEC", row.HDEC);
        lines.commit();
    };
    // An existing row is rewritten in place under its lock; otherwise a new row gets its key
    // fields before the values.
    if (seekRow(context, group)) {
        underLock(lines, put);
        return;
    }
    lines.append();
    lines.putNumber("NUMERO", context.record.NNUMPAC);
    lines.putDate("FECHA", page().DFECHA);
    lines.putNumber("GRUPO", group);
    put();
    // The appended record is unlocked once committed.
    lines.unlockRecord(lines.recno());
}

void GuideSection::putValues(SectionContext& /*context*/, xbase::Table& table) {
    // The Consulta9 totals come from guide row 18.
    const GuideRow& total = rows_[kTotalRow];
    table.putNumber("GENERTOT", NGET());
    table.putNumber("PCTPROTEIN", VALORF(page().value(kProtein)));
    table.putNumber("PCTLIPIDOS", VALORF(page().value(kLipids)));
    table.putNumber("PCTHDEC", VALORF(page().value(kCarbohydrate)));
    table.putNumber("TKCAL", total.KCAL);
    table.putNumber("TPROTEINAS", total.PROTEINA);
    table.putNumber("TLIPIDOS", total.LIPIDOS);
    table.putNumber("THDEC", total.HDEC);
}

std::vector<ArrayField> guideGridFields() {
    // NumEquiv N4.1 holds at most 99.9, the bound checkedEquivalents enforces.
    return {{QStringLiteral("Fecha"), 'D', 8, 0},    {QStringLiteral("NGrupo"), 'C', 40, 0},
            {QStringLiteral("Grupo"), 'N', 2, 0},    {QStringLiteral("Energia"), 'N', 4, 1},
            {QStringLiteral("NumEquiv"), 'N', 4, 1}, {QStringLiteral("Kcal"), 'N', 6, 1},
            {QStringLiteral("Proteina"), 'N', 5, 1}, {QStringLiteral("Lipidos"), 'N', 5, 1},
            {QStringLiteral("HdeC"), 'N', 6, 1}};
}

RecordPage guidePage() {
    return {kGuidePage, QStringLiteral("Guía Alimentaria"), 9, true};
}

}  // namespace vitaplena
