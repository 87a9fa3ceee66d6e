/*
 * Parses hexadecimal colour text into float channels and writes channels back as hex digits. The
 * FromHex variants all go through TryFromHex, and on failure they log a shortened copy of the text
 * and fall back to the default colour. ToHex converts each channel to an integer first and then
 * appends its digits. No state is kept between calls.
 */
#include "ui/widgets/color_x.h"

#include <cmath>
#include <limits>

#include "foundation/common/logger.h"

namespace {

using Color = ColorX::Color;

// A downloaded text can be of any length: the line shows its start only.
constexpr size_t kLoggedChars = 24;

void LogUnreadable(std::string_view hex) {
  std::string shown(hex.substr(0, kLoggedChars));
  if (hex.size() > kLoggedChars) shown += "...";
  common::MWLogger::Warn("colour text is not a hex colour, using the default:", shown);
}

// floor(channel x 255) as a 32-bit integer; NaN reads 0 and values beyond
// the range saturate, where a plain cast would be undefined.
int32_t ChannelToInt(float channel) {
  const float v = std::floor(channel * 255.0f);
  if (std::isnan(v)) return 0;
  // As a float this limit rounds up to 2147483648, so the test catches exactly the values too
  // large for the cast below.
  if (v >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

void AppendHex(std::string& out, int32_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // Eight digits hold any 32-bit value. They are produced lowest first and copied out in reverse:
  // 10 gives "A", is padded to "0A", and 300 gives "12C".
  char buf[8];
  int n = 0;
  // Unsigned, so the shift brings in zeros and the loop ends for negative values too: -26 becomes
  // "FFFFFFE6".
  auto u = static_cast<uint32_t>(value);
  do {
    buf[n++] = kDigits[u & 0xF];
    u >>= 4;
  } while (u != 0);
  if (n < 2) buf[n++] = '0';
  while (n > 0) out += buf[--n];
}

}  // namespace

std::optional<Color> ColorX::TryFromHex(std::string_view hex, int digits) {
  if (digits != 6 && digits != 8) return std::nullopt;
  while (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  // Checked after the "#" signs are gone; it keeps the indexing in the loop within the text.
  if (hex.size() < static_cast<size_t>(digits)) return std::nullopt;
  // Alpha starts at 1, so a six-digit read, which fills only the first three channels, is opaque.
  float channels[4] = {1, 1, 1, 1};
  for (int i = 0; i < digits; i += 2) {
    const int32_t hi = HexToInt(hex[static_cast<size_t>(i)]);
    const int32_t lo = HexToInt(hex[static_cast<size_t>(i) + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // Two digits make one channel: "80" is 16 x 8 + 0 = 128, and 128 / 255 is about 0.502.
    channels[i / 2] = static_cast<float>(16 * hi + lo) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

Color ColorX::FromHex(std::string_view hex) {
  if (auto c = TryFromHex(hex, 6)) return *c;
  LogUnreadable(hex);
  return kDefaultColor;
}

// A six-digit text is too short here and gives the default colour, not an opaque version of
// itself.
Color ColorX::FromHexWithAlpha(std::string_view hex) {
  if (auto c = TryFromHex(hex, 8)) return *c;
  LogUnreadable(hex);
  return kDefaultColor;
}

Color ColorX::FromHexWithAlpha(std::string_view hex, float alpha) {
  Color c = kDefaultColor;
  if (auto parsed = TryFromHex(hex, 6)) {
    c = *parsed;
  } else {
    LogUnreadable(hex);
  }
  // Set after the fallback as well, so unreadable text gives white with the requested alpha.
  c.a = alpha;
  return c;
}

std::string ColorX::ToHex(Color color, bool includeHash) {
  std::string out = includeHash ? "#" : "";
  AppendHex(out, ChannelToInt(color.r));
  AppendHex(out, ChannelToInt(color.g));
  AppendHex(out, ChannelToInt(color.b));
  return out;
}

int32_t ColorX::HexToInt(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  return -1;
}

// Out-of-range input passes through: 510 becomes 2.0.
Color ColorX::FromInt(int32_t r, int32_t g, int32_t b, int32_t a) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
          static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
}
