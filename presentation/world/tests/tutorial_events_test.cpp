// The tutorial's and the HUD's view events over built-in battles: each
// tutorial played in person with the presentation attached reaches the HUD
// stage by stage in order; each HUD event reaches its part of the HUD and
// nothing when that part is missing; the tutorial's markers and the aiming
// controls' area events.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "gameconfig/game_config.h"
#include "gameconfig/spell_templates.h"
#include "model/families.h"
#include "modes/mode_events.h"
#include "modes/tutorial/tutorial_machine.h"
#include "platform/tween/engine_tweens.h"
#include "presentation/views/effects.h"
#include "presentation/views/hero_view.h"
#include "presentation/views/item_views.h"
#include "presentation/views/spell_views.h"
#include "presentation/views/tile_views.h"
#include "presentation/world/spell_events.h"
#include "presentation/world/testing/battle_scene.h"
#include "simulation/battle_model.h"
#include "simulation/repository_factory.h"
#include "simulation/view_events.h"

namespace {

namespace sim = trelk::simulation;
namespace modes = trelk::modes;
using platform::engine::GameObject;
using presentation::testing::BattleScene;
using presentation::testing::SceneOptions;
using trelk::model::tutorial::StageName;
using trelk::model::tutorial::TutorialStage;

// Turns on the tutorial that goes with the level; the other options keep their defaults.
SceneOptions Tutorial() {
  SceneOptions o;
  o.tutorial = true;
  return o;
}

// Looked up anew from the local player's mapped id at each call. LocalHeroView allows for a null
// result, while the tests that dereference it directly count on the player having a chain.
trelk::model::TrelkTO* LocalTrelk(BattleScene& s) {
  return s.model->battle.progress->GetUniquePlayerTrelkByPlayerId(s.model->localMappedPlayerId);
}

// Goes from the player's trelk to its chain view and from there to the view of its hero. A missing
// trelk, chain view or hero gives null, so the tests assert on the result before use.
Hero3DView* LocalHeroView(BattleScene& s) {
  trelk::model::TrelkTO* trelk = LocalTrelk(s);
  Trelk3DView* chain = trelk ? s.world->battleView()->FindTrelk3DView(trelk->trelkId) : nullptr;
  return chain && trelk->hero ? chain->Find(trelk->hero->heroId) : nullptr;
}

// The tutorial markers below an object.
int32_t MarkersUnder(const GameObject& o) {
  // The object itself counts as well as everything beneath it, and a marker is known by its name
  // alone, so renaming the marker object would turn the counts here into 0. A hero with one marker
  // child gives 0 + 1 = 1.
  int32_t n = o.Name() == "TutorialBattleTarget" ? 1 : 0;
  for (size_t i = 0; i < o.ChildCount(); ++i) n += MarkersUnder(*o.Child(i));
  return n;
}

// ---------------------------------------------------------------- the tutorials

struct Stage {
  TutorialStage stage;
  std::vector<std::string> calls;
};

// What one level has to produce. Stages are compared in order and in number, so a stage too many
// fails just as a wrong call does.
struct Flow {
  const char* level;
  std::vector<Stage> stages;
  // Messages that held the battle until the person tapped.
  int32_t taps;
  // gtest finds this by argument-dependent lookup and prints the level's name for a failing
  // parameter, where it would otherwise dump the object's bytes.
  friend void PrintTo(const Flow& flow, std::ostream* os) { *os << flow.level; }
};

// What the tutorial's own events made of the HUD and analytics.
bool OfTheTutorial(const std::string& call) {
  // These are prefixes: ShowTutorialArrow also takes in ShowTutorialArrowOnAttackbutton and
  // ShowTutorialArrowOnSpellButton(0). A HUD call that matches none, such as RefreshAttackButtons,
  // is left out of the record, so a new kind of tutorial call has to be added here before the
  // flows can see it.
  for (const char* kind :
       {"ShowMessage", "HideMessageDialog", "ShowAdditionalUI", "HideUIHints", "ShowTutorialArrow",
        "HideTutorialArrow", "ToggleAttackButtonAutoAim", "ShowTutorialIndicator",
        "HideTutorialIndicator", "LogTutorialProgress"}) {
    // rfind with position 0 matches only at the very start of the string, so a kind that turns up
    // among a call's arguments does not count.
    if (call.rfind(kind, 0) == 0) return true;
  }
  return false;
}

class TutorialFlowTest : public ::testing::TestWithParam<Flow> {};

// The person plays the level's tutorial to its end while the world plays the
// view events: per stage, the calls made while the tutorial stood there, in
// order (a call repeated tick after tick counted once). The tutorial's tapped
// messages run their callbacks between ticks, which move the tutorial on.
TEST_P(TutorialFlowTest, EachStagesEventsReachTheHudInOrder) {
  const Flow& flow = GetParam();
  BattleScene s(flow.level, Tutorial());
  // Analytics has its own hook, apart from the HUD. Writing it into the HUD's log keeps its place
  // among the other calls, and setting it before Build means that an early report is not lost.
  s.world->Kit()->events.logTutorialProgress = [&s](const std::string& step, int32_t index) {
    s.hud.calls.push_back("LogTutorialProgress(" + step + ", " + std::to_string(index) + ")");
  };
  s.Build();
  std::vector<Stage> seen;
  // How far the HUD's log has been read. It starts at 0, so calls already made during Build are
  // credited to the first stage.
  size_t read = 0;
  // The cap makes a tutorial that gets stuck fail at the assert on Ended below instead of hanging
  // the suite.
  for (int i = 0; i < 20000 && !s.Ended(); ++i) {
    s.TutorialStep();
    // The stage is read after the step, so calls made in the step that moved the tutorial on
    // belong to the new stage: LogTutorialProgress(JoystickControl, 1) is listed under
    // MoveToMarker. A return to an earlier stage would open a further entry.
    if (seen.empty() || seen.back().stage != s.CurrentTutorialStage())
      seen.push_back({s.CurrentTutorialStage(), {}});
    for (; read < s.hud.calls.size(); ++read) {
      const std::string& call = s.hud.calls[read];
      std::vector<std::string>& into = seen.back().calls;
      // Only neighbours are merged: A, A, B, A is kept as A, B, A. The filter comes first, so an
      // unrelated HUD call between two equal ones does not split them, and a call repeated across
      // a stage change is listed in both stages.
      if (OfTheTutorial(call) && (into.empty() || into.back() != call)) into.push_back(call);
    }
  }
  ASSERT_TRUE(s.Ended()) << "tick " << s.model->GetCurrentTickNum();
  // Fatal on a mismatch, because the loop below indexes both lists with the same i.
  ASSERT_EQ(seen.size(), flow.stages.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    // Names are compared instead of enum values so that a failure tells which stage came up.
    EXPECT_EQ(StageName(seen[i].stage), StageName(flow.stages[i].stage));
    EXPECT_EQ(seen[i].calls, flow.stages[i].calls) << StageName(seen[i].stage);
  }
  EXPECT_EQ(s.Pilot()->stages.size(), flow.stages.size()) << "the pilot saw the same stages";
  EXPECT_EQ(s.taps, flow.taps);
}

// Each flow becomes a test named after its level, so level names have to be unique and hold only
// letters, digits and underscores. The tap counts follow from the messages with a callback: 4 + 3
// + 2 = 9 for trainingtowers, 6 of the 7 messages for trainingessence, none for training.
INSTANTIATE_TEST_SUITE_P(
    BuiltIn, TutorialFlowTest,
    ::testing::Values(
        // Steering, a walk to the markers, the wave with the attack button,
        // the boss with the spell button; no message waits for a tap.
        Flow{"training",
             {{TutorialStage::JoystickControl,
               {"ShowAdditionalUI(UIMoveJoystick, false)",
                "ShowMessage(Tutorial_Battle_Swipe_1, dialog_guide, false)",
                "LogTutorialProgress(TutorialStarted, 0)", "HideUIHints",
                "ShowMessage(Tutorial_Battle_Swipe_2, dialog_guide, false)"}},
              {TutorialStage::MoveToMarker,
               {"HideMessageDialog", "LogTutorialProgress(JoystickControl, 1)"}},
              {TutorialStage::AttackWave,
               {"LogTutorialProgress(MoveToMarker, 2)", "ToggleAttackButtonAutoAim(false)",
                "ShowMessage(Tutorial_Battle_Kill_Minion_1, dialog_guide, false)",
                "ShowTutorialArrowOnAttackbutton", "HideTutorialArrowOnAttackButton",
                "ShowMessage(Tutorial_Battle_Kill_Minion_2, dialog_guide, false)",
                "ToggleAttackButtonAutoAim(true)"}},
              {TutorialStage::TriggerSpell,
               {"LogTutorialProgress(AttackWave, 3)",
                "ShowMessage(Tutorial_Battle_Trigger_Spell_1, dialog_guide, false)",
                "ShowTutorialArrowOnSpellButton(0)"}}},
             0},
        // Every message holds the clock until it is tapped, and its
        // callback brings the next.
        Flow{"trainingtowers",
             {{TutorialStage::DefendTower,
               {"ShowMessage(Tutorial_Battle_Defend_Tower_1, dialog_guide, true, callback)",
                "LogTutorialProgress(TutorialStarted, 0)",
                "ShowMessage(Tutorial_Battle_Defend_Tower_2, dialog_guide, true, callback)",
                "ShowMessage(Tutorial_Battle_Defend_Tower_3, dialog_guide, true, callback)",
                "ShowMessage(Tutorial_Battle_Defend_Tower_4, dialog_guide, true, callback)"}},
              {TutorialStage::DestroyEnemyTower,
               {"LogTutorialProgress(DefendTower, 101)",
                "ShowMessage(Tutorial_Battle_Attack_Enemy_Tower_1, dialog_guide, true, callback)",
                "ShowMessage(Tutorial_Battle_Attack_Enemy_Tower_2, dialog_guide, true, callback)",
                "ShowMessage(Tutorial_Battle_Attack_Enemy_Tower_3, dialog_guide, true, callback)"}},
              {TutorialStage::DestroyEnemyBase,
               {"LogTutorialProgress(DestroyEnemyTower, 102)",
                "ShowMessage(Tutorial_Battle_Destroy_Enemy_Base_1, dialog_guide, true, callback)",
                "ShowMessage(Tutorial_Battle_Destroy_Enemy_Base_2, dialog_grubking, true, "
                "callback)"}}},
             9},
        // The essence stage points at the player area while the essence is
        // out.
        Flow{"trainingessence",
             {{TutorialStage::CollectEssence,
               {"ShowMessage(Tutorial_Battle_CollectAurex_1, dialog_guide, true, callback)",
                "LogTutorialProgress(TutorialStarted, 0)",
                "ShowMessage(Tutorial_Battle_CollectAurex_2, dialog_guide, true, callback)",
                "ShowMessage(Tutorial_Battle_CollectAurex_3, dialog_guide, true, callback)",
                "ShowMessage(Tutorial_Battle_CollectAurex_4, dialog_guide, true)",
                "ShowTutorialIndicator",
                "ShowMessage(Tutorial_Battle_CollectAurex_5, dialog_guide, true, callback)",
                "ShowMessage(Tutorial_Battle_CollectAurex_6, dialog_guide, true, callback)",
                "ShowMessage(Tutorial_Battle_CollectAurex_7, dialog_guide, true, callback)",
                "HideTutorialIndicator"}}},
             6}),
    [](const ::testing::TestParamInfo<Flow>& p) { return std::string(p.param.level); });

// The wave's four stationary grubs carry a marker each, pulsing as one.
TEST(TutorialScene, TheWavesTargetsAreMarkedOnTheirHeroViews) {
  BattleScene s("training", Tutorial());
  s.Build();
  ASSERT_TRUE(s.PlayTutorialUntil(TutorialStage::AttackWave, 3000));
  // One more step once the stage is reached, so that its marker events have been played on the
  // views.
  s.TutorialStep();
  std::vector<int32_t> markers;
  for (const auto& [trelkId, chain] : s.world->battleView()->trelk3DViews) {
    for (const auto& [heroId, ref] : chain->hero3DView) {
      const Hero3DView* v = ref.Get();
      // Unmarked heroes are skipped, so the list holds one number per marked hero. Four ones mean
      // four heroes with a marker each; a doubled marker would show as a 2.
      if (v && MarkersUnder(v->Object()) > 0) markers.push_back(MarkersUnder(v->Object()));
    }
  }
  EXPECT_EQ(markers, (std::vector<int32_t>{1, 1, 1, 1}));
  // Kill returns how many tweens carried the id, and 1 for four markers shows that they share a
  // single animation.
  EXPECT_EQ(platform::tween::EngineTweens::Of(s.engine.engine)
                .Tweens()
                .Kill("tutorial_battle_target_scale_animation"),
            1);
}

// While the tutorial's clock waits, a steer starts it, the way the hero
// already faces as well as a turn; in a stage that holds steering off,
// nothing does.
TEST(TutorialScene, AnySteerStartsTheWaitingClockWhereSteeringIsOn) {
  // sameWay steers in the direction the chain already faces; starts says whether the paused clock
  // has to run afterwards.
  struct Case {
    TutorialStage stage;
    bool sameWay;
    bool starts;
  };
  for (const Case c : {Case{TutorialStage::MoveToMarker, true, true}, Case{TutorialStage::MoveToMarker, false, true},
                       Case{TutorialStage::AttackWave, true, false}, Case{TutorialStage::AttackWave, false, false}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.stage)) + (c.sameWay ? " the way it faces" : " a turn"));
    // Each case plays a scene of its own up to the stage, since a started clock and a steered
    // chain would carry over into the next case.
    BattleScene s("training", Tutorial());
    s.Build();
    ASSERT_TRUE(s.PlayTutorialUntil(c.stage, 3000));
    s.TutorialStep();
    trelk::model::TrelkTO* chain = s.world->GetLocalPlayerTrelk();
    ASSERT_NE(chain, nullptr);
    // Cleared so that neither state can decide the outcome; what is left to tell the cases apart
    // is the stage and the direction.
    chain->isStopped = false;
    chain->isDizzy = false;
    // Paused by hand, so that a clock found running afterwards was started by the steer.
    s.context->battleTimeMultiplier.Pause();
    // A turn has to differ from the present facing: a chain facing north steers east, and one
    // facing another way steers north.
    const auto way = c.sameWay ? chain->facing
                               : (chain->facing == trelk::gameconfig::Direction::N ? trelk::gameconfig::Direction::E
                                                                                   : trelk::gameconfig::Direction::N);
    auto* tutorial = dynamic_cast<BattleTutorialWorld*>(s.world);
    ASSERT_NE(tutorial, nullptr);
    // CanSteer and the clock have to agree: in AttackWave it is false and the clock stays paused,
    // even for a real turn.
    EXPECT_EQ(tutorial->CanSteer(), c.starts);
    tutorial->OnTouchMoveJoystick(way);
    EXPECT_EQ(s.context->battleTimeMultiplier.IsPaused(), !c.starts);
  }
}

