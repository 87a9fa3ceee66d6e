// The progress bars as a screen drives them: totals shown wrapped by the
// maximum, animated changes with their rate, label pulse and counting sound,
// the overlay of an upgradable bar, the shine, the delayed slider and the
// world-space bar.
#include "ui/widgets/bars/upgrade_bar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/animation/controller.h"
#include "platform/world/transform.h"
#include "ui/dialogs/template_pool.h"
#include "ui/widgets/bars/tests/bars_test_support.h"
#include "ui/widgets/rect_mask.h"

namespace {

using bars_test::BarsScene;
using bars_test::GameObject;
namespace ui = platform::ui;

// A bar as its template lays it out: a slider with a fill image, a label and
// an animator of its own object.
struct BarRig : BarsScene {
  // The rig starts each bar at a total of 0 with the given maximum. All pointers refer to objects
  // owned by the scene, which lives as long as the rig.
  explicit BarRig(bool wrap = false, int max = 5) {
    ui::Image& back = scene.AddImage("Bar", nullptr, {640, 360}, {300, 30});
    root = &back.Object();
    slider = &root->AddComponent<ui::Slider>();
    slider->SetInteractable(false);
    ui::RectTransform& fill = scene.Add("Fill", root, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    fillImage = &fill.Object().AddComponent<ui::Image>();
    slider->SetFillRect(&fill);
    full = &scene.Add("FullMark", root, {640, 400}, {20, 20}).Object();
    label = &AddLabel("Value", root);
    // The animator is not handed to the bar; the bar has to find it itself. It gets its own
    // slider, label and sounds here because some tests drive it directly, without the bar.
    animator = &root->AddComponent<SliderAnimator>();
    animator->slider = slider;
    animator->valueText = label;
    animator->InitSounds(&audio, FixedSettings(&settings), &dialog);
    bar = &root->AddComponent<UpgradeBar>();
    bar->slider = slider;
    bar->valueText = label;
    bar->wrapValue = wrap;
    bar->fullSliderObjects = {full};
    bar->Init(max, 0, false);
  }
  // Read by path through the driver, so the names "Bar" and "Value" given in the constructor must
  // match this path.
  std::string Shown() const { return scene.driver.LabelText("Canvas/Bar/Value"); }
  float LabelScale() const { return label->Rect().LocalScale().x; }

  GameObject* root = nullptr;
  ui::Slider* slider = nullptr;
  ui::Image* fillImage = nullptr;
  GameObject* full = nullptr;
  ui::Label* label = nullptr;
  SliderAnimator* animator = nullptr;
  UpgradeBar* bar = nullptr;
};

TEST(UpgradeBar, ShowsTheTotalWrappedByTheMaximum) {
  struct Case {
    bool wrap;
    int max, total;
    float slider;
    std::string label;
    bool full, fillShown;
  };
  // Wrapped, 12 of 5 leaves 2, while 10 leaves no remainder and shows 5, not 0. A total of 0 is
  // the exception: it stays empty. Without wrapping the slider stops at 5 but the label still
  // prints 12.
  const Case cases[] = {
      {true, 5, 12, 2, "2 / 5", false, true},
      {true, 5, 10, 5, "5 / 5", true, true},  // a whole lap shows a full bar
      {true, 5, 5, 5, "5 / 5", true, true},
      {true, 5, 0, 0, "0 / 5", false, false},
      {true, 5, 3, 3, "3 / 5", false, true},
      {false, 5, 12, 5, "12 / 5", true, true},
      {false, 5, 0, 0, "0 / 5", false, false},
  };
  for (const Case& c : cases) {
    BarRig r(c.wrap, c.max);
    r.bar->setCurrentValue(c.total);
    SCOPED_TRACE(std::to_string(c.total) + (c.wrap ? " wrapped" : ""));
    // No frame has run since the total was set, so slider, label, full mark and fill all have to
    // be redrawn by setCurrentValue itself.
    EXPECT_EQ(r.slider->Value(), c.slider);
    EXPECT_EQ(r.Shown(), c.label);
    EXPECT_EQ(r.full->ActiveSelf(), c.full);
    EXPECT_EQ(r.bar->isSliderAtMax(), c.full);
    EXPECT_EQ(r.fillImage->Enabled(), c.fillShown);
    EXPECT_EQ(r.bar->currentValue(), c.total);
  }
}

TEST(UpgradeBar, KeepsTotalsAtZeroOrMoreAndTheSliderAtItsMinimum) {
  BarRig r(false, 10);
  // With four arguments the range comes first: minimum 3, maximum 10, total 1. The slider cannot
  // go below 3, but the stored total stays 1.
  r.bar->Init(3, 10, 1, false);
  EXPECT_EQ(r.slider->Value(), 3);
  EXPECT_EQ(r.bar->currentValue(), 1);
  r.bar->setCurrentValue(-4);
  EXPECT_EQ(r.bar->currentValue(), 0);
  // A slider at its top while the total is 0 is not a full bar.
  r.bar->Init(5, 5, 0, false);
  // Minimum and maximum are both 5, so the slider's position alone would look full. The total has
  // to be looked at as well.
  EXPECT_EQ(r.slider->Value(), 5);
  EXPECT_FALSE(r.bar->isSliderAtMax());
  // Wrapping by a maximum of 0 shows the total itself.
  BarRig zero(true, 0);
  // A remainder by 0 is undefined for integers, so this case has to be caught before dividing.
  // Negative totals come back unchanged too.
  EXPECT_EQ(zero.bar->GetRequiredSliderValue(7), 7);
  EXPECT_EQ(zero.bar->GetRequiredSliderValue(-3), -3);
  // The animator drops the fraction: 7.9 counts as 7 until 8 is really reached.
  EXPECT_EQ(zero.animator->WrapSliderValue(7.9f), 7);
}

TEST(UpgradeBar, EmptyBarShowsItsOwnText) {
  BarRig r;
  r.bar->InitEmpty("MAX");
  EXPECT_EQ(r.Shown(), "MAX");
  // A maximum of 1 with a value of 0 keeps a real range behind the empty bar, so its fill is 0 of
  // 1 and not 0 of 0.
  EXPECT_EQ(r.slider->MaxValue(), 1);
  EXPECT_EQ(r.slider->Value(), 0);
}

TEST(SliderAnimator, CountsAThousandAtFiveHundredPerSecondAfterTheDelay) {
  BarRig r(false, 1000);
  std::vector<float> steps;
  bool done = false;
  r.animator->AnimateValueFrom(
      0, 1000, 0.5f, false, [&](float v) { steps.push_back(v); }, [&] { done = true; });
  // The delay is 30 frames, so frame 29 is the last one without a step. The slider must not move
  // and the sound must not be taken until the delay is over.
  r.Frames(29);
  EXPECT_TRUE(steps.empty()) << "moved during the delay";
  EXPECT_EQ(r.slider->Value(), 0);
  EXPECT_EQ(r.Holds(), 0);
  r.Frames(2);
  ASSERT_GE(steps.size(), 2u);
  EXPECT_NEAR(steps[1] - steps[0], 500.0f / 60, 1e-3);
  EXPECT_EQ(r.Holds(), 1);
  EXPECT_GT(r.LabelScale(), 1.09f);
  // Two seconds after the delay it has arrived (a frame's rounding allowed).
  r.Frames(118);
  // The first step falls in frame 30 and 149 frames have run, which makes 120 steps of 8.33, or
  // 1000. The check asks for 999 because the sum of float steps may fall just short.
  EXPECT_GT(steps.back(), 999);
  // The end step runs in the frame after the last move.
  r.Frames(2);
  EXPECT_TRUE(done);
  EXPECT_FALSE(r.animator->isAnimating());
  EXPECT_EQ(r.slider->Value(), 1000);
  EXPECT_EQ(steps.back(), 1000) << "the last step went past the target";
  EXPECT_EQ(r.LabelScale(), 1);
  EXPECT_EQ(r.Holds(), 0);
  EXPECT_EQ(r.audio.RegisteredOwnerId(), std::nullopt);
}

TEST(SliderAnimator, PulsesTheLabelBetweenItsBounds) {
  BarRig r(false, 1000);
  float low = 10, high = 0;
  r.animator->AnimateValueFrom(0, 1000, 0, false);
  // The scale is read before the first frame runs, so with no delay the label must already be
  // enlarged when AnimateValueFrom returns. Otherwise low would be 1 and fail its bound.
  while (r.animator->isAnimating()) {
    low = std::min(low, r.LabelScale());
    high = std::max(high, r.LabelScale());
    r.Frames(1);
  }
  EXPECT_GE(low, 1.1f);
  EXPECT_LE(high, 1.4375f);
  // Keeps the test from passing on a label that is enlarged but does not pulse: the scale has to
  // come near its upper bound at least once.
  EXPECT_GT(high, 1.4f);
}

TEST(SliderAnimator, AFallingBarNeverTakesTheSoundAndGivesBackNone) {
  BarRig r(false, 200);
  r.bar->setCurrentValue(100);
  // Another count of the same dialog holds the sound meanwhile.
  r.audio.PlayNumberChangeSound(&r.settings, &r.dialog);
  // The hold belongs to the same settings and dialog the animator uses, so a release by the
  // falling bar would bring this count to 0.
  ASSERT_EQ(r.Holds(), 1);
  std::vector<float> steps;
  r.animator->AnimateValueFrom(100, 20, 0, false, [&](float v) { steps.push_back(v); });
  r.Frames(2);
  ASSERT_GE(steps.size(), 2u);
  EXPECT_NEAR(steps[0] - steps[1], 150.0f / 60, 1e-3);  // max(150, 80 * 0.5)
  // From 100 to 20 at 150 a second takes 0.53 s, about 32 frames, so 60 more are plenty.
  r.Frames(60);
  EXPECT_FALSE(r.animator->isAnimating());
  EXPECT_EQ(r.slider->Value(), 20);
  EXPECT_EQ(r.Holds(), 1) << "the falling bar gave back a hold it never took";
}

TEST(SliderAnimator, AReplacedCountGivesBackItsHoldAndTheLabelsScale) {
  BarRig r(false, 1000);
  bool firstDone = false;
  r.animator->AnimateValueFrom(0, 1000, 0, false, {}, [&] { firstDone = true; });
  r.Frames(10);
  ASSERT_EQ(r.Holds(), 1);
  ASSERT_GT(r.LabelScale(), 1);
  const float reached = r.slider->Value();
  // Without a start value the count goes on from where the slider stands. It falls, takes no
  // sound, and so leaves no hold after the replacement.
  r.animator->AnimateValue(0, 0, false);
  EXPECT_EQ(r.Holds(), 0);
  r.Frames(120);
  EXPECT_FALSE(firstDone) << "a replaced count completed";
  EXPECT_EQ(r.slider->Value(), 0);
  EXPECT_EQ(r.LabelScale(), 1);
  // Shows that the first count had moved the bar, so that the 0 above is a real return and not a
  // bar that stood still.
  EXPECT_GT(reached, 0);
  // Replaced by a rising count: one hold at a time, none left at the end.
  r.animator->AnimateValueFrom(0, 500, 0, false);
  r.Frames(5);
  r.animator->AnimateValueFrom(100, 600, 0, false);
  // No frame has run since the replacement. A 2 here would mean that the old hold was kept, a 0
  // that the new count did not take one.
  EXPECT_EQ(r.Holds(), 1);
  r.Frames(200);
  EXPECT_EQ(r.Holds(), 0);
  // Stopped by its object going away mid-count.
  r.animator->AnimateValueFrom(0, 500, 0, false);
  r.Frames(5);
  r.root->SetActive(false);
  // The release must come with the deactivation itself, as no frame runs in between.
  EXPECT_EQ(r.Holds(), 0);
}

TEST(SliderAnimator, DisabledOnItsOwnItCountsOn) {
  BarRig r(false, 1000);
  r.animator->AnimateValueFrom(0, 1000, 0, false);
  r.Frames(5);
  // Disabling the component alone does not stop the count, unlike deactivating its object. The
  // hold therefore has to stay until the count reaches its end.
  r.animator->SetEnabled(false);
  r.Frames(5);
  EXPECT_TRUE(r.animator->isAnimating());
  EXPECT_EQ(r.Holds(), 1);
  r.Frames(200);
  EXPECT_EQ(r.slider->Value(), 1000);
  EXPECT_EQ(r.Holds(), 0);
}

TEST(UpgradeBar, AnimatesToANewTotalThroughItsSliderAnimator) {
  BarRig r(true, 5);
  r.bar->setCurrentValue(3);
  std::vector<std::string> labels;
  int calls = 0;
  // The label is read inside the callback, so it must already show the step being reported.
  r.bar->AnimateToValue(12, 0, [&](float) {
    ++calls;
    labels.push_back(r.Shown());
  });
  // The total is the target from the moment of the call; the animation changes only what is shown.
  EXPECT_EQ(r.bar->currentValue(), 12);
  r.Frames(200);
  EXPECT_GT(calls, 0);
  // The first step moves by less than a whole number, so the label still shows the old total.
  EXPECT_EQ(labels.front(), "3 / 5");
  // The lap passes a full bar and ends on the remainder.
  EXPECT_NE(std::find(labels.begin(), labels.end(), "5 / 5"), labels.end());
  EXPECT_EQ(r.Shown(), "2 / 5");
  EXPECT_EQ(r.slider->Value(), 2);
  EXPECT_EQ(r.Holds(), 0);
  // The same total again: nothing animates, no callback, no sound.
  calls = 0;
  r.bar->AnimateToValue(12, 0, [&](float) { ++calls; });
  EXPECT_FALSE(r.animator->isAnimating());
  r.Frames(10);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(r.audio.RegisteredOwnerId(), std::nullopt);
  // Adding counts from the stored total.
  r.bar->AddValue(3, 0);
  r.Frames(100);
  // The total tells the right sum from a wrong one: 12 + 3 = 15 and the slider's 2 + 3 = 5 would
  // both show "5 / 5".
  EXPECT_EQ(r.bar->currentValue(), 15);
  EXPECT_EQ(r.Shown(), "5 / 5");
}

// A mask below the slider is switched off and on again by every redraw, so
// that it takes the fill's new extent; an empty bar leaves it off.
TEST(UpgradeBar, ARedrawSwitchesTheMaskBelowTheSliderOffAndOnUnlessEmpty) {
  BarRig r(false, 10);
  GameObject& maskObject = r.scene.Add("Mask", r.root, {640, 360}, {300, 30}).Object();
  maskObject.AddComponent<CustomRectMask>();
  r.Frames(1);
  int disables = 0;
  // Counts how often the mask's object goes inactive. The counter is assigned right after the
  // component is added, before anything switches the object off.
  struct Watch final : platform::engine::Component {
    int* count = nullptr;
    void OnDisable() override { ++*count; }
  };
  maskObject.AddComponent<Watch>().count = &disables;
  r.bar->setCurrentValue(4);
  r.bar->UpdateDisplay();
  EXPECT_TRUE(maskObject.ActiveInHierarchy());
  // At least one, not exactly one, since setting the total may redraw the bar as well as the
  // explicit UpdateDisplay.
  EXPECT_GE(disables, 1);
  r.bar->setCurrentValue(0);
  r.bar->UpdateDisplay();
  EXPECT_FALSE(maskObject.ActiveSelf());
}

// The expiry animation empties the bar through its reward-bar face and waits
// while its slider moves.
TEST(UpgradeBar, AsARewardBarItEmptiesAfterTheDelayAndReportsItsSliderMoving) {
  BarRig r(false, 1000);
  r.bar->setCurrentValue(600);
  r.Frames(5);
  IExpiryRewardBar& reward = *r.bar;
  EXPECT_FALSE(reward.IsSliderAnimating());
  reward.AnimateToValue(0.0f, 0.5f);
  // Already true during the delay, before the slider has moved. A caller that waits on this would
  // otherwise take the delay for the end.
  EXPECT_TRUE(reward.IsSliderAnimating());
  // 300 frames are 5 s. The delay takes 0.5 s and the fall from 600, at half the distance a
  // second, another 2 s.
  r.Frames(300);
  EXPECT_FALSE(reward.IsSliderAnimating());
  EXPECT_EQ(r.bar->currentValue(), 0);
  EXPECT_EQ(r.slider->Value(), 0);
}

TEST(UpgradeBar, WithoutASliderAnimatorJumpsToTheNewTotal) {
  BarRig r(false, 10);
  r.animator->Destroy();
  r.Frames(1);
  // The reference is cleared as well, so the bar holds no animator when it is asked to animate.
  r.bar->m_SliderAnimator = {};
  r.bar->AnimateToValue(7, 1, {});
  // Neither the delay of 1 s nor a frame has passed: without an animator the delay is skipped and
  // the bar redraws at once.
  EXPECT_EQ(r.slider->Value(), 7);
  EXPECT_EQ(r.Shown(), "7 / 10");
}

// The overlay's template: a stretched green image.
GameObject& Overlay(platform::engine::Engine& e, GameObject* parent) {
  ui::RectTransform& rt = ui::CreateUiObject(e, "UpgradableBarGreen", parent);
  rt.Stretch();
  rt.Object().AddComponent<ui::Image>().SetColor({0, 1, 0, 1});
  return rt.Object();
}

TEST(UpgradeBar, LoadsItsOverlayOnceAndShowsItWhenFullAndUpgradable) {
  platform::engine::TemplateRegistry registry;
  int built = 0;
  registry.Register(UpgradeBar::kUpgradableOverlayPath,
                    [&built](platform::engine::Engine& e, GameObject* parent) -> GameObject& {
                      ++built;
                      return Overlay(e, parent);
                    });
  RegistryTemplateSource source(registry);
  BarRig r(false, 4);
  TemplatePool pool(r.scene.m.engine, source);
  platform::animation::ControllerDescription d;
  // The bar writes this bool on its animator, so the controller has to declare it under the same
  // name. The single state is there only to make a complete controller.
  d.parameters = {{.name = "canBeUpgraded", .type = platform::animation::ParameterType::Bool}};
  d.states = {{.name = "Idle", .length = 1}};
  d.defaultState = "Idle";
  auto& animator = r.root->AddComponent<platform::animation::Animator>();
  animator.SetController(platform::animation::Controller::Make(std::move(d)));
  r.bar->animator = &animator;
  r.bar->InitDependencies(&pool);
  r.bar->loadUpgradableFromTemplate = true;
  // Each redraw could trigger a load, so five of them check that the overlay is built by the first
  // and then reused.
  for (int i = 0; i < 5; ++i) r.bar->UpdateDisplay();
  ASSERT_EQ(built, 1);
  ASSERT_EQ(r.bar->upgradableObjects.size(), 1u);
  GameObject* overlay = r.bar->upgradableObjects[0].Get();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->Parent(), r.root);
  // Later siblings are drawn over earlier ones, so the place just before the label keeps the
  // number readable on top of the overlay.
  EXPECT_EQ(overlay->SiblingIndex() + 1, r.label->Object().SiblingIndex())
      << "not placed below the label";
  struct Step {
    int total;
    bool canUpgrade, shown;
  };
  // The overlay needs both a full bar and the permission to upgrade. A total of 8 with a maximum
  // of 4 counts as full, because this bar does not wrap.
  for (const Step s :
       {Step{4, false, false}, Step{4, true, true}, Step{2, true, false}, Step{8, true, true}}) {
    r.bar->setCurrentValue(s.total);
    r.bar->setCanUpgrade(s.canUpgrade);
    EXPECT_EQ(overlay->ActiveSelf(), s.shown) << s.total << " " << s.canUpgrade;
    // The animator follows the permission alone: at a total of 2 the overlay is hidden but the
    // bool is still true.
    EXPECT_EQ(animator.GetBool("canBeUpgraded"), s.canUpgrade);
  }
  // Without a pool the load is given up for good.
  BarRig bare(false, 4);
  bare.bar->loadFullObjectFromTemplate = true;
  bare.bar->UpdateDisplay();
  bare.bar->InitDependencies(&pool);
  bare.bar->UpdateDisplay();
  // The first redraw had no pool and still marked the load as done, so the pool given afterwards
  // is not used. The one full object is the rig's own mark.
  EXPECT_TRUE(bare.bar->loadedUpgradable);
  EXPECT_EQ(bare.bar->fullSliderObjects.size(), 1u);
  EXPECT_EQ(built, 1);
}

TEST(UpgradeBarShine, SweepsAndFadesThenRests) {
  BarsScene s;
  ui::Image& band = s.scene.AddImage("Shine", nullptr, {640, 360}, {300, 30});
  band.SetRaycastTarget(true);
  band.SetEnabled(false);
  auto& shine = band.Object().AddComponent<UpgradeBarShine>();
  shine.graphic = &band;
  shine.shineRect = &band.Rect();
  struct Case {
    float time;
    float minX, maxX, alpha;
  };
  // A sine ease-in at half time: 1 - cos(45°), about 0.293.
  const float e = 1 - std::cos(0.5f * 3.14159265f / 2);
  // The sweep takes 0.7 s, so 0.35 is its middle. The right edge moves evenly, 0.15 + 0.425 =
  // 0.575, while the left edge is eased and lags at about 0.319, which widens the band from 0.15
  // to 0.256. The alpha falls by the sixth power of the time: 0.5^6 = 1/64 leaves about 0.492.
  // From 0.7 on the band rests invisible at the right end.
  const Case cases[] = {
      {0, 0, 0.15f, 0.5f},
      {0.35f, 0.85f * (e + (0.5f - e) * 0.4f), 0.15f + 0.85f * 0.5f, 0.5f * (1 - 1.0f / 64)},
      {0.7f, 0.85f, 1, 0},
      {1.2f, 0.85f, 1, 0},
  };
  for (const Case& c : cases) {
    shine.animationTime = c.time;
    // A step of 0 draws the time set above without moving it on.
    shine.Apply(0);
    EXPECT_NEAR(band.Rect().AnchorMin().x, c.minX, 1e-4) << c.time;
    EXPECT_NEAR(band.Rect().AnchorMax().x, c.maxX, 1e-4) << c.time;
    EXPECT_NEAR(band.GetColor().a, c.alpha, 1e-4) << c.time;
  }
  shine.animationTime = 1.4f;
  // The loop is 1.5 s long, so 1.4 + 0.2 = 1.6 carries over to 0.1 instead of restarting at 0.
  shine.Apply(0.2f);
  EXPECT_NEAR(shine.animationTime, 0.1f, 1e-4) << "the loop did not wrap";
  shine.setNormalizedTime(2);
  // Setting the time clamps where playing wraps: 2 becomes 1, the end of the loop at 1.5 s, and
  // reads back as 1, not 0.
  EXPECT_NEAR(shine.animationTime, 1.5f, 1e-6);
  EXPECT_NEAR(shine.normalizedTime(), 1, 1e-6);
}

TEST(UpgradeBarShine, ItsGraphicIsShownAndLetsPressesThrough) {
  BarsScene s;
  GameObject& t =
      s.scene.Add("Holder", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).Object();
  // The holder stays inactive until the graphic is assigned, so that the shine finds it when
  // activation starts the component.
  t.SetActive(false);
  ui::Image& band = s.scene.AddImage("Shine", &t, {0, 0}, {300, 30});
  band.SetEnabled(false);
  auto& shine = band.Object().AddComponent<UpgradeBarShine>();
  shine.graphic = &band;
  t.SetActive(true);
  EXPECT_TRUE(band.Enabled());
  EXPECT_FALSE(band.RaycastTarget());
}

TEST(DelayedSlider, FollowsItsSourceADelayLateAndSmoothly) {
  BarsScene s;
  GameObject& t =
      s.scene.Add("Holder", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).Object();
  // Both sliders have to be assigned before the component wakes, because it copies the source's
  // range to the target on activation.
  t.SetActive(false);
  auto& source =
      s.scene.AddImage("Source", &t, {0, 0}, {100, 10}).Object().AddComponent<ui::Slider>();
  auto& target =
      s.scene.AddImage("Target", &t, {0, 20}, {100, 10}).Object().AddComponent<ui::Slider>();
  source.SetRange(0, 10);
  auto& delayed = t.AddComponent<DelayedSlider>();
  delayed.sourceSlider = &source;
  delayed.targetSlider = &target;
  t.SetActive(true);
  EXPECT_EQ(target.MaxValue(), 10);
  s.Frames(1);
  source.SetRange(0, 20);
  source.SetValue(8);
  // The range is passed on at once, without a frame; the value alone is delayed.
  EXPECT_EQ(target.MaxValue(), 20);
  const double changedAt = s.Now();
  while (s.Now() < changedAt + 0.98) s.Frames(1);
  // The loop may overshoot 0.98 s by one frame, to at most 0.997 s, which is still short of the 1
  // s delay.
  EXPECT_EQ(target.Value(), 0) << "moved before its delay";
  s.Frames(4);
  EXPECT_GT(target.Value(), 0);
  EXPECT_LT(target.Value(), 8) << "jumped instead of easing";
  s.Frames(60);
  EXPECT_NEAR(target.Value(), 8, 0.05);
  EXPECT_TRUE(delayed.changeQueue.empty());
}

TEST(SpriteSlider, HoldsItsValueInRangeAndScalesItsFill) {
  BarsScene s;
  GameObject& bar = s.scene.m.engine.CreateObject("HealthBar");
  GameObject& fill = s.scene.m.engine.CreateObject("Fill", &bar);
  auto& fullMark =
      s.scene.m.engine.CreateObject("Glow", &bar).AddComponent<platform::world::SpriteRenderer>();
  auto& slider = bar.AddComponent<SpriteSlider>();
  slider.sliderFill = &fill;
  slider.fullSliderGraphics = {&fullMark};
  std::vector<float> raised;
  slider.onValueChanged.AddListener([&](float v) { raised.push_back(v); });
  s.Frames(1);
  // The default range ends at 1, so 2 is clamped before it is stored, and listeners get the
  // clamped 1.
  slider.setValue(2);
  EXPECT_EQ(slider.value(), 1);
  EXPECT_EQ(raised, std::vector<float>{1});
  // The fill and the full graphics are brought up to date in the frame, not by setValue, so a
  // frame has to run before they are checked.
  s.Frames(1);
  EXPECT_NEAR(platform::world::Transform::Of(fill).LocalScale().x, 1, 1e-5);
  EXPECT_TRUE(fullMark.Enabled());
  slider.setValue(0.25f);
  s.Frames(1);
  EXPECT_NEAR(platform::world::Transform::Of(fill).LocalScale().x, 0.25f, 1e-3);
  EXPECT_FALSE(fullMark.Enabled());
  // An empty range shows all or nothing, never a NaN scale.
  slider.setMinValue(1);
  slider.setMaxValue(1);
  slider.SetValue(1, false);
  s.Frames(1);
  // The filled share of the range from 1 to 1 would be 0 / 0, which is NaN in floating point. At
  // the maximum the bar has to count as full.
  const float x = platform::world::Transform::Of(fill).LocalScale().x;
  EXPECT_FALSE(std::isnan(x));
  EXPECT_EQ(x, 1);
}

TEST(SpriteSlider, HidesItsFullGraphicsBeforeTheFirstFrame) {
  BarsScene s;
  GameObject& bar = s.scene.m.engine.CreateObject("HealthBar");
  auto& glow =
      s.scene.m.engine.CreateObject("Glow", &bar).AddComponent<platform::world::SpriteRenderer>();
  auto& slider = bar.AddComponent<SpriteSlider>();
  slider.fullSliderGraphics = {&glow};
  // Written straight to the field, so no setter runs and no change is raised. The first frame has
  // to compare the value with the range by itself.
  slider.m_Value = 0.5f;
  s.Frames(1);
  EXPECT_FALSE(glow.Enabled());
}

}  // namespace
