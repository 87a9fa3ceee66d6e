#pragma once

// The sixteen facings of chains, heroes, spawn points and turning points.

#include <cstdint>
#include <string_view>

#include "foundation/common/enum_names.h"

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

inline constexpr common::EnumNameTable<Direction, 16> kDirectionNames{{
    {Direction::E, "E"},     {Direction::S, "S"},     {Direction::W, "W"},
    {Direction::N, "N"},     {Direction::NE, "NE"},   {Direction::NW, "NW"},
    {Direction::SE, "SE"},   {Direction::SW, "SW"},   {Direction::NNE, "NNE"},
    {Direction::ENE, "ENE"}, {Direction::ESE, "ESE"}, {Direction::SSE, "SSE"},
    {Direction::SSW, "SSW"}, {Direction::WSW, "WSW"}, {Direction::WNW, "WNW"},
    {Direction::NNW, "NNW"},
}};
constexpr const auto& EnumNames(Direction) { return kDirectionNames; }

// The value's name; empty for a number that names no value.
constexpr std::string_view DirectionName(Direction value) { return common::FindName(value); }

// False when `name` is no value name (exact, case-sensitive).
constexpr bool TryParseDirection(std::string_view name, Direction& out) {
  return common::TryParse(name, out);
}

}  // namespace trelk::gameconfig
