// Counting labels, floating numbers and the currency display as a result
// screen and the top bar use them.
#include "ui/widgets/bars/number_animation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/global_context.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/media/sprite_pools.h"
#include "ui/widgets/bars/tests/bars_test_support.h"
#include "ui/widgets/color_x.h"

namespace {

using bars_test::BarsScene;
using bars_test::GameObject;
namespace ui = platform::ui;

// A label and a counter on the same object, wired to the scene's audio, settings and dialog so
// that a test can follow the sound holds through Holds(). The fields are set by hand before a test
// starts its first count.
struct CounterRig : BarsScene {
  CounterRig() {
    label = &AddLabel("Reward");
    counter = &label->Object().AddComponent<NumberAnimator>();
    counter->m_TextComponent = label;
    counter->InitSounds(&audio, FixedSettings(&settings), &dialog);
  }
  std::string Shown() const { return label->Text(); }
  // Every text the label shows, a frame at a time, until the count ends.
  std::vector<std::string> RunToEnd(int maxFrames = 1000) {
    // The text shown before the first frame is the first entry, so a test also sees what
    // AnimateValue wrote by itself. Later entries are added on a change only: a number that stays
    // up for two frames is listed once. If the count still runs after maxFrames, the list simply
    // ends there.
    std::vector<std::string> seen{Shown()};
    for (int i = 0; i < maxFrames && counter->IsCounting(); ++i) {
      Frames(1);
      if (seen.back() != Shown()) seen.push_back(Shown());
    }
    return seen;
  }
  ui::Label* label = nullptr;
  NumberAnimator* counter = nullptr;
};

int Parse(const std::string& s) {
  // stoi accepts a leading sign, so "+3" gives 3 and "-12" gives -12. It throws on a text that
  // does not start with a number.
  return std::stoi(s);
}

TEST(NumberAnimator, CountsDownToANegativeTargetInRedWithoutAPlus) {
  CounterRig r;
  r.counter->showSign = true;
  r.counter->changeColor = true;
  r.counter->AnimateValue(0, -12, 0);
  // No frame has run yet, so the colour has to come from the AnimateValue call itself.
  EXPECT_EQ(r.label->GetColor(), ColorX::FromHex("#EA1E1EFF"));
  const double start = r.Now();
  const std::vector<std::string> seen = r.RunToEnd();
  // With both ends counted, 0 to -12 makes 13 texts. At 30 a second and 60 frames a second the
  // count moves half a number per frame, so no whole number may be missing from the list.
  ASSERT_GE(seen.size(), 13u);
  EXPECT_EQ(seen.front(), "0");
  EXPECT_EQ(seen.back(), "-12");
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].find('+'), std::string::npos) << seen[i];
    if (i > 0) {
      EXPECT_EQ(Parse(seen[i]), Parse(seen[i - 1]) - 1) << "skipped a number";
    }
  }
  // At 30 a second: 12 numbers take 0.4 s.
  EXPECT_NEAR(r.Now() - start, 0.4, 2.5 / 60);
}

TEST(NumberAnimator, ASignedCountUpShowsThePlusFromTheStart) {
  CounterRig r;
  r.counter->showSign = true;
  r.counter->AnimateValue(0, 5, 0);
  const std::vector<std::string> seen = r.RunToEnd();
  // "+0" is listed because RunToEnd reads the label before it runs a frame. The sign therefore
  // goes with the count, not with the number being shown, which is still 0.
  EXPECT_EQ(seen, (std::vector<std::string>{"+0", "+1", "+2", "+3", "+4", "+5"}));
}

TEST(NumberAnimator, CountsAThousandAtFiveHundredPerSecond) {
  CounterRig r;
  std::vector<float> steps;
  bool done = false;
  r.counter->AnimateValue(
      0, 1000, 0.25f, [&](float v) { steps.push_back(v); }, [&] { done = true; });
  // The delay of 0.25 s is 15 frames of 1/60 s. After 14 frames the count is still waiting; three
  // more give at least two steps to compare.
  r.Frames(14);
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(r.Shown(), "0");
  r.Frames(3);
  ASSERT_GE(steps.size(), 2u);
  EXPECT_NEAR(steps[1] - steps[0], 500.0f / 60, 1e-3);
  EXPECT_EQ(r.Holds(), 1);
  r.RunToEnd();
  EXPECT_TRUE(done);
  EXPECT_EQ(r.Shown(), "1000");
  // 1000 is reached in steps of about 8.33, so rounding could carry a step past it. The largest
  // reported value is checked because the final text alone would not show that.
  EXPECT_LE(*std::max_element(steps.begin(), steps.end()), 1000)
      << "showed a number past the target";
  EXPECT_EQ(r.Holds(), 0);
  EXPECT_EQ(r.label->Rect().LocalScale().x, 1);
}

