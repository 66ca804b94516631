/*
 * Computes and writes the fields the personal-food catalogue fills in beside an accepted cell.
 * derivations chooses the case by position: the three weighing factors go to weights, while the
 * group and its key nutrient go to equivalents through the group's rule. largestFactor searches
 * downward for the largest factor whose weights still fit, reusing weights so its bound matches
 * what derivations would write. tableRow reads the current record for both, and write checks every
 * change before putting any.
 */
#include "foods/personal_food.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "controls/valor.h"
#include "platform/ui/kept_number.h"
#include "xbase/dbf_field_codec.h"
#include "xbase/expr/number_format.h"
#include "xbase/number_text.h"
#include "xbase/table.h"

namespace vitaplena::personalfood {
namespace {

double numberAt(const RowReader& row, int position) {
    return VALORF(row(position));
}

QString withoutTrailingBlanks(QString text) {
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

const GroupEquivalent* findGroup(const std::vector<GroupEquivalent>& groups, const QString& name) {
    if (name.isEmpty()) return nullptr;
    const auto rule = std::find_if(groups.begin(), groups.end(),
                                   [&](const GroupEquivalent& g) { return g.group == name; });
    return rule == groups.end() ? nullptr : &*rule;
}

// Each factor is the typed value at the edited position and the stored one elsewhere. Example:
// quantity 2, unit weight 150.5 and edible fraction 0.8 give gross 301 and net 240.8, each rounded
// half away to 3 decimals.
std::vector<FieldWrite> weights(const RowReader& row, int position, double typed) {
    const auto factor = [&](int at) { return at == position ? typed : numberAt(row, at); };
    const double gross = factor(kCantidad) * factor(kPesoUnit);
    const double net = gross * factor(kPorComes);
    return {{kPesoBruto, xbase::expr::roundHalfAway(gross, 3)},
            {kPesoNeto, xbase::expr::roundHalfAway(net, 3)}};
}

// Zeros for every equivalents field but keep (0: none kept).
void clearEquivalents(std::vector<FieldWrite>& writes, int keep) {
    for (int at = kFirstEquivalents; at <= kLastEquivalents; ++at)
        if (at != keep) writes.push_back({at, 0.0});
}

// grams <= 0 marks a group not counted in equivalents. On a nutrient edit only 46 is written for
// it; on a group change, 47-49 and every equivalent are zeroed. Example: 30 g of the key nutrient
// per 100 g at 7 g per equivalent gives 4.29, written to 49 and to the group's own field.
std::vector<FieldWrite> equivalents(const GroupEquivalent& rule, double amount, bool groupChanged) {
    // A width of 3 right-aligns the position with blanks, so position 3 becomes two blanks then 3.
    std::vector<FieldWrite> writes{{kElemento, QStringLiteral("%1").arg(rule.nutrientField, 3)}};
    if (rule.grams <= 0) {
        if (!groupChanged) return writes;
        writes.insert(writes.end(), {{kCantProd, 0.0}, {kCant1Eq, 0.0}, {kNumEq100g, 0.0}});
        clearEquivalents(writes, 0);
        return writes;
    }
    const double count = xbase::expr::roundHalfAway(amount / rule.grams, 2);
    writes.insert(writes.end(), {{kCantProd, amount},
                                 {kCant1Eq, static_cast<double>(rule.grams)},
                                 {kNumEq100g, count},
                                 {rule.equivalentsField, count}});
    // The clearing skips the group's own field, so the count just written for it survives.
    if (groupChanged) clearEquivalents(writes, rule.equivalentsField);
    return writes;
}

bool isKeyNutrient(const RowReader& row, int position) {
    // The group field is excluded even if 46 named it, so a group edit never takes the
    // key-nutrient path.
    return position != kGrupo && static_cast<int>(VALOR(row(kElemento))) == position;
}

bool isText(const FieldWrite& change) {
    return change.value.typeId() == QMetaType::QString;
}

// Throws as a put of the change would, without writing it.
void check(const xbase::FieldDescriptor& field, const FieldWrite& change) {
    // Sized to the field, so encoding has the room a put would use; the bytes are then discarded.
    std::vector<uint8_t> scratch(field.length);
    const xbase::Value value = isText(change)
                                   ? xbase::Value::character(change.value.toString().toStdString())
                                   : xbase::Value::numeric(change.value.toDouble());
    xbase::encodeField(field, value, scratch.data());
}

}  // namespace

std::vector<FieldWrite> derivations(const RowReader& row, int position, const QVariant& typed,
                                    const std::vector<GroupEquivalent>& groups) {
    // Weighing factors are tested first, so they never reach the key-nutrient test below.
    if (position == kCantidad || position == kPesoUnit || position == kPorComes)
        return weights(row, position, VALORF(typed));
    if (position == kGrupo) {
        const GroupEquivalent* rule = findGroup(groups, withoutTrailingBlanks(typed.toString()));
        if (!rule) return {};
        // A group counted in equivalents starts from the row's stored amount of its key nutrient.
        const double amount = rule->grams > 0 ? numberAt(row, rule->nutrientField) : 0.0;
        return equivalents(*rule, amount, true);
    }
    if (!isKeyNutrient(row, position)) return {};
    // The group comes from the row as it stood, since the edited cell is the nutrient.
    const GroupEquivalent* rule = findGroup(groups, withoutTrailingBlanks(row(kGrupo).toString()));
    if (!rule) return {};
    return equivalents(*rule, VALORF(typed), false);
}

double largestFactor(const xbase::Table& table, int position) {
    const RowReader row = tableRow(table);
    const auto field = [&](int at) -> const xbase::FieldDescriptor& {
        return table.field(static_cast<size_t>(at - 1));
    };
    const auto most = [&](int at) {
        return xbase::parseNumber(
            ui::largestKept(field(at).length, field(at).decimals).toStdString());
    };
    const auto weighsWithin = [&](double value) {
        for (const FieldWrite& weight : weights(row, position, value)) {
            const xbase::FieldDescriptor& kept = field(weight.position);
            if (!xbase::formatFixedWidth(weight.value.toDouble(), kept.length, kept.decimals))
                return false;
        }
        return true;
    };
    const auto other = [&](int at) { return at == position ? 1.0 : numberAt(row, at); };
    const double grossPerUnit = other(kCantidad) * other(kPesoUnit);
    const double netPerUnit = grossPerUnit * other(kPorComes);
    // The bound starts at the most the field keeps. It is narrowed by each weight field's most
    // over the other factors' product. Gross does not include the edible fraction, so the gross
    // limit is skipped for it.
    double bound = most(position);
    if (position != kPorComes && grossPerUnit > 0)
        bound = std::min(bound, most(kPesoBruto) / grossPerUnit);
    if (netPerUnit > 0) bound = std::min(bound, most(kPesoNeto) / netPerUnit);
    // Counted in steps of the field's decimals from one past the bound, as
    // the division may fall a hair short of a value that fits.
    const int decimals = field(position).decimals;
    const double step = std::pow(10.0, -decimals);
    const auto value = [&](double steps) {
        // The cap keeps each tried value within the factor's own field.
        return std::min(xbase::expr::roundHalfAway(steps * step, decimals), most(position));
    };
    // Example: with 2 decimals and a bound of 12.345, steps starts at 1235, so 12.35 is tried
    // first, then 12.34 and so on down.
    double steps = std::floor(bound / step) + 1;
    while (steps > 0 && !weighsWithin(value(steps)))
        --steps;
    // Steps reaching 0 means no positive value fits, so 0 is returned.
    return steps > 0 ? value(steps) : 0.0;
}

RowReader tableRow(const xbase::Table& table) {
    // Captures the table by reference, so each call reads the current record: texts as QString,
    // logicals as bool, numbers as double, and any other type as no value.
    return [&table](int position) -> QVariant {
        if (position < 1 || static_cast<size_t>(position) > table.fieldCount()) return {};
        const xbase::FieldDescriptor& field = table.field(static_cast<size_t>(position - 1));
        switch (field.type) {
            case 'C':
            case 'M':
                return QString::fromStdString(table.getString(field.name));
            case 'L':
                return table.getLogical(field.name);
            case 'N':
            case 'F':
                return table.getNumber(field.name);
            default:
                return {};
        }
    };
}

void write(xbase::Table& table, const std::vector<FieldWrite>& writes) {
    const auto fieldOf = [&](const FieldWrite& change) -> const xbase::FieldDescriptor& {
        return table.field(static_cast<size_t>(change.position - 1));
    };
    // Checking everything before the first put is what leaves the record untouched when any value
    // fails.
    for (const FieldWrite& change : writes)
        check(fieldOf(change), change);
    for (const FieldWrite& change : writes) {
        // Texts are put by field name; numbers are put by field index.
        if (isText(change))
            table.putString(fieldOf(change).name, change.value.toString().toStdString());
        else
            table.put(static_cast<size_t>(change.position - 1),
                      xbase::Value::numeric(change.value.toDouble()));
    }
}

}  // namespace vitaplena::personalfood