// ---------------------------------------------------------------- one event at a time

// A built-in battle whose session shows a HUD.
struct HudScene {
  // The HUD is attached before Build and three ticks let the battle get going. What the HUD was
  // told up to then is dropped, so a test starts from an empty log.
  explicit HudScene(const char* level = "meadow") : s(level) {
    s.session.hud = &s.sessionHud;
    s.Build();
    s.Ticks(3);
    s.hud.calls.clear();
  }
  template <class E, class... A>
  std::vector<std::string> Play(A&&... args) {
    // Emptied first, so that the result holds just the calls made while this event was played.
    s.hud.calls.clear();
    s.model->actionEvents.Enqueue<E>(std::forward<A>(args)...);
    s.Frames(1);
    // Returned by value, so the next Play can clear the log without touching an earlier result.
    return s.hud.calls;
  }
  BattleScene s;
};

// The parts of the HUD that can be missing on their own. Overlay goes with hasTutorialBattleHud,
// Buttons with hasAttackButtons and Area with hasPlayerUIArea.
enum class Part { Overlay, Buttons, Area };

// play is a function and not a ready-made event because each case runs three times, and some
// arguments, such as the local trelk's id, come from the live scene. call is the one call expected
// when everything is present.
struct HudCase {
  const char* name;
  Part part;
  std::function<std::vector<std::string>(HudScene&)> play;
  std::string call;
};

