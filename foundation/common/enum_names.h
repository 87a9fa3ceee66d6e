#pragma once

// One name table per enumeration. Beside the enumeration, declare
//
//   inline constexpr common::EnumNameTable<Colour, 2> kColourNames{{
//       {Colour::Red, "Red"}, {Colour::Blue, "Blue"}}};
//   constexpr const auto& EnumNames(Colour) { return kColourNames; }
//
// and the functions below find the table by argument-dependent lookup and
// refuse, at compile time, a table that repeats a value or a name.
// A number that names no value has no name: FindName gives the empty text,
// NameOf its decimal digits.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace common {

template <class E>
struct EnumName {
  E value;
  std::string_view name;
};

template <class E, size_t N>
using EnumNameTable = std::array<EnumName<E>, N>;

// No two entries share a value or a name, and no name is empty (the empty
// text stands for "no name").
template <class E, size_t N>
constexpr bool IsNameTable(const EnumNameTable<E, N>& table) {
  for (size_t i = 0; i < N; ++i) {
    if (table[i].name.empty()) return false;
    for (size_t j = i + 1; j < N; ++j) {
      if (table[i].value == table[j].value || table[i].name == table[j].name) return false;
    }
  }
  return true;
}

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) { EnumNames(e); };

namespace detail {
template <class E>
constexpr const auto& CheckedNames() {
  static_assert(IsNameTable(EnumNames(E{})),
                "a name table repeats a value or a name, or holds an empty name");
  return EnumNames(E{});
}
}  // namespace detail

// The value's name; empty for a number that names no value.
template <NamedEnum E>
constexpr std::string_view FindName(E value) {
  for (const auto& entry : detail::CheckedNames<E>()) {
    if (entry.value == value) return entry.name;
  }
  return {};
}

// The value's name, or the decimal digits of a number that names no value.
template <NamedEnum E>
std::string NameOf(E value) {
  const std::string_view name = FindName(value);
  if (!name.empty()) return std::string(name);
  return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// The value named exactly (case-sensitive) `name`; nullopt for any other text.
template <NamedEnum E>
constexpr std::optional<E> TryParse(std::string_view name) {
  for (const auto& entry : detail::CheckedNames<E>()) {
    if (entry.name == name) return entry.value;
  }
  return std::nullopt;
}

// As above; `out` is left alone when the text names no value.
template <NamedEnum E>
constexpr bool TryParse(std::string_view name, E& out) {
  const std::optional<E> value = TryParse<E>(name);
  if (value) out = *value;
  return value.has_value();
}

}  // namespace common
