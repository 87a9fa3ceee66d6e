/*
 * Builds a battle with its HUD for each case and checks what the HUD shows, which dialogs it asks
 * for and which events it files. The tests call the HUD or its service, advance frames or ticks,
 * and then read the HUD's objects or the `calls` list of the recording dialogs. Sixty frames make
 * one second, so many frame counts are picked to land just before or just after a delay. Whatever
 * must be in place before the HUD exists goes in through HudBattle's constructor.
 */
#include "hud/battle_hud.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "devtools/flags/flags.h"
#include "hud/areas/area_paths.h"
#include "hud/areas/fight_areas.h"
#include "hud/areas/objective_areas.h"
#include "hud/areas/player_ui_area.h"
#include "hud/battle_ui_service.h"
#include "hud/controls/attack_buttons.h"
#include "hud/controls/dash_powerup.h"
#include "hud/controls/joystick.h"
#include "hud/controls/spell_buttons.h"
#include "hud/status/indicators.h"
#include "hud/status/kill_feed.h"
#include "hud/status/net_panels.h"
#include "hud/testing/hud_battle.h"
#include "model/trelk.h"
#include "platform/ui/geometry.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "player/records/player_records.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "simulation/battle_events.h"
#include "ui/dialogs/messages.h"

namespace {

using hud_testing::HudBattle;
namespace sim = trelk::simulation;

// Another player of the battle than the local one.
int32_t OtherPlayer(const sim::BattleModel& model) {
  // Takes the first match in the order of the settings, so the choice is the same on every run; -1
  // means the local player is alone.
  for (const auto& p : model.battle.initSettings->players) {
    if (p.mappedPlayerId != model.localMappedPlayerId) return p.mappedPlayerId;
  }
  return -1;
}

TEST(BattleHud, TheAreaIsChosenByTheExactKindOfTheWinCondition) {
  struct Case {
    const char* level;
    const char* area;
  };
  const Case cases[] = {{hud_testing::kKillPlayerLevel, area_paths::kKillPlayer},
                        {hud_testing::kCollectLevel, area_paths::kCollect},
                        {hud_testing::kSurviveLevel, area_paths::kSurvive},
                        {hud_testing::kKillTowerLevel, area_paths::kKillTower},
                        {hud_testing::kKillZombiesLevel, area_paths::kKillZombies},
                        {hud_testing::kDeathmatchLevel, area_paths::kDeathmatch},
                        {hud_testing::kCoopBossLevel, area_paths::kCoopBoss},
                        {hud_testing::kKillNpcLevel, area_paths::kKillNpc}};
  const auto& content = presentation::testing::BattleScene::Content();
  for (const Case& c : cases) {
    // The paths are C strings, so their characters are compared and not their addresses. The level
    // id is added to the message to tell the rows apart.
    EXPECT_STREQ(PlayerAreaPathFor(content.GetMapLevelById(c.level)), c.area) << c.level;
  }
  // A missing level falls back to the kill-player area instead of failing.
  EXPECT_STREQ(PlayerAreaPathFor(nullptr), area_paths::kKillPlayer);

  // The battle's HUD holds the mode's area under its root.
  HudBattle battle(hud_testing::kCollectLevel);
  PlayerUIArea* area = battle.hud->GetPlayerUIArea();
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->Object().Parent(), battle.hud->playerUIAreaRoot);
  EXPECT_TRUE(battle.service->HasPlayerUIArea());
  EXPECT_TRUE(battle.service->HasAttackButtons());
}