// Plays each event with the whole HUD, then without the part it is meant for, then with no HUD at
// all. Only the first round may leave a call.
TEST(HudEvents, EachReachesItsPartAndNothingWhenThatPartOrTheHudIsMissing) {
  const std::vector<HudCase> cases = {
      {"message", Part::Overlay,
       [](HudScene& h) {
         // The callback does nothing, but its presence is what adds the word callback to the
         // recorded call.
         return h.Play<modes::ShowTutorialMsg>("Tutorial_Battle_Swipe_1", "dialog_guide", true,
                                               [](trelk::model::BattleProcessContext&) {});
       },
       "ShowMessage(Tutorial_Battle_Swipe_1, dialog_guide, true, callback)"},
      {"hide message", Part::Overlay, [](HudScene& h) { return h.Play<modes::HideTutorialMsg>(); },
       "HideMessageDialog"},
      {"hint", Part::Overlay,
       [](HudScene& h) {
         return h.Play<modes::ShowTutorialExtraUI>(modes::TutorialAdditionalInfo::UIDoubleTap, true,
                                                   modes::TutorialCallback());
       },
       "ShowAdditionalUI(UIDoubleTap, true)"},
      {"hide hints", Part::Overlay,
       [](HudScene& h) { return h.Play<modes::HideTutorialExtraUI>(); }, "HideUIHints"},
      {"attack arrow", Part::Buttons,
       [](HudScene& h) { return h.Play<modes::ShowOrHideAttackButtonTutorialArrow>(true); },
       "ShowTutorialArrowOnAttackbutton"},
      {"attack arrow off", Part::Buttons,
       [](HudScene& h) { return h.Play<modes::ShowOrHideAttackButtonTutorialArrow>(false); },
       "HideTutorialArrowOnAttackButton"},
      {"spell arrow", Part::Buttons,
       [](HudScene& h) { return h.Play<modes::ShowOrHideSpellButtonTutorialArrow>(true, 1); },
       "ShowTutorialArrowOnSpellButton(1)"},
      {"spell arrow off", Part::Buttons,
       [](HudScene& h) { return h.Play<modes::ShowOrHideSpellButtonTutorialArrow>(false, 2); },
       "HideTutorialArrowOnSpellButton(2)"},
      {"auto aim", Part::Buttons,
       [](HudScene& h) { return h.Play<modes::ToggleAttackAutoAimEvent>(true); },
       "ToggleAttackButtonAutoAim(true)"},
      {"dash ready", Part::Buttons,
       [](HudScene& h) {
         // The event names a trelk and not a player, so the local player's own chain is looked up
         // for its id.
         return h.Play<sim::TrelkDashReadyEvent>(LocalTrelk(h.s)->trelkId, false);
       },
       "UpdateDashReadyState(false)"},
      {"spell buttons", Part::Buttons,
       [](HudScene& h) {
         return h.Play<sim::UpdateSpellInventoryButtonEvent>(h.s.model->localMappedPlayerId);
       },
       "RefreshAttackButtons"},
      {"indicator", Part::Area,
       [](HudScene& h) { return h.Play<modes::ShowOrHidePlayerUITutorialIndicator>(true); },
       "ShowTutorialIndicator"},
      {"indicator off", Part::Area,
       [](HudScene& h) { return h.Play<modes::ShowOrHidePlayerUITutorialIndicator>(false); },
       "HideTutorialIndicator"},
  };
  HudScene h;
  for (const HudCase& c : cases) {
    // One scene serves all the cases, so the flags and the HUD that the previous case took away
    // are put back first.
    h.s.hud.hasTutorialBattleHud = h.s.hud.hasAttackButtons = h.s.hud.hasPlayerUIArea = true;
    h.s.session.hud = &h.s.sessionHud;
    // The whole list is compared, so an extra call fails as surely as a missing one.
    EXPECT_EQ(c.play(h), std::vector<std::string>{c.call}) << c.name;

    (c.part == Part::Overlay   ? h.s.hud.hasTutorialBattleHud
     : c.part == Part::Buttons ? h.s.hud.hasAttackButtons
                               : h.s.hud.hasPlayerUIArea) = false;
    EXPECT_EQ(c.play(h), std::vector<std::string>{}) << c.name << " without its part";

    // With all parts back in place, an empty result can only come from the missing HUD.
    h.s.hud.hasTutorialBattleHud = h.s.hud.hasAttackButtons = h.s.hud.hasPlayerUIArea = true;
    h.s.session.hud = nullptr;
    EXPECT_EQ(c.play(h), std::vector<std::string>{}) << c.name << " without a HUD";
  }
}

