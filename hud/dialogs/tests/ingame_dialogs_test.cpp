// The in-battle dialogs shown for real under a battle's root UI: the
// respawn countdown and its deck wheel, the time-up and match-over counts on
// the HUD's line, the revive offer with its purchase, the start countdown and
// the rejoin cover through the dialogs' presentation layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "hud/battle_hud.h"
#include "hud/battle_ui_service.h"
#include "hud/dialogs/battle_end_dialog.h"
#include "hud/dialogs/battle_result_dialog.h"
#include "hud/dialogs/dialogs_presentation.h"
#include "hud/dialogs/match_over_dialog.h"
#include "hud/dialogs/rejoin_dialog.h"
#include "hud/dialogs/respawn_dialog.h"
#include "hud/dialogs/revive_popup.h"
#include "hud/dialogs/root_battle_dialogs.h"
#include "hud/dialogs/waiting_to_start_dialog.h"
#include "hud/testing/hud_battle.h"
#include "model/trelk.h"
#include "net/backend/game_commands.h"
#include "net/flows/testing/offline_flows_ui.h"
#include "platform/ui/rect_transform.h"
#include "screens/cards/hero_cards.h"
#include "shell/global_context.h"
#include "simulation/battle_model.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/messages.h"
#include "ui/dialogs/root_ui.h"
#include "ui/media/time_service.h"

namespace {

namespace sim = trelk::simulation;
using hud_testing::HudBattle;

// Picks the first player in the init settings whose mapped id is not the local one, whatever team
// they are on, or -1 when the local player is alone. The respawn tests pass the result to
// ShowKilledTrelk beside the local player, who is the one killed.
int32_t OtherPlayer(const sim::BattleModel& model) {
  for (const auto& p : model.battle.initSettings->players) {
    if (p.mappedPlayerId != model.localMappedPlayerId) return p.mappedPlayerId;
  }
  return -1;
}

// Keeps commands instead of sending them, so a test can play the server itself: it takes a command
// out of executed and calls its OnResponded when the reply should arrive. The other calls do
// nothing.
class RecordingRpc final : public GameRpcService {
 public:
  void InitDependencies(BackendContext&) override {}
  void QueueAuditChange(std::shared_ptr<net::rpc::IAuditChange>) override {}
  void QueueAuditChanges(std::vector<std::shared_ptr<net::rpc::IAuditChange>>) override {}
  void ExecuteCmd(std::shared_ptr<BackEndServiceCommand> command, bool) override {
    // Holding the shared pointer keeps the command alive after its sender lets go of it, which a
    // late reply needs. The flag passed along is ignored.
    executed.push_back(std::move(command));
  }
  void Disconnect() override {}
  void SwitchOnSilentMode() override {}
  void SwitchOffSilentMode() override {}
  std::vector<std::shared_ptr<BackEndServiceCommand>> executed;
};

// The real dialogs, with the results they were asked to show counted.
class CountedDialogs final : public IBattleDialogs {
 public:
  // Owns the real dialogs and hands each call on unchanged, so a battle behaves as it would
  // without this wrapper. Only ShowResultDialog does anything more.
  explicit CountedDialogs(GlobalContext& global) : real(global) {}
  void StartMatchOver(BattleContext& c) override { real.StartMatchOver(c); }
  void StartTimeUpCountDown(BattleContext& c) override { real.StartTimeUpCountDown(c); }
  void ShowRespawnDialog(BattleContext& c, int64_t tick, std::function<void()> close) override {
    real.ShowRespawnDialog(c, tick, std::move(close));
  }
  bool IsRespawnDialogOpen() const override { return real.IsRespawnDialogOpen(); }
  void CloseRespawnDialog() override { real.CloseRespawnDialog(); }
  void ShowRevivePopup(BattleContext& c, bool free, int32_t price, std::function<void()> revive,
                       std::function<void()> cancel) override {
    real.ShowRevivePopup(c, free, price, std::move(revive), std::move(cancel));
  }
  bool IsResultDialogOpen(const BattleContext& c) const override { return real.IsResultDialogOpen(c); }
  void ShowResultDialog(BattleContext& c, bool replay, const trelk::model::BattleResultTO& result,
                        const trelk::simulation::LagHistogram& lag) override {
    // Counted before the call is passed on, so the number tells how often a result was asked for,
    // whatever the real dialogs then do with it.
    ++resultsShown;
    real.ShowResultDialog(c, replay, result, lag);
  }
  void ShowReplayPopup(std::optional<trelk::gameconfig::BattleModeType> mode) override { real.ShowReplayPopup(mode); }

  RootBattleDialogs real;
  int resultsShown = 0;
};

// A HUD battle whose dialogs are the real ones under its root UI.
struct DialogBattle {
  // The callback puts the counted dialogs into the battle's presentation before the battle starts,
  // so the HUD never runs against other dialogs. It captures this and reaches into battle, so the
  // object has to stay where it was built.
  explicit DialogBattle(const std::string& level = hud_testing::kKillPlayerLevel)
      : battle(level, {.beforeBattle = [this](GlobalContext& global) {
          dialogs = std::make_unique<CountedDialogs>(global);
          battle.presentation.SetDialogs(dialogs.get());
        }}) {}

  hud_testing::HudScene& Scene() { return battle.Scene(); }
  sim::BattleModel& Model() { return Scene().Model(); }
  RootUI& Root() { return *Scene().dialogs.root; }
  GlobalContext& Global() { return *Scene().dialogs.context; }
  // Gives null both when no dialog is found under the id and when the one found is of another
  // type, so a null result serves the tests as "not open".
  template <class T>
  T* Open(const char* id) {
    return dynamic_cast<T*>(Root().FindDialog(id));
  }
  // Reads as empty when there is no displayer or it is showing nothing, so text left over in the
  // label after a message has gone is not taken for a message on screen.
  std::string Line() {
    MessageDisplayer* line = battle.hud->messageDisplayer();
    return line && line->showingMessage() ? line->messageText->Text() : "";
  }
  // Frames of game time without ticks.
  void Seconds(double s) { Scene().Frames(static_cast<int32_t>(s * 60 + 0.5)); }