TEST(BattleHud, AKillIsShownOncePerAttackerVictimAndRespawnTick) {
  HudBattle battle(hud_testing::kKillPlayerLevel);
  sim::BattleModel& model = battle.Scene().Model();
  const int32_t victim = OtherPlayer(model);
  const int32_t local = model.localMappedPlayerId;
  KillReportDisplay* feed = battle.hud->killReportDisplay;
  ASSERT_NE(feed, nullptr);

  // The same attacker, victim and tick twice over: the second call must leave no trace.
  battle.hud->ShowKilledTrelk(local, victim, 1200);
  battle.hud->ShowKilledTrelk(local, victim, 1200);
  // One frame lets the feed take the kill from its queue and show it. A repeat that got through
  // would still be waiting, and the count below would be 1.
  battle.Scene().Frames(1);
  ASSERT_NE(feed->lastUsedReporter(), nullptr);
  EXPECT_TRUE(feed->lastUsedReporter()->isVisible());
  EXPECT_EQ(feed->QueuedCount(), 0u);
  // Another respawn tick is another kill.
  battle.hud->ShowKilledTrelk(local, victim, 1300);
  // The reporter is still busy with the first kill, so this one waits in the queue.
  EXPECT_EQ(feed->QueuedCount(), 1u);
  // Victim 0 is no player of the feed.
  battle.hud->ShowKilledTrelk(local, 0, 1400);
  EXPECT_EQ(feed->QueuedCount(), 1u);
  // The keys are those of ticks 1200, 1300 and 1400. The repeated 1200 adds none, while the kill
  // of victim 0 is remembered although the feed never queues it.
  EXPECT_EQ(battle.hud->processedKillsCacheIds.size(), 3u);
}

TEST(BattleHud, TheKilledSpectatedPlayerGetsOneRespawnCountdownASecondLater) {
  HudBattle battle(hud_testing::kKillPlayerLevel);
  sim::BattleModel& model = battle.Scene().Model();
  const int32_t local = model.localMappedPlayerId;
  trelk::model::TrelkTO* chain = model.GetTrelkForPlayer(local);
  ASSERT_NE(chain, nullptr);
  // The respawn lies 600 ticks ahead, well after the frames run below, so the countdown has
  // something left to count.
  chain->respawnTick = model.GetCurrentTickNum() + 600;
  auto& dialogs = battle.dialogs;

  battle.hud->ShowKilledTrelk(OtherPlayer(model), local, chain->respawnTick);
  battle.hud->ShowKilledTrelk(OtherPlayer(model), local, chain->respawnTick);
  // Half a second in, the dialog must still be closed; the next 40 frames bring the total to 70,
  // just past the one-second delay.
  battle.Scene().Frames(30);
  EXPECT_FALSE(dialogs.respawnOpen);
  battle.Scene().Frames(40);
  EXPECT_TRUE(dialogs.respawnOpen);
  EXPECT_EQ(dialogs.respawnTick, chain->respawnTick);
  // The tick is part of the recorded text, so this counts requests for this very respawn. Two
  // would mean that the repeated kill had started a second countdown.
  EXPECT_EQ(std::count(dialogs.calls.begin(), dialogs.calls.end(),
                       "ShowRespawnDialog " + std::to_string(chain->respawnTick)),
            1);

  // A revive closes it; a kill seen while the clock is paused opens none.
  battle.service->EnableRespawnDialog();
  EXPECT_FALSE(dialogs.respawnOpen);
  battle.Scene().Context().battleTimeMultiplier.Pause();
  // The tick is one higher to make this a new kill. With the old tick it would be dropped as a
  // repeat, and the pause would not be tested at all.
  battle.hud->ShowKilledTrelk(OtherPlayer(model), local, chain->respawnTick + 1);
  // A second and a half is longer than the delay, so a dialog that was merely late would show up
  // here.
  battle.Scene().Frames(90);
  EXPECT_FALSE(dialogs.respawnOpen);
}

TEST(BattleHud, TwoFlashesEndWithTheColourOfBeforeTheFirst) {
  HudBattle battle(hud_testing::kKillPlayerLevel);
  platform::ui::Image* flash = battle.hud->flashingBG;
  ASSERT_NE(flash, nullptr);
  // Read before any flash starts, as the colour that both flashes together must give back.
  const platform::ui::Color before = flash->GetColor();
  battle.hud->ShowFlashingBG();
  battle.Scene().Frames(5);
  EXPECT_GT(flash->GetColor().a, before.a);
  // The second flash begins while the first is still raising the alpha. If it took the colour of
  // that moment as its own starting point, the background would stay too opaque at the end.
  battle.hud->ShowFlashingBG();
  battle.Scene().Frames(30);
  // The comparison is exact: the old colour has to be put back, not just approached.
  EXPECT_EQ(flash->GetColor().a, before.a);
  EXPECT_EQ(flash->GetColor().r, before.r);
}