TEST(HudEvents, TheSpellButtonsOfAnotherPlayerAreNotRefreshed) {
  HudScene h;
  // One above the local mapped id stands for another player. The same event with the local id
  // gives RefreshAttackButtons in the table above, so the id alone makes the difference.
  EXPECT_EQ(h.Play<sim::UpdateSpellInventoryButtonEvent>(h.s.model->localMappedPlayerId + 1),
            std::vector<std::string>{});
}

TEST(HudEvents, TheClockAnalyticsAndTheRemoteLog) {
  HudScene h;
  std::vector<std::string> sent;
  // This hook and the next write to one list, so the comparison covers the order of the two
  // reports as well as their text.
  h.s.world->Kit()->events.logTutorialProgress = [&](const std::string& step, int32_t index) {
    sent.push_back(step + " " + std::to_string(index));
  };
  h.s.world->Kit()->events.logEventOnLoggly =
      [&](const std::string& type, const std::string& text) { sent.push_back(type + ": " + text); };
  h.s.model->actionEvents.Enqueue<modes::LogBattleTutorialStageInAnanlytics>("TutorialStarted", 0);
  h.s.model->actionEvents.Enqueue<sim::LogEventOnLoggly>("TrelkService.AddNpcHeroToNpcTrelk",
                                                         "no unit");
  // Queued behind the two reports and played in the same frame, so one pass has to deal with all
  // three events.
  h.s.model->actionEvents.Enqueue<modes::PauseTutorial>();
  h.s.Frames(1);
  EXPECT_EQ(sent, (std::vector<std::string>{"TutorialStarted 0",
                                            "TrelkService.AddNpcHeroToNpcTrelk: no unit"}));
  EXPECT_TRUE(h.s.context->battleTimeMultiplier.IsPaused());
  EXPECT_EQ(h.s.context->battleTimeMultiplier.GetTimeMultiplier(), 0);
}