  // Must stay declared before battle. Members are built in this order and destroyed in reverse, so
  // the callback finds this pointer already constructed, and the dialogs outlive the battle, whose
  // presentation was given only a raw pointer to them.
  std::unique_ptr<CountedDialogs> dialogs;
  HudBattle battle;
};

// ---------------------------------------------------------------- respawn

struct RespawnCase {
  // The local player's deck is cut or filled to this size, and the Death stat is brought to the
  // number below it.
  int32_t deckSize;
  int32_t deaths;
  // Deck entries shown (-1 hidden) by the next, current and previous portraits.
  int32_t next, current, previous;
  friend void PrintTo(const RespawnCase& c, std::ostream* os) {
    *os << "deck of " << c.deckSize << " after " << c.deaths << " deaths";
  }
};

class RespawnDeck : public testing::TestWithParam<RespawnCase> {};

// Sets up a deck of known heroes and a known death count, has the HUD report the kill, and
// compares each portrait with the entry the case names. The entry to expect comes from the case
// table, not from a formula repeated here.
TEST_P(RespawnDeck, ThePortraitsShowTheDeckAroundTheComingHero) {
  const RespawnCase c = GetParam();
  DialogBattle b;
  sim::BattleModel& model = b.Model();
  const int32_t local = model.localMappedPlayerId;
  auto& deck = model.battle.initSettings->GetPlayer(local)->initDeckHeros;
  ASSERT_FALSE(deck.empty());
  // Distinct heroes, so each portrait names its entry.
  std::vector<std::string> heroes;
  // Takes the first heroes of the config in its own order. The assertion after the loop stops the
  // test if the config holds fewer than the deck needs, before heroes is indexed.
  for (const auto& [id, hero] : model.config->heroes) {
    if (heroes.size() < static_cast<size_t>(c.deckSize)) heroes.push_back(id);
  }
  ASSERT_EQ(heroes.size(), static_cast<size_t>(c.deckSize));
  // Added entries start as copies of the first, so their other fields hold usable values; the loop
  // below then gives each entry its own hero id.
  deck.resize(static_cast<size_t>(c.deckSize), deck.front());
  for (size_t i = 0; i < deck.size(); ++i) deck[i].heroTemplateId = heroes[i];
  trelk::model::TrelkTO* chain = model.GetTrelkForPlayer(local);
  // The stat takes a difference, not a total. With 1 death already counted and 4 wanted it adds 3,
  // and for the case of no deaths it takes away whatever was there.
  chain->IncrementMVPStat(trelk::model::MVPStat::Death, c.deaths - chain->GetDeaths());
  chain->respawnTick = model.GetCurrentTickNum() + 600;

  b.battle.hud->ShowKilledTrelk(OtherPlayer(model), local, chain->respawnTick);
  // The dialog opens a second after the kill, so 1.2 seconds is enough to find it open.
  b.Seconds(1.2);
  auto* dialog = b.Open<RespawnDialog>(RespawnDialog::dialogId);
  ASSERT_NE(dialog, nullptr);
  // A hidden portrait is checked only for being hidden; the early return keeps the entry -1 from
  // being used as an index.
  auto expect = [&](RespawnHeroProfile* profile, int32_t entry, const char* which) {
    if (entry < 0) {
      EXPECT_FALSE(profile->Object().ActiveSelf()) << which;
      return;
    }
    EXPECT_TRUE(profile->Object().ActiveSelf()) << which;
    EXPECT_EQ(profile->shownHero, model.config->HeroById(heroes[static_cast<size_t>(entry)])) << which;
  };
  expect(dialog->nextHero, c.next, "next");
  expect(dialog->currentHero, c.current, "current");
  expect(dialog->previousHero, c.previous, "previous");
}

// The coming hero is the death count modulo the deck size, with the current and previous portraits
// one and two places behind, wrapping round. For 3 heroes and 4 deaths: 4 % 3 = 1, then 0, then 2.
// For no deaths: 0, then 2, then 1. Two heroes leave the previous portrait hidden, and a single
// hero leaves only the next one shown.
INSTANTIATE_TEST_SUITE_P(Decks, RespawnDeck,
                         testing::Values(RespawnCase{3, 4, 1, 0, 2}, RespawnCase{3, 0, 0, 2, 1},
                                         RespawnCase{2, 1, 1, 0, -1}, RespawnCase{1, 5, 0, -1, -1}),
                         [](const testing::TestParamInfo<RespawnCase>& p) {
                           // Googletest wants names that are unique and made of letters, digits
                           // and underscores, so the readable form with spaces stays in PrintTo.
                           return "DeckOf" + std::to_string(p.param.deckSize) + "After" +
                                  std::to_string(p.param.deaths) + "Deaths";
                         });

// Follows one countdown from the kill to the respawn tick. Frames alone bring the dialog up
// without using any of the count, and from then on only ticks move the number.
TEST(RespawnDialog, CountsTheSecondsToTheRespawnAndClosesAtItsTick) {
  DialogBattle b;
  sim::BattleModel& model = b.Model();
  const int32_t local = model.localMappedPlayerId;
  trelk::model::TrelkTO* chain = model.GetTrelkForPlayer(local);
  const int32_t interval = model.tickConstants->tickIntervalMs;
  // The division rounds down, so the wait is never longer than five seconds. The shown number
  // rounds up, which is why even a slightly shorter wait still starts at "5".
  const int32_t ticks = 5000 / interval;  // at most 5 s
  chain->respawnTick = model.GetCurrentTickNum() + ticks;

  b.battle.hud->ShowKilledTrelk(OtherPlayer(model), local, chain->respawnTick);
  b.Seconds(0.5);
  EXPECT_EQ(b.Open<RespawnDialog>(RespawnDialog::dialogId), nullptr) << "it opens a second after the kill";
  b.Seconds(0.7);
  auto* dialog = b.Open<RespawnDialog>(RespawnDialog::dialogId);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->waitTitle->Text(), "Back in");
  EXPECT_EQ(dialog->waitText->Text(), "5");
  // At a tick interval of 100 ms, for example, 25 of 50 ticks pass here and 2.5 seconds remain,
  // shown as "3".
  b.Scene().Ticks(ticks / 2);
  EXPECT_EQ(dialog->waitText->Text(), "3");
  // Together with the half already run this makes ticks - 1, one tick short of the respawn. The
  // fraction of a second left still reads "1", and the dialog must still be open.
  b.Scene().Ticks(ticks - ticks / 2 - 1);
  EXPECT_EQ(dialog->waitText->Text(), "1");
  EXPECT_TRUE(b.dialogs->IsRespawnDialogOpen());
  // The first of these ticks reaches the respawn tick and the second goes one past it, so the
  // close does not depend on which of the two carries it out.
  b.Scene().Ticks(2);
  EXPECT_FALSE(b.dialogs->IsRespawnDialogOpen());
  EXPECT_EQ(b.Open<RespawnDialog>(RespawnDialog::dialogId), nullptr);
}