TEST(BattleHud, FastForwardStepsThroughTheFourSpeedsAndPauseTogglesTheClock) {
  HudBattle battle(hud_testing::kKillPlayerLevel);
  BattleHud& hud = *battle.hud;
  BattleTimeMultiplier& clock = battle.Scene().Context().battleTimeMultiplier;
  std::vector<std::string> labels;
  // The clock starts at x1, so the fourth click wraps round from x8 to where it began. Each label
  // is read straight after its click.
  for (int i = 0; i < 4; ++i) {
    hud.OnFastForwardClicked();
    labels.push_back(hud.txtFastforward->Text());
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"x2", "x4", "x8", "x1"}));
  EXPECT_EQ(clock.GetTimeMultiplier(), 1);
  hud.OnPauseReplayClicked();
  EXPECT_TRUE(hud.isReplayPaused);
  // Pausing sets the multiplier to 0, and the second click brings back the speed from before the
  // pause, here 1.
  EXPECT_EQ(clock.GetTimeMultiplier(), 0);
  EXPECT_FALSE(hud.btnPauseReplay->Object().ActiveSelf());
  EXPECT_TRUE(hud.btnResumeReplay->Object().ActiveSelf());
  hud.OnPauseReplayClicked();
  EXPECT_EQ(clock.GetTimeMultiplier(), 1);
}

TEST(BattleHud, TheHideFlagHidesThePartsOnlyOutsideProduction) {
  for (const bool production : {false, true}) {
    // The flag and the environment name are set before the battle is made, so the HUD meets them
    // from its start. `production` is captured by value.
    HudBattle battle(hud_testing::kKillPlayerLevel, {.beforeBattle = [production](GlobalContext& global) {
                       global.flagsService.SetFlag(FlagsService::Flag::HideBattleHud, true);
                       if (production) global.buildConfig.envName = "prod";
                     }});
    BattleHud& hud = *battle.hud;
    hud.ShowAfterFlagCheck();
    // The HUD counts as showing even when its parts are hidden; the flag acts on the parts one by
    // one.
    EXPECT_TRUE(hud.IsShowing());
    // Expecting `production` itself covers both rounds: false means the flag hid the part, true
    // means the flag was ignored.
    EXPECT_EQ(hud.killReportDisplay->Object().ActiveSelf(), production);
    EXPECT_EQ(hud.indicatorUI->Object().ActiveSelf(), production);
    EXPECT_EQ(hud.attackButtonsUI->Object().ActiveSelf(), production);
    EXPECT_EQ(hud.playerUIAreaRoot->ActiveSelf(), production);
    EXPECT_EQ(hud.controlSystem->graphicsVisible(), production);
    EXPECT_FALSE(hud.replayUI->ActiveSelf());
  }
}

// Every essence hunt a world-map node offers, the practice ones included,
// sets its HUD up: one bar for the local player's team and one for the other.
TEST(BattleHud, EveryEssenceHuntANodeOffersSetsUpABarForEachTeam) {
  const auto& content = presentation::testing::BattleScene::Content();
  std::vector<std::string> hunts;
  for (const auto& [id, node] : content.worldNodes) {
    // A node offers its default level and three lists by difficulty, and all four sources are
    // gathered. A level offered more than once is also tried more than once.
    std::vector<std::string> levels = {node.mapLevelTemplateId.value_or("")};
    for (const auto* list : {&node.easyMapLevels, &node.hardMapLevels, &node.hellMapLevels}) {
      levels.insert(levels.end(), list->begin(), list->end());
    }
    for (const std::string& level : levels) {
      const auto* template_ = content.GetMapLevelById(level);
      // Levels without a template and tutorial levels are left out. The area path picks the hunts,
      // so this follows the same choice the HUD makes.
      if (template_ != nullptr && !template_->tutorialConfig &&
          std::string(PlayerAreaPathFor(template_)) == area_paths::kCollect) {
        hunts.push_back(level);
      }
    }
  }
  // Without this the loop below could run over an empty list and pass without checking anything.
  ASSERT_GE(hunts.size(), 2u);
  for (const std::string& level : hunts) {
    SCOPED_TRACE(level);
    HudBattle battle(level);
    // The cast gives null for an area of another mode, and the assertion then ends the test before
    // the bars are read.
    auto* area = dynamic_cast<CollectModePlayerUIArea*>(battle.hud->GetPlayerUIArea());
    ASSERT_NE(area, nullptr);
    ASSERT_NE(area->allyCollectBar, nullptr);
    ASSERT_NE(area->enemyCollectBar, nullptr);
    const sim::BattleModel& model = battle.Scene().Model();
    // The ally bar must carry the local player's own team, whichever number that is, and the enemy
    // bar just has to differ from it.
    EXPECT_EQ(area->allyCollectBar->teamId,
              model.battle.initSettings->GetPlayerTeamId(model.localMappedPlayerId));
    EXPECT_NE(area->enemyCollectBar->teamId, area->allyCollectBar->teamId);
  }
}

