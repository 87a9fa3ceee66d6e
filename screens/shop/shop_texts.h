#pragma once

// The texts the shop's items show for prices, amounts and multipliers.

#include <cstdint>
#include <string>

class ClientLocalisationRepository;

namespace trelk::shop {

// The fallback "PriceFormat" parts of a price in US cents: {0} the dollars,
// {1} the cents as two digits.
struct PriceParts {
  std::string dollars;
  std::string cents;
};
PriceParts SplitUsdPrice(int32_t usdCents);
// The translated "PriceFormat" filled with the parts, shown until the store
// gives its localised price.
std::string FallbackPrice(const ClientLocalisationRepository& texts, int32_t usdCents);

// A whole amount with grouped thousands and at least two digits
// (5 -> "05", 12500 -> "12,500").
std::string GroupedAmount(int64_t amount);

// A boost's multiplier: 50 % -> "x1.5", 100 % -> "x2", 0 % -> "x1".
std::string BoostMultiplierText(int32_t boostPercentage);

// An offer's value multiple: shown only above 1, as "x2".
bool ShowsValueFigure(int32_t valueFigure);
std::string ValueFigureText(int32_t valueFigure);

// How long the bundle countdown waits before its next step: coarse while more
// than a day remains.
double BundleCountdownWaitSeconds(int64_t remainingMs);
// How long the boost countdown waits: coarse while more than two minutes remain.
double BoostCountdownWaitSeconds(int64_t remainingMs);

}  // namespace trelk::shop
