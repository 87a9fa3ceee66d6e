/*
 * Pins down how ColorX turns hex text and integers into float colours and back. Texts go in
 * through FromHex or FromHexWithAlpha and come out as channels where 255 is 1.0, and ToHex takes
 * the way back by flooring. A text that fails to parse goes through the same two calls, where a
 * LogRecorder living in the test counts the warnings. The parts share no state, so each test
 * stands alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/services/testing/log_recorder.h"
#include "ui/widgets/color_x.h"

namespace {

using Color = ColorX::Color;
using common::LogLevel;

void ExpectColor(const Color& c, float r, float g, float b, float a) {
  EXPECT_FLOAT_EQ(c.r, r);
  EXPECT_FLOAT_EQ(c.g, g);
  EXPECT_FLOAT_EQ(c.b, b);
  EXPECT_FLOAT_EQ(c.a, a);
}

TEST(ColorX, LeadingHashesAndCaseDoNotMatter) {
  const Color plain = ColorX::FromHex("6be8ff");
  ExpectColor(plain, 0x6b / 255.0f, 0xe8 / 255.0f, 1, 1);
  EXPECT_EQ(ColorX::FromHex("#6BE8FF"), plain);
  EXPECT_EQ(ColorX::FromHex("##6BE8FF"), plain);
  EXPECT_EQ(ColorX::FromHex("#6bE8fF"), plain);
  ExpectColor(ColorX::FromHex("#FF8000"), 1, 128 / 255.0f, 0, 1);
}

TEST(ColorX, AlphaComesFromTheFormAsked) {
  struct Case {
    const char* text;
    bool eightDigits;
    float alpha;
  };
  const std::vector<Case> cases = {
      {"#30D2FFFF", false, 1.0f},       // six digits read, the rest ignored
      {"#30D2FF00", false, 1.0f},
      {"#30D2FFFF", true, 1.0f},
      {"#FF303000", true, 0.0f},
      {"00000050", true, 80 / 255.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Color got = c.eightDigits ? ColorX::FromHexWithAlpha(c.text) : ColorX::FromHex(c.text);
    EXPECT_FLOAT_EQ(got.a, c.alpha);
  }
  ExpectColor(ColorX::FromHexWithAlpha("00000050"), 0, 0, 0, 80 / 255.0f);
  ExpectColor(ColorX::FromHexWithAlpha("#FF0000", 0.25f), 1, 0, 0, 0.25f);
}

TEST(ColorX, ToHexFloorsEachChannelAndNeverWritesAlpha) {
  struct Case {
    Color color;
    bool hash;
    const char* text;
  };
  const std::vector<Case> cases = {
      {Color::White(), false, "FFFFFF"},
      {{0.5f, 0, 1, 0.2f}, true, "#7F00FF"},    // floor(127.5) is 127
      {{0, 0, 0, 1}, true, "#000000"},
      {{2, 0, 0, 1}, false, "1FE0000"},        // 510: three digits
      {{-1 / 255.0f, 0, 0, 1}, false, "FFFFFFFF0000"},  // -1 as 32 bits
  };
  for (const Case& c : cases) EXPECT_EQ(ColorX::ToHex(c.color, c.hash), c.text);
}

// The return trip is worth checking for all 256 values because ToHex floors: if v / 255 * 255 came
// out a hair below v, the byte would drop by one.
TEST(ColorX, EveryByteSurvivesTheWayThereAndBack) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (int v = 0; v < 256; ++v) {
    // High digit first: v = 171 gives 171 / 16 = 10 and 171 % 16 = 11, so "AB".
    const std::string two{kDigits[v / 16], kDigits[v % 16]};
    const std::string text = two + two + two;
    EXPECT_EQ(ColorX::ToHex(ColorX::FromHex(text), false), text);
  }
}

TEST(ColorX, DigitsAndIntegers) {
  EXPECT_EQ(ColorX::HexToInt('0'), 0);
  EXPECT_EQ(ColorX::HexToInt('9'), 9);
  EXPECT_EQ(ColorX::HexToInt('a'), 10);
  EXPECT_EQ(ColorX::HexToInt('F'), 15);
  EXPECT_EQ(ColorX::HexToInt('g'), -1);
  // Nothing is clamped: 51 / 255 is 0.2 and 510 / 255 is 2.
  ExpectColor(ColorX::FromInt(255, 0, 51, 510), 1, 0, 0.2f, 2);
}

// Configured colours come from the download: a bad one must not stop a screen.
TEST(ColorX, ATextThatDoesNotParseGivesTheDefaultAndALogLine) {
  struct Case {
    std::string text;
    bool eightDigits;
  };
  // The explicit length 8 keeps the two zero bytes in the string; built from the bare literal it
  // would end after six digits.
  const std::vector<Case> cases = {
      {"", false},        {"#", false},       {"###", false},     {"12345", false},
      {"#12G456", false}, {"zzzzzz", false},  {"#1234567", true},  // seven where eight are read
      {std::string(100000, '#'), false},
      {std::string("6be8ff\0\0", 8), true},  // the alpha digits are no digits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 12));
    // A new recorder for each text, so that the count of 1 below belongs to this text alone.
    shell_testing::LogRecorder log;
    const Color got = c.eightDigits ? ColorX::FromHexWithAlpha(c.text) : ColorX::FromHex(c.text);
    EXPECT_EQ(got, ColorX::kDefaultColor);
    // An ASSERT, since the next line reads lines[0] and needs an entry there.
    ASSERT_EQ(log.sink->Count(LogLevel::Warn), 1u);
    EXPECT_LT(log.sink->lines[0].text.size(), 200u) << "a huge text is not copied into the log";
  }
  shell_testing::LogRecorder log;
  // The alpha passed in still applies when the text fails: white comes back with 0.5.
  ExpectColor(ColorX::FromHexWithAlpha("nothing", 0.5f), 1, 1, 1, 0.5f);
  EXPECT_EQ(log.sink->Count(LogLevel::Warn), 1u);
  EXPECT_FALSE(ColorX::TryFromHex("#12G456", 6).has_value());
}

}  // namespace
