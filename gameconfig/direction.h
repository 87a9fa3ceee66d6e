#pragma once

// The sixteen facings of chains, heroes, spawn points and turning points.

#include <array>
#include <cstdint>
#include <string_view>

namespace trelk::gameconfig {

enum class Direction : int32_t {
  E = 0,
  S = 1,
  W = 2,
  N = 3,
  NE = 4,
  NW = 5,
  SE = 6,
  SW = 7,
  NNE = 8,
  ENE = 9,
  ESE = 10,
  SSE = 11,
  SSW = 12,
  WSW = 13,
  WNW = 14,
  NNW = 15,
};

namespace detail {
inline constexpr std::array<std::string_view, 16> kDirectionNames = {
    "E",   "S",   "W",   "N",   "NE",  "NW",  "SE",  "SW",
    "NNE", "ENE", "ESE", "SSE", "SSW", "WSW", "WNW", "NNW",
};
}  // namespace detail

// The value's name; empty for a number that names no value.
constexpr std::string_view DirectionName(Direction value) {
  auto n = static_cast<int32_t>(value);
  return n >= 0 && n < static_cast<int32_t>(detail::kDirectionNames.size())
             ? detail::kDirectionNames[static_cast<size_t>(n)]
             : std::string_view{};
}

// False when `name` is no value name (exact, case-sensitive).
constexpr bool TryParseDirection(std::string_view name, Direction& out) {
  for (size_t i = 0; i < detail::kDirectionNames.size(); ++i) {
    if (detail::kDirectionNames[i] == name) {
      out = static_cast<Direction>(static_cast<int32_t>(i));
      return true;
    }
  }
  return false;
}

}  // namespace trelk::gameconfig
