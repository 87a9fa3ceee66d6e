/*
 * Sets up the battle for leaf tests and logs what the nodes ask of it. The constructor replaces
 * the chain and NPC services so that path requests go to the recording planner, while the
 * reactor's methods store commands for a test to inspect. Run() builds a context for the first
 * chain and passes it to the node with that reactor, so a test must add a chain before running
 * one.
 */
#include "ai/tests/leaf_fixture.h"

#include "foundation/protobuf/operations.h"
#include "simulation/hero_service.h"
#include "simulation/loot_service.h"
#include "simulation/npc_service.h"
#include "simulation/trelk_service.h"
#include "wiring/client_types.h"

PB_DEFINE_POLY(trelk::ai::testing::DropItemTO);
PB_DEFINE_POLY(trelk::ai::testing::DropItem);

namespace trelk::ai::testing {

void DropItemTO::ActivateItem(model::BattleProcessContext&) {
  ++activations;
}

std::unique_ptr<protobuf::IPolyMessage> DropItem::CreateItemTO(model::CreateItemContext&) const {
  auto item = std::make_unique<DropItemTO>();
  item->templateId = id;
  return item;
}

RecordingPlanner::~RecordingPlanner() = default;

// Logs the target even when refusing. Any old path is dropped, so a refused request leaves the
// chain with an empty path, and an accepted one with exactly two points.
void RecordingPlanner::RequestPath(std::vector<LongPosition>& pathPoints,
                                   model::BattleProcessContext&, const LongPosition& from,
                                   const LongPosition& to, int64_t, bool) {
  requests.push_back(to);
  pathPoints.clear();
  if (!refuse) pathPoints = {from, to};
}

RecordingReActor::~RecordingReActor() = default;

void RecordingReActor::Start(model::BattleProcessContext&) {
  ++starts;
}

void RecordingReActor::ChangeDirection(model::TrelkTO& trelk, Direction d) {
  turns.emplace_back(trelk.trelkId, d);
}

void RecordingReActor::UseSpell(int32_t player, std::optional<std::string> spell, int32_t heroId,
                                int32_t tick, std::optional<LongPosition> aim) {
  spells.push_back({player, spell.value_or(""), heroId, tick, aim});
}

// Shares the Spell record with UseSpell, but id holds the chain's id here instead of a hero's, and
// there is no aim.
void RecordingReActor::UseTrelkSpell(int32_t player, std::optional<std::string> spell,
                                     int32_t trelkId, int32_t tick) {
  trelkSpells.push_back({player, spell.value_or(""), trelkId, tick, std::nullopt});
}

void RecordingReActor::BuyPowerUp(int32_t, int32_t powerUpId, int32_t, int32_t tick) {
  powerUps.emplace_back(powerUpId, tick);
}

void RecordingReActor::End(model::BattleProcessContext&) {
  ++ends;
}

LeafFixture::LeafFixture(gameconfig::MapTemplate map) : rules(std::move(map)) {
  wiring::RegisterClientTypes();
  auto& f = rules.factory;
  // The planner is declared before rules and so is destroyed after it, which keeps it alive as
  // long as the service that received it.
  f.trelkService = std::make_unique<simulation::BattleTrelkService>(
      *f.battleConfigHandler, *f.battleInitSettingsHelper,
      static_cast<simulation::BattleHeroService&>(*f.heroService), *f.battleModelHelper,
      *f.directionService, planner);
  // The NPC service holds the chain rules it was built with.
  f.npcService = std::make_shared<simulation::NPCService>(
      *f.battleConfigHandler, static_cast<simulation::BattleTrelkService*>(f.trelkService.get()),
      f.randomNumberGenerator.get(), f.lootService.get());
  rules.AddPlayer(1, 1, {"bunny"});
  rules.AddPlayer(2, 2, {"bunny"});
}

LeafFixture::~LeafFixture() = default;

model::TrelkTO& LeafFixture::Chain(int32_t player, LongPosition at, Direction facing) {
  return rules.AddChain(player, at, facing);
}

model::BehaviourContext& LeafFixture::Context() {
  model::TrelkTO& self = First();
  // Replaces the stored context on every call. A flag that a node changed in the context itself
  // must be read from that same context before calling this again.
  context.emplace(rules.Context(), self, LongPosition(0, 0), *self.hero);
  return *context;
}

BehaviourReturnCode LeafFixture::Run(model::BehaviourTO& node) {
  return node.Behave(Context(), reactor);
}

simulation::NPCService& NpcFixture::Npcs() {
  return *rules.factory.npcService;
}

gameconfig::MapTemplate MapOfArea(int64_t w, int64_t h) {
  gameconfig::MapTemplate m = simulation::testing::OpenMap();
  m.playableArea = LongPosition(w, h);
  return m;
}

}  // namespace trelk::ai::testing
