#include "record/patient_search.h"

#include <algorithm>
#include <limits>

#include "xbase/codepage.h"

namespace vitaplena {

namespace {

std::string_view withoutBlanks(std::string_view text) {
    const size_t from = text.find_first_not_of(' ');
    if (from == std::string_view::npos) return {};
    return text.substr(from, text.find_last_not_of(' ') - from + 1);
}

// The whole number the text begins with; 0 when it begins with no digit.
uint32_t leadingNumber(std::string_view text) {
    constexpr uint64_t largest = std::numeric_limits<uint32_t>::max();
    uint64_t number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') break;
        number = std::min(number * 10 + static_cast<uint64_t>(c - '0'), largest);
    }
    return static_cast<uint32_t>(number);
}

}  // namespace

PatientOrder orderFromChoice(std::string_view ORDEN) {
    if (ORDEN == "Apellidos") return PatientOrder::Apellidos;
    if (ORDEN == "Nombres") return PatientOrder::Nombres;
    return PatientOrder::Expediente;
}

std::string_view tagOf(PatientOrder order) {
    switch (order) {
        case PatientOrder::Apellidos:
            return "APELLIDOS";
        case PatientOrder::Nombres:
            return "NOMBRES";
        case PatientOrder::Expediente:
            return "EXPEDIENTE";
    }
    return "EXPEDIENTE";
}

std::optional<xbase::Value> searchKey(PatientOrder order, std::string_view text) {
    const std::string_view typed = withoutBlanks(text);
    if (typed.empty()) return std::nullopt;
    if (order == PatientOrder::Expediente) return xbase::Value::numeric(leadingNumber(typed));
    return xbase::Value::character(xbase::utf8ToCp1252(typed));
}

void setPatientOrder(xbase::Table& pacientes, PatientOrder order) {
    pacientes.setOrder(tagOf(order));
    pacientes.goTop();
}

void BUSCAR(xbase::Table& pacientes, PatientOrder order, std::string_view text) {
    const std::optional<xbase::Value> key = searchKey(order, text);
    if (!key) {
        pacientes.goTop();
        return;
    }
    pacientes.seek(*key, true);
}

}  // namespace vitaplena
