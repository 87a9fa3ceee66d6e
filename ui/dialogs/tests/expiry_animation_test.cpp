/*
 * Drives the reward display through its looks and through a whole collection: the amount counts
 * down while a bar empties, then the reward clips play, and then the completion callback runs. A
 * fake bar and a fake home screen stand in for its partners, so the tests set how long the bar
 * moves and see which changes were sent on. Timing is checked by counting frames, 60 to the
 * second.
 */
#include "ui/animation/expiry_animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameconfig/game_config.h"
#include "shell/global_context.h"
#include "ui/animation/transform_animation.h"
#include "ui/dialogs/testing/dialog_scene.h"

namespace {

using dialogs_testing::DialogScene;
using dialogs_testing::DialogSceneSetup;
using platform::engine::GameObject;
using trelk::gameconfig::CurrencyType;
namespace ui = platform::ui;

// A bar that moves for a set number of frames after it is asked to.
class FakeBar final : public platform::engine::Component, public IExpiryRewardBar {
 public:
  // A new call restarts the movement in full. The default of 150 frames is 2.5 s, longer than the
  // two seconds it takes to count down 60, so the wait for the bar can be observed.
  void AnimateToValue(float value, float delaySeconds) override {
    target = value;
    delay = delaySeconds;
    ++calls;
    framesLeft = movingFrames;
  }
  bool IsSliderAnimating() const override { return framesLeft > 0; }
  int movingFrames = 150;
  int framesLeft = 0;
  float target = -1;
  float delay = -1;
  int calls = 0;

 protected:
  void Update() override {
    if (framesLeft > 0) --framesLeft;
  }
};

class FakeHomeScreen final : public ICurrencyPiecesTarget {
 public:
  void AnimateCurrencyPieces(ui::RectTransform& source, const CurrencyChange& change,
                             std::function<void()> done) override {
    sources.push_back(&source);
    // Widened before subtracting, because two 32-bit balances can lie further apart than 32 bits
    // can hold.
    changes.push_back(static_cast<int64_t>(change.newValue) - change.previousValue);
    hadCallback = static_cast<bool>(done);
  }
  std::vector<ui::RectTransform*> sources;
  std::vector<int64_t> changes;
  bool hadCallback = false;
};

// Only Coins is configured. The amount fills {0} and the currency's translated name fills {1}, so
// 60 coins read "60 Gold ready".
DialogSceneSetup Setup() {
  DialogSceneSetup s;
  s.translations = {{"ExpiryRewardReady_MapPanel", "{0} {1} ready"}, {"Coins_CurrencyName", "Gold"}};
  trelk::gameconfig::CurrencyTemplate coins;
  coins.id = "Coins";
  coins.currencyType = CurrencyType::Coins;
  s.config.currencies.Add("Coins", coins);
  return s;
}

// The map panel's reward display: a pending sign, a waiting glow, two reward
// animations (1.2 s at speed 2 and 0.5 s at speed 1) and their burst.
struct ExpiryScene {
  // Everything is built under an inactive template, so the display's fields are all assigned
  // before it first becomes active; dependencies and one frame follow.
  ExpiryScene() : d(Setup()) {
    GameObject& t = d.ui.Add("Template", nullptr, {0, 0}, {300, 120}).Object();
    t.SetActive(false);
    GameObject& o = d.ui.Add("Expiry", &t, {0, 0}, {300, 120}).Object();
    expiry = &o.AddComponent<ExpiryAnimation>();
    expiry->currencyAmountText = &d.ui.Add("Amount", &o, {0, 0}, {200, 40}).Object().AddComponent<ui::Label>();
    expiry->currencyAmountText.Get()->SetText("template text");
    bar = &d.ui.Add("Bar", &o, {0, -50}, {200, 10}).Object().AddComponent<FakeBar>();
    expiry->currencyRewardSlider = bar;
    pending = &d.ui.Add("Pending", &o, {0, 0}, {10, 10}).Object();
    waiting = &d.ui.Add("Waiting", &o, {0, 0}, {10, 10}).Object();
    burst = &d.ui.Add("Burst", &o, {0, 0}, {10, 10}).Object();
    currency = &d.ui.Add("CurrencyIcon", &o, {0, 0}, {10, 10}).Object();
    for (GameObject* g : {pending, waiting, burst, currency}) g->SetActive(false);
    expiry->pendingObjects.emplace_back(pending);
    expiry->waitingObjects.emplace_back(waiting);
    expiry->rewardObjects.emplace_back(burst);
    expiry->rewardCurrencyObject = currency;
    glow = AddClip(*waiting, "glow", 1, 1);
    expiry->waitingAnimations.emplace_back(glow);
    expiry->rewardAnimations.emplace_back(AddClip(o, "reward", 1.2f, 2));
    expiry->rewardAnimations.emplace_back(AddClip(*burst, "reward", 0.5f, 1));
    // Looked up through homeOpen when called, so a test can close the home screen after the scene
    // is built. The function keeps this pointer, so the scene must stay where it was made.
    expiry->currencyPiecesTarget = [this]() -> ICurrencyPiecesTarget* { return homeOpen ? &home : nullptr; };
    t.SetActive(true);
    expiry->InitDependencies(*d.context);
    d.Step();
  }
  // Makes a clip that scales its own object from 1 to 1.2. It plays for length / speed seconds, so
  // 1.2 s at speed 2 takes 0.6 s.
  UIRectAnimationComponent* AddClip(GameObject& on, const std::string& name, float length, float speed) {
    auto& anim = on.AddComponent<UIRectAnimationComponent>();
    anim.targetTransform = on.GetComponent<ui::RectTransform>();
    anim.defaultClipName = name;
    anim.animationClips.resize(1);
    anim.animationClips[0].name = name;
    anim.animationClips[0].scaleAnimation.keys = {{0, {1, 1, 1}, 1}, {length, {1.2f, 1.2f, 1}, 1}};
    anim.GetClip(name)->SetSpeed(speed);
    return &anim;
  }
  std::string Amount() const { return expiry->currencyAmountText.Get()->Text(); }
  void Collect(int32_t from, int32_t to) {
    expiry->PlayRewardAnimation({CurrencyChange(CurrencyType::Coins, from, to)}, 0.7f, [this] { ++completed; });
  }

