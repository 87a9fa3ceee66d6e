#pragma once

// Colours as hexadecimal texts: the team, rarity and button colours of the
// screens and the colours of the downloaded configuration.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/geometry.h"

class ColorX {
 public:
  using Color = platform::ui::Color;

  // What a text that does not parse gives (after a log line): configured
  // colours come from the download, and a bad one must not stop a screen.
  static constexpr Color kDefaultColor = Color::White();

  // Leading "#" signs are skipped, any number of them; digits behind those
  // read are ignored, so an eight-digit text gives its first six here.
  static Color FromHex(std::string_view hex);
  // Eight digits: red, green, blue, alpha.
  static Color FromHexWithAlpha(std::string_view hex);
  // Six digits and the given alpha.
  static Color FromHexWithAlpha(std::string_view hex, float alpha);
  // The same reads without the fallback: nullopt for a text that does not parse.
  static std::optional<Color> TryFromHex(std::string_view hex, int digits);

  // floor(channel x 255) of red, green and blue in upper-case hex, at least
  // two digits each; alpha is never written. Channels are not clamped: above
  // 255 takes three digits, a negative one its 32-bit two's complement.
  static std::string ToHex(Color color, bool includeHash);
  // 0 to 15; -1 for a character that is no hex digit.
  static int32_t HexToInt(char digit);
  // Each channel divided by 255, not clamped.
  static Color FromInt(int32_t r, int32_t g, int32_t b, int32_t a);
};
