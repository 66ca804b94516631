#include "xbase/table_key_plan.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "xbase/cdx_format.h"
#include "xbase/codepage.h"
#include "xbase/date.h"

namespace xbase {
namespace {

// Str()'s limits, as the evaluator applies them.
constexpr int kMaxStrWidth = 255;
constexpr int kMaxStrDecimals = 20;
// The evaluator rounds exactly up to this many decimals; a plan prints no more.
constexpr int kPlanDecimals = 15;
// Below this a scaled number comes through the evaluator's double arithmetic
// (two roundings of a relative 2^-53 each) within a quarter of a unit, so its
// rounding to a whole number gives the exact value back.
constexpr uint64_t kExactScaled = uint64_t{1} << 50;
// Below this an integer converts to a double exactly.
constexpr uint64_t kExactInteger = uint64_t{1} << 53;
constexpr int kMaxPow10 = 22;
constexpr double kPow10[kMaxPow10 + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The number in a numeric field's text, read as the field decoder reads it
// (blanks, a sign, digits with one point, up to any other character) but
// kept exact: `digits` times 10^-decimals.
struct FieldNumber {
    bool negative = false;
    bool any = false;  // a digit was read
    uint64_t digits = 0;
    int decimals = 0;
};

std::optional<FieldNumber> readNumber(const uint8_t* p, size_t length) {
    FieldNumber n;
    size_t i = 0;
    while (i < length && p[i] == ' ')
        ++i;
    if (i < length && (p[i] == '-' || p[i] == '+')) n.negative = p[i++] == '-';
    bool point = false;
    for (; i < length; ++i) {
        const uint8_t c = p[i];
        if (c >= '0' && c <= '9') {
            n.digits = n.digits * 10 + (c - '0');
            if (n.digits >= kExactInteger) return std::nullopt;
            n.decimals += point;
            n.any = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (n.decimals > kMaxPow10) return std::nullopt;
    return n;
}

// The double the decoder makes of the text: strtod rounds correctly, and so
// does one division of two exact operands.
double toDouble(const FieldNumber& n) {
    if (!n.any) return 0.0;  // a bare sign converts to nothing
    const double v = static_cast<double>(n.digits) / kPow10[n.decimals];
    return n.negative ? -v : v;
}

// The digits Str() prints for n with `decimals` decimals, sign and point
// included, into buf; 0 when they need rounding (left to the evaluator).
int strDigits(const FieldNumber& n, int decimals, char* buf) {
    if (decimals < n.decimals) return 0;
    uint64_t scaled = n.digits;
    for (int i = n.decimals; i < decimals && scaled < kExactScaled; ++i)
        scaled *= 10;
    if (scaled >= kExactScaled) return 0;
    char digits[24];
    const int len =
        static_cast<int>(std::to_chars(digits, digits + sizeof digits, scaled).ptr - digits);
    const int zeros = std::max(decimals + 1 - len, 0);  // one digit before the point at least
    const int total = len + zeros;
    int out = 0;
    if (n.negative && scaled != 0) buf[out++] = '-';
    for (int i = 0; i < total; ++i) {
        if (i == total - decimals) buf[out++] = '.';
        buf[out++] = i < zeros ? '0' : digits[i - zeros];
    }
    return out;
}

// StrZero(): zeros in place of the leading blanks, the sign kept in front.
void zeroFill(char* text, size_t size) {
    size_t first = 0;
    while (first < size && text[first] == ' ')
        ++first;
    if (first == 0 || first == size || text[first] == '*') return;
    if (text[first] == '-') {
        std::fill(text + 1, text + first + 1, '0');
        text[0] = '-';
    } else {
        std::fill(text, text + first, '0');
    }
}

using CaseTable = std::array<char, 256>;

CaseTable caseTable(char (*convert)(char)) {
    CaseTable table;
    for (int b = 0; b < 256; ++b)
        table[b] = convert(static_cast<char>(b));
    return table;
}

const CaseTable kUpper = caseTable(cp1252Upper);
const CaseTable kLower = caseTable(cp1252Lower);

bool isWhite(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view fieldText(const uint8_t* record, uint32_t offset, uint16_t length) {
    return {reinterpret_cast<const char*>(record + offset), length};
}

}  // namespace

// Turns a shape into the plan's steps, refusing any part a step cannot run
// exactly as the evaluator would.
class KeyPlan::Compiler {
  public:
    Compiler(const std::vector<FieldDescriptor>& fields, std::vector<Op>& ops)
        : fields_(fields), ops_(ops) {}

    // The steps of the whole key, and its type; nullopt when there are none.
    std::optional<ValueType> key(const ExprShape& s) {
        if (const FieldDescriptor* f = field(s, "NF")) return single(OpKind::Number, *f);
        if (const FieldDescriptor* f = field(s, "D")) return single(OpKind::Date, *f);
        if (const FieldDescriptor* f = field(s, "L")) return single(OpKind::Logical, *f);
        if (text(s)) return ValueType::Character;
        return std::nullopt;
    }

  private:
    ValueType single(OpKind kind, const FieldDescriptor& f) {
        push(kind, f);
        return kind == OpKind::Number ? ValueType::Numeric
               : kind == OpKind::Date ? ValueType::Date
                                      : ValueType::Logical;
    }

    Op& push(OpKind kind, const FieldDescriptor& f) {
        Op& op = push(kind);
        op.offset = f.offset;
        op.length = f.length;
        return op;
    }

    Op& push(OpKind kind) {
        ops_.emplace_back();
        ops_.back().kind = kind;
        return ops_.back();
    }

    // The table field s names (source 0, as TableResolver hands them out)
    // when it is one of `types`.
    const FieldDescriptor* field(const ExprShape& s, std::string_view types) const {
        if (s.kind != ExprShape::Kind::Field || s.field.source != 0 || s.field.index < 0 ||
            static_cast<size_t>(s.field.index) >= fields_.size())
            return nullptr;
        const FieldDescriptor& f = fields_[static_cast<size_t>(s.field.index)];
        return types.find(f.type) == std::string_view::npos ? nullptr : &f;
    }

    // A literal number as the evaluator takes a count or a position.
    static std::optional<int> count(const ExprShape& s) {
        if (s.kind != ExprShape::Kind::Literal || s.literal.type != ValueType::Numeric)
            return std::nullopt;
        const double n = s.literal.number;
        if (std::isnan(n)) return 0;
        return static_cast<int>(std::clamp(std::trunc(n), -1e9, 1e9));
    }

    // Steps that leave one text.
    bool text(const ExprShape& s) {
        switch (s.kind) {
            case ExprShape::Kind::Field:
                if (const FieldDescriptor* f = field(s, "C")) {
                    push(OpKind::Text, *f);
                    return true;
                }
                return false;
            case ExprShape::Kind::Literal:
                if (s.literal.type != ValueType::Character) return false;
                push(OpKind::Literal).text = s.literal.text;
                return true;
            case ExprShape::Kind::Add:
                if (!text(s.args[0]) || !text(s.args[1])) return false;
                push(OpKind::Join);
                return true;
            case ExprShape::Kind::Call:
                return call(s);
            case ExprShape::Kind::Other:
                return false;
        }
        return false;
    }

    bool call(const ExprShape& s) {
        const std::string_view name = s.function;
        if (name == "Str" || name == "StrZero") return str(s, name == "StrZero");
        if (name == "DToS") {
            const FieldDescriptor* f = field(s.args[0], "D");
            if (f) push(OpKind::DToS, *f);
            return f != nullptr;
        }
        if (s.args.empty() || !text(s.args[0])) return false;
        if (name == "Left" || name == "Right" || name == "SubStr") return cut(s);
        if (name == "Upper") {
            push(OpKind::Upper);
        } else if (name == "Lower") {
            push(OpKind::Lower);
        } else if (name == "Trim" || name == "RTrim") {
            push(OpKind::RTrim);
        } else if (name == "LTrim") {
            push(OpKind::LTrim);
        } else if (name == "AllTrim") {
            push(OpKind::RTrim);
            push(OpKind::LTrim);
        } else {
            return false;
        }
        return true;
    }

    bool cut(const ExprShape& s) {
        const auto first = count(s.args[1]);
        const auto second = s.args.size() > 2 ? count(s.args[2]) : std::optional<int>(0);
        if (!first || !second) return false;
        Op& op = push(OpKind::SubStr);
        if (s.function == "SubStr") {
            op.from = *first;
            op.count = *second;
            op.whole = s.args.size() == 2;
        } else {
            op.from = 1;
            op.count = *first;
            op.fromRight = s.function == "Right";
        }
        return true;
    }

    // Str(n), Str(n, width) and Str(n, width, decimals) of a numeric field.
    bool str(const ExprShape& s, bool zeros) {
        const FieldDescriptor* f = field(s.args[0], "NF");
        if (!f) return false;
        int width = 0;
        int decimals = std::clamp<int>(f->decimals, 0, kMaxStrDecimals);
        if (s.args.size() > 1) {
            const auto w = count(s.args[1]);
            const auto d = s.args.size() > 2 ? count(s.args[2]) : std::optional<int>(0);
            if (!w || !d) return false;
            width = *w;
            decimals = std::clamp(*d, 0, kMaxStrDecimals);
        }
        if ((width < 1 && f->length == 0) || decimals > kPlanDecimals) return false;
        Op& op = push(OpKind::Str, *f);
        op.cut = width > 0;
        op.width = std::min(width > 0 ? width : int{f->length}, kMaxStrWidth);
        op.decimals = decimals;
        op.zeros = zeros;
        return true;
    }

    const std::vector<FieldDescriptor>& fields_;
    std::vector<Op>& ops_;
};

std::optional<KeyPlan> KeyPlan::compile(const ExprShape& shape,
                                        const std::vector<FieldDescriptor>& fields) {
    KeyPlan plan;
    const auto type = Compiler(fields, plan.ops_).key(shape);
    if (!type) return std::nullopt;
    plan.type_ = *type;
    return plan;
}

bool KeyPlan::run(const uint8_t* record, uint8_t* key, uint16_t length, uint8_t fill) const {
    size_t written = 0;
    const Op& op = ops_.front();
    switch (type_) {
        case ValueType::Numeric:
        case ValueType::Date: {
            cdx::NumericKey k;
            if (type_ == ValueType::Numeric) {
                const auto n = readNumber(record + op.offset, op.length);
                if (!n) return false;
                k = cdx::encodeNumericKey(toDouble(*n));
            } else {
                const auto d = Date::fromDtos(fieldText(record, op.offset, op.length));
                k = cdx::encodeDateKey(d.value_or(Date()));
            }
            written = std::min<size_t>(k.size(), length);
            std::memcpy(key, k.data(), written);
            break;
        }
        case ValueType::Logical: {
            const char c = static_cast<char>(record[op.offset]);
            written = std::min<size_t>(1, length);
            if (written)
                key[0] = cdx::encodeLogicalKey(c == 'T' || c == 't' || c == 'Y' || c == 'y');
            break;
        }
        default:
            if (!runText(record)) return false;
            written = std::min<size_t>(work_.size(), length);
            std::memcpy(key, work_.data(), written);
    }
    std::memset(key + written, fill, length - written);
    return true;
}

bool KeyPlan::opensText(OpKind kind) {
    return kind == OpKind::Text || kind == OpKind::Literal || kind == OpKind::Str ||
           kind == OpKind::DToS;
}

bool KeyPlan::runText(const uint8_t* record) const {
    work_.clear();
    starts_.clear();
    for (const Op& op : ops_) {
        if (opensText(op.kind)) starts_.push_back(work_.size());
        const size_t start = starts_.back();
        switch (op.kind) {
            case OpKind::Text:
                work_.append(fieldText(record, op.offset, op.length));
                break;
            case OpKind::Literal:
                work_.append(op.text);
                break;
            case OpKind::Str: {
                const auto n = readNumber(record + op.offset, op.length);
                char buf[48];
                const int len = n ? strDigits(*n, op.decimals, buf) : 0;
                if (len == 0) return false;
                if (op.cut && len > op.width) {
                    work_.append(static_cast<size_t>(op.width), '*');
                    break;
                }
                work_.append(static_cast<size_t>(std::max(op.width - len, 0)), ' ');
                work_.append(buf, static_cast<size_t>(len));
                if (op.zeros) zeroFill(work_.data() + start, work_.size() - start);
                break;
            }
            case OpKind::DToS: {
                const std::string_view bytes = fieldText(record, op.offset, op.length);
                const auto d = Date::fromDtos(bytes);
                if (d && !d->empty()) {
                    work_.append(bytes);
                } else {
                    work_.append(8, ' ');
                }
                break;
            }
            case OpKind::Upper:
            case OpKind::Lower: {
                const CaseTable& table = op.kind == OpKind::Upper ? kUpper : kLower;
                for (size_t i = start; i < work_.size(); ++i)
                    work_[i] = table[static_cast<uint8_t>(work_[i])];
                break;
            }
            case OpKind::RTrim: {
                size_t end = work_.size();
                while (end > start && work_[end - 1] == ' ')
                    --end;
                work_.resize(end);
                break;
            }
            case OpKind::LTrim: {
                size_t first = start;
                while (first < work_.size() && isWhite(work_[first]))
                    ++first;
                work_.erase(start, first - start);
                break;
            }
            case OpKind::SubStr:
                cutText(op, start);
                break;
            case OpKind::Join:
                starts_.pop_back();
                break;
            case OpKind::Number:
            case OpKind::Date:
            case OpKind::Logical:
                return false;
        }
    }
    return true;
}

// Left(), Right() and SubStr() of the text from start, as the evaluator
// takes their counts: SubStr's start 0 counts as 1 and a negative one from
// the end; a start past the end or a length below 1 gives "".
void KeyPlan::cutText(const Op& op, size_t start) const {
    const auto size = static_cast<long long>(work_.size() - start);
    long long from = 0;
    long long length = 0;
    if (op.fromRight) {
        length = std::min<long long>(size, std::max(op.count, 0));
        from = size - length;
    } else {
        from = op.from > 0 ? op.from - 1LL : op.from < 0 ? std::max(size + op.from, 0LL) : 0;
        length = op.whole ? size : op.count;
        if (from >= size || length <= 0) {
            work_.resize(start);
            return;
        }
        length = std::min(length, size - from);
    }
    work_.resize(start + static_cast<size_t>(from + length));
    work_.erase(start, static_cast<size_t>(from));
}

}  // namespace xbase
