// Evaluations per second of the key and filter texts the engine evaluates once
// per record when it reindexes or filters.
#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "xbase/expr/expression.h"

namespace {

using xbase::Expression;
using xbase::FieldRef;
using xbase::Value;

// A record like the engine's: values in a vector, copied into the caller's
// Value without giving up its text buffer.
class Record : public xbase::ExprResolver, public xbase::ExprContext {
  public:
    int add(const std::string& name, Value v) {
        names_[name] = static_cast<int>(values_.size());
        values_.push_back(std::move(v));
        return names_[name];
    }
    Value& at(int index) { return values_[index]; }

    std::optional<FieldRef> resolve(std::string_view, std::string_view name) const override {
        std::string upper(name);
        for (char& c : upper)
            c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        const auto it = names_.find(upper);
        if (it == names_.end()) return std::nullopt;
        return FieldRef{0, it->second};
    }
    Value fieldValue(FieldRef ref) const override { return values_[ref.index]; }
    void readField(FieldRef ref, Value& out) const override {
        const Value& v = values_[ref.index];
        out.type = v.type;
        out.number = v.number;
        out.width = v.width;
        out.decimals = v.decimals;
        out.date = v.date;
        out.logical = v.logical;
        out.text.assign(v.text);
    }

  private:
    std::map<std::string, int> names_;
    std::vector<Value> values_;
};

struct Consultation {
    Record record;
    int numero;
    int fecha;
    int grupo;
    Consultation() {
        numero = record.add("NUMERO", Value::numeric(7, 6, 0));
        fecha = record.add("FECHA", Value::ofDate(*xbase::Date::fromYmd(2012, 3, 5)));
        grupo = record.add("GRUPO", Value::numeric(3, 2, 0));
        record.add("SEXO", Value::character("F"));
        record.add("EDAD", Value::numeric(25.5, 5, 1));
        record.add("ESPECIAL", Value::character("E"));
    }
    // A different record each time, as a reindex sees them.
    void next(int64_t i) {
        record.at(numero).number = static_cast<double>(i % 999999);
        record.at(fecha).date = xbase::Date::fromJulian(2455992 + static_cast<int32_t>(i % 5000));
    }
};

void evaluateKey(benchmark::State& state, const char* text) {
    Consultation c;
    const Expression e = Expression::compile(text, c.record);
    Value out;
    int64_t i = 0;
    for (auto _ : state) {
        c.next(++i);
        e.evaluate(c.record, out);
        benchmark::DoNotOptimize(out.text.data());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_DatedKey(benchmark::State& state) {
    evaluateKey(state, "Str( NUMERO, 6,0)+DToS( FECHA )");
}
BENCHMARK(BM_DatedKey);

void BM_DatedKeyWithGroup(benchmark::State& state) {
    evaluateKey(state, "Str( NUMERO , 6, 0 ) +DToS( FECHA ) + Str( GRUPO, 2 )");
}
BENCHMARK(BM_DatedKeyWithGroup);

void BM_IntakeKey(benchmark::State& state) {
    evaluateKey(state, "SEXO +Str( EDAD , 5, 1) + ESPECIAL");
}
BENCHMARK(BM_IntakeKey);

void BM_Filter(benchmark::State& state) {
    evaluateKey(state, "NUMERO == 7 .and. Dtos(FECHA) == '20120305'");
}
BENCHMARK(BM_Filter);

// The plain interface, which hands back a fresh Value each time.
void BM_DatedKeyReturningValue(benchmark::State& state) {
    Consultation c;
    const Expression e = Expression::compile("Str( NUMERO, 6,0)+DToS( FECHA )", c.record);
    int64_t i = 0;
    for (auto _ : state) {
        c.next(++i);
        benchmark::DoNotOptimize(e.evaluate(c.record));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DatedKeyReturningValue);

void BM_CompileDatedKey(benchmark::State& state) {
    Consultation c;
    for (auto _ : state)
        benchmark::DoNotOptimize(Expression::compile("Str( NUMERO, 6,0)+DToS( FECHA )", c.record));
}
BENCHMARK(BM_CompileDatedKey);

}  // namespace
