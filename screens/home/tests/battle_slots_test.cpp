/*
 * Takes one slot item of the map through its disabled, locked and active states, and follows an
 * active one down to zero, where it asks the backend to reset the mode and counts again from the
 * answer. The fixture wires the item by hand, binds recording flow services to the global context
 * and moves the server clock and the frames forward together. Node settings and the player's
 * progress have to be in place before Init, because that call chooses the state. An item with an
 * expiry reward holds, pays and flies that reward between zero and the next countdown. The last
 * two tests use the mode widget directly, for its icon, colours and name.
 */
#include "screens/home/battle_slots.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gameconfig/game_config.h"
#include "net/backend/game_commands.h"
#include "net/flows/testing/offline_flows_ui.h"
#include "screens/home/battle_mode_info.h"
#include "screens/home/tests/map_scene.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "simulation/win_conditions.h"
#include "ui/animation/expiry_animation.h"
#include "ui/animation/transform_animation.h"
#include "ui/media/time_format.h"
#include "ui/widgets/color_changers.h"
#include "ui/widgets/color_x.h"

namespace {

namespace ui = platform::ui;
using map_testing::MapScene;
using map_testing::TestHome;
using platform::engine::GameObject;
using trelk::game::model::BattleModeProgressTO;
using trelk::gameconfig::BattleModeType;
using trelk::gameconfig::GameConfig;
using State = BattleSlotSelectorStateType;

// In minutes, while StartedAgo takes milliseconds; hence the factor 60'000 wherever a test places
// the start relative to the period.
constexpr int64_t kPeriodMins = 60;

// Checks both pointers first, so an image or sprite that was never set makes a comparison fail
// instead of crashing the test.
std::string SpriteOf(const ui::Image* image) {
  return image != nullptr && image->GetSprite() != nullptr ? image->GetSprite()->name : "";
}

// The arena's node resets hourly and pays 5 Coins twice over on expiry.
GameConfig SlotConfig() {
  GameConfig c = map_testing::MapConfig();
  auto& arena = *c.worldNodes.Find("node-arena");
  arena.resetPeriodMins = kPeriodMins;
  arena.color = "3366CC";
  arena.battleModeSpriteName = "mode_DeathMatch";
  // Two entries of the same currency on purpose: the display and the reset request must both add
  // them up to 10 instead of taking one.
  for (int i = 0; i < 2; ++i) {
    trelk::game::model::Currency coins;
    coins.currencyTemplateId = "Coins";
    coins.amount = 5;
    arena.rewardsForExpiry.push_back(coins);
  }
  // The rewards name their currency by the id "Coins"; this entry ties that id to the currency
  // type in which the balance and the flown change are expressed.
  trelk::gameconfig::CurrencyTemplate coins;
  coins.id = "Coins";
  coins.currencyType = trelk::gameconfig::CurrencyType::Coins;
  c.currencies.Add("Coins", coins);
  return c;
}

// The reward display beside the countdown: a pending sign, the pill with
// the amount, and a burst that plays for half a second on collection.
struct ExpiryItem {
  ExpiryAnimation* expiry = nullptr;
  GameObject* pending = nullptr;
  GameObject* ready = nullptr;
  GameObject* burst = nullptr;
  ui::Label* amount = nullptr;
};

// A slot item as its template lays it out: one button for both states, one
// mode widget, "Locked" and the countdown under the name.
struct SlotItem {
  // These pointers are borrowed from the scene and are no longer usable once the selector's object
  // is destroyed. Tests that loop over cases therefore make a new item in each round.
  BattleSlotSelector* selector = nullptr;
  BattleModeInfo* info = nullptr;
  ui::Label* lockedText = nullptr;
  ui::Label* time = nullptr;
  ui::Image* frame = nullptr;
  ui::Image* picture = nullptr;
  LockedGraphicChanger* changer = nullptr;
};

class SlotTest : public ::testing::Test {
 protected:
  SlotTest() : s(SlotConfig()) {
    GlobalContext& context = *s.scene.context;
    // The services need the context that lives inside s, so they are created here in the body and
    // kept in an optional. The context is given only their address, which ties it to the lifetime
    // of this fixture.
    flows.emplace(FlowServices{context, context.GetBackendContext(), s.rpc, flowsUi, feed, analytics});
    context.BindFlowServices(&*flows);
    context.localisationRepository->AddMockTranslation("Locked_MapPanel", "Locked");
    context.localisationRepository->AddMockTranslation("PvELevelName_BattleMode", "Adventure");
    context.localisationRepository->AddMockTranslation("ExpiryRewardReady_MapPanel", "{0} {1} ready");
    context.localisationRepository->AddMockTranslation("Coins_CurrencyName", "Gold");
    // With the 10 Coins of expiry rewards on top, a reset has to report 10 before and 20 after.
    s.scene.SetBalance(trelk::gameconfig::CurrencyType::Coins, 10);
  }
  // Members are destroyed in reverse order, so flows goes before the scene that holds the context.
  // Unbinding first keeps the context from holding a dangling pointer during that teardown.
  ~SlotTest() override { s.scene.context->BindFlowServices(nullptr); }

