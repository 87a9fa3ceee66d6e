/*
 * Checks the pure text helpers of shop_texts.h by calling them with fixed numbers and comparing
 * the strings or flags they return. No scene, translation or player state is needed, and the tests
 * share nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "screens/shop/shop_texts.h"

namespace {

using trelk::shop::BoostMultiplierText;
using trelk::shop::GroupedAmount;
using trelk::shop::SplitUsdPrice;

TEST(ShopTexts, FallbackPricePartsAreDollarsAndTwoDigitCents) {
  struct Case {
    int32_t cents;
    const char* dollars;
    const char* rest;
  };
  // The minus sign belongs to the dollars: -105 has magnitude 105, which splits into "1" and "05"
  // before the sign goes in front.
  for (const Case& c : {Case{1000, "10", "00"}, Case{1005, "10", "05"}, Case{99, "0", "99"}, Case{0, "0", "00"},
                        Case{-105, "-1", "05"}}) {
    const auto parts = SplitUsdPrice(c.cents);
    EXPECT_EQ(parts.dollars, c.dollars) << c.cents;
    EXPECT_EQ(parts.cents, c.rest) << c.cents;
  }
}

TEST(ShopTexts, AmountsGroupThousandsWithAtLeastTwoDigits) {
  EXPECT_EQ(GroupedAmount(5), "05");
  EXPECT_EQ(GroupedAmount(0), "00");
  EXPECT_EQ(GroupedAmount(250), "250");
  EXPECT_EQ(GroupedAmount(12500), "12,500");
  EXPECT_EQ(GroupedAmount(1234567), "1,234,567");
  // Padding counts digits without the sign, so -5 becomes "05" first and "-05" last.
  EXPECT_EQ(GroupedAmount(-5), "-05");
}

TEST(ShopTexts, BoostMultiplier) {
  EXPECT_EQ(BoostMultiplierText(50), "x1.5");
  EXPECT_EQ(BoostMultiplierText(100), "x2");
  EXPECT_EQ(BoostMultiplierText(0), "x1");
  EXPECT_EQ(BoostMultiplierText(200), "x3");
  // Halves round up: (25 + 100 + 5) / 10 is 13 tenths.
  EXPECT_EQ(BoostMultiplierText(25), "x1.3");
}

TEST(ShopTexts, ValueFigureShowsOnlyAboveOne) {
  EXPECT_FALSE(trelk::shop::ShowsValueFigure(1));
  EXPECT_FALSE(trelk::shop::ShowsValueFigure(0));
  EXPECT_TRUE(trelk::shop::ShowsValueFigure(2));
  EXPECT_EQ(trelk::shop::ValueFigureText(2), "x2");
}

}  // namespace