// A lobby battle short of people is filled by bots the battle makes, with no
// name of their own: the top panel names each by its lead hero, in the
// player's language, beside the person's own name; a bot that came with a
// name keeps it, whole where it has room.
TEST(BattleHud, TheTopPanelNamesTheBattlesBotsByTheirLeadHeroes) {
  // Filled in by the lambda while the battle is being built, and used at the end to find the one
  // bot that kept a name.
  int32_t namedBot = -1;
  HudBattle battle(hud_testing::kKillPlayerLevel, {}, [&namedBot](sim::BattleModel& model) {
    for (auto& p : model.battle.initSettings->players) {
      if (p.mappedPlayerId == model.localMappedPlayerId) {
        p.playerName = "mock";
        continue;
      }
      p.isBot = true;
      // The first bot met gets a name and the later ones lose theirs. The reset leaves no value at
      // all, which is what the check below takes as unnamed.
      if (namedBot < 0) {
        namedBot = p.mappedPlayerId;
        p.playerName = "Rosalind Ash";
      } else {
        p.playerName.reset();
      }
    }
  });
  auto* area = dynamic_cast<KillPlayerModePlayerUIArea*>(battle.hud->GetPlayerUIArea());
  ASSERT_NE(area, nullptr);
  const ClientLocalisationRepository& texts =
      *battle.Scene().services.global->localisationRepository;
  const sim::BattleModel& model = battle.Scene().Model();
  int32_t unnamed = 0;
  for (const auto& p : model.battle.initSettings->players) {
    SCOPED_TRACE(p.mappedPlayerId);
    const KillPlayerElement* element = area->playerViews().at(p.mappedPlayerId);
    ASSERT_NE(element->nameText, nullptr);
    std::string want = p.playerName.value_or("");
    if (!p.playerName) {
      ++unnamed;
      ASSERT_FALSE(p.initDeckHeros.empty());
      want = texts.GetHeroName(p.initDeckHeros.front().heroTemplateId.value_or(""));
      // A failed lookup could return the invalid text or the template id, and the panel might show
      // the same. These two checks keep such a match from passing.
      EXPECT_NE(want, LocalisationRepository::kInvalidText);
      EXPECT_NE(want, p.initDeckHeros.front().heroTemplateId.value_or(""));
      // With the number the battle gave the bot, so two of one hero read apart.
      const std::string id = p.id.value_or("");
      // Finds where the digits at the end of the id begin. For an id like "bot12" the last other
      // character is at 2, so `number` is 3 and the name gets " 12". An id made of digits alone
      // wraps round to 0 and is used whole.
      const size_t number = id.find_last_not_of("0123456789") + 1;
      // An id that does not end in a digit gives `number` equal to its size, and an empty one
      // gives 0 against 0; both stop here.
      ASSERT_LT(number, id.size()) << id;
      want += " " + id.substr(number);
    }
    EXPECT_FALSE(want.empty());
    // The element's name is what it was given, the label's text is what it draws. Checking both
    // shows a name cut to fit.
    EXPECT_EQ(element->name(), want);
    EXPECT_EQ(element->nameText->Text(), want) << "room for the whole name";
  }
  EXPECT_EQ(area->playerViews().at(model.localMappedPlayerId)->nameText->Text(), "mock");
  EXPECT_EQ(area->playerViews().at(namedBot)->nameText->Text(), "Rosalind Ash");
  // At least two unnamed bots are needed for the number after the hero's name to matter.
  EXPECT_GE(unnamed, 2);
}

