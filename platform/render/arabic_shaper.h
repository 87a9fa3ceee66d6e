#pragma once

#include <string>
#include <string_view>

namespace platform::render {

// Turns text with Arabic letters into what a left-to-right renderer shows
// right: letters in their joined presentation forms, runs in visual order.
// Text without Arabic or Hebrew letters comes back unchanged.
class ArabicShaper {
 public:
  virtual ~ArabicShaper() = default;
  // keepDiacritics: keep the harakat (else they are dropped).
  // easternDigits: show 0-9 as Eastern Arabic digits.
  // charactersOnly: shape the letters but keep the logical order (for text
  // being typed, whose caret runs in logical order).
  virtual std::string Shape(std::string_view utf8, bool keepDiacritics, bool easternDigits,
                            bool charactersOnly) const = 0;
};

// Served by FriBidi's joining, shaping and reordering.
class FribidiArabicShaper final : public ArabicShaper {
 public:
  std::string Shape(std::string_view utf8, bool keepDiacritics, bool easternDigits,
                    bool charactersOnly) const override;
};

}  // namespace platform::render
