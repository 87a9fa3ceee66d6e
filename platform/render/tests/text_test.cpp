#include "platform/render/text.h"

#include <gtest/gtest.h>

#include "platform/render/arabic_shaper.h"

namespace platform::render {
namespace {

TEST(PangoText, WrappingBreaksLinesAtTheWidth) {
  PangoText text;
  TextStyle s;
  const std::string line = "the quick brown fox jumps over the lazy dog";
  Size one = text.Measure(line, s, 0);
  Size wrapped = text.Measure(line, s, 120);
  EXPECT_GT(one.w, 120);
  EXPECT_LE(wrapped.w, 120);
  EXPECT_GE(wrapped.h, 3 * one.h);
  s.wrap = false;
  EXPECT_EQ(text.Measure(line, s, 120), one);
  TextStyle big;
  big.size = 32;
  EXPECT_GT(text.Measure("Hi", big, 0).h, text.Measure("Hi", TextStyle{}, 0).h);
}

TEST(PangoText, TheCacheForgetsTheLeastRecentlyUsedLayout) {
  PangoText text(2);
  TextStyle s;
  text.Layout("a", s, 0);
  text.Layout("b", s, 0);
  text.Layout("a", s, 0);  // a is now the most recent
  text.Layout("c", s, 0);  // evicts b
  EXPECT_EQ(text.LayoutsMade(), 3);
  text.Layout("a", s, 0);
  EXPECT_EQ(text.LayoutsMade(), 3);
  text.Layout("b", s, 0);
  EXPECT_EQ(text.LayoutsMade(), 4);
  // Another size or direction is another layout.
  TextStyle rtl = s;
  rtl.rtl = true;
  text.Layout("b", rtl, 0);
  EXPECT_EQ(text.LayoutsMade(), 5);
}

std::u32string Decode(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t v = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
    for (int k = 1; k < n; ++k) v = v << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(v);
    i += static_cast<size_t>(n);
  }
  return out;
}

TEST(FribidiArabicShaper, JoinsLettersAndOrdersThemForALeftToRightRenderer) {
  FribidiArabicShaper shaper;
  struct Case {
    const char* in;
    bool keep, eastern, charsOnly;
    std::u32string out;
  };
  const Case cases[] = {
      // kaf, teh, beh: initial, medial, final forms, shown right to left.
      {"كتب", true, false, false, U"\uFE90\uFE98\uFEDB"},
      {"كتب", true, false, true, U"\uFEDB\uFE98\uFE90"},
      // lam and alef become one ligature.
      {"لا", true, false, false, U"\uFEFB"},
      // A fatha kept (after its letter, for the renderer to combine) or dropped.
      {"كَ", true, false, false, U"\uFED9\u064E"},
      {"كَ", false, false, false, U"\uFED9"},
      // Digits in a right-to-left line keep their own left-to-right order.
      {"ب 12", true, true, false, U"\u0661\u0662 \uFE8F"},
      {"ب 12", true, false, false, U"12 \uFE8F"},
      // No Arabic letter: unchanged, digits included.
      {"Score 12", true, true, false, U"Score 12"},
      {"", true, true, false, U""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Decode(shaper.Shape(c.in, c.keep, c.eastern, c.charsOnly)), c.out) << c.in;
  }
}

TEST(FribidiArabicShaper, ShapesEachLineOnItsOwn) {
  FribidiArabicShaper shaper;
  EXPECT_EQ(Decode(shaper.Shape("كتب\nلا", true, false, false)), U"\uFE90\uFE98\uFEDB\n\uFEFB");
}

}  // namespace
}  // namespace platform::render