TEST(NumberAnimator, AnEqualCountEndsAtOnceAfterItsDelayAndStillSounds) {
  CounterRig r;
  bool done = false;
  r.counter->AnimateValue(7, 7, 0.1f, {}, [&] { done = true; });
  // 0.1 s is 6 frames, so the count is pending after 5 and has ended by 7. The empty step callback
  // has to be accepted too.
  r.Frames(5);
  EXPECT_FALSE(done);
  r.Frames(2);
  EXPECT_TRUE(done);
  EXPECT_EQ(r.Shown(), "7");
  // The sound was started for the dialog and its hold given back.
  const GameObject* player = r.scene.m.engine.FindObject("NumberSoundPlayer");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(r.Holds(), 0);
  EXPECT_EQ(r.audio.RegisteredOwnerId(), std::nullopt);
}

TEST(NumberAnimator, SetValueShowsTheNumberAtOnceInTheColourOfItsSign) {
  CounterRig r;
  r.counter->changeColor = true;
  struct Case {
    int value;
    const char* colour;
  };
  // The three values go through one counter, so each case also has to replace the colour left by
  // the case before it. Zero has a colour of its own, neither the positive nor the negative one.
  for (const Case c : {Case{3, "#26FF00FF"}, Case{-2, "#EA1E1EFF"}, Case{0, "#FFFFFFFF"}}) {
    r.counter->SetValue(c.value);
    EXPECT_EQ(r.Shown(), std::to_string(c.value));
    EXPECT_EQ(r.label->GetColor(), ColorX::FromHex(c.colour)) << c.value;
  }
}

TEST(NumberAnimator, AReplacedCountGivesBackItsHoldAndTheLabelsScale) {
  CounterRig r;
  // A scale other than 1 tells a restored scale from one that was merely reset to 1.
  r.label->Rect().SetLocalScale({0.8f, 0.8f, 1});
  bool firstDone = false;
  r.counter->AnimateValue(0, 500, 0, {}, [&] { firstDone = true; });
  r.Frames(5);
  ASSERT_EQ(r.Holds(), 1);
  // Without this the scale check after the replacement would prove nothing: the pulse must have
  // changed the scale first.
  ASSERT_NE(r.label->Rect().LocalScale().x, 0.8f);
  // The 0.5 s delay keeps the new count from taking a hold yet, so the 0 below shows the release
  // by the replaced one.
  r.counter->AnimateValue(500, 900, 0.5f);
  EXPECT_EQ(r.Holds(), 0) << "the replaced count kept its hold";
  EXPECT_EQ(r.label->Rect().LocalScale(), (ui::Vector3{0.8f, 0.8f, 1}));
  r.RunToEnd();
  EXPECT_FALSE(firstDone);
  EXPECT_EQ(r.Holds(), 0);
  EXPECT_EQ(r.Shown(), "900");
  EXPECT_EQ(r.label->Rect().LocalScale(), (ui::Vector3{0.8f, 0.8f, 1}));
  // Skipping a count shows its target and gives back its hold too.
  r.counter->AnimateValue(0, 300, 0);
  r.Frames(3);
  r.counter->SkipAnimation();
  // No frame runs between the skip and these checks, so the target, the release and the scale must
  // all be in place when SkipAnimation returns.
  EXPECT_EQ(r.Shown(), "300");
  EXPECT_EQ(r.Holds(), 0);
  EXPECT_EQ(r.label->Rect().LocalScale(), (ui::Vector3{0.8f, 0.8f, 1}));
}

TEST(NumberAnimator, CountsSilentlyWithoutASoundService) {
  BarsScene s;
  ui::Label& label = s.AddLabel("Reward");
  auto& counter = label.Object().AddComponent<NumberAnimator>();
  counter.m_TextComponent = &label;
  // InitSounds was not called, so the counter has no audio service to ask and must still reach its
  // target.
  counter.AnimateValue(0, 40, 0);
  for (int i = 0; i < 200 && counter.IsCounting(); ++i) s.Frames(1);
  EXPECT_EQ(label.Text(), "40");
  EXPECT_EQ(s.audio.RegisteredOwnerId(), std::nullopt);
}

