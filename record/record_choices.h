#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/settings_choices.h"

// The fixed choices of the patient record that the record window sets for the
// whole run: the sexes, the body frames and the meal places.
namespace vitaplena {

// The items of the sex list, "Hombre" and "Mujer", sorted.
const std::vector<std::string>& ASEXOS();

// The body frames with their codes: "Pequeña" 1, "Mediana" 2, "Grande" 3.
const std::vector<CodedChoice>& ACOMPLEXIONES();

// The meal places with their codes: "Casa" 1, "Trabajo" 2, "Escuela" 3,
// "Restaurante" 4, "Otro" 5, "N/A" 0, in that order.
const std::vector<CodedChoice>& ALUGARES();

// The 0-based position in ASEXOS of the item that begins with the first
// letter of stored (the patient table keeps "H" or "M"); nullopt for an
// empty or blank text or a letter no item begins with, which leaves the sex
// empty.
std::optional<size_t> sexItemFor(std::string_view stored);

}  // namespace vitaplena
