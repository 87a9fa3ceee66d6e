// Battles for the game modes' tests: the rules fixture's configuration and
// open map with NPC spawn points (two for minions, one for the boss), a local
// player chain, items and tiles of kinds no build knows (they keep their
// bytes), and drivers that run the tutorial's or a boss's part of a tick.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gameconfig/behaviour_templates.h"
#include "gameconfig/item_templates.h"
#include "modes/testing/tutorial_fakes.h"
#include "modes/tutorial/tutorial_machine.h"
#include "simulation/local_simulator.h"
#include "simulation/testing/battle_fixture.h"
#include "ai/testing/null_reactor.h"

namespace trelk::modes::testing {

// Items of this kind read back as the unknown kind 777.
class TestItemTemplate final
    : public protobuf::PolyMessage<TestItemTemplate, gameconfig::ItemTemplate> {
 public:
  PB_FIELDS()
  std::unique_ptr<protobuf::IPolyMessage> CreateItemTO(model::CreateItemContext&) const override;
};

using ai::testing::NullReActor;

// Open map "modes": minion spawn points at (-3000, 4000) and (3000, 4000) and
// the boss's at (0, 4000), all of player 8; with `withBossPoint` false the
// boss's point is left out.
gameconfig::MapTemplate ModeMap(bool withBossPoint = true);

// Icons "icon" and "boss-icon", minions and boss "goblin" with behaviour
// "npc", marker item "marker", essence item "essence", obstacle rows at y
// 3000 and 6000.
gameconfig::tutorial::GameTutorialConfig TutorialSettings();

class ModeBattle : public simulation::testing::RulesFixture {
 public:
  explicit ModeBattle(gameconfig::MapTemplate mapTemplate = ModeMap());
  ~ModeBattle();

  gameconfig::GameConfig& Config() { return *factory.battleConfigHandler->config; }
  model::TrelkTO& Player() { return *progress.GetUniquePlayerTrelkByPlayerId(1); }

  // ---- tutorial
  // The level gets the tutorial settings; the machine starts at `stage`.
  TutorialStateMachine& StartTutorial(TutorialStage stage);
  TutorialStateMachine& Machine() { return *progress.tutorialSM; }
  // Advances the tick, runs the tutorial step and plays the view events.
  void TutorialTick();
  // The continue tap between ticks, then the events it queued are played.
  bool Tap();

  // ---- tiles: kinds told apart by template id ("well", "lightning")
  model::tiles::TileTO& AddTile(int32_t id, std::string templateId, model::BoundingBoxTO bound);
  std::vector<std::pair<int32_t, bool>> lightningSwitches;

  // ---- bosses
  // A boss chain of player 8 at the boss point (or the origin) led by a
  // goblin boss hero whose tree is the template's node.
  model::TrelkTO& AddBoss(const gameconfig::BehaviourTemplate& brain);
  void BossTick();
  model::TrelkTO& Boss() { return *progress.GetTrelk(bossId); }
  model::BehaviourStateTO& BossState() { return *Boss().hero->behaviourState; }

  simulation::BattleEventLog pending;
  RecordingTutorialHud hud;

 private:
  static ModeBattle*& Newest();
  ModeBattle* previous_ = nullptr;

 public:
  NullReActor reactor;
  int32_t bossId = 0;
};

}  // namespace trelk::modes::testing

PB_EXTERN_POLY(trelk::modes::testing::TestItemTemplate);