// Guards against a countdown that goes on after its dialog was closed and then closes a later
// dialog when its own tick comes.
TEST(RespawnDialog, ACountdownClosedEarlyLeavesTheNextOneOpen) {
  DialogBattle b;
  sim::BattleModel& model = b.Model();
  const int32_t local = model.localMappedPlayerId;
  trelk::model::TrelkTO* chain = model.GetTrelkForPlayer(local);
  const int32_t first = model.GetCurrentTickNum() + 200;
  chain->respawnTick = first;
  b.battle.hud->ShowKilledTrelk(OtherPlayer(model), local, first);
  b.Seconds(1.2);
  ASSERT_TRUE(b.dialogs->IsRespawnDialogOpen());
  // A revive closes it; a later death opens another, counting further.
  b.battle.service->EnableRespawnDialog();
  // The dialog is looked at one frame after the service was told to close it.
  b.Scene().Frames(1);
  EXPECT_FALSE(b.dialogs->IsRespawnDialogOpen());
  // The second respawn lies 400 ticks after the first one, so the two ends cannot be confused.
  chain->respawnTick = first + 400;
  b.battle.hud->ShowKilledTrelk(OtherPlayer(model), local, chain->respawnTick);
  b.Seconds(1.2);
  ASSERT_TRUE(b.dialogs->IsRespawnDialogOpen());
  // Runs to five ticks past the first respawn tick, which is still 395 ticks before the second. A
  // dialog closed here could only have been closed by the first count.
  b.Scene().Ticks(first - model.GetCurrentTickNum() + 5);
  EXPECT_TRUE(b.dialogs->IsRespawnDialogOpen()) << "the first count's end closed the second dialog";
}

// Watches the portraits' anchors before, during and after the turn, for a deck that shows all
// three, one that hides the previous portrait and one that shows only the next.
TEST(RespawnDialog, HalfASecondInTheWheelTurnsEachPortraitToTheNextPlace) {
  for (const size_t heroes : {3u, 2u, 1u}) {
    SCOPED_TRACE(heroes);
    DialogBattle b;
    sim::BattleModel& model = b.Model();
    const int32_t local = model.localMappedPlayerId;
    auto& deck = model.battle.initSettings->GetPlayer(local)->initDeckHeros;
    deck.resize(heroes, deck.front());
    // Asks the dialogs directly and not through the HUD, which skips the HUD's wait of a second
    // after a kill, so the times below count from the moment the dialog opens.
    b.dialogs->ShowRespawnDialog(b.Scene().Context(), model.GetCurrentTickNum() + 600, [] {});
    auto* dialog = b.Open<RespawnDialog>(RespawnDialog::dialogId);
    ASSERT_NE(dialog, nullptr);
    // Reads the place a portrait was set up in, which stays the reference while the wheel moves
    // the portrait itself.
    const auto setUp = [](const RespawnHeroProfile* p) {
      return std::pair(p->originalAnchorMin, p->originalAnchorMax);
    };
    const auto place = [](const RespawnHeroProfile* p) {
      return std::pair(p->rectTransform->AnchorMin(), p->rectTransform->AnchorMax());
    };
    const auto previous = setUp(dialog->previousHero), current = setUp(dialog->currentHero),
               next = setUp(dialog->nextHero);
    // If two neighbouring places were the same, the later checks for having moved or arrived would
    // prove nothing.
    ASSERT_NE(previous, current);
    ASSERT_NE(current, next);
    // The three looks come at 0.4, 0.8 and 1.4 seconds: before the turn at half a second, in the
    // middle of it, and once it has finished.
    b.Seconds(0.4);
    EXPECT_EQ(place(dialog->nextHero), next) << "still before the turn";
    EXPECT_EQ(place(dialog->currentHero), current);
    b.Seconds(0.4);
    EXPECT_NE(place(dialog->nextHero), next) << "on its way";
    // Having left its own place and not yet reached the next shows that the portrait glides and
    // does not jump.
    EXPECT_NE(place(dialog->nextHero), current);
    b.Seconds(0.6);
    // The coming hero takes the lost one's place even when that one is hidden.
    EXPECT_EQ(place(dialog->nextHero), current);
    // Places pass round in a ring: next moves to current, current to previous, and previous to
    // next. A hidden portrait keeps its set-up place, so a deck of two moves only the first two
    // and a deck of one only the next hero.
    EXPECT_EQ(place(dialog->currentHero), heroes > 1 ? previous : current) << "a hidden portrait stays";
    EXPECT_EQ(place(dialog->previousHero), heroes > 2 ? next : previous) << "a hidden portrait stays";
  }
}