  int64_t Now() { return s.scene.context->serverTime.GetCurrentTimeLongMs(); }
  // The server clock and the frames move on together.
  void Seconds(double seconds) {
    // Works in tenths of a second, rounded to the nearest: 1.5 gives 15 rounds, each moving the
    // server clock by 100 ms and running six frames of a sixtieth. Moving only one of the two
    // would let the countdown and the animations drift apart.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
      s.scene.context->serverTime.serverTimeMsOffset += 100;
      s.scene.Step(6, 1.0 / 60);
    }
  }
  // The player's DeathMatch progress, begun that long ago.
  void StartedAgo(int64_t ms) {
    BattleModeProgressTO progress;
    progress.battleMode = BattleModeType::DeathMatch;
    // The start is dated back from the server clock, so the time left is the period less ms: ten
    // minutes ago leaves 50 of the arena's 60 minutes.
    progress.initialStartTime = Now() - ms;
    s.Player().profile->battleModeProgress.Set(BattleModeType::DeathMatch, progress);
  }

  // Builds the row, wires both states to it and resolves the dependencies, but leaves Init to the
  // caller. That gap is where a test can still add the expiry display or change the node.
  SlotItem MakeItem(float y = 0) {
    ui::testing::UiScene& u = s.scene.ui;
    SlotItem item;
    // The counter gives each item of a test its own object name.
    ui::Button& face = u.AddButton("Slot" + std::to_string(items_++), s.scene.dialogs, "", {0, y}, {500, 100});
    GameObject& row = face.Object();
    item.selector = &row.AddComponent<BattleSlotSelector>();
    GameObject& infoObject = u.Add("Info", &row, {0, 0}, {500, 100}).Object();
    item.info = &infoObject.AddComponent<BattleModeInfo>();
    item.frame = &u.AddImage("Frame", &infoObject, {-200, 0}, {90, 90});
    item.picture = &u.AddImage("Map", &infoObject, {-200, 0}, {80, 80});
    ui::Image& icon = u.AddImage("ModeIcon", &infoObject, {200, 0}, {60, 60});
    // Pictures and labels lie on top of the button's face. Were they to take pointer hits, a tap
    // would end on them and not reach the button.
    for (ui::Image* image : {item.frame, item.picture, &icon}) image->SetRaycastTarget(false);
    // The two lists behave differently: the frame takes the node's colour, while the picture stays
    // white as long as the mode is unlocked. Both turn grey when it is locked.
    item.info->mapColouredGraphics.emplace_back(item.frame);
    item.info->lockableGraphics.emplace_back(item.picture);
    item.info->worldMapNodeImage = item.picture;
    item.info->battleModeIcon = &icon;
    auto label = [&u](GameObject& parent, const char* name, ui::Vector2 at) -> ui::Label& {
      ui::Label& l = u.Add(name, &parent, at, {260, 36}).Object().AddComponent<ui::Label>();
      l.SetRaycastTarget(false);
      return l;
    };
    item.info->battleModeNameText = &label(infoObject, "Name", {0, 20});
    item.lockedText = &label(row, "LockedText", {0, -20});
    item.time = &label(row, "Time", {0, -20});
    item.changer = &row.AddComponent<LockedGraphicChanger>();
    auto& locked = item.selector->lockedState;
    locked.button = &face;
    locked.battleModeInfo = item.info;
    locked.lockedText = item.lockedText;
    locked.lockedGraphicChanger = item.changer;
    // Each state switches on only its own label. The two labels share one position, so both being
    // active would print one text over the other.
    locked.objectsToActivate.emplace_back(&item.lockedText->Object());
    auto& active = item.selector->activeState;
    // The same button and mode widget as in the locked state, so a change of state has to rewrite
    // their contents and can't just swap objects.
    active.button = &face;
    active.battleModeInfo = item.info;
    active.remainingTimeText = item.time;
    active.objectsToActivate.emplace_back(&item.time->Object());
    // Both labels start hidden, so a label that a test finds active was switched on by a state.
    item.lockedText->Object().SetActive(false);
    item.time->Object().SetActive(false);
    item.selector->InitDependencies(*s.scene.context);
    return item;
  }

