/*
 * Builds a battle with a fixed configuration and drives one part of its tick at a time. The
 * constructor registers items, a spell and a tutorial service, adds one player chain, and points
 * process-wide tile hooks at the battle; live battles form a stack linked through previous_.
 * StartTutorial has to come before TutorialTick, and AddBoss before BossTick, because the ticks
 * work on the machine and the boss id these leave behind. Both ticks advance progress.tickNum
 * themselves, so one battle tick is one call of either.
 */
#include "modes/testing/mode_fixture.h"

#include <utility>

#include "ai/behaviour_nodes.h"
#include "ai/behaviour_runtime.h"
#include "foundation/protobuf/operations.h"
#include "gameconfig/testing/fixture_builder.h"
#include "gameconfig/testing/fixture_maps.h"
#include "simulation/mode_hooks.h"
#include "simulation/npc_service.h"
#include "simulation/repository_factory.h"

namespace trelk::modes::testing {

namespace fx = gameconfig::fixtures;
using common::LongPosition;
using gameconfig::EditorPointType;

// The context goes unused: whatever the template's id, the item is an empty block of kind 777.
std::unique_ptr<protobuf::IPolyMessage> TestItemTemplate::CreateItemTO(
    model::CreateItemContext&) const {
  return std::make_unique<model::items::UnknownItemTO>(777, protobuf::Bytes{});
}

gameconfig::MapTemplate ModeMap(bool withBossPoint) {
  gameconfig::MapTemplate map = simulation::testing::OpenMap("modes");
  std::vector<gameconfig::EditorPoint> points;
  points.push_back(fx::MakePoint(EditorPointType::NpcSpawn, "minion-west", LongPosition(-3000, 4000),
                                 fx::NpcSpawnData(false)));
  if (withBossPoint) {
    points.push_back(fx::MakePoint(EditorPointType::NpcSpawn, "boss", LongPosition(0, 4000),
                                   fx::NpcSpawnData(true)));
  }
  points.push_back(fx::MakePoint(EditorPointType::NpcSpawn, "minion-east", LongPosition(3000, 4000),
                                 fx::NpcSpawnData(false)));
  map.elements.Add(std::string(gameconfig::EditorPointTypeName(EditorPointType::NpcSpawn)),
                   fx::PointList(EditorPointType::NpcSpawn, std::move(points)));
  return map;
}

gameconfig::tutorial::GameTutorialConfig TutorialSettings() {
  gameconfig::tutorial::GameTutorialConfig c;
  c.defaultDialogIcon = "icon";
  c.bossNPCDialogIcon = "boss-icon";
  c.stationaryNPCTemplateId = "goblin";
  c.stionaryNPCBahaviourId = "npc";
  c.minionNPCTemplateId1 = "goblin";
  c.minionNPCTemplateId2 = "goblin";
  c.bossNPCTemplateId = "goblin";
  c.npcBehaviourId = "npc";
  // The marker and essence ids must match items that the ModeBattle constructor registers.
  c.locationMarkerId = "marker";
  c.heroItemId = "essence";
  c.obstacleRow1YPos = 3000;
  c.obstacleRow2YPos = 6000;
  return c;
}

ModeBattle::ModeBattle(gameconfig::MapTemplate mapTemplate)
    : RulesFixture(std::move(mapTemplate)) {
  for (const char* id : {"marker", "coinLootItem", "essence"}) {
    TestItemTemplate t;
    t.id = id;
    Config().items.Add(id, protobuf::Poly<gameconfig::ItemTemplate>(t));
  }
  auto spell = fx::FullUnknownSpellTemplate("goblin-spell");
  // SpellCaster() in boss_brains.cpp names this spell by the same id.
  Config().spells.Set(*spell.id, spell);
  factory.tutorialService = std::make_shared<TutorialService>();
  auto& hooks = simulation::InstalledTileKindHooks();
  hooks.isEssenceWellTile = [](const model::tiles::TileTO& t) { return t.templateId == "well"; };
  hooks.isLightningTile = [](const model::tiles::TileTO& t) {
    return t.templateId == "lightning";
  };
  // The hooks are process-wide: the newest live battle records.
  previous_ = Newest();
  Newest() = this;
  // Captures nothing and asks Newest() at each call, so the hook holds no pointer to a battle that
  // may be gone.
  hooks.setLightningEnabled = [](model::tiles::TileTO& t, bool on) {
    if (Newest() != nullptr) Newest()->lightningSwitches.emplace_back(t.id, on);
  };
  // Player() dereferences the chain of player 1, so every battle starts with one.
  AddPlayer(1, 1, {"bunny"});
  AddChain(1, LongPosition(0, -2000), model::Direction::N);
}

ModeBattle::~ModeBattle() {
  // Battles end in reverse order of their construction: a test's local battle, built after the
  // fixture's, goes first and hands recording back to it.
  if (Newest() != this) return;
  Newest() = previous_;
  // An outer battle still needs the hooks, so they are reset only when the last one ends.
  if (previous_ == nullptr) simulation::InstalledTileKindHooks() = {};
}

ModeBattle*& ModeBattle::Newest() {
  static ModeBattle* newest = nullptr;
  return newest;
}

TutorialStateMachine& ModeBattle::StartTutorial(TutorialStage stage) {
  level.tutorialConfig = TutorialSettings();
  // InitializeTutorial fills a whole battle, so a scratch one takes its result and only the stage
  // is carried over to the machine in progress.
  model::BattleTO battle;
  TutorialService::InitializeTutorial(battle, stage);
  auto& machine = progress.tutorialSM.emplace();
  InitState(machine, battle.progress->tutorialSM->tutorialStage);
  return machine;
}

void ModeBattle::TutorialTick() {
  ++progress.tickNum;
  simulation::TickTutorial(Context(), pending);
  // Playing also empties the queue, so the next tick starts without this tick's events.
  hud.Play(events);
}

bool ModeBattle::Tap() {
  const bool ran = hud.TapContinue(Context());
  hud.Play(events);
  return ran;
}

model::tiles::TileTO& ModeBattle::AddTile(int32_t id, std::string templateId,
                                          model::BoundingBoxTO bound) {
  model::tiles::UnknownTileTO tile(778, protobuf::Bytes{});
  tile.id = id;
  tile.templateId = std::move(templateId);
  tile.bound = bound;
  progress.activeTiles.emplace_back(std::move(tile));
  return *progress.activeTiles.back();
}

model::TrelkTO& ModeBattle::AddBoss(const gameconfig::BehaviourTemplate& brain) {
  gameconfig::EditorPoint at = fx::MakePoint(EditorPointType::NpcSpawn, "boss", LongPosition(0, 4000),
                                             fx::NpcSpawnData(true));
  // Without a boss point on the map the boss still starts at (0, 4000); the map then just has no
  // home point to offer.
  if (const auto* home = map.GetBossSpawnPoint()) at = *home;
  gameconfig::NPCSpawnUnit unit;
  unit.npcHeroLevelTemplateId = "goblin-1";
  model::TrelkTO& boss = Context().repositoryFactory->npcService->AddNpcTrelkToProgress(
      progress, at, {unit}, "npc", *Context().actionEvents);
  boss.isBossTrelk = true;
  boss.hero->isBossHero = true;
  // Replaces the behaviour the spawn set up for "npc". The tree is built from a clone, so the
  // caller's template can be a temporary.
  boss.hero->behaviourState->behaviour =
      ai::BuildBehaviour(protobuf::Poly<gameconfig::BehaviourTemplate>(brain.ClonePoly()));
  // Boss() looks the chain up by this id on each call, so it still finds the boss after progress
  // is replaced by a snapshot.
  bossId = boss.trelkId;
  // Whatever the set-up queued is dropped, so tests see only events of later ticks.
  events.Clear();
  return boss;
}

void ModeBattle::BossTick() {
  ++progress.tickNum;
  // Only the boss's own chain acts here; the minions it spawns get no turn.
  ai::BehaveNpcTrelk(Context(), Boss(), reactor);
}

}  // namespace trelk::modes::testing

PB_DEFINE_POLY(trelk::modes::testing::TestItemTemplate);