// Showing the dialog again must start the wheel over. Without the reset the portraits would set
// off from where the first turn left them.
TEST(RespawnDialog, ShownAgainWhileOpenTheWheelTurnsOnceMoreFromItsSetUp) {
  DialogBattle b;
  sim::BattleModel& model = b.Model();
  auto& deck = model.battle.initSettings->GetPlayer(model.localMappedPlayerId)->initDeckHeros;
  deck.resize(3, deck.front());
  b.dialogs->ShowRespawnDialog(b.Scene().Context(), model.GetCurrentTickNum() + 600, [] {});
  auto* dialog = b.Open<RespawnDialog>(RespawnDialog::dialogId);
  ASSERT_NE(dialog, nullptr);
  b.Seconds(1.5);
  // Confirms that the first turn really ended in another place, so that the return checked below
  // means something.
  ASSERT_EQ(dialog->nextHero->rectTransform->AnchorMin(), dialog->currentHero->originalAnchorMin);
  b.dialogs->ShowRespawnDialog(b.Scene().Context(), model.GetCurrentTickNum() + 600, [] {});
  // The same object has to come back, since the open dialog is used again and not replaced.
  ASSERT_EQ(b.Open<RespawnDialog>(RespawnDialog::dialogId), dialog);
  // Checked with no frame in between: the portraits are put back within the call itself, not by
  // the animation that follows.
  EXPECT_EQ(dialog->nextHero->rectTransform->AnchorMin(), dialog->nextHero->originalAnchorMin);
  b.Seconds(1.5);
  EXPECT_EQ(dialog->nextHero->rectTransform->AnchorMin(), dialog->currentHero->originalAnchorMin);
}

// ---------------------------------------------------------------- match over

struct CountCase {
  // Two teams are the special case: their count ends without a message, which endMessage states
  // for each row.
  size_t teams;
  // The battle's time multiplier, which here is also how many seconds each of the three numbers
  // stays up.
  int32_t multiplier;
  bool endMessage;
  friend void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.teams << " teams at x" << c.multiplier;
  }
};

class TimeUp : public testing::TestWithParam<CountCase> {};

// Steps through the count just short of each change and then over it, so a number that changes too
// early fails as surely as one that changes too late.
TEST_P(TimeUp, CountsThreeTwoOneThenTheMessageUnlessTwoTeams) {
  const CountCase c = GetParam();
  DialogBattle b;
  auto& teams = b.Model().battle.initSettings->teamIds;
  teams.resize(c.teams);
  // Growing the list fills it with zeros, so the ids are all written again from 1 up to make the
  // teams distinct. This has to happen before the service is told that time is up.
  for (size_t i = 0; i < c.teams; ++i) teams[i] = static_cast<int32_t>(i + 1);
  b.Scene().Context().battleTimeMultiplier.SetTimeMultiplier(c.multiplier);
  b.battle.service->ShowBattleTimeUp();
  auto* dialog = b.Open<MatchOverTransitionDialog>(MatchOverTransitionDialog::kDialogId);
  ASSERT_NE(dialog, nullptr);
  // The line is first read a frame after the event.
  b.Scene().Frames(1);
  for (const char* count : {"3", "2", "1"}) {
    EXPECT_EQ(b.Line(), count);
    EXPECT_TRUE(dialog->messageBand->ActiveSelf()) << "the line reads over a band";
    // At x1 this is 54 frames and the step below adds 6, which makes 60. At x2 it is 114 and 6,
    // which makes 120.
    b.Seconds(c.multiplier - 0.1);
    EXPECT_EQ(b.Line(), count) << "each count lasts the multiplier's seconds";
    b.Seconds(0.1);
  }
  b.Scene().Frames(1);
  // With two teams nothing replaces the last number, so the line still reads "1" although the
  // count is over.
  EXPECT_EQ(b.Line(), c.endMessage ? "Time is up!" : "1");
  EXPECT_FALSE(dialog->IsCountingDown());
  // Long enough for the closing message to leave the line. The band goes with it, while the dialog
  // stays for the match over to use.
  b.Seconds(4);
  EXPECT_NE(b.Open<MatchOverTransitionDialog>(MatchOverTransitionDialog::kDialogId), nullptr)
      << "it stays open after the count";
  EXPECT_FALSE(dialog->messageBand->ActiveSelf()) << "no band without a message";
}

INSTANTIATE_TEST_SUITE_P(Counts, TimeUp,
                         testing::Values(CountCase{3, 1, true}, CountCase{2, 1, false}, CountCase{1, 1, true},
                                         CountCase{3, 2, true}),
                         [](const testing::TestParamInfo<CountCase>& p) {
                           // The multiplier has to be in the name, as two of the cases have three
                           // teams.
                           return "Teams" + std::to_string(p.param.teams) + "Times" +
                                  std::to_string(p.param.multiplier);
                         });

// Covers two ways out of the count: a paused battle, where the numbers take no time, and an
// explicit stop, which clears the line and closes the dialog.
TEST(TimeUp, APausedBattleCountsThroughAtOnceAndStoppingHidesTheLine) {
  DialogBattle b;
  b.Model().battle.initSettings->teamIds = {1, 2, 3};
  b.Scene().Context().battleTimeMultiplier.Pause();
  b.battle.service->ShowBattleTimeUp();
  // Two frames take the paused battle past 3, 2 and 1 to the closing message.
  b.Scene().Frames(2);
  EXPECT_EQ(b.Line(), "Time is up!");

  b.Scene().Context().battleTimeMultiplier.Unpause();
  // The dialog of the first count was left open, and a second time-up event starts the count again
  // from "3".
  b.battle.service->ShowBattleTimeUp();
  b.Scene().Frames(1);
  auto* dialog = b.Open<MatchOverTransitionDialog>(MatchOverTransitionDialog::kDialogId);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->IsCountingDown());
  EXPECT_EQ(b.Line(), "3");
  dialog->StopTimeUpCountDown();
  b.Scene().Frames(1);
  EXPECT_EQ(b.Line(), "");
  EXPECT_EQ(b.Open<MatchOverTransitionDialog>(MatchOverTransitionDialog::kDialogId), nullptr);
}

