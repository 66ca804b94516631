#pragma once

#include "foods/food_line.h"

namespace vitaplena::testing {

// The columns (0-based) of a food line in a menu's or a recall's meal grid.
inline constexpr int kLineKey = foodline::kCveIng - 1;
inline constexpr int kLineQuantity = foodline::kCantidad - 1;
inline constexpr int kLineUnit = foodline::kUnidad - 1;
inline constexpr int kLineNet = foodline::kPesoNeto - 1;
inline constexpr int kLineName = foodline::kPlatillo - 1;

}  // namespace vitaplena::testing