  // Call this between MakeItem and Init: the active state gets its expiry display here and starts
  // it when the state is entered.
  ExpiryItem AddExpiry(SlotItem& item) {
    ui::testing::UiScene& u = s.scene.ui;
    ExpiryItem e;
    GameObject& o = u.Add("Expiry", &item.selector->Object(), {150, -20}, {160, 36}).Object();
    e.expiry = &o.AddComponent<ExpiryAnimation>();
    e.pending = &u.Add("Pending", &o, {0, 0}, {30, 30}).Object();
    e.ready = &u.Add("Ready", &o, {0, 0}, {160, 36}).Object();
    e.amount = &u.Add("Amount", e.ready, {0, 0}, {150, 30}).Object().AddComponent<ui::Label>();
    e.burst = &u.Add("Burst", &o, {0, 0}, {40, 40}).Object();
    auto& pop = e.burst->AddComponent<UIRectAnimationComponent>();
    pop.targetTransform = e.burst->GetComponent<ui::RectTransform>();
    pop.animationClips.resize(1);
    // The clip goes by the name that ExpiryAnimation itself declares for its reward animation. Its
    // last key at 0.5 seconds is what sets the length of the burst.
    pop.animationClips[0].name = ExpiryAnimation::rewardAnimationName;
    pop.animationClips[0].scaleAnimation.keys = {{0, {1, 1, 1}}, {0.5f, {1.5f, 1.5f, 1}}};
    for (GameObject* g : {e.pending, e.ready, e.burst}) g->SetActive(false);
    e.expiry->pendingObjects.emplace_back(e.pending);
    e.expiry->waitingObjects.emplace_back(e.ready);
    e.expiry->rewardObjects.emplace_back(e.burst);
    e.expiry->rewardAnimations.emplace_back(&pop);
    e.expiry->currencyAmountText = e.amount;
    item.selector->activeState.expiryAnimation = e.expiry;
    // The whole display is shown by entering the active state, so a locked slot never reveals it.
    item.selector->activeState.objectsToActivate.emplace_back(&o);
    o.SetActive(false);
    return e;
  }

  // Formats the expected time with the helper the game code has at hand, so the tests compare
  // amounts of time and don't depend on how a time is spelled.
  std::string Left(int64_t ms) {
    return TimeFormatHelper::FormatTimeSpanText(TimeSpan::FromMilliseconds(ms), *s.scene.context->localisationRepository,
                                                true, false);
  }

  MapScene s;
  OfflineFlowsUi flowsUi;
  OfflineAllianceFeed feed;
  RecordingFlowAnalytics analytics;
  std::optional<FlowServices> flows;

 private:
  int items_ = 0;
};

// ---------------------------------------------------------------- states

