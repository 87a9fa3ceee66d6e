// The right-to-left fixers on labels and input fields of a live UI scene:
// stepped frame by frame, typed into through the event system.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/render/arabic_shaper.h"
#include "platform/ui/testing/ui_scene.h"
#include "screens/home/text_direction.h"

namespace {

namespace ui = platform::ui;
using platform::render::FribidiArabicShaper;

// FriBidi's shaping, with every call kept.
class CountingShaper final : public platform::render::ArabicShaper {
 public:
  struct Call {
    std::string text;
    bool keepDiacritics, easternDigits, charactersOnly;
  };
  std::string Shape(std::string_view utf8, bool keepDiacritics, bool easternDigits,
                    bool charactersOnly) const override {
    calls.push_back({std::string(utf8), keepDiacritics, easternDigits, charactersOnly});
    return fribidi.Shape(utf8, keepDiacritics, easternDigits, charactersOnly);
  }
  mutable std::vector<Call> calls;
  FribidiArabicShaper fribidi;
};

// Sets its label's text every frame, as screens that refresh do.
class EveryFrameWriter final : public platform::engine::Component {
 public:
  std::string text;

 protected:
  void Update() override { Object().GetComponent<ui::Label>()->SetText(text); }
};

const std::string kHello = "مرحبا";  // logical order: meem first

struct Fixture {
  ui::testing::UiScene s;
  ui::Label& AddLabel(const std::string& name) {
    ui::Label& l = s.Add(name, nullptr, {0, 0}, {300, 40}).Object().AddComponent<ui::Label>();
    return l;
  }
};

TEST(TextDirectionFixer, ShapesALabelsTextForALeftToRightRenderer) {
  const FribidiArabicShaper fribidi;
  struct Case {
    const char* name;
    std::string text;
    bool tashkeel, hinduNumbers;
  };
  const Case cases[] = {
      {"Arabic word", kHello, true, true},
      {"digits become Eastern Arabic", "عدد 42", true, true},
      {"Western digits kept", "عدد 42", true, false},
      {"diacritics dropped", "مَرْحَبًا", false, true},
      {"diacritics kept", "مَرْحَبًا", true, true},
      {"Latin untouched", "Hello 42", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    ui::Label& label = f.AddLabel("Label");
    TextDirectionFixer& fixer = label.Object().AddComponent<TextDirectionFixer>();
    fixer.tashkeel = c.tashkeel;
    fixer.hinduNumbers = c.hinduNumbers;
    label.SetText(c.text);
    f.s.m.loop.Frames(2);
    const std::string want = fribidi.Shape(c.text, c.tashkeel, c.hinduNumbers, false);
    EXPECT_EQ(label.Text(), want);
    EXPECT_EQ(fixer.lastAssignedText, want);
  }
  // What the table relies on: the shaper really joins and reorders, and
  // only Arabic text is touched.
  EXPECT_NE(fribidi.Shape(kHello, true, true, false), kHello);
  EXPECT_NE(fribidi.Shape("عدد 42", true, true, false).find("٤٢"), std::string::npos);
  EXPECT_EQ(fribidi.Shape("Hello 42", true, true, false), "Hello 42");
}

// Mixed text: in a left-to-right paragraph an Arabic name stays first and
// the colon after it stays on the Latin side; in a right-to-left one the
// line reads from the right, the colon left of the Arabic word.
TEST(TextDirectionFixer, LaysMixedTextOutInTheParagraphsDirection) {
  const FribidiArabicShaper fribidi;
  const std::string arabic = "العربية";
  const std::string word = fribidi.Shape(arabic, true, false, false);
  struct Case {
    const char* name;
    std::string text;
    std::optional<bool> rightToLeft;
    std::string shown;
  };
  const Case cases[] = {
      {"Arabic name in a Latin sentence", arabic + ": cannot be loaded", false, word + ": cannot be loaded"},
      {"Latin sentence, the text's first letter decides", arabic + ": cannot be loaded", std::nullopt,
       "cannot be loaded :" + word},
      {"Latin first, the text's first letter decides", "Mode: " + arabic, std::nullopt, "Mode: " + word},
      {"Arabic line with a version", arabic + ": 1.4.2", true, "1.4.2 :" + word},
      {"two lines, each left to right", arabic + ":\nok " + arabic, false, word + ":\nok " + word},
      {"pure Arabic reads the same either way", arabic + " " + arabic, false,
       fribidi.Shape(arabic + " " + arabic, true, false, false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    ui::Label& label = f.AddLabel("Label");
    TextDirectionFixer& fixer = label.Object().AddComponent<TextDirectionFixer>();
    fixer.hinduNumbers = false;
    fixer.rightToLeft = c.rightToLeft;
    label.SetText(c.text);
    f.s.m.loop.Frames(2);
    EXPECT_EQ(label.Text(), c.shown);
  }
}

// A word and its numbers, as a right-to-left reader reads them: the word on
// the right, a number read left to right on its left, a figure of several
// numbers ("10 / 50", "12:30", "1 - 3") kept in its own order, and a mark
// that ends the word (a colon, an abbreviation's point) beside the word.
TEST(TextDirectionFixer, KeepsNumbersInReadingOrderBesideArabicWords) {
  const FribidiArabicShaper fribidi;
  const auto word = [&fribidi](const std::string& w) {
    return fribidi.Shape(w, true, false, false);
  };
  const std::string level = "المستوى";
  struct Case {
    const char* name;
    std::string text;
    bool rightToLeft, hinduNumbers;
    std::string shown;
  };
  const Case cases[] = {
      {"word and number", level + " 3", true, false, "3 " + word(level)},
      {"abbreviation and number", "مس. 12", true, false, "12 ." + word("مس")},
      {"word, colon and a fraction", level + ": 10 / 50", true, false, "10 / 50 :" + word(level)},
      {"a fraction in Eastern digits", level + ": 10 / 50", true, true, "١٠ / ٥٠ :" + word(level)},
      {"a time", "الوقت 12:30", true, false, "12:30 " + word("الوقت")},
      {"a range", "الجولة 1 - 3", true, false, "1 - 3 " + word("الجولة")},
      {"a range in Eastern digits", "الجولة ١ - ٣", true, false, "١ - ٣ " + word("الجولة")},
      {"two numbers apart keep the sentence's order", "مستوى 3 من 10", true, false,
       "10 " + word("من") + " 3 " + word("مستوى")},
      {"a number in brackets", "(3) " + level, true, false, word(level) + " (3)"},
      {"a version", level + " 1.4.2", true, false, "1.4.2 " + word(level)},
      {"a fraction alone", "10 / 50", true, false, "10 / 50"},
      {"a signed number alone", "+8", true, false, "+8"},
      {"a negative number alone", "-12", true, false, "-12"},
      {"a signed number in Eastern digits", level + " +8", true, true, "+٨ " + word(level)},
      {"a signed number after a word", level + " +8", true, false, "+8 " + word(level)},
      {"a signed number before a word", "+30 " + level, true, false, word(level) + " +30"},
      {"a minus sign before a number", "\u2212" "5", true, false, "\u2212" "5"},
      {"a plus that joins no number stays a mark", level + " + " + level, true, false,
       word(level) + " + " + word(level)},
      {"Latin line with an Arabic word and a fraction", "Mode " + level + " 1 / 3", false, false,
       "Mode " + word(level) + " 1 / 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    ui::Label& label = f.AddLabel("Label");
    TextDirectionFixer& fixer = label.Object().AddComponent<TextDirectionFixer>();
    fixer.hinduNumbers = c.hinduNumbers;
    fixer.rightToLeft = c.rightToLeft;
    label.SetText(c.text);
    f.s.m.loop.Frames(2);
    EXPECT_EQ(label.Text(), c.shown);
  }
}

TEST(TextDirectionFixer, ConvertsOncePerChangeOfTextHoweverOftenItRuns) {
  Fixture f;
  CountingShaper shaper;
  ui::Label& label = f.AddLabel("Label");
  TextDirectionFixer& fixer = label.Object().AddComponent<TextDirectionFixer>();
  fixer.SetShaper(&shaper);
  label.SetText(kHello);
  f.s.m.loop.Frames(10);
  for (int i = 0; i < 20; ++i) fixer.FixText();
  ASSERT_EQ(shaper.calls.size(), 1u);
  EXPECT_EQ(shaper.calls[0].text, kHello);
  EXPECT_TRUE(shaper.calls[0].keepDiacritics);
  EXPECT_TRUE(shaper.calls[0].easternDigits);
  EXPECT_FALSE(shaper.calls[0].charactersOnly);
  EXPECT_EQ(label.Text(), fixer.lastAssignedText);
  EXPECT_EQ(label.Text(), shaper.fribidi.Shape(kHello, true, true, false));

  // A new text is converted once more, and only once.
  label.SetText("سلام");
  f.s.m.loop.Frames(10);
  ASSERT_EQ(shaper.calls.size(), 2u);
  EXPECT_EQ(shaper.calls[1].text, "سلام");
  EXPECT_EQ(label.Text(), shaper.fribidi.Shape("سلام", true, true, false));
}

TEST(TextDirectionFixer, ALabelSetToTheSameTextEveryFrameIsShapedOnce) {
  Fixture f;
  CountingShaper shaper;
  TextDirection::SetShaper(&shaper);
  ui::Label& label = f.AddLabel("Label");
  label.Object().AddComponent<TextDirectionFixer>();
  label.Object().AddComponent<EveryFrameWriter>().text = kHello;
  f.s.m.loop.Frames(30);
  TextDirection::SetShaper(nullptr);
  EXPECT_EQ(shaper.calls.size(), 1u);
  // Whichever ran last this frame, the label shows the shaped text after the
  // fixer's own pass.
  label.Object().GetComponent<TextDirectionFixer>()->FixText();
  EXPECT_EQ(label.Text(), shaper.fribidi.Shape(kHello, true, true, false));
}

// A name field as screens build it: the field, its own text label, and the
// label over it that shows what the player reads.
struct FieldFixture : Fixture {
  FieldFixture() {
    ui::RectTransform& box = s.Add("Field", nullptr, {0, 0}, {400, 50});
    box.Object().AddComponent<ui::Image>();
    field = &box.Object().AddComponent<ui::InputField>();
    ui::RectTransform& text = s.Add("Text", &box.Object(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    own = &text.Object().AddComponent<ui::Label>();
    own->SetRaycastTarget(false);
    own->SetColor({0.1f, 0.1f, 0.1f, 1});
    field->SetTextComponent(own);
    ui::RectTransform& shown = s.Add("Shown", &box.Object(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    display = &shown.Object().AddComponent<ui::Label>();
    display->SetRaycastTarget(false);
  }
  TextInputDirectionFixer& Fix(CountingShaper& shaper) {
    TextInputDirectionFixer& fixer = field->Object().AddComponent<TextInputDirectionFixer>();
    fixer.SetShaper(&shaper);
    fixer.textInputField = field;
    fixer.displayText = display;
    return fixer;
  }
  ui::InputField* field = nullptr;
  ui::Label* own = nullptr;
  ui::Label* display = nullptr;
};

TEST(TextInputDirectionFixer, TypingShowsTheShapedTextInTheDisplayWhileTheFieldsOwnTextIsInvisible) {
  FieldFixture f;
  CountingShaper shaper;
  f.field->SetText("سلام");
  f.Fix(shaper);
  f.s.m.loop.Frames(2);
  // At the start: the whole text, reordered for reading.
  ASSERT_EQ(shaper.calls.size(), 1u);
  EXPECT_FALSE(shaper.calls[0].charactersOnly);
  EXPECT_EQ(f.display->Text(), shaper.fribidi.Shape("سلام", true, true, false));
  const ui::Color hidden = f.own->GetColor();
  EXPECT_EQ(hidden.r, 0);
  EXPECT_EQ(hidden.g, 0);
  EXPECT_EQ(hidden.b, 0);
  EXPECT_EQ(hidden.a, 0);

  f.field->SetText("");
  f.s.driver.TypeInto(f.field->Object(), kHello);
  f.s.m.loop.Frames(1);
  EXPECT_EQ(f.field->Text(), kHello);
  // Each typed letter: joined, in the order typed.
  EXPECT_EQ(f.display->Text(), shaper.fribidi.Shape(kHello, true, true, true));
  EXPECT_NE(f.display->Text(), kHello);
  EXPECT_TRUE(shaper.calls.back().charactersOnly);
  EXPECT_EQ(shaper.calls.back().text, kHello);
  // The field's own label holds the typed text, still invisible.
  EXPECT_EQ(f.own->Text(), kHello);
  EXPECT_EQ(f.own->GetColor().a, 0);
}

TEST(TextInputDirectionFixer, TheFieldsSelectionShowsOnTheDisplayWhileItIsFocused) {
  FieldFixture f;
  CountingShaper shaper;
  f.field->SetText("hello all");
  f.Fix(shaper);
  f.s.m.loop.Frames(2);
  f.field->ActivateInputField();
  f.field->SelectAll();
  f.s.m.loop.Frames(1);
  EXPECT_EQ(f.display->SelectionStart(), 0);
  EXPECT_EQ(f.display->SelectionEnd(), 9);
  EXPECT_FALSE(f.display->PlaceOfSelection().empty());
  f.field->DeactivateInputField();
  f.s.m.loop.Frames(1);
  EXPECT_TRUE(f.display->PlaceOfSelection().empty());
}

TEST(TextInputDirectionFixer, AGoneFixerNoLongerWritesTheDisplay) {
  FieldFixture f;
  CountingShaper shaper;
  TextInputDirectionFixer& fixer = f.Fix(shaper);
  f.s.m.loop.Frames(2);
  fixer.Destroy();
  f.s.m.loop.Frames(1);
  const size_t before = shaper.calls.size();
  f.s.driver.TypeInto(f.field->Object(), "ب");
  EXPECT_EQ(shaper.calls.size(), before);
  EXPECT_EQ(f.field->onValueChanged.ListenerCount(), 0u);
}

}  // namespace