// A tap on the band under the time-up count takes the count off the field
// and closes its dialog, and the battle's end still leads on to its screens;
// under the match over the same tap changes nothing.
TEST(TimeUp, ATapOnTheCountsBandStopsItButNotTheMatchOver) {
  DialogBattle b;
  b.Model().battle.initSettings->teamIds = {1, 2, 3};
  b.battle.service->ShowBattleTimeUp();
  b.Scene().Frames(1);
  auto* dialog = b.Open<MatchOverTransitionDialog>(MatchOverTransitionDialog::kDialogId);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(b.Line(), "3");
  ASSERT_TRUE(dialog->messageBand->ActiveInHierarchy());
  // The click goes through the driver to the band itself, which must be active in the hierarchy
  // for the tap to count.
  b.Scene().Driver().Click(*dialog->messageBand);
  b.Scene().Frames(1);
  EXPECT_EQ(b.Line(), "");
  EXPECT_EQ(b.Open<MatchOverTransitionDialog>(MatchOverTransitionDialog::kDialogId), nullptr);

  b.battle.service->ShowMatchOver();
  b.Seconds(2.6);
  // Looked up afresh because the tap closed the earlier dialog; the pointer from before must not
  // be used any more.
  dialog = b.Open<MatchOverTransitionDialog>(MatchOverTransitionDialog::kDialogId);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(b.Line(), "Match over!");
  ASSERT_TRUE(dialog->messageBand->ActiveInHierarchy());
  b.Scene().Driver().Click(*dialog->messageBand);
  b.Scene().Frames(1);
  EXPECT_EQ(b.Line(), "Match over!");
  // Waits out the two seconds after which the match over leads on. With three teams that is
  // straight to the result.
  b.Seconds(2.2);
  EXPECT_EQ(b.Open<MatchOverTransitionDialog>(MatchOverTransitionDialog::kDialogId), nullptr);
  EXPECT_NE(b.Open<BattleResultDialog>(BattleResultDialog::kDialogId), nullptr) << "on to the battle's result";
}

// Runs the end of a battle once with three teams and once with two, which differ both in the
// message shown and in the dialog that follows.
TEST(MatchOver, TheBattleEndShowsTheMessageAndTwoSecondsLaterTheBattleEndDialog) {
  for (const size_t teams : {size_t{3}, size_t{2}}) {
    DialogBattle b;
    auto& ids = b.Model().battle.initSettings->teamIds;
    ids.resize(teams);
    for (size_t i = 0; i < teams; ++i) ids[i] = static_cast<int32_t>(i + 1);
    // The time-up count ran first; the match over takes its dialog over.
    b.battle.service->ShowBattleTimeUp();
    b.battle.service->ShowMatchOver();
    b.Seconds(2.6);
    auto* dialog = b.Open<MatchOverTransitionDialog>(MatchOverTransitionDialog::kDialogId);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(b.battle.hud->showingMatchOverDialog);
    // With two teams the match over shows no text on the HUD's line, though its dialog is open all
    // the same.
    if (teams == 2) {
      EXPECT_NE(b.Line(), "Match over!");
    } else {
      EXPECT_EQ(b.Line(), "Match over!");
    }
    // Now 4.4 seconds after the event and still too early; the next step reaches 4.8, by which
    // time the following dialog has to be up.
    b.Seconds(1.8);
    EXPECT_EQ(b.Open<BattleEndDialog>(BattleEndDialog::kDialogId), nullptr);
    b.Seconds(0.4);
    // A battle of other than two teams passes the scoreboard by, on to its result.
    if (teams == 2) {
      EXPECT_NE(b.Open<BattleEndDialog>(BattleEndDialog::kDialogId), nullptr);
    } else {
      EXPECT_NE(b.Open<BattleResultDialog>(BattleResultDialog::kDialogId), nullptr) << teams << " teams";
    }
    EXPECT_EQ(b.Open<MatchOverTransitionDialog>(MatchOverTransitionDialog::kDialogId), nullptr);
    // Once the match over shows, the time-up event opens no count.
    b.battle.service->ShowBattleTimeUp();
    EXPECT_EQ(b.Open<MatchOverTransitionDialog>(MatchOverTransitionDialog::kDialogId), nullptr);
  }
}

// ---------------------------------------------------------------- revive

TEST(RevivePopup, ATutorialReviveIsFreeWithoutCancelAndRevivesOnce) {
  DialogBattle b;
  int revived = 0;
  // The tutorial offer takes only a revive callback. There is no way to decline it, hence the
  // hidden cancel button and cost.
  b.battle.service->ShowTutorialRevivePopup([&] { ++revived; });
  auto* popup = b.Open<RevivePopup>(RevivePopup::kDialogId);
  ASSERT_NE(popup, nullptr);
  b.Scene().Frames(1);
  EXPECT_FALSE(popup->cancelBtn->Object().ActiveSelf());
  EXPECT_FALSE(popup->costArea->ActiveSelf());
  EXPECT_EQ(popup->titleText->Text(), "Revive?");
  EXPECT_EQ(popup->descriptionText->Text(), "Bring your heroes back and fight on!");
  b.battle.Driver().ClickButton("Revive");
  b.Scene().Frames(1);
  // A free revive needs no confirmation and no server, so the callback has run by the frame after
  // the press.
  EXPECT_EQ(revived, 1);
  EXPECT_EQ(b.Open<RevivePopup>(RevivePopup::kDialogId), nullptr);
}

