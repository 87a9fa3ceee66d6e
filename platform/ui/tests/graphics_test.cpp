/*
 * Checks rich text parsing and escaping, the wrapping and measuring of labels, the choice of image
 * sprite, and UTF-8 conversion. Runs and lines are turned into plain strings so that whole results
 * can be compared at once. The label figures rest on the scene's default measurer, where a
 * character is half the font size wide and a line is as high as the font size. At size 10 a label
 * 50 wide therefore holds ten characters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/graphics.h"
#include "platform/ui/testing/ui_scene.h"

namespace platform::ui {
namespace {

using testing::UiScene;

// Runs written as "[style]text", style letters b, i, c (coloured), then the size.
std::vector<std::string> Describe(const std::vector<TextRun>& runs) {
  std::vector<std::string> out;
  for (const TextRun& r : runs) {
    std::string style;
    if (r.bold) style += 'b';
    if (r.italic) style += 'i';
    if (r.hasColor) style += 'c';
    style += std::to_string(static_cast<int>(r.size));
    out.push_back("[" + style + "]" + EncodeUtf8(r.text));
  }
  return out;
}

TEST(RichText, TagsSplitTheTextIntoStyledRuns) {
  struct Case {
    const char* text;
    std::vector<std::string> want;
  };
  // In the last row </b> does not match the innermost open tag, <i>, so it stays as text inside
  // the italic run. </i> then closes the italics, and <b>, never closed, is shown as text too.
  const Case cases[] = {
      {"plain", {"[14]plain"}},
      {"<b>Play</b> now", {"[b14]Play", "[14] now"}},
      {"<i>a<b>b</b></i>c", {"[i14]a", "[bi14]b", "[14]c"}},
      {"<size=30>big</size>", {"[30]big"}},
      {"<color=#FF000080>red</color>", {"[c14]red"}},
      {"<color=red>red</color>", {"[c14]red"}},
      {"<color=\"#00ff00\">g</color>", {"[c14]g"}},
      // Kept as text: closing in the wrong order, unclosed, unknown or bad values.
      {"<b>x</i>", {"[14]<b>x</i>"}},
      {"<b>open", {"[14]<b>open"}},
      {"<color=nope>x</color>", {"[14]<color=nope>x</color>"}},
      {"<size=-2>x</size>", {"[14]<size=-2>x</size>"}},
      {"<u>x</u>", {"[14]<u>x</u>"}},
      {"a < b > c", {"[14]a < b > c"}},
      {"<b><i>x</b></i>", {"[14]<b>", "[i14]x</b>"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Describe(ParseRichText(c.text, 14, true)), c.want) << c.text;
  EXPECT_EQ(Describe(ParseRichText("<b>x</b>", 14, false)), (std::vector<std::string>{"[14]<b>x</b>"}));
  Color red;
  // The strings above only say that a run is coloured, so the value itself, alpha included, is
  // compared here.
  ASSERT_TRUE(Color::Parse("#FF000080", red));
  EXPECT_EQ(ParseRichText("<color=#FF000080>r</color>", 14, true)[0].color, red);
  EXPECT_EQ(StripRichText("<b>Play</b> <color=red>now</color>"), "Play now");
}

TEST(RichText, EscapedTextShowsAsItStandsInsideStyledText) {
  // Some of these texts contain noparse tags themselves, and those must come out as written, just
  // like half a tag or no text at all.
  const char* const texts[] = {
      "plain name",
      "<b>bold</b>",
      "<color=red>x</color> and <size=90>big</size>",
      "half <b open",
      "</noparse><b>after</b>",
      "a</noparse></noparse>b<noparse>c",
      "<noparse>",
      "",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const std::string escaped = EscapeRichText(text);
    EXPECT_EQ(StripRichText(escaped), text);
    // Inside a style, the player's text takes that style and no other.
    const std::vector<TextRun> runs = ParseRichText("<i>" + escaped + "</i>!", 14, true);
    std::string shown;
    for (const TextRun& r : runs) {
      if (EncodeUtf8(r.text) == "!") continue;
      EXPECT_TRUE(r.italic);
      EXPECT_FALSE(r.bold);
      EXPECT_FALSE(r.hasColor);
      EXPECT_EQ(r.size, 14);
      shown += EncodeUtf8(r.text);
    }
    EXPECT_EQ(shown, text);
  }
  // Text without a tag start needs no escaping.
  EXPECT_EQ(EscapeRichText("Kim & Lee"), "Kim & Lee");
  // An unclosed region runs to the end.
  EXPECT_EQ(StripRichText("a<noparse><b>b"), "a<b>b");
}

TEST(Label, LinesWrapAtSpacesAndBreakAtNewlines) {
  UiScene s;
  Label& l = s.Add("Text", nullptr, {0, 0}, {50, 100}).Object().AddComponent<Label>();
  l.SetFontSize(10);
  l.SetText("aaaa bbbb cccc\ndd");
  auto texts = [&](const std::vector<TextLine>& lines) {
    std::vector<std::string> out;
    for (const TextLine& line : lines) {
      std::string t;
      for (const TextRun& r : line.runs) t += EncodeUtf8(r.text);
      out.push_back(t);
    }
    return out;
  };
  // "aaaa bbbb " is ten characters, exactly 50 wide with its trailing space, so "cccc" moves down.
  // Passing -1 leaves only the break at the newline.
  EXPECT_EQ(texts(l.Lines()), (std::vector<std::string>{"aaaa bbbb ", "cccc", "dd"}));
  EXPECT_EQ(texts(l.Lines(-1)), (std::vector<std::string>{"aaaa bbbb cccc", "dd"}));
  l.SetHorizontalOverflow(Label::Overflow::Overflow);
  EXPECT_EQ(texts(l.Lines()).size(), 2u);
  // Axis 0 is the width, 14 characters of 5 for the longest line; axis 1 is the height, two lines
  // of 10.
  EXPECT_FLOAT_EQ(l.PreferredSize(0), 70);
  EXPECT_FLOAT_EQ(l.PreferredSize(1), 20);
  // Overflow is still switched on, so this stays one line although its 60 is wider than the label.
  l.SetText("<size=20>Big</size> small");
  const auto lines = l.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_FLOAT_EQ(lines[0].height, 20) << "the tallest run sets the line";
  EXPECT_FLOAT_EQ(lines[0].width, 3 * 10 + 6 * 5);
}

// Chinese and Japanese have no spaces: a line breaks between any two of
// their characters, but never before a closing mark.
TEST(Label, ChineseAndJapaneseLinesWrapBetweenCharacters) {
  UiScene s;
  Label& l = s.Add("Text", nullptr, {0, 0}, {50, 100}).Object().AddComponent<Label>();
  l.SetFontSize(10);
  auto texts = [&] {
    std::vector<std::string> out;
    for (const TextLine& line : l.Lines()) {
      std::string t;
      for (const TextRun& r : line.runs) t += EncodeUtf8(r.text);
      out.push_back(t);
    }
    return out;
  };
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  // Ten characters fit on a line. In the third row the full stop is the eleventh and may not start
  // a line, so the character before it moves down as well. The Korean row breaks only at spaces:
  // one more syllable would fit on its first line, but the word moves down whole.
  const Case cases[] = {
      {"在战斗中获得更多玩家经验", {"在战斗中获得更多玩家", "经验"}},
      {"バトルでコインをもっと獲得", {"バトルでコインをもっ", "と獲得"}},
      {"一二三四五六七八九十。", {"一二三四五六七八九", "十。"}},
      {"ab 在战斗中获得更多", {"ab 在战斗中获得更", "多"}},
      {"레벨 업 보상을 받으세요", {"레벨 업 보상을 ", "받으세요"}},
  };
  for (const Case& c : cases) {
    l.SetText(c.text);
    EXPECT_EQ(texts(), c.lines) << c.text;
  }
}

TEST(Label, TheFontDecidesWhichCharactersItCanDraw) {
  UiScene s;
  Label& l = s.Add("Text", nullptr, {0, 0}, {50, 100}).Object().AddComponent<Label>();
  EXPECT_TRUE(l.FontHasCharacter(U'\u65E5'));
  auto latin = std::make_shared<FixedAdvanceTextMeasurer>(0.5f, 1.0f, 0x24F);
  // The tilde lies inside the range that the measurer covers, so only this call makes it missing.
  latin->SetMissing(U"~");
  s.ui.SetTextMeasurer(latin);
  EXPECT_TRUE(l.FontHasCharacter(U'a'));
  EXPECT_TRUE(l.FontHasCharacter(U'\u00E9'));
  EXPECT_FALSE(l.FontHasCharacter(U'\u65E5'));
  EXPECT_FALSE(l.FontHasCharacter(U'~'));
}

TEST(Label, SizesAreMeasuredAgainAfterEveryChange) {
  UiScene s;
  Label& l = s.Add("Text", nullptr, {0, 0}, {50, 100}).Object().AddComponent<Label>();
  l.SetFontSize(10);
  l.SetText("abcd");
  EXPECT_FLOAT_EQ(l.PreferredSize(0), 20);
  l.SetText("abcdefgh");
  EXPECT_FLOAT_EQ(l.PreferredSize(0), 40);
  EXPECT_FLOAT_EQ(l.PreferredSize(1), 10);
  l.SetText("abcd efgh ijkl");
  EXPECT_FLOAT_EQ(l.PreferredSize(1), 20) << "wrapped in 50";
  // Each step from here changes one input, the width, the measurer or the font size, without
  // setting the text again, so a stale measurement would show.
  l.Rect().SetSizeDelta({100, 100});
  EXPECT_FLOAT_EQ(l.PreferredSize(1), 10) << "one line in 100";
  s.ui.SetTextMeasurer(std::make_shared<FixedAdvanceTextMeasurer>(1.0f, 2.0f));
  // The preferred width ignores wrapping: 14 characters of 10 make 140 in a label 100 wide. The
  // height does count it, as two lines of 20.
  EXPECT_FLOAT_EQ(l.PreferredSize(0), 140);
  EXPECT_FLOAT_EQ(l.PreferredSize(1), 40);
  l.SetFontSize(5);
  EXPECT_FLOAT_EQ(l.PreferredSize(0), 70);
}

TEST(Image, OverrideSpritesAndFillsAreWhatIsDrawn) {
  UiScene s;
  Image& img = s.AddImage("Icon", nullptr, {0, 0}, {10, 10});
  const SpriteRef own = MakeSprite("hero", {64, 64}, "HeroIcons");
  const SpriteRef selected = MakeSprite("Graphic_Scroll_Item_Selected", {32, 32}, "Popups");
  img.SetSprite(own);
  img.SetOverrideSprite(selected);
  EXPECT_EQ(img.ActiveSprite(), selected);
  // The override only covers the image's own sprite, so clearing it brings that one back, and the
  // native size below is taken from it.
  img.SetOverrideSprite(nullptr);
  EXPECT_EQ(img.ActiveSprite(), own);
  img.SetNativeSize();
  EXPECT_EQ(img.Rect().Size(), (Vector2{64, 64}));
  img.SetType(Image::Type::Filled);
  // Fill amounts are clamped to the range 0 to 1.
  img.SetFillAmount(1.5f);
  EXPECT_FLOAT_EQ(img.FillAmount(), 1);
  img.SetFillAmount(-1);
  EXPECT_FLOAT_EQ(img.FillAmount(), 0);
}

TEST(Text, Utf8DecodingReplacesMalformedBytes) {
  EXPECT_EQ(DecodeUtf8("a\xC3\xA9"), U"a\u00E9");
  // A lead byte with nothing after it gives one replacement character. The invalid sequences below
  // give one for each byte, two and then three.
  EXPECT_EQ(DecodeUtf8("\xC3"), U"\uFFFD");
  EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD") << "an overlong form is no character";
  EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD") << "a surrogate is no character";
  EXPECT_EQ(EncodeUtf8(U"\U0001F600x"), "\xF0\x9F\x98\x80x");
}

}  // namespace
}  // namespace platform::ui