// The overlay keeps the callback of the last message that brought one; the
// tap runs it once, between ticks, over the live battle.
TEST(HudEvents, AKeptCallbackRunsOnceWhenTapped) {
  BattleScene s("training", Tutorial());
  s.Build();
  // The callback captures the shared pointer by value and so keeps the list alive for as long as
  // the HUD holds on to it.
  auto runs = std::make_shared<std::vector<int32_t>>();
  s.model->actionEvents.Enqueue<modes::ShowTutorialMsg>(
      "first", "dialog_guide", true,
      [runs](trelk::model::BattleProcessContext& c) { runs->push_back(c.GetProgress().tickNum); });
  // Played in the same frame after the first message, with an empty callback that must not push
  // out the one already kept.
  s.model->actionEvents.Enqueue<modes::ShowTutorialMsg>("second", "dialog_guide", false,
                                                        modes::TutorialCallback());
  s.Frames(1);
  ASSERT_TRUE(s.hud.HoldsTutorialCallback()) << "a message without one leaves the kept one";
  // Read before the tap. The same number in the list afterwards shows that the callback saw the
  // live battle with no tick in between, and the single entry shows that it ran once.
  const int32_t tick = s.model->GetCurrentTickNum();
  EXPECT_TRUE(s.TapTutorial());
  EXPECT_EQ(*runs, std::vector<int32_t>{tick});
  EXPECT_FALSE(s.hud.HoldsTutorialCallback());
  EXPECT_FALSE(s.TapTutorial()) << "nothing waits any more";
  EXPECT_EQ(runs->size(), 1u);
}