TEST(AnimatedNumber, FloatsOverTheLabelItStartsFrom) {
  BarsScene s;
  GameObject& panel = s.scene.Add("Panel", nullptr, {300, 200}, {400, 300}).Object();
  // The panel and the label have different offsets. Copying the label's local position without its
  // parent would put the number elsewhere, which the world positions below would show.
  ui::RectTransform& levelRect = s.scene.Add("Level", &panel, {40, -30}, {120, 40});
  ui::Label& level = levelRect.Object().AddComponent<ui::Label>();
  level.SetFontSize(31);
  ui::RectTransform& numberRect = s.scene.Add("Number", nullptr, {0, 0}, {120, 40});
  auto& number = numberRect.Object().AddComponent<AnimatedNumber>();
  ui::Label& text = numberRect.Object().AddComponent<ui::Label>();
  number.text = &text;
  // Set before Init, which takes the font size from the label but has to leave this colour alone.
  number.setColor({1, 0.5f, 0, 1});
  number.Init(level, 12);
  EXPECT_EQ(numberRect.Object().Parent(), &panel);
  EXPECT_EQ(text.FontSize(), 31);
  EXPECT_EQ(text.Text(), "12");
  EXPECT_EQ(number.color(), (ui::Color{1, 0.5f, 0, 1}));
  const ui::Vector2 a = numberRect.WorldPosition(), b = levelRect.WorldPosition();
  EXPECT_NEAR(a.x, b.x, 1e-3);
  EXPECT_NEAR(a.y, b.y, 1e-3);
  EXPECT_EQ(number.animationDuration(), 0);
}

// Sheets as lists of sprite names.
class NameSheets final : public ISpriteLoader {
 public:
  // A path other than "CommonUI" gives an empty list, not a failure.
  std::vector<ui::SpriteRef> LoadAll(const std::string& path) override {
    std::vector<ui::SpriteRef> out;
    if (path == "CommonUI") {
      for (const char* n : {"currency_Keys", "currency_Coins"})
        out.push_back(ui::MakeSprite(n, {8, 8}, path));
    }
    return out;
  }
  // Single loads find nothing, so an icon that does show must have come from a sheet.
  ui::SpriteRef Load(const std::string&) override { return nullptr; }
  void Release(const ui::SpriteRef&) override {}
};

dialogs_testing::DialogSceneSetup Currencies() {
  dialogs_testing::DialogSceneSetup s;
  s.config.root.GetOrCreate().version = "1";
  // The icon name differs from the id, so looking up a sprite by the id would find nothing.
  for (auto [id, type, icon] :
       {std::tuple{"Keys", trelk::gameconfig::CurrencyType::Keys, "currency_Keys"},
        std::tuple{"Coins", trelk::gameconfig::CurrencyType::Coins, "currency_Coins"}}) {
    trelk::gameconfig::CurrencyTemplate t;
    t.id = id;
    t.currencyType = type;
    t.icon = icon;
    s.config.currencies.Add(id, t);
  }
  return s;
}

TEST(CurrencyDisplay, ShowsTheIconOfTheCurrencyAndItsAmount) {
  dialogs_testing::DialogScene scene(Currencies());
  NameSheets loader;
  auto sheets = std::make_shared<SpritesheetPool>(loader);
  sheets->RefreshCache({"CommonUI"});
  scene.context->uiHelper = std::make_shared<UIHelper>(std::make_shared<SpritePool>(loader), sheets,
                                                       scene.context->templatePool);
  ui::RectTransform& top = ui::CreateUiObject(*scene.dialogs, "CoinsDisplay");
  ui::Image& icon = ui::CreateUiObject(top.Object(), "Icon").Object().AddComponent<ui::Image>();
  ui::Label& amount = ui::CreateUiObject(top.Object(), "Amount").Object().AddComponent<ui::Label>();
  auto& display = top.Object().AddComponent<CurrencyDisplay>();
  display.currencyImage = &icon;
  display.amountText = &amount;
  display.InitDependencies(*scene.context);
  EXPECT_EQ(display.iconTransform(), &icon.Rect());

  // A currency can be given by type, as a model object or by id. From the type the display has to
  // find the template, whose id is checked below.
  display.ShowCurrency(trelk::gameconfig::CurrencyType::Keys, 4);
  ASSERT_NE(icon.GetSprite(), nullptr);
  EXPECT_EQ(icon.GetSprite()->name, "currency_Keys");
  EXPECT_EQ(amount.Text(), "4");
  ASSERT_TRUE(display.currencyTemplate.has_value());
  EXPECT_EQ(display.currencyTemplate->id, "Keys");

  display.ShowCurrency(trelk::game::model::Currency("Coins", 250));
  EXPECT_EQ(icon.GetSprite()->name, "currency_Coins");
  EXPECT_EQ(amount.Text(), "250");
  // An unknown currency keeps the icon and still shows the amount.
  display.ShowCurrency("Moonstones", 9);
  EXPECT_EQ(icon.GetSprite()->name, "currency_Coins");
  EXPECT_EQ(amount.Text(), "9");
  // Without an image or a label the other part still shows.
  display.currencyImage = {};
  display.ShowCurrency("Keys", 1);
  EXPECT_EQ(amount.Text(), "1");
}

}  // namespace
