// Compiles and evaluates arbitrary texts against a record of every type: the
// language must answer each with a value or an xbase::Error, never a crash, a
// hang or another exception.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/error.h"
#include "xbase/expr/expression.h"

namespace {

class Record : public xbase::ExprResolver, public xbase::ExprContext {
  public:
    Record() {
        add("NUMERO", xbase::Value::numeric(7, 6, 0));
        add("EDAD", xbase::Value::numeric(-25.55, 6, 2));
        add("FECHA", xbase::Value::ofDate(*xbase::Date::fromYmd(2012, 3, 5)));
        add("VACIA", xbase::Value::ofDate(xbase::Date()));
        add("NOMBRE", xbase::Value::character("Jos\xE9 Luis   "));
        add("ACTIVO", xbase::Value::ofLogical(true));
        add("NADA", xbase::Value());
        xbase::Value memo = xbase::Value::character("nota\r\nlarga");
        memo.type = xbase::ValueType::Memo;
        add("MEMO", memo);
    }

    std::optional<xbase::FieldRef> resolve(std::string_view alias,
                                           std::string_view name) const override {
        if (!alias.empty() && !sameName(alias, "Pacientes")) return std::nullopt;
        for (size_t i = 0; i < names_.size(); ++i)
            if (sameName(name, names_[i])) return xbase::FieldRef{0, static_cast<int>(i)};
        return std::nullopt;
    }
    xbase::Value fieldValue(xbase::FieldRef ref) const override { return values_[ref.index]; }
    uint32_t recno() const override { return 42; }

  private:
    void add(std::string name, xbase::Value v) {
        names_.push_back(std::move(name));
        values_.push_back(std::move(v));
    }
    static bool sameName(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            const char x = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 32) : a[i];
            const char y = b[i] >= 'a' && b[i] <= 'z' ? static_cast<char>(b[i] - 32) : b[i];
            if (x != y) return false;
        }
        return true;
    }

    std::vector<std::string> names_;
    std::vector<xbase::Value> values_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Record record;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto e = xbase::Expression::compile(text, record);
        if (e.text() != text) __builtin_trap();
        xbase::Value reused;
        e.evaluate(record, reused);
        e.evaluate(record, reused);
    } catch (const xbase::Error&) {
    }
    return 0;
}