// Follows the purchase through all its steps: the offer, the confirmation, the command, the reply
// and only then the revive. What must not have happened yet is checked at each step.
TEST(RevivePopup, APaidReviveIsBoughtAfterTheConfirmationAndRevivesOnTheReply) {
  DialogBattle b;
  RecordingRpc rpc;
  OfflineFlowsUi ui;
  OfflineAllianceFeed feed;
  RecordingFlowAnalytics analytics;
  GlobalContext& global = b.Global();
  // Holds references to the objects above it, so they have to be declared first and live as long
  // as it does.
  FlowServices flows{global, global.GetBackendContext(), rpc, ui, feed, analytics};
  // The global context gets a pointer to an object on this test's stack, so it must be unbound
  // before the test returns.
  global.BindFlowServices(&flows);
  const int32_t cost = global.GetGameConfig()->root->battleConfig->revivePremiumCost;
  ASSERT_GT(cost, 0);
  // Seven more than the price, so the purchase can be paid for and the 7 left at the end shows
  // that exactly the price was taken.
  b.Scene().dialogs.SetBalance(trelk::gameconfig::CurrencyType::Premium, cost + 7);

  int revived = 0, cancelled = 0;
  b.battle.service->ShowRevivePopup([&] { ++revived; }, [&] { ++cancelled; });
  auto* popup = b.Open<RevivePopup>(RevivePopup::kDialogId);
  ASSERT_NE(popup, nullptr);
  b.Scene().Frames(1);
  EXPECT_TRUE(popup->costArea->ActiveSelf());
  EXPECT_TRUE(popup->cancelBtn->Object().ActiveSelf());
  EXPECT_EQ(popup->premiumText->Text(), std::to_string(cost));
  EXPECT_EQ(popup->descriptionText->Text(),
            "Bring your heroes back for " + std::to_string(cost) + " gems and fight on!");
  b.battle.Driver().ClickButton("Revive");
  b.Scene().Frames(2);
  EXPECT_NE(b.Open<RevivePopup>(RevivePopup::kDialogId), nullptr) << "open until the purchase is confirmed";
  // Pressing Revive only opens the confirmation; no command may go out before the player agrees to
  // the price.
  EXPECT_TRUE(rpc.executed.empty());
  // Looked for by component type among the dialogs, not by a dialog id as the others are.
  auto* confirm = b.Scene().dialogs.dialogs->GetComponentInChildren<ConfirmationPurchasePopup>();
  ASSERT_NE(confirm, nullptr);
  // Its OK carries the price.
  EXPECT_EQ(confirm->okTextDisplay.Get()->Text(), std::to_string(cost));
  // Pressed once it stands open.
  b.Scene().Frames(20);
  b.battle.Driver().Click(confirm->okButton.Get()->Object());
  b.Scene().Frames(2);
  // Confirming closes the offer and sends one command, but the heroes stay down until the reply.
  EXPECT_EQ(b.Open<RevivePopup>(RevivePopup::kDialogId), nullptr);
  ASSERT_EQ(rpc.executed.size(), 1u);
  auto buy = std::dynamic_pointer_cast<BuyReviveCommand>(rpc.executed[0]);
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(revived, 0) << "the revive waits for the server";
  // Plays the server's answer with an empty response, which is enough for the revive callback to
  // run.
  buy->OnResponded(trelk::game::proto::RespBuyRevive{});
  EXPECT_EQ(revived, 1);
  EXPECT_EQ(cancelled, 0);
  // Currencies are kept under a template id, so the type has to be turned into that id before the
  // lookup.
  const auto* premium = b.Scene().dialogs.player.player->coreInfo->currencies.Find(
      trelk::gameconfig::CurrencyHelper::CurrencyTemplateId(trelk::gameconfig::CurrencyType::Premium, std::nullopt));
  ASSERT_NE(premium, nullptr);
  EXPECT_EQ(premium->amount, 7);
  // Takes the pointer back before flows and the services it refers to are destroyed. The battle
  // was declared first and is destroyed after them.
  global.BindFlowServices(nullptr);
}

// Giving up needs no confirmation: the cancel callback runs once, the revive callback not at all,
// and the popup closes.
TEST(RevivePopup, GivingUpClosesAndCancelsOnce) {
  DialogBattle b;
  int revived = 0, cancelled = 0;
  b.battle.service->ShowRevivePopup([&] { ++revived; }, [&] { ++cancelled; });
  b.Scene().Frames(1);
  b.battle.Driver().ClickButton("Give up");
  b.Scene().Frames(1);
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(revived, 0);
  EXPECT_EQ(b.Open<RevivePopup>(RevivePopup::kDialogId), nullptr);
}

// Tries a deck of two and a larger one of seven, since the popup has a fixed set of displays that
// may be more or fewer than the heroes.
TEST(RevivePopup, ShowsTheDeckHeroesAsFarAsThereAreDisplays) {
  for (const size_t size : {size_t{2}, size_t{7}}) {
    DialogBattle b;
    sim::BattleModel& model = b.Model();
    auto* player = model.battle.initSettings->GetPlayer(model.localMappedPlayerId);
    ASSERT_NE(player, nullptr);
    // The battle's local player is the client's.
    player->id = b.Scene().dialogs.player.playerId;
    player->initDeckHeros.resize(size, player->initDeckHeros.front());
    b.battle.service->ShowTutorialRevivePopup([] {});
    auto* popup = b.Open<RevivePopup>(RevivePopup::kDialogId);
    ASSERT_NE(popup, nullptr);
    size_t shown = 0;
    for (HeroDisplay* display : popup->heroDisplays) shown += display->Object().ActiveSelf() ? 1 : 0;
    // The smaller number wins: spare displays are hidden, and heroes beyond the last display are
    // left out.
    EXPECT_EQ(shown, std::min(size, popup->heroDisplays.size())) << size << " deck heroes";
  }
}

// ---------------------------------------------------------------- the presentation layer

struct Layered {
  // Binding the global context gives the layer a root UI to open dialogs under; until then it has
  // none and passes calls on to the presentation below it.
  Layered() : battle(hud_testing::kKillPlayerLevel) {
    layer.BindGlobal(battle.Scene().dialogs.context);
  }
  HudBattle battle;
  // Declared after battle because it is built on the battle's presentation, and so it is also
  // destroyed before it.
  DialogsPresentation layer{battle.presentation};
};

