/*
 * Computes the food-equivalent guide. checkRequest refuses impossible input, and CALCULOS turns
 * the shares into gram targets. CALCULOS then fills rows 1-17 one by one through equivalents,
 * adding each into a running total that the fats and sugars rules read. It ends by setting the
 * total, adequacy and energy-share rows. typedFatsAndSugars reruns CALCULOS with one rule switched
 * on at a time, and checkedEquivalents bounds a typed value.
 */
#include "diet/food_guide.h"

#include <algorithm>
#include <cmath>

namespace vitaplena {
namespace {

// Indices are 0-based: kFats is guide row 13 and kSugars is row 14. kFoodRows equals kTotal
// because the loop over rows 1-17 ends where the totals row starts.
constexpr size_t kFats = 12;
constexpr size_t kSugars = 13;
constexpr size_t kFoodRows = 17;
constexpr size_t kTotal = 17;
constexpr size_t kAdequacy = 18;
constexpr size_t kShare = 19;

double round0(double value) {
    return std::round(value);
}

double round1(double value) {
    return std::round(value * 10) / 10;
}

struct Targets {
    double protein;
    double lipids;
    double carbohydrate;
};

void checkRequest(const GuideRequest& request) {
    if (request.NGET <= 0)
        throw GuideRefused(
            QStringLiteral("No tiene Gasto Energético Total por lo tanto no se calcula la guía"));
    if (request.NPCTPROT < 0 || request.NPCTLIPIDOS < 0 ||
        request.NPCTPROT + request.NPCTLIPIDOS > 100)
        throw GuideRefused(QStringLiteral(
            "Los porcentajes de proteína y lípidos no pueden ser negativos ni sumar más de 100; "
            "no se calcula la guía"));
}

// Column 5 of row n: from the energy distribution, from what the rows
// before it leave missing, or as it stands.
double equivalents(const FoodGroups& groups, const GuideRequest& request, const Targets& targets,
                   const GuideRow& total, size_t n) {
    const FoodGroup& group = groups[n];
    // NGET 2000, PCT 15 and EQKCAL 100 give round(300000/10000) = 3 equivalents.
    if (request.LCALCEQUIV && n < 12)
        return round0(request.NGET * group.PCT / (group.EQKCAL * 100));
    // Here total holds rows 1-12 only: a 55.6 g lipid target, 40 g brought and EQLIP 5 give
    // round(3.1) = 3, and a surplus gives 0. Sugars run next, so their gap already counts the fats
    // row.
    if (n == kFats && !request.LMODGRASAS)
        return std::max(0.0, round0((targets.lipids - total.LIPIDOS) / group.EQLIP));
    if (n == kSugars && !request.LMODAZUCARES)
        return std::max(0.0, round0((targets.carbohydrate - total.HDEC) / group.EQHC));
    return round1(request.NUMEQUIV[n]);
}

GuideRow adequacy(const GuideRow& total, double NGET, const Targets& targets) {
    // Targets are floored at 1 g so that a 0 per cent share cannot divide by zero.
    return {0, round1(100 * total.KCAL / NGET),
            round1(100 * total.PROTEINA / std::max(targets.protein, 1.0)),
            round1(100 * total.LIPIDOS / std::max(targets.lipids, 1.0)),
            round1(100 * total.HDEC / std::max(targets.carbohydrate, 1.0))};
}

GuideRow energyShare(const GuideRow& total) {
    const double kcal = std::max(total.KCAL, 1.0);
    return {0, 100, round1(400 * total.PROTEINA / kcal), round1(900 * total.LIPIDOS / kcal),
            round1(400 * total.HDEC / kcal)};
}

}  // namespace

GuideRefused::GuideRefused(const QString& message) : std::runtime_error(message.toStdString()) {}

QString GuideRefused::message() const {
    return QString::fromStdString(what());
}

FoodGuide CALCULOS(const FoodGroups& groups, const GuideRequest& request) {
    checkRequest(request);
    FoodGuide guide;
    guide.NPCTHDEC = 100 - (request.NPCTPROT + request.NPCTLIPIDOS);
    // Per cent of kcal becomes grams at 4 or 9 kcal per gram: 15 per cent of 2000 kcal is 75 g of
    // protein.
    const Targets targets{request.NPCTPROT * request.NGET / 400,
                          request.NPCTLIPIDOS * request.NGET / 900,
                          guide.NPCTHDEC * request.NGET / 400};
    GuideRow total;
    for (size_t n = 0; n < kFoodRows; ++n) {
        const double count = equivalents(groups, request, targets, total, n);
        const FoodGroup& group = groups[n];
        guide.rows[n] = {count, count * group.EQKCAL, count * group.EQPROT, count * group.EQLIP,
                         count * group.EQHC};
        total.KCAL += guide.rows[n].KCAL;
        total.PROTEINA += guide.rows[n].PROTEINA;
        total.LIPIDOS += guide.rows[n].LIPIDOS;
        total.HDEC += guide.rows[n].HDEC;
    }
    guide.rows[kTotal] = total;
    guide.rows[kAdequacy] = adequacy(total, request.NGET, targets);
    guide.rows[kShare] = energyShare(total);
    // These rows were built with NUMEQUIV 0, so they take the request's values.
    for (const size_t n : {kTotal, kAdequacy, kShare})
        guide.rows[n].NUMEQUIV = round1(request.NUMEQUIV[n]);
    return guide;
}

TypedRows typedFatsAndSugars(const FoodGroups& groups, const GuideRequest& stored) {
    GuideRequest rule = stored;
    // Rows 1-12 stay as stored in both runs, so only the tested rule can differ from the stored
    // guide.
    rule.LCALCEQUIV = false;
    // Each row's rule with the other row kept as stored.
    const auto ruleGives = [&](size_t row) {
        rule.LMODGRASAS = row != kFats;
        rule.LMODAZUCARES = row != kSugars;
        return CALCULOS(groups, rule).rows[row].NUMEQUIV;
    };
    const auto typed = [&](size_t row) {
        return std::abs(ruleGives(row) - round1(stored.NUMEQUIV[row])) >= 0.05;
    };
    try {
        return {typed(kFats), typed(kSugars)};
    } catch (const GuideRefused&) {
        return {};
    }
}

double checkedEquivalents(double value) {
    const double kept = round1(value);
    // The negated test refuses NaN too. 99.94 is kept as 99.9, while 99.96 rounds to 100.0 and is
    // refused.
    if (!(value >= 0 && kept <= 99.9))
        throw GuideRefused(QStringLiteral("El número de equivalentes debe estar entre 0 y 99.9"));
    return kept;
}

}  // namespace vitaplena
