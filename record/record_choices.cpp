#include "record/record_choices.h"

namespace vitaplena {

const std::vector<std::string>& ASEXOS() {
    static const std::vector<std::string> items{"Hombre", "Mujer"};
    return items;
}

const std::vector<CodedChoice>& ACOMPLEXIONES() {
    static const std::vector<CodedChoice> items{{"Pequeña", 1}, {"Mediana", 2}, {"Grande", 3}};
    return items;
}

const std::vector<CodedChoice>& ALUGARES() {
    static const std::vector<CodedChoice> items{{"Casa", 1},        {"Trabajo", 2}, {"Escuela", 3},
                                                {"Restaurante", 4}, {"Otro", 5},    {"N/A", 0}};
    return items;
}

std::optional<size_t> sexItemFor(std::string_view stored) {
    if (stored.empty() || stored.front() == ' ') return std::nullopt;
    const std::vector<std::string>& items = ASEXOS();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].front() == stored.front()) return i;
    return std::nullopt;
}

}  // namespace vitaplena