TEST(BattleHud, ABadConnectionWarnsOnlyWhileTheBattleRuns) {
  HudBattle battle(hud_testing::kKillPlayerLevel);
  sim::BattleModel& model = battle.Scene().Model();
  // The stage is set by hand, so the same signal can be tried in both stages of one battle without
  // playing it out.
  model.battleStage = sim::BattleStage::WaitingForResult;
  battle.hud->SignalBadConnection();
  EXPECT_FALSE(battle.hud->signalWarningUI->IsBlinking());
  model.battleStage = sim::BattleStage::BattleStarted;
  battle.hud->SignalBadConnection();
  EXPECT_TRUE(battle.hud->signalWarningUI->IsBlinking());
}

TEST(BattleUIService, TheMatchOverLeadsToTheResultAndStopsTheTimeUpCountdown) {
  HudBattle battle(hud_testing::kKillPlayerLevel);
  auto& dialogs = battle.dialogs;
  battle.service->ShowBattleTimeUp();
  EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"StartTimeUpCountDown"}));
  battle.service->ShowMatchOver();
  // 120 frames are 2 s, inside the wait of 2.5 s. With the next 40 the total is 160, about 2.7 s,
  // and the match over has come.
  battle.Scene().Frames(120);
  EXPECT_EQ(dialogs.calls.size(), 1u) << "the match over waits 2.5 s";
  battle.Scene().Frames(40);
  ASSERT_GE(dialogs.calls.size(), 3u);
  EXPECT_EQ(dialogs.calls[1], "StartMatchOver");
  EXPECT_EQ(dialogs.calls[2], "ShowResultDialog");
  EXPECT_EQ(battle.Scene().Model().battleStage, sim::BattleStage::WaitingForResult);
  EXPECT_TRUE(dialogs.IsResultDialogOpen(battle.Scene().Context()));
  // Once the match over shows, the count-down event opens no countdown.
  battle.service->ShowBattleTimeUp();
  EXPECT_EQ(std::count(dialogs.calls.begin(), dialogs.calls.end(), "StartTimeUpCountDown"), 1);
  // Asking again shows no second result.
  battle.service->ShowResultDialog();
  EXPECT_EQ(std::count(dialogs.calls.begin(), dialogs.calls.end(), "ShowResultDialog"), 1);
}

TEST(BattleUIService, AReviveOffersOnceUntilTwoSecondsAfterItsAnswerAtThePriceCharged) {
  HudBattle battle(hud_testing::kKillPlayerLevel);
  auto& dialogs = battle.dialogs;
  dialogs.answerRevives = false;
  int revived = 0;
  battle.service->ShowRevivePopup([&] { ++revived; }, [] {});
  // The first offer is still open, so this one is swallowed and leaves no second entry in `calls`.
  battle.service->ShowRevivePopup([&] { ++revived; }, [] {});
  const int32_t charged =
      battle.Scene().dialogs.context->GetGameConfig()->root->battleConfig->revivePremiumCost;
  // Comparing the whole list checks two things at once: a single offer was made, and it named the
  // price from the battle's own config.
  EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"ShowRevivePopup " + std::to_string(charged)}));
  EXPECT_TRUE(battle.service->IsReviveShown());
  ASSERT_TRUE(dialogs.PressRevive());
  EXPECT_EQ(revived, 1);
  // 60 frames are 1 s, still within the two-second block. The 70 after that make 130, a little
  // over 2 s, and the next offer goes through.
  battle.Scene().Frames(60);
  battle.service->ShowTutorialRevivePopup([&] { ++revived; });
  EXPECT_EQ(dialogs.calls.size(), 1u) << "still blocked 1 s after the answer";
  battle.Scene().Frames(70);
  battle.service->ShowTutorialRevivePopup([&] { ++revived; });
  EXPECT_EQ(dialogs.calls.back(), "ShowRevivePopup free");
  EXPECT_FALSE(dialogs.PressCancel()) << "a free revive has no cancel";
}

}  // namespace