// The handle may be kept longer than the dialog it stands for, so the test goes on using it after
// the cover has gone.
TEST(DialogsPresentation, TheRejoinCoverWaitsShowsALostConnectionAndClosesThroughItsHandle) {
  Layered l;
  std::shared_ptr<IRejoinDialog> rejoin = l.layer.ShowRejoinDialog();
  ASSERT_NE(rejoin, nullptr);
  EXPECT_TRUE(rejoin->IsOpen());
  RootUI& root = *l.battle.Scene().dialogs.root;
  auto* dialog = dynamic_cast<RejoinBattleDialog*>(root.FindDialog(RejoinBattleDialog::kDialogId));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->waitingText->Text(), "Joining your battle again...");
  EXPECT_FALSE(dialog->lostConnectionText->Object().ActiveSelf());
  rejoin->ShowLostConnection();
  EXPECT_TRUE(dialog->lostConnectionText->Object().ActiveSelf());
  EXPECT_EQ(dialog->lostConnectionText->Text(), "The connection was lost");
  rejoin->Close();
  // The handle reports closed at once, while the root is checked for the dialog's removal only a
  // frame later.
  EXPECT_FALSE(rejoin->IsOpen());
  l.battle.Scene().Frames(1);
  EXPECT_EQ(root.FindDialog(RejoinBattleDialog::kDialogId), nullptr);
  // The dialog no longer exists here, so both calls have to pass without effect, and neither may
  // open the cover again.
  rejoin->Close();
  rejoin->ShowLostConnection();
  EXPECT_FALSE(rejoin->IsOpen());
}

// Undoes the binding made by Layered and checks that each call reaches the recording layer and
// that nothing opens under the root UI.
TEST(DialogsPresentation, WithoutARootUIEverythingGoesToTheNextLayer) {
  Layered l;
  l.layer.BindGlobal(nullptr);
  l.layer.ShowRejoinDialog();
  EXPECT_EQ(l.battle.recording.rejoinDialogs.size(), 1u);
  EXPECT_EQ(l.battle.Scene().dialogs.root->FindDialog(RejoinBattleDialog::kDialogId), nullptr);
  // The id handed back is the lower layer's own, so later questions and the close have to be
  // passed down under that same id.
  const int32_t id = l.layer.ShowWaitingDialog(l.battle.Scene().Context(), l.battle.Scene().Model(), [] {});
  ASSERT_EQ(l.battle.recording.waiting.size(), 1u);
  EXPECT_EQ(l.battle.recording.waiting[0].id, id);
  EXPECT_TRUE(l.layer.IsDialogOpen(id));
  l.layer.CloseDialog(id);
  EXPECT_FALSE(l.battle.recording.waiting[0].open);
}

// Puts a layer of its own over the counted dialogs, so it can tell one result shown from two.
TEST(DialogsPresentation, AResultAtRejoinGoesThroughTheBattlesUIService) {
  DialogBattle b;
  DialogsPresentation layer(b.battle.presentation);
  layer.BindGlobal(&b.Global());
  layer.ShowResultDialog(b.Scene().Context());
  EXPECT_NE(b.Open<BattleResultDialog>(BattleResultDialog::kDialogId), nullptr);
  EXPECT_TRUE(b.dialogs->IsResultDialogOpen(b.Scene().Context()));
  EXPECT_EQ(b.Model().battleStage, sim::BattleStage::WaitingForResult);
  // Asking again while the result is open must not show it a second time, so the count stays at
  // one.
  layer.ShowResultDialog(b.Scene().Context());
  EXPECT_EQ(b.dialogs->resultsShown, 1);
}

// ---------------------------------------------------------------- start countdown

struct Waiting : Layered {
  // The intro works by the server's clock, so a time service reading the same serverTime that
  // Seconds moves is added when the context has none.
  Waiting() {
    GlobalContext& global = *battle.Scene().dialogs.context;
    if (!global.timeService) global.timeService = std::make_shared<TimeService>(global.serverTime);
  }
  // Game time and the server clock move together.
  void Seconds(double s) {
    const int frames = static_cast<int>(s * 60 + 0.5);
    common::ServerTime& clock = battle.Scene().dialogs.context->serverTime;
    for (int i = 0; i < frames; ++i) {
      ++frames_;
      // Worked out from all frames so far, not by adding a step each time: 60 frames give exactly
      // 1000 ms, while adding the rounded 16 would give 960. It is set before the frame runs, so
      // that frame already sees the new time.
      clock.serverTimeMsOffset = start_ + frames_ * 1000 / 60;
      battle.Scene().Frames(1);
    }
  }
  // The offset before any time has passed. The base class has built battle by the time this is
  // read.
  int64_t start_ = battle.Scene().dialogs.context->serverTime.serverTimeMsOffset;
  // Kept between calls to Seconds, so one call goes on where the last one stopped.
  int64_t frames_ = 0;
  int64_t Now() { return battle.Scene().dialogs.context->serverTime.GetCurrentTimeLongMs(); }
  WaitingToStartDialog* Dialog() {
    return dynamic_cast<WaitingToStartDialog*>(battle.Scene().dialogs.root->FindDialog(WaitingToStartDialog::kDialogId));
  }
};

