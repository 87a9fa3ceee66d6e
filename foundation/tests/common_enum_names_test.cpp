/*
 * Checks name tables for enumerations in both directions: value to name, and text to value.
 * FindName gives an empty result for an unnamed number, while NameOf falls back to its digits.
 * TryParse accepts names only, so those digits do not parse back. The fixture enum stands in
 * another namespace than the functions, as a real user's would.
 */
#include "foundation/common/enum_names.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>

namespace fixture {

// Gaps, a negative value and a table out of numeric order, as stored
// enumerations have.
enum class Kind : int32_t { Minus = -2, Zero = 0, Three = 3, Ten = 10 };

inline constexpr common::EnumNameTable<Kind, 4> kKindNames{{
    {Kind::Ten, "Ten"},
    {Kind::Zero, "Zero"},
    {Kind::Minus, "Minus"},
    {Kind::Three, "Three"},
}};
// Found through the argument's namespace, so it must stand beside the enum. The argument only
// selects the overload; its value is not used.
constexpr const auto& EnumNames(Kind) { return kKindNames; }

}  // namespace fixture

namespace common {
namespace {

using fixture::Kind;

TEST(EnumNames, NamesAndNumbersBothWays) {
  struct Case {
    int32_t number;
    const char* name;  // empty: the number names no value
    const char* text;  // what NameOf gives
  };
  const Case cases[] = {
      {-2, "Minus", "Minus"},
      {0, "Zero", "Zero"},
      {3, "Three", "Three"},
      {10, "Ten", "Ten"},
      {1, "", "1"},
      {-1, "", "-1"},
      {11, "", "11"},
      {INT32_MIN, "", "-2147483648"},
      {INT32_MAX, "", "2147483647"},
  };
  for (const Case& c : cases) {
    // Valid even for unnamed numbers, because the enum has a fixed underlying type.
    const auto value = static_cast<Kind>(c.number);
    EXPECT_EQ(FindName(value), c.name) << c.number;
    EXPECT_EQ(NameOf(value), c.text) << c.number;
    const std::optional<Kind> parsed = TryParse<Kind>(c.text);
    if (*c.name != '\0') {
      EXPECT_EQ(parsed, value) << c.number;
    } else {
      // The digits of an unnamed number are no name.
      EXPECT_EQ(parsed, std::nullopt) << c.number;
    }
  }
}

TEST(EnumNames, OnlyTheExactNameParses) {
  for (const char* text : {"", "ten", "TEN", "Ten ", " Ten", "Te", "Tenn", "10"}) {
    // Starts at a value that none of the texts names, so a write by a failed parse would show.
    Kind out = Kind::Three;
    EXPECT_FALSE(TryParse(text, out)) << '"' << text << '"';
    EXPECT_EQ(out, Kind::Three) << "a failed parse leaves the value alone";
  }
  Kind out = Kind::Three;
  EXPECT_TRUE(TryParse("Minus", out));
  EXPECT_EQ(out, Kind::Minus);
}

TEST(EnumNames, UsableAtCompileTime) {
  // These are checked while compiling; a failure stops the build and the test body does nothing at
  // run time.
  static_assert(FindName(Kind::Ten) == "Ten");
  static_assert(FindName(static_cast<Kind>(7)).empty());
  static_assert(TryParse<Kind>("Three") == Kind::Three);
  static_assert(!TryParse<Kind>("Four").has_value());
}

TEST(EnumNames, ATableThatRepeatsAValueOrANameIsRefused) {
  // Each bad table breaks one rule. A repeated value would have two names, a repeated name would
  // parse to two values, and an empty name could not be told from FindName's answer for an unnamed
  // number.
  constexpr EnumNameTable<Kind, 2> sameValue{{{Kind::Ten, "Ten"}, {Kind::Ten, "Dix"}}};
  constexpr EnumNameTable<Kind, 2> sameName{{{Kind::Ten, "Ten"}, {Kind::Zero, "Ten"}}};
  constexpr EnumNameTable<Kind, 2> emptyName{{{Kind::Ten, "Ten"}, {Kind::Zero, ""}}};
  static_assert(!IsNameTable(sameValue));
  static_assert(!IsNameTable(sameName));
  static_assert(!IsNameTable(emptyName));
  // The valid table shows that the check does not simply refuse everything.
  static_assert(IsNameTable(fixture::kKindNames));
}

}  // namespace
}  // namespace common