// ---------------------------------------------------------------- markers

TEST(TutorialMarkers, AHerosMarkerComesAndGoesAndObstaclesKeepTheirs) {
  // Built without the tutorial option, so the markers counted here come from the events queued
  // below and not from a running tutorial.
  BattleScene s("trainingtowers");
  s.Build();
  s.Ticks(3);
  Hero3DView* hero = LocalHeroView(s);
  ASSERT_NE(hero, nullptr);
  const auto& obstacles = s.world->battleView()->obstacleViews;
  ASSERT_FALSE(obstacles.empty());
  const int32_t obstacleId = obstacles.begin()->first;
  ObstacleView* obstacle = obstacles.begin()->second.Get();
  using Type = modes::TutorialEntityType;
  s.model->actionEvents.Enqueue<modes::AddOrRemoveTutorialTargetViewToEntity>(hero->HeroId(),
                                                                              Type::Hero, false);
  // The same event a second time, to show that a hero already marked gets no second marker.
  s.model->actionEvents.Enqueue<modes::AddOrRemoveTutorialTargetViewToEntity>(hero->HeroId(),
                                                                              Type::Hero, false);
  s.model->actionEvents.Enqueue<modes::AddOrRemoveTutorialTargetViewToEntity>(
      obstacleId, Type::Obstacle, false);
  // An id that no item view is expected to have: the event has to pass without disturbing the
  // others in the queue.
  s.model->actionEvents.Enqueue<modes::AddOrRemoveTutorialTargetViewToEntity>(-5, Type::Item,
                                                                              false);
  s.Frames(1);
  EXPECT_EQ(MarkersUnder(hero->Object()), 1) << "one marker per hero";
  EXPECT_EQ(MarkersUnder(obstacle->Object()), 1);

  // The last argument chooses between adding a marker, false, and taking it away, true.
  s.model->actionEvents.Enqueue<modes::AddOrRemoveTutorialTargetViewToEntity>(hero->HeroId(),
                                                                              Type::Hero, true);
  s.model->actionEvents.Enqueue<modes::AddOrRemoveTutorialTargetViewToEntity>(obstacleId,
                                                                              Type::Obstacle, true);
  s.Frames(1);
  EXPECT_EQ(MarkersUnder(hero->Object()), 0);
  EXPECT_EQ(MarkersUnder(obstacle->Object()), 2)
      << "an obstacle's marker is never removed, only added";
}