// With the start 3 seconds off, the looks come at 0.5, 1.5, 2.6, 2.9 and 3.1 seconds, one for each
// state of the intro and the last just after the start.
TEST(WaitingToStart, ThePlayersGoToTheirColumnsAndTheCallbackRunsAtTheStart) {
  Waiting w;
  sim::BattleModel& model = w.battle.Scene().Model();
  model.battle.initSettings->startTime = w.Now() + 3000;
  int started = 0;
  const int32_t id = w.layer.ShowWaitingDialog(w.battle.Scene().Context(), model, [&] { ++started; });
  EXPECT_TRUE(w.layer.IsDialogOpen(id));
  WaitingToStartDialog* dialog = w.Dialog();
  ASSERT_NE(dialog, nullptr);
  const int32_t localTeam =
      sim::battle_model_helper::GetTeamId(model.localMappedPlayerId, model.battle.progress->teams);
  size_t allies = 0;
  std::vector<int32_t> teams;
  for (const auto& p : model.battle.initSettings->players) {
    // The local player is counted too, so the ally column is never expected to leave them out.
    allies += p.teamId == localTeam ? 1 : 0;
    if (std::find(teams.begin(), teams.end(), p.teamId) == teams.end()) teams.push_back(p.teamId);
  }
  EXPECT_EQ(dialog->allyPlayerViewParent->ChildCount(), allies);
  EXPECT_EQ(dialog->enemyPlayerViewParent->ChildCount(), model.battle.initSettings->players.size() - allies);
  // This object is shown only when the battle has exactly two teams.
  EXPECT_EQ(dialog->enemyPlayerObjects.front()->ActiveSelf(), teams.size() == 2);
  EXPECT_EQ(dialog->battleText->Text(), "BATTLE");

  w.Seconds(0.5);
  EXPECT_TRUE(dialog->animator->IsInState("ShowMapName"));
  w.Seconds(1.0);
  EXPECT_TRUE(dialog->animator->IsInState("ShowTeams"));
  w.Seconds(1.1);
  EXPECT_TRUE(dialog->animator->IsInState("ShowBattle"));
  EXPECT_EQ(started, 0);
  w.Seconds(0.3);
  EXPECT_TRUE(dialog->animator->IsInState("Disappear"));
  w.Seconds(0.2);
  EXPECT_EQ(started, 1);
  w.layer.CloseDialog(id);
  EXPECT_FALSE(w.layer.IsDialogOpen(id));
  // Another second after the close shows that the callback does not run again and that the dialog
  // has gone.
  w.Seconds(1);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(w.Dialog(), nullptr);
}

// Someone joining late must not wait for a start that will not come: the callback still runs, and
// only once over several frames.
TEST(WaitingToStart, AStartAlreadyPassedRunsTheCallbackOnTheFirstFrames) {
  Waiting w;
  sim::BattleModel& model = w.battle.Scene().Model();
  model.battle.initSettings->startTime = w.Now() - 500;
  int started = 0;
  w.layer.ShowWaitingDialog(w.battle.Scene().Context(), model, [&] { ++started; });
  w.battle.Scene().Frames(3);
  EXPECT_EQ(started, 1);
}

// A bot the battle made has no name of its own: its card in the intro reads
// its lead hero's name, as the HUD's top panel and the end dialog do.
TEST(WaitingToStart, ABotTheBattleMadeIsNamedOnItsCardByItsLeadHero) {
  Waiting w;
  sim::BattleModel& model = w.battle.Scene().Model();
  model.battle.initSettings->startTime = w.Now() + 2000;
  std::vector<trelk::model::BattlePlayerInitTO>& players = model.battle.initSettings->players;
  ASSERT_GE(players.size(), 2u);
  // The first player keeps their name, so both kinds of card are checked in one battle.
  for (size_t i = 1; i < players.size(); ++i) {
    players[i].isBot = true;
    players[i].playerName.reset();
  }
  w.layer.ShowWaitingDialog(w.battle.Scene().Context(), model, [] {});
  WaitingToStartDialog* dialog = w.Dialog();
  ASSERT_NE(dialog, nullptr);
  const ClientLocalisationRepository& texts = *w.battle.Scene().dialogs.context->localisationRepository;
  std::vector<std::string> shown;
  // Which column a card is in does not matter here, so the names of both are gathered into one
  // list.
  for (platform::engine::GameObject* column : {dialog->allyPlayerViewParent, dialog->enemyPlayerViewParent}) {
    for (size_t i = 0; i < column->ChildCount(); ++i) {
      auto* card = column->Child(i)->GetComponent<WaitingToStartPlayerView>();
      ASSERT_NE(card, nullptr);
      ASSERT_NE(card->playerNameText, nullptr);
      shown.push_back(card->playerNameText->Text());
    }
  }
  ASSERT_EQ(shown.size(), players.size());
  for (size_t i = 0; i < players.size(); ++i) {
    const trelk::model::BattlePlayerInitTO& p = players[i];
    SCOPED_TRACE(p.mappedPlayerId);
    // A bot the battle made reads its lead hero's name and its number.
    const std::string want =
        p.playerName ? *p.playerName
                     : texts.GetHeroName(p.initDeckHeros.front().heroTemplateId.value_or("")) + " ";
    EXPECT_NE(want, "");
    // Without this a missing text would go unnoticed, as the card and the expected name would both
    // hold the same placeholder.
    EXPECT_NE(want, LocalisationRepository::kInvalidText);
    // A real name must match in full. For a bot only the start is known: a hero named "Knight"
    // would be looked for as "Knight ", which "Knight 2" satisfies.
    const auto reads = [&](const std::string& text) { return p.playerName ? text == want : text.starts_with(want); };
    EXPECT_TRUE(std::find_if(shown.begin(), shown.end(), reads) != shown.end()) << "no card reads " << want;
  }
  // Sorting brings equal names together, which adjacent_find needs. Bots led by the same hero must
  // still differ by their numbers.
  std::sort(shown.begin(), shown.end());
  EXPECT_TRUE(std::adjacent_find(shown.begin(), shown.end()) == shown.end()) << "two cards read alike";
}

TEST(WaitingToStart, ASpectatorWithoutATeamSeesEveryPlayerAsAnEnemy) {
  Waiting w;
  sim::BattleModel& model = w.battle.Scene().Model();
  model.battle.initSettings->startTime = w.Now() + 2000;
  // An id meant to belong to none of the players, so no team can be found for the viewer and
  // nobody counts as an ally.
  model.localMappedPlayerId = 9999;
  w.layer.ShowWaitingDialog(w.battle.Scene().Context(), model, [] {});
  WaitingToStartDialog* dialog = w.Dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->allyPlayerViewParent->ChildCount() == 0);
  EXPECT_EQ(dialog->enemyPlayerViewParent->ChildCount(), model.battle.initSettings->players.size());
}

}  // namespace
