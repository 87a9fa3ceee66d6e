#include "screens/shop/shop_texts.h"

#include <cstdlib>

#include "shell/services/localisation.h"
#include "ui/media/time_format.h"

namespace trelk::shop {

PriceParts SplitUsdPrice(int32_t usdCents) {
  // Negative prices are data faults; they show as their magnitude with a sign
  // on the dollars only, so the cents never read "-5".
  const int64_t cents = usdCents;
  const int64_t magnitude = cents < 0 ? -cents : cents;
  std::string dollars = std::to_string(magnitude / 100);
  if (cents < 0) dollars.insert(dollars.begin(), '-');
  return {std::move(dollars), TimeFormatHelper::D2(magnitude % 100)};
}

std::string FallbackPrice(const ClientLocalisationRepository& texts, int32_t usdCents) {
  const PriceParts parts = SplitUsdPrice(usdCents);
  return TimeFormatHelper::Format(texts.GetTranslation("PriceFormat"), {parts.dollars, parts.cents});
}

std::string GroupedAmount(int64_t amount) {
  const bool negative = amount < 0;
  // Built from the unsigned magnitude so the lowest value does not overflow.
  uint64_t magnitude = negative ? uint64_t{0} - static_cast<uint64_t>(amount) : static_cast<uint64_t>(amount);
  std::string digits = std::to_string(magnitude);
  if (digits.size() < 2) digits.insert(digits.begin(), '0');
  std::string out;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  if (negative) out.insert(out.begin(), '-');
  return out;
}

std::string BoostMultiplierText(int32_t boostPercentage) {
  // One decimal at most, trailing zero dropped: the multiplier is
  // 1 + percentage / 100 rounded to tenths.
  const int64_t tenths = (int64_t{boostPercentage} + 100 + 5) / 10;
  const int64_t whole = tenths / 10;
  const int64_t fraction = tenths % 10;
  std::string out = "x" + std::to_string(whole);
  if (fraction != 0) out += "." + std::to_string(fraction);
  return out;
}

bool ShowsValueFigure(int32_t valueFigure) { return valueFigure > 1; }

std::string ValueFigureText(int32_t valueFigure) { return "x" + std::to_string(valueFigure); }

double BundleCountdownWaitSeconds(int64_t remainingMs) {
  constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;
  return remainingMs > kDayMs ? 10.0 : 0.5;
}

double BoostCountdownWaitSeconds(int64_t remainingMs) {
  constexpr int64_t kTwoMinutesMs = 2LL * 60 * 1000;
  return remainingMs > kTwoMinutesMs ? 10.0 : 0.1;
}

}  // namespace trelk::shop