// ---------------------------------------------------------------- aim areas

// The aiming controls' events, for a spell with an affect area and one
// without, of the local player or another.
TEST(AimAreaEvents, TheAreaShowsForAnAffectAreaOrTheAutoAttackOfTheLocalPlayerOnly) {
  BattleScene s("meadow");
  // Taken by reference, so that the spell added below lands in the config this battle reads, and
  // before Build, so that it is there from the start.
  auto& config = *s.context->battleRepositoryFactory->battleConfigHandler->config;
  // A spell that exists but has no affect area. It separates the cases where the area is missing
  // from the one where the spell itself is unknown.
  trelk::gameconfig::spells::UnknownSpellTemplate still;
  still.id = "still";
  config.spells.Add("still", still);
  s.Build();
  s.Ticks(3);
  Hero3DView* hero = LocalHeroView(s);
  ASSERT_NE(hero, nullptr);
  trelk::model::TrelkTO& trelk = *LocalTrelk(s);
  const int32_t me = s.model->localMappedPlayerId;
  const std::string spell = trelk.hero->spellTemplateId.value_or("");
  // The table counts on the hero's own spell having an area; without this check its first case
  // could fail for an unrelated reason.
  ASSERT_TRUE(config.GetSpellTemplate(spell)->DoesSpellHaveCastRadius());
  struct Case {
    int32_t player;
    std::string spell;
    bool autoAttack;
    // Which of the hero's two area views has to be visible: the manual one,
    // GetSpellCastAreaView(false), or the auto attack's, GetSpellCastAreaView(true).
    bool manualShown, autoShown;
  };
  // A spell with an area shows the manual view, and one without shows nothing unless it is the
  // auto attack. Another player's event shows nothing, and an unknown spell id shows nothing even
  // as an auto attack, so the template has to be found first.
  for (const Case& c :
       {Case{me, spell, false, true, false}, Case{me, "still", false, false, false},
        Case{me, "still", true, false, true}, Case{me + 1, spell, false, false, false},
        Case{me, "nosuchspell", true, false, false}}) {
    // Both views are hidden before each case, so that one left visible by the case before is not
    // mistaken for a result.
    hero->GetSpellCastAreaView(false)->Hide();
    hero->GetSpellCastAreaView(true)->Hide();
    s.model->actionEvents.Enqueue<ShowSpellCastAreaEvent>(c.player, hero->HeroId(), trelk.trelkId,
                                                          c.spell, 0, c.autoAttack);
    s.Frames(1);
    EXPECT_EQ(hero->GetSpellCastAreaView(false)->isVisible(), c.manualShown)
        << c.spell << " " << c.autoAttack;
    EXPECT_EQ(hero->GetSpellCastAreaView(true)->isVisible(), c.autoShown)
        << c.spell << " " << c.autoAttack;
  }

  // Hidden again by the simulation's event, for the local player only.
  hero->GetSpellCastAreaView(true)->Show();
  // Sent for another player first: the view has to stay visible, which shows that the later hiding
  // depends on the player id.
  s.model->actionEvents.Enqueue<sim::HideSpellCastAreaEvent>(me + 1, hero->HeroId(), trelk.trelkId,
                                                             true);
  s.Frames(1);
  EXPECT_TRUE(hero->GetSpellCastAreaView(true)->isVisible());
  s.model->actionEvents.Enqueue<sim::HideSpellCastAreaEvent>(me, hero->HeroId(), trelk.trelkId,
                                                             true);
  s.Frames(1);
  EXPECT_FALSE(hero->GetSpellCastAreaView(true)->isVisible());
}