  DialogScene d;
  ExpiryAnimation* expiry = nullptr;
  FakeBar* bar = nullptr;
  GameObject* pending = nullptr;
  GameObject* waiting = nullptr;
  GameObject* burst = nullptr;
  GameObject* currency = nullptr;
  UIRectAnimationComponent* glow = nullptr;
  FakeHomeScreen home;
  bool homeOpen = true;
  int completed = 0;
};

TEST(ExpiryAnimation, PendingAndReadyLooks) {
  ExpiryScene e;
  e.expiry->ShowPending();
  EXPECT_TRUE(e.pending->ActiveSelf());
  EXPECT_FALSE(e.waiting->ActiveSelf());

  e.expiry->ShowRewardsReady({{"Coins", 60}, {"Premium", 5}});
  EXPECT_EQ(e.Amount(), "60 Gold ready");
  EXPECT_TRUE(e.currency->ActiveSelf());
  EXPECT_TRUE(e.waiting->ActiveSelf());
  e.d.Step();  // a clip just shown starts at its first frame
  EXPECT_TRUE(e.glow->IsPlaying());

  // An unknown currency keeps the text but still shows the waiting look.
  e.expiry->ShowRewardsReady({});
  EXPECT_FALSE(e.waiting->ActiveSelf());
  EXPECT_FALSE(e.pending->ActiveSelf());
  e.expiry->ShowExpiryReward({"Tokens", 3});
  EXPECT_EQ(e.Amount(), "60 Gold ready");
  EXPECT_TRUE(e.waiting->ActiveSelf());
}

TEST(ExpiryAnimation, CollectingCountsDownEmptiesTheBarAndPlaysTheReward) {
  ExpiryScene e;
  e.expiry->ShowExpiryReward({"Coins", 60});
  e.Collect(100, 160);
  // The first step is taken at once: one frame's worth of 30 a second.
  EXPECT_EQ(e.Amount(), "59");
  EXPECT_TRUE(e.expiry->isShowingRewards());
  EXPECT_FALSE(e.glow->IsPlaying());
  EXPECT_EQ(e.bar->calls, 1);
  EXPECT_EQ(e.bar->target, 0);
  // The bar gets a delay of 0.5, not the 0.7 that Collect passes in.
  EXPECT_EQ(e.bar->delay, 0.5f);
  ASSERT_EQ(e.home.changes, (std::vector<int64_t>{60}));
  EXPECT_EQ(e.home.sources[0], e.expiry->Object().GetComponent<ui::RectTransform>());
  EXPECT_FALSE(e.home.hadCallback);

  // The first step left 59.5, shown as 59. Sixty frames at 30 a second take off another 30, which
  // leaves 29.5, shown as 29.
  e.d.Step(60);
  EXPECT_EQ(e.Amount(), "29");
  e.d.Step(62);
  // Down to 0 in about two seconds, then waiting for the bar.
  EXPECT_EQ(e.Amount(), "0");
  EXPECT_FALSE(e.burst->ActiveSelf());
  int frames = 0;
  // After 122 frames the bar has 28 of its 150 left. The limit of 60 keeps a stuck animation from
  // hanging the test.
  while (!e.burst->ActiveSelf() && frames < 60) {
    e.d.Step();
    ++frames;
  }
  ASSERT_TRUE(e.burst->ActiveSelf());
  EXPECT_EQ(e.bar->framesLeft, 0);
  EXPECT_EQ(e.completed, 0);

  // The reward waits its longest clip: 1.2 s at speed 2 against 0.5 s.
  frames = 0;
  while (e.completed == 0 && frames < 100) {
    e.d.Step();
    ++frames;
  }
  EXPECT_EQ(e.completed, 1);
  // 0.6 s is 36 frames, with one frame of slack either way; the shorter clip alone would be done
  // after 30.
  EXPECT_GE(frames, 35);
  EXPECT_LE(frames, 37);
  EXPECT_FALSE(e.burst->ActiveSelf());
  EXPECT_FALSE(e.waiting->ActiveSelf());
  EXPECT_FALSE(e.expiry->isShowingRewards());
}

TEST(ExpiryAnimation, ALowerNewValueIsNotCountedAndShowsZeroOnceTheBarIsDone) {
  ExpiryScene e;
  e.expiry->ShowExpiryReward({"Coins", 60});
  e.homeOpen = false;
  e.Collect(160, 100);
  EXPECT_EQ(e.Amount(), "60 Gold ready");
  EXPECT_TRUE(e.home.changes.empty());
  // The bar still has 50 frames to move at this point, so the old text must stand; the next 60
  // frames take it past its end.
  e.d.Step(100);
  EXPECT_EQ(e.Amount(), "60 Gold ready");
  e.d.Step(60);
  EXPECT_EQ(e.Amount(), "0");
}

TEST(ExpiryAnimation, BalancesFarApartCountFromTheirTrueDifference) {
  ExpiryScene e;
  // The difference is 4294967295, which does not fit a signed 32-bit value. The first step takes
  // off only half a unit, so the amount shown must still be above four billion.
  e.Collect(-2147483647 - 1, 2147483647);
  const double shown = std::stod(e.Amount());
  EXPECT_GT(shown, 4.0e9);
}

TEST(ExpiryAnimation, StopEndsACollectionAndHidesItsLooks) {
  ExpiryScene e;
  e.expiry->ShowExpiryReward({"Coins", 60});
  e.Collect(0, 10);
  // The bar is done after 150 frames and the reward runs for about 36 more, so frame 160 falls
  // inside the reward.
  e.d.Step(160);
  ASSERT_TRUE(e.burst->ActiveSelf());
  e.expiry->Stop();
  EXPECT_FALSE(e.expiry->isShowingRewards());
  EXPECT_FALSE(e.burst->ActiveSelf());
  EXPECT_FALSE(e.waiting->ActiveSelf());
  e.d.Step(120);
  EXPECT_EQ(e.completed, 0);
}

TEST(ExpiryAnimation, SeveralChangesRunTogetherAndEachCompletes) {
  ExpiryScene e;
  e.expiry->PlayRewardAnimation(
      {CurrencyChange(CurrencyType::Coins, 0, 30), CurrencyChange(CurrencyType::Premium, 0, 3)}, 0,
      [&e] { ++e.completed; });
  EXPECT_EQ(e.home.changes, (std::vector<int64_t>{30, 3}));
  EXPECT_EQ(e.bar->calls, 2);
  // Both runs wait for the bar and then for the reward, about 186 frames, so 400 cover them. The
  // callback comes once per change, also for Premium, which has no configuration here.
  e.d.Step(400);
  EXPECT_EQ(e.completed, 2);
  EXPECT_EQ(e.Amount(), "0");
}

TEST(ExpiryAnimation, DisablingItEndsTheCollection) {
  ExpiryScene e;
  e.Collect(0, 90);
  e.expiry->SetEnabled(false);
  EXPECT_FALSE(e.expiry->isShowingRewards());
  // Disabling freezes the text where the count stood; it is neither finished to 0 nor put back.
  const std::string shown = e.Amount();
  e.d.Step(400);
  EXPECT_EQ(e.Amount(), shown);
  EXPECT_EQ(e.completed, 0);
}

}  // namespace