TEST_F(SlotTest, EachSlotShowsItsStateAndOnlyAPlayableOneCountsDown) {
  struct Case {
    const char* name;
    const char* slot;
    bool progress;
    bool silverNode;
    State state;
  };
  const Case cases[] = {
      {"playable", "slot-arena", true, false, State::Active},
      {"locked by league", "slot-arena", true, true, State::Locked},
      // Playable, but its mode has no record to count from.
      {"no progress record", "slot-arena", false, false, State::Locked},
      {"unknown slot", "slot-nowhere", true, false, State::Disabled},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Config and profile are shared by the rounds, so both conditions are written afresh each
    // time; otherwise the lock of one case would carry over into the next.
    s.Config().worldNodes.Find("node-arena")->requiredLeague =
        c.silverNode ? std::optional<std::string>("silver") : std::nullopt;
    s.Player().profile->battleModeProgress.Clear();
    if (c.progress) StartedAgo(10 * 60'000);
    SlotItem item = MakeItem();
    item.selector->Init(c.slot, {});
    s.Step();
    EXPECT_EQ(item.selector->currentStateType, c.state);
    EXPECT_EQ(item.time->Object().ActiveSelf(), c.state == State::Active);
    EXPECT_EQ(item.lockedText->Object().ActiveSelf(), c.state == State::Locked);
    // The disabled state doesn't count as locked: neither label is shown and the changer stays
    // unlocked.
    EXPECT_EQ(item.changer->Locked(), c.state == State::Locked);
    if (c.state == State::Active) {
      // Sixty minutes of period less the ten already played.
      EXPECT_EQ(item.time->Text(), Left(50 * 60'000));
      EXPECT_EQ(item.info->battleModeNameText.Get()->Text(), "Arena");
      EXPECT_EQ(item.frame->GetColor(), ColorX::FromHex("3366CC"));
      EXPECT_EQ(SpriteOf(item.info->battleModeIcon.Get()), "mode_DeathMatch");
    } else if (c.state == State::Locked) {
      EXPECT_EQ(item.lockedText->Text(), "Locked");
      EXPECT_EQ(SpriteOf(item.info->battleModeIcon.Get()), "Graphic_Locked_Icon");
    } else {
      EXPECT_FALSE(item.selector->lockedState.isActive());
      EXPECT_FALSE(item.selector->activeState.isActive());
    }
    item.selector->Object().Destroy();
    // A frame runs after the destruction, before the next round puts a new item in the same place.
    s.Step();
  }
}

TEST_F(SlotTest, AtZeroTheModeIsResetWithItsRewardsAndTheAnswerStartsTheNextCountdown) {
  // Leaves 2.5 seconds, so the three seconds run below carry the countdown past zero.
  StartedAgo(kPeriodMins * 60'000 - 2'500);
  SlotItem item = MakeItem();
  item.selector->Init("slot-arena", {});
  EXPECT_EQ(item.selector->currentStateType, State::Active);
  EXPECT_EQ(item.time->Text(), Left(2'500));
  EXPECT_TRUE(s.rpc.Of<ResetBattleModeCommand>().empty());
  Seconds(3);
  auto sent = s.rpc.Of<ResetBattleModeCommand>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->request.battleSlotId, std::optional<std::string>("slot-arena"));
  // One entry per currency and not one per reward: the two rewards of 5 are merged, and the
  // request carries the totals on both sides of the payment, 10 and 20.
  ASSERT_EQ(sent[0]->request.currenciesBefore.size(), 1u);
  ASSERT_EQ(sent[0]->request.currenciesAfter.size(), 1u);
  EXPECT_EQ(sent[0]->request.currenciesBefore[0].amount, 10);
  EXPECT_EQ(sent[0]->request.currenciesAfter[0].amount, 20);
  EXPECT_EQ(item.time->Text(), "");
  // With the routine stopped nothing is left running that could ask again, so the slot stays idle
  // until the answer arrives.
  EXPECT_FALSE(item.selector->activeState.timerRoutine);
  // No second request while the answer is awaited.
  Seconds(2);
  EXPECT_EQ(s.rpc.Of<ResetBattleModeCommand>().size(), 1u);

  trelk::game::proto::RespResetBattleMode reply;
  BattleModeProgressTO fresh;
  fresh.battleMode = BattleModeType::DeathMatch;
  // The answer begins a new period at this very moment, so the next countdown has to open with the
  // full 60 minutes.
  fresh.initialStartTime = Now();
  reply.newProgress = fresh;
  sent[0]->OnResponded(reply);
  EXPECT_TRUE(item.selector->activeState.timerRoutine);
  EXPECT_EQ(item.time->Text(), Left(kPeriodMins * 60'000));
  // The state takes over the progress from the answer; the new countdown is not worked out from
  // the old record.
  ASSERT_TRUE(item.selector->activeState.battleModeProgress);
  EXPECT_EQ(item.selector->activeState.battleModeProgress->initialStartTime, fresh.initialStartTime);
}

TEST_F(SlotTest, TheExpiryRewardWaitsShowsReadyAtZeroThenFliesToTheHomeScreenAsTheResetIsAsked) {
  // The home screen has to be open for this test, as it is the one that records the reward pieces
  // flown to it.
  TestHome& home = s.OpenHome();
  StartedAgo(kPeriodMins * 60'000 - 2'500);
  SlotItem item = MakeItem();
  ExpiryItem e = AddExpiry(item);
  item.selector->Init("slot-arena", {});
  ASSERT_EQ(item.selector->currentStateType, State::Active);
  EXPECT_TRUE(e.pending->ActiveInHierarchy());
  EXPECT_FALSE(e.ready->ActiveInHierarchy());

  // Of these three seconds 2.5 use up the countdown, so the ready look has been up for about half
  // a second and its hold is not over yet.
  Seconds(3);
  EXPECT_FALSE(e.pending->ActiveInHierarchy());
  EXPECT_TRUE(e.ready->ActiveInHierarchy());
  EXPECT_EQ(e.amount->Text(), "10 Gold ready") << "the two rewards summed";
  EXPECT_TRUE(s.rpc.Of<ResetBattleModeCommand>().empty()) << "the ready look holds a moment first";
  EXPECT_TRUE(home.pieces.empty());

  // Another full hold on top of the half second already spent takes the display safely past its
  // end.
  Seconds(BattleSlotSelectorActive::kRewardReadySeconds);
  auto sent = s.rpc.Of<ResetBattleModeCommand>();
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(home.pieces.size(), 1u) << "paid and flown together";
  // The piece starts from the expiry display's own rectangle and not from the slot's.
  EXPECT_EQ(home.pieces[0].source, e.expiry->Object().GetComponent<ui::RectTransform>());
  EXPECT_EQ(home.pieces[0].change.currencyType, trelk::gameconfig::CurrencyType::Coins);
  EXPECT_EQ(home.pieces[0].change.previousValue, 10);
  EXPECT_EQ(home.pieces[0].change.newValue, 20);
  EXPECT_TRUE(e.expiry->isShowingRewards());
  // Three frames are 0.05 seconds; at 30 a second that takes about 1.5 off the 10, so the number
  // must lie strictly between the two ends.
  s.scene.Step(3, 1.0 / 60);
  // Reads only the leading digits and would throw if the text didn't begin with a number, so the
  // text has to keep the amount first during the flight.
  const int counted = std::stoi(e.amount->Text());
  EXPECT_TRUE(counted > 0 && counted < 10) << "the amount counts down as it flies: " << e.amount->Text();

  // An answer while it flies leaves the look to the collection's end: 10
  // at 30 a second, then the burst's half second, then the next period's
  // pending look under the new countdown.
  trelk::game::proto::RespResetBattleMode reply;
  BattleModeProgressTO fresh;
  fresh.battleMode = BattleModeType::DeathMatch;
  fresh.initialStartTime = Now();
  reply.newProgress = fresh;
  sent[0]->OnResponded(reply);
  EXPECT_TRUE(e.ready->ActiveInHierarchy());
  EXPECT_TRUE(item.selector->activeState.timerRoutine);
  // Counting 10 down at 30 a second takes about 0.33 seconds and the burst 0.5, so 1.5 seconds
  // cover both with room to spare.
  Seconds(1.5);
  EXPECT_FALSE(e.expiry->isShowingRewards());
  EXPECT_FALSE(e.ready->ActiveInHierarchy());
  EXPECT_FALSE(e.burst->ActiveInHierarchy());
  EXPECT_TRUE(e.pending->ActiveInHierarchy());
  // The early answer must not start a second collection: there is still one piece and one request.
  EXPECT_EQ(home.pieces.size(), 1u);
  EXPECT_EQ(s.rpc.Of<ResetBattleModeCommand>().size(), 1u);
}

TEST_F(SlotTest, HidingTheSlotWhileTheRewardIsReadyAsksForTheResetOnItsReturn) {
  TestHome& home = s.OpenHome();
  // Half a second is left, so the one second run below ends in the middle of the ready hold.
  StartedAgo(kPeriodMins * 60'000 - 500);
  SlotItem item = MakeItem();
  ExpiryItem e = AddExpiry(item);
  item.selector->Init("slot-arena", {});
  Seconds(1);
  ASSERT_TRUE(e.ready->ActiveInHierarchy());
  item.selector->SetEnabled(false);
  // Longer than what was left of the hold. Nothing may be asked for or paid while the slot is
  // hidden, yet the reward must not be lost either.
  Seconds(2);
  EXPECT_TRUE(s.rpc.Of<ResetBattleModeCommand>().empty());
  EXPECT_TRUE(home.pieces.empty());
  item.selector->SetEnabled(true);
  // The hold begins again when the slot returns, so a whole one is waited out, plus a little
  // margin.
  Seconds(BattleSlotSelectorActive::kRewardReadySeconds + 0.2);
  EXPECT_EQ(s.rpc.Of<ResetBattleModeCommand>().size(), 1u);
  EXPECT_EQ(home.pieces.size(), 1u);
}

TEST_F(SlotTest, AModeThatPaysNothingOrIsLockedShowsNoExpiryReward) {
  struct Case {
    const char* name;
    bool noRewards;
    bool noPeriod;
    bool locked;
  };
  // Each case takes away one of the conditions for an expiry reward and leaves the other two
  // intact, so each is shown to be enough by itself.
  for (const Case& c : {Case{"no rewards", true, false, false}, Case{"no reset period", false, true, false},
                        Case{"locked", false, false, true}}) {
    SCOPED_TRACE(c.name);
    auto& arena = *s.Config().worldNodes.Find("node-arena");
    if (c.noRewards) arena.rewardsForExpiry.clear();
    arena.resetPeriodMins = c.noPeriod ? 0 : kPeriodMins;
    arena.requiredLeague = c.locked ? std::optional<std::string>("silver") : std::nullopt;
    StartedAgo(60'000);
    SlotItem item = MakeItem();
    ExpiryItem e = AddExpiry(item);
    item.selector->Init("slot-arena", {});
    // Looks at the hierarchy and not at the objects' own flags, since a part also counts as hidden
    // when the display above it is off.
    for (GameObject* g : {e.pending, e.ready, e.burst}) EXPECT_FALSE(g->ActiveInHierarchy());
    item.selector->Object().Destroy();
    s.Step();
    // Puts the rewards back from a fresh config. Without this the cases after the first would have
    // none, and would pass for that reason and not for their own.
    arena.rewardsForExpiry = SlotConfig().worldNodes.Find("node-arena")->rewardsForExpiry;
  }
}

TEST_F(SlotTest, ACountdownAlreadyOverAsksForTheResetAtOnce) {
  // The end lies five seconds in the past when Init is called. No frame is run before the check,
  // so the request has to go out from within Init.
  StartedAgo(kPeriodMins * 60'000 + 5'000);
  SlotItem item = MakeItem();
  item.selector->Init("slot-arena", {});
  EXPECT_EQ(s.rpc.Of<ResetBattleModeCommand>().size(), 1u);
}

TEST_F(SlotTest, AModeWithoutAPeriodNeverAsksForAReset) {
  // A period of zero means no countdown at all. Taken literally, the end would equal the start, a
  // minute ago, and the slot would ask for a reset straight away.
  s.Config().worldNodes.Find("node-arena")->resetPeriodMins = 0;
  StartedAgo(60'000);
  SlotItem item = MakeItem();
  item.selector->Init("slot-arena", {});
  Seconds(2);
  EXPECT_EQ(item.selector->currentStateType, State::Active);
  EXPECT_TRUE(s.rpc.Of<ResetBattleModeCommand>().empty());
  EXPECT_EQ(item.time->Text(), "");
}

TEST_F(SlotTest, AResetAnsweredWithAnEndAlreadyPassedIsNotAskedForAgain) {
  StartedAgo(kPeriodMins * 60'000 + 5'000);
  SlotItem item = MakeItem();
  item.selector->Init("slot-arena", {});
  auto sent = s.rpc.Of<ResetBattleModeCommand>();
  ASSERT_EQ(sent.size(), 1u);
  trelk::game::proto::RespResetBattleMode reply;
  // Answers with the record the player already had, whose end passed five seconds ago. If an
  // expired answer led to a new request, slot and server would keep each other busy without end.
  reply.newProgress = *s.Player().profile->battleModeProgress.Find(BattleModeType::DeathMatch);
  sent[0]->OnResponded(reply);
  Seconds(2);
  EXPECT_EQ(s.rpc.Of<ResetBattleModeCommand>().size(), 1u);
  EXPECT_FALSE(item.selector->activeState.timerRoutine);
}

TEST_F(SlotTest, HidingStopsTheCountdownAndShowingChecksAfresh) {
  StartedAgo(10 * 60'000);
  SlotItem item = MakeItem();
  item.selector->Init("slot-arena", {});
  ASSERT_TRUE(item.selector->activeState.timerRoutine);
  item.selector->SetEnabled(false);
  // Hiding leaves the state completely: the routine stops and the state's label goes off, so
  // nothing keeps counting behind a hidden slot.
  EXPECT_FALSE(item.selector->activeState.timerRoutine);
  EXPECT_FALSE(item.time->Object().ActiveSelf());
  // Locked meanwhile: the fresh activation of Active keeps counting, as
  // Active never goes back by itself; a new Init checks again.
  item.selector->SetEnabled(true);
  EXPECT_TRUE(item.selector->activeState.timerRoutine);
  s.Config().worldNodes.Find("node-arena")->requiredLeague = "silver";
  item.selector->Init("slot-arena", {});
  EXPECT_EQ(item.selector->currentStateType, State::Locked);
  // Switching to Locked has to end the routine that the active state started when the slot was
  // shown again.
  EXPECT_FALSE(item.selector->activeState.timerRoutine);
}

TEST_F(SlotTest, AReusedItemShowsTheNewSlotItIsGiven) {
  s.Config().worldNodes.Find("node-solo")->requiredLeague = "silver";
  SlotItem item = MakeItem();
  std::vector<std::string> taps;
  item.selector->Init("slot-solo", [&taps](const std::string& id) { taps.push_back(id); });
  ASSERT_EQ(item.selector->currentStateType, State::Locked);
  // A second Init replaces the callback together with the slot. Both callbacks write to the same
  // list, so one left over from the first Init would show up as an extra entry after the tap.
  item.selector->Init("slot-coop", [&taps](const std::string& id) { taps.push_back(id); });
  EXPECT_EQ(item.info->battleModeNameText.Get()->Text(), "Together");
  s.Driver().Click(item.selector->Object());
  EXPECT_EQ(taps, std::vector<std::string>{"slot-coop"});
}

TEST_F(SlotTest, ATapReportsTheSlotInEitherState) {
  // A locked slot stays tappable and reports its id just as an active one does; what follows from
  // the tap is up to the owner of the callback.
  for (bool locked : {true, false}) {
    SCOPED_TRACE(locked ? "locked" : "active");
    s.Config().worldNodes.Find("node-arena")->requiredLeague =
        locked ? std::optional<std::string>("silver") : std::nullopt;
    StartedAgo(60'000);
    SlotItem item = MakeItem();
    std::vector<std::string> taps;
    item.selector->Init("slot-arena", [&taps](const std::string& id) { taps.push_back(id); });
    EXPECT_EQ(item.selector->currentStateType, locked ? State::Locked : State::Active);
    s.Driver().Click(item.selector->Object());
    EXPECT_EQ(taps, std::vector<std::string>{"slot-arena"});
    item.selector->Object().Destroy();
    s.Step();
  }
}

TEST_F(SlotTest, ContainsTheLevelOfTheNodeItOffersNow) {
  SlotItem item = MakeItem();
  item.selector->Init("slot-arena", {});
  EXPECT_TRUE(item.selector->ContainsMapLevel("arena-1"));
  EXPECT_FALSE(item.selector->ContainsMapLevel("duel-1"));
  // Only the profile is changed and Init is not called again, so the node must be looked up at
  // each question and not remembered from Init.
  s.Player().profile->battleSlots.Find("slot-arena")->worldMapNodeId = "node-duel";
  EXPECT_TRUE(item.selector->ContainsMapLevel("duel-1"));
}

// ---------------------------------------------------------------- mode info

TEST_F(SlotTest, TheModeInfoIsGreyWithThePadlockWhenLockedAndShowsABossOnlyWhenAllowed) {
  GameConfig& config = s.Config();
  auto& level = *config.mapLevels.Find("arena-1");
  // The win condition is the same in every case, so the last one shows that an empty boss list is
  // enough to fall back to the mode's icon.
  level.winCondition = trelk::simulation::wins::KillBosses();
  trelk::gameconfig::NPCTrelkUnit boss;
  boss.bossProfileIcon = "boss_Golem";
  level.bossTrelk = {boss};
  struct Case {
    const char* name;
    bool locked;
    bool useBossIcon;
    bool bosses;
    const char* icon;
  };
  // The icon is settled in order of rank: the padlock wins over a boss, and a boss wins over the
  // mode's own picture only if the widget allows it and the level lists one.
  const Case cases[] = {
      {"locked boss level", true, true, true, "Graphic_Locked_Icon"},
      {"unlocked boss level", false, true, true, "boss_Golem"},
      {"boss icon off", false, false, true, "mode_DeathMatch"},
      {"no bosses listed", false, true, false, "mode_DeathMatch"},
  };
  const ui::Color grey = ColorX::FromHex("BFBFBF");
  const ui::Color white{1, 1, 1, 1};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    level.bossTrelk = c.bosses ? std::vector{boss} : std::vector<trelk::gameconfig::NPCTrelkUnit>{};
    SlotItem item = MakeItem();
    // The widget is used here without going through the selector's Init, so the test sees to its
    // dependencies itself.
    item.info->InitDependencies(*s.scene.context);
    item.info->useBossIcon = c.useBossIcon;
    item.info->Init(config.worldNodes.Find("node-arena"), &level, c.locked);
    EXPECT_EQ(SpriteOf(item.info->battleModeIcon.Get()), c.icon);
    EXPECT_TRUE(item.info->battleModeIcon.Get()->Enabled());
    EXPECT_EQ(item.frame->GetColor(), c.locked ? grey : ColorX::FromHex("3366CC"));
    EXPECT_EQ(item.picture->GetColor(), c.locked ? grey : white);
    item.selector->Object().Destroy();
    s.Step();
  }
}

TEST_F(SlotTest, TheModeInfoNamesNodesAndLevels) {
  GameConfig& config = s.Config();
  auto& arena = *config.worldNodes.Find("node-arena");
  SlotItem item = MakeItem();
  BattleModeInfo& info = *item.info;
  info.InitDependencies(*s.scene.context);
  ui::Label& name = *info.battleModeNameText.Get();
  // The order of the calls matters: the level form below is shown keeping whatever name is on the
  // label, so this call has to put "Arena" there first.
  info.Init(&arena, false);
  EXPECT_EQ(name.Text(), "Arena");
  // The level form keeps the name when the node has no key of its own.
  arena.nameTxtId = "";
  info.Init(&arena, config.mapLevels.Find("arena-1"), false);
  EXPECT_EQ(name.Text(), "Arena");
  info.Init(&arena, false);
  EXPECT_EQ(name.Text(), "Adventure");
  // A single-player level is named as an adventure whatever the node says.
  info.Init(config.worldNodes.Find("node-solo"), config.mapLevels.Find("solo-1"), false);
  EXPECT_EQ(name.Text(), "Adventure");
}

}  // namespace