// ---------------------------------------------------------------- spell views on heroes

// The simulation's sizes are whole tiles, a world unit each; the view turns
// to the direction and takes the relation's tint, once per spell.
TEST(SpellViewEvents, ASpellsViewSitsOnTheHeroSizedTurnedAndTintedOnce) {
  BattleScene s("meadow");
  s.Build();
  s.Ticks(3);
  Hero3DView* hero = LocalHeroView(s);
  ASSERT_NE(hero, nullptr);
  const int32_t me = s.model->localMappedPlayerId;
  s.model->actionEvents.Enqueue<sim::AddSpellViewToHero>("area_thunder", "thunder", hero->HeroId(), me, 3, 2, false,
                                                         trelk::gameconfig::Direction::E);
  // The same spell id with another view name, size and direction, so if this event replaced the
  // first view, the name, scale and angle checked below would all show it.
  s.model->actionEvents.Enqueue<sim::AddSpellViewToHero>("area_mire", "thunder", hero->HeroId(), me, 5, 5, false,
                                                         trelk::gameconfig::Direction::N);
  s.Frames(1);
  ASSERT_TRUE(hero->HasSpellView("thunder"));
  GameObject* parent = hero->spellViewParent.Get();
  ASSERT_NE(parent, nullptr);
  ASSERT_EQ(parent->ChildCount(), 1u) << "one view per spell";
  GameObject& view = *parent->Child(0);
  EXPECT_EQ(view.Name(), "area_thunder");
  const auto& t = platform::world::Transform::Of(view);
  // Tiles map one to one to units, so the sizes 3 and 2 turn up unchanged as x and y. The second
  // event would have made both 5.
  EXPECT_EQ(t.LocalScale(), (platform::world::Vec3{3, 2, 3}));
  // A clockwise quarter turn is -90 degrees, which reads back as 270; the tolerance takes up
  // rounding in the conversion.
  EXPECT_NEAR(t.LocalEulerAngles().z, 270, 1e-3) << "east is a quarter turn clockwise";
  const auto* mesh = view.GetComponentInChildren<platform::world::MeshRenderer>(true);
  ASSERT_TRUE(mesh && mesh->GetMaterial());
  // The expected colour is asked from the helper and not written out, so the test pins the
  // relation, Myself, and survives a change of palette.
  EXPECT_EQ(mesh->GetMaterial()->GetColor("_Color"),
            ToRenderColor(ViewCreatingHelper::GetPlayerColorWithoutSelf(ViewPlayerRelation::Myself)));

  // An effect with its own tint switches to the enemy's look.
  const int32_t other = me + 1;
  s.model->actionEvents.Enqueue<sim::AddSpellViewToHero>("vfx_volley", "volley", hero->HeroId(), other, 1, 1, false,
                                                         trelk::gameconfig::Direction::N);
  s.Frames(1);
  ASSERT_TRUE(hero->HasSpellView("volley"));
  // Stays false when no child carries a TintVFXView, so the check below fails for a missing effect
  // as well as for a wrong relation.
  bool tinted = false;
  // The view of thunder sits under the same parent, so the effect is found by its component and
  // not by its position.
  for (size_t i = 0; i < parent->ChildCount(); ++i) {
    if (auto* tint = parent->Child(i)->GetComponent<TintVFXView>()) {
      tinted = tint->currentViewRelation == ViewPlayerRelation::Enemy;
    }
  }
  EXPECT_TRUE(tinted);

  // Removal goes by the spell id given when the view was added, thunder, and not by the view's
  // name, area_thunder. The view of volley on the same hero has to stay.
  s.model->actionEvents.Enqueue<sim::RemoveSpellViewFromHero>(hero->HeroId(), "thunder");
  s.Frames(1);
  EXPECT_FALSE(hero->HasSpellView("thunder"));
  EXPECT_TRUE(hero->HasSpellView("volley"));
}

}  // namespace