namespace {

// The direction events the local player has filed, as tick -> count.
std::map<int32_t, int> DirectionEvents(sim::BattleModel& model, int32_t upTo) {
  std::map<int32_t, int> found;
  for (int32_t t = 0; t <= upTo; ++t) {
    // A tick for which nothing was filed may have no list, so null simply counts as no events.
    const auto* list = model.EventsAtTick(t);
    if (!list) continue;
    for (const auto& e : *list) {
      const auto* turn = dynamic_cast<const trelk::model::events::ChangeDirectionEvent*>(e.get());
      // Turns by other players are filed in the same lists, so the key has to name the local
      // player.
      if (turn && turn->eventKey && turn->eventKey->mappedPlayerId == model.localMappedPlayerId) ++found[t];
    }
  }
  return found;
}

TEST(BattleHud, TheJoystickTurnsTheChainOncePerGateABatchAhead) {
  HudBattle battle(hud_testing::kKillPlayerLevel);
  hud_testing::HudScene& scene = battle.Scene();
  sim::BattleModel& model = scene.Model();
  auto& settings = *scene.Context().battleRepositoryFactory->battleConfigHandler->config->root->battleConfig;
  // Kept to be put back at the end, because the setting is changed in place in the battle's
  // config.
  const int32_t gap = settings.ticksBetweenJoystickChangeDirection;
  settings.ticksBetweenJoystickChangeDirection = 5;
  const int32_t batch = settings.battleTicksPerBatch;
  ControlSystem& controls = *battle.hud->controlSystem;
  using trelk::gameconfig::Direction;
  const Direction facing = model.GetTrelkForPlayer(model.localMappedPlayerId)->facing;
  // Neither direction equals the one the chain faces, and one is vertical and the other
  // horizontal, so each asks for a real change.
  const Direction first = facing == Direction::S ? Direction::N : Direction::S;
  const Direction second = facing == Direction::E ? Direction::W : Direction::E;
  const auto at = [&](int32_t tick, Direction d) {
    // Only moves forward to the given tick, so the calls below must come in rising order. A failed
    // assertion in here leaves the lambda alone, and the setting is still restored.
    if (model.GetCurrentTickNum() < tick) scene.Ticks(tick - model.GetCurrentTickNum());
    ASSERT_EQ(model.GetCurrentTickNum(), tick);
    controls.MoveInDirection(d);
  };
  at(0, first);
  at(10, first);
  at(15, second);
  at(16, second);
  // The gap must be exceeded, not just reached. Tick 0 files nothing and 10 files a turn; 15 is
  // exactly 5 later and is held back, while 16 is 6 later and passes. Each event lies `batch`
  // ticks after its input.
  EXPECT_EQ(DirectionEvents(model, 100), (std::map<int32_t, int>{{10 + batch, 1}, {16 + batch, 1}}));
  settings.ticksBetweenJoystickChangeDirection = gap;
}

// Either hand's layout keeps the fighting buttons together in one bottom
// corner and the stick in the other, inside the screen, with every face
// and label reading as drawn; the stick's arrow points the way it steers.
TEST(BattleHud, EachControlLayoutKeepsTheControlsInTheirBottomCornersReadable) {
  using trelk::game::model::ControlLayout;
  namespace ui = platform::ui;
  for (const ControlLayout layout : {ControlLayout::RightHand, ControlLayout::LeftHand}) {
    const bool left = layout == ControlLayout::LeftHand;
    SCOPED_TRACE(left ? "left hand" : "right hand");
    hud_testing::HudSceneOptions options;
    // The layout is written into the player's settings before the battle is made, so the HUD is
    // built with it. A failed assertion here leaves just this lambda.
    options.beforeBattle = [layout](GlobalContext& global) {
      UserProfile* player = global.GetLocalPlayerOrNull();
      ASSERT_NE(player, nullptr);
      player->player->additionalInfo.GetOrCreate().settings.GetOrCreate().controlLayout = layout;
    };
    HudBattle battle(hud_testing::kKillPlayerLevel, options);
    battle.Scene().Frames(2);
    const ui::Rect screen = ui::RectTransform::Of(&battle.hud->Object())->WorldRect();
    // Half a unit of slack on every side absorbs rounding in the world rectangles.
    const auto inside = [](const ui::Rect& inner, const ui::Rect& outer) {
      return inner.XMin() >= outer.XMin() - 0.5f && inner.XMax() <= outer.XMax() + 0.5f &&
             inner.YMin() >= outer.YMin() - 0.5f && inner.YMax() <= outer.YMax() + 0.5f;
    };
    const auto near = [](float a, float b) { return std::abs(a - b) < 0.5f; };

    // The attack bar holds the attack hand's corner, the stick the other.
    AttackButtonsUI& bar = *battle.hud->attackButtonsUI;
    const ui::Rect corner = ui::RectTransform::Of(&bar.Object())->WorldRect();
    EXPECT_TRUE(near(corner.YMin(), screen.YMin()));
    // The outer edge changes with the hand: the bar is compared on its left edge for the left hand
    // and on its right edge otherwise. The stick below is checked the other way round.
    EXPECT_TRUE(near(left ? corner.XMin() : corner.XMax(), left ? screen.XMin() : screen.XMax()));
    auto& stick = *dynamic_cast<JoystickControl*>(battle.hud->controlSystem);
    const ui::Rect stickArea = ui::RectTransform::Of(&stick.Object())->WorldRect();
    EXPECT_TRUE(near(stickArea.YMin(), screen.YMin()));
    EXPECT_TRUE(near(left ? stickArea.XMax() : stickArea.XMin(), left ? screen.XMax() : screen.XMin()));
    EXPECT_TRUE(inside(stick.joystickAreaImage.Get()->WorldRect(), stickArea));

    std::vector<platform::engine::GameObject*> buttons;
    for (const auto& b : bar.spellButtons) if (b.Get() != nullptr) buttons.push_back(&b.Get()->Object());
    for (const auto& b : bar.powerUpButtons) if (b.Get() != nullptr) buttons.push_back(&b.Get()->Object());
    buttons.push_back(&bar.attackButton.Get()->Object());
    buttons.push_back(&bar.dashButton.Get()->Object());
    // Attack and dash are always added, so at least three spell or power-up buttons must exist as
    // well.
    EXPECT_GE(buttons.size(), 5u);
    for (platform::engine::GameObject* button : buttons) {
      const ui::RectTransform& rect = *ui::RectTransform::Of(button);
      const ui::Rect r = rect.WorldRect();
      EXPECT_TRUE(inside(r, corner)) << button->Name() << " at " << r.XMin() << ".." << r.XMax();
      EXPECT_TRUE(inside(r, screen)) << button->Name();
      // A button over the stick's area would leave one touch belonging to both.
      EXPECT_FALSE(r.Overlaps(stickArea)) << button->Name();
      // Flipping one axis turns the determinant negative, so a layout mirrored by a negative scale
      // is caught here, even though its rectangle would look right.
      EXPECT_GT(rect.LocalToWorld().Determinant(), 0) << button->Name() << " is drawn mirrored";
      // The argument `true` takes in inactive labels too, so text that appears later is checked as
      // well.
      for (ui::Label* label : button->GetComponentsInChildren<ui::Label>(true)) {
        EXPECT_GT(label->Rect().LocalToWorld().Determinant(), 0) << label->Object().Name() << " reads mirrored";
      }
    }
    // The attack button sits deepest in its corner.
    const ui::Rect attack = ui::RectTransform::Of(&bar.attackButton.Get()->Object())->WorldRect();
    for (platform::engine::GameObject* button : buttons) {
      const ui::Rect r = ui::RectTransform::Of(button)->WorldRect();
      // Only the outer horizontal edge is compared: no button may reach further towards the side
      // of the screen than the attack button does.
      if (left) {
        EXPECT_LE(attack.XMin(), r.XMin() + 0.5f) << button->Name();
      } else {
        EXPECT_GE(attack.XMax(), r.XMax() - 0.5f) << button->Name();
      }
    }

    // Held right, the stick leans right and its arrow's marker points right.
    battle.Driver().System().Events().KeyDown(ui::Key::Right);
    // The key stays down over these frames, giving the pad and the arrow time to move before their
    // positions are read.
    battle.Scene().Frames(20);
    const ui::Vector2 ring = stick.joystickAreaImage.Get()->WorldPosition();
    const ui::Vector2 pad = stick.joystickPadImage.Get()->Rect().WorldPosition();
    // The indicator's first child is the marker itself; its centre shows where the arrow points,
    // which the indicator's own position need not.
    const ui::Vector2 marker =
        ui::RectTransform::Of(stick.directionIndicator.Get()->Object().Child(0))->WorldRect().Center();
    EXPECT_GT(pad.x - ring.x, 10);
    EXPECT_GT(marker.x - ring.x, 10);
    // The marker has to lie level with the ring's centre, so an arrow that pointed up or down to
    // the right would fail.
    EXPECT_NEAR(marker.y, ring.y, 4);
    battle.Driver().System().Events().KeyUp(ui::Key::Right);
  }
}

}  // namespace
