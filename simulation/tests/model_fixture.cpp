/*
 * Builds a three-player battle in memory and drives it with a simplified tick. ModelFixture puts
 * the result of ModelConfig into the handler first, then creates the model from ThreePlayerBattle
 * with collision worlds that hold nothing. MixingTick folds events, random draws and between-tick
 * actions into the state, so that a lost or reordered input shows up when StateBytes of two runs
 * are compared. Its generator lives outside the state, so a restore has to bring it back in line
 * through OnSnapshotRestored.
 */
#include "simulation/tests/model_fixture.h"

#include <utility>

namespace trelk::simulation::testing {

EmptyCollisionWorlds::~EmptyCollisionWorlds() = default;

namespace {

// Shared by the three builders of non-static worlds. Capacity is the second argument here but the
// last one for the static world.
std::unique_ptr<NGCollisionRepository> Dynamic(const gameconfig::MapTemplate& map, int32_t capacity) {
  return std::make_unique<NGCollisionRepository>(BattleAreaOf(map), capacity, map.maxLevelsOfDepth);
}

}  // namespace

std::unique_ptr<CollisionRepository> EmptyCollisionWorlds::CreateStaticCollisionRepository(
    const gameconfig::MapTemplate& map, int32_t capacity) {
  calls.push_back("static");
  return std::make_unique<CollisionRepository>(BattleAreaOf(map), map.maxObjectsBeforeSplitting,
                                               map.maxLevelsOfDepth, capacity);
}

// The handler and the battle are ignored: the world stays empty whatever obstacles the state
// holds. The name is logged so that calls shows which builders ran and in what order.
std::unique_ptr<NGCollisionRepository> EmptyCollisionWorlds::CreateNonMovableCollisionRepository(
    const gameconfig::MapTemplate& map, BattleConfigHandler&, model::BattleOngoingTO&,
    int32_t capacity) {
  calls.push_back("nonMovable");
  return Dynamic(map, capacity);
}

std::unique_ptr<NGCollisionRepository> EmptyCollisionWorlds::CreateHeroesCollisionRepository(
    const gameconfig::MapTemplate& map, BattleConfigHandler&, model::BattleOngoingTO&,
    int32_t capacity) {
  calls.push_back("heroes");
  return Dynamic(map, capacity);
}

std::unique_ptr<NGCollisionRepository> EmptyCollisionWorlds::CreateAttackBlockingCollisionRepository(
    const gameconfig::MapTemplate& map, model::BattleOngoingTO&, int32_t capacity) {
  calls.push_back("attackBlocking");
  return Dynamic(map, capacity);
}

std::shared_ptr<gameconfig::GameConfig> ModelConfig(const ModelSettings& s) {
  auto config = std::make_shared<gameconfig::GameConfig>();
  auto& battle = config->root.emplace().battleConfig.emplace();
  battle.battleTickIntervalMs = 16;
  battle.lagHistogramScaler = s.lagHistogramScaler;
  gameconfig::MapTemplate map;
  map.id = "map";
  map.width = 20000;
  map.height = 20000;
  map.playableArea = LongPosition(20000, 20000);
  map.maxLevelsOfDepth = 4;
  map.maxObjectsBeforeSplitting = 4;
  map.snapshotCacheCapacity = s.snapshotCacheCapacity;
  map.snapshotBatchSize = s.snapshotBatchSize;
  map.battleDurationInTicks = s.battleDurationInTicks;
  map.numberLastTicksBoost = s.numberLastTicksBoost;
  config->maps.Add("map", map);
  gameconfig::MapLevelTemplate level;
  // The lookup runs from the battle's mapLevelTemplateId to this level and through mapId to the
  // map, so "level" and "map" must stay the same in all those places and as table keys.
  level.levelId = "level";
  level.mapId = "map";
  config->mapLevels.Add("level", level);
  return config;
}

model::BattleTO ThreePlayerBattle() {
  model::BattleTO battle;
  auto& init = battle.initSettings.emplace();
  init.battleId = "battle";
  init.mapLevelTemplateId = "level";
  // Fixed here; ModelSettings::battleDurationInTicks changes the map's value and not this one.
  init.durationInTicks = 5000;
  const char* names[] = {"alice", "bob", "carol"};
  auto& progress = battle.progress.emplace();
  // ModelFixture seeds its MixingTick with the same 77; keep the two equal, since after a restore
  // that generator is reset from the state.
  progress.randomSeed = 77;
  progress.nextTrelkId = 3;
  for (int32_t p = 1; p <= 3; ++p) {
    model::BattlePlayerInitTO player;
    player.id = names[p - 1];
    player.playerName = std::string("Player ") + names[p - 1];
    player.mappedPlayerId = p;
    player.teamId = p == 1 ? 1 : 2;
    init.players.push_back(player);
    model::BattlePlayerOngoingTO entry;
    entry.mappedPlayerId = p;
    entry.teamId = player.teamId;
    progress.playerProgress.Set(p, entry);
    model::TrelkTO t;
    t.trelkId = p;
    t.mappedPlayerId = p;
    t.trelkPosition = LongPosition(0, 0);
    progress.trelks.push_back(std::move(t));
  }
  return battle;
}

MixingTick::MixingTick(int32_t seed) : rng(seed) {}
MixingTick::~MixingTick() = default;

void MixingTick::RunTick(BattleModel& model, model::BattleOngoingTO& p, ActionEventQueue& queue) {
  if (EventList* list = model.EventsAtTick(p.tickNum)) {
    // Sorting first makes the result depend on the order of the keys and not on the order of
    // arrival.
    SortEventsOfTick(*list);
    for (const BattleEventPtr& e : *list) {
      if (e->rejected) continue;
      const model::events::EventKey& k = *e->eventKey;
      // Multiplying before adding makes order count. From 0, player 1 then player 2, both with seq
      // 0, give 1001 and then 1001 * 31 + 2001 = 33032; the other way round gives 63032. The
      // wrapping helpers keep overflow defined over long runs.
      p.modificationSeqId = common::WrapAdd(common::WrapMul(p.modificationSeqId, 31),
                                            k.mappedPlayerId * 1000 + k.seqId + 1);
      if (const auto* d = e.As<model::events::ChangeDirectionEvent>()) {
        for (model::TrelkTO& t : p.trelks) {
          if (t.mappedPlayerId == k.mappedPlayerId) t.facing = d->direction;
        }
      }
    }
  }
  const int32_t r = rng.GetInRangeWithRecord(p, 0, 1000);
  // The low byte of the event hash is mixed into the move, so events reach the position too: a
  // draw of 5 with hash 1001 gives 5 ^ 233 = 236.
  p.trelks[0].trelkPosition->x =
      common::WrapAdd(p.trelks[0].trelkPosition->x, r ^ (p.modificationSeqId & 0xff));
  queue.Enqueue<BattleCountDownEvent>();
  ++ticksRun;
  // Advanced last, because the event lookup above needs the number of the tick being run.
  p.tickNum = common::WrapAdd(p.tickNum, 1);
}

bool MixingTick::IsTickBlocked(BattleModel&, model::BattleOngoingTO& p, ActionEventQueue&) {
  return p.tickNum >= blockFrom;
}

// Without the replay the generator would carry on from the abandoned timeline and the re-run ticks
// would draw other numbers.
void MixingTick::OnSnapshotRestored(BattleModel&, model::BattleOngoingTO& p) {
  rng.ReseedAndReplay(p);
  restored = &p;
  ++restores;
}

void MixingTick::RunBetweenTicks(BattleModel&, model::BattleOngoingTO& p, ActionEventQueue&,
                                 const BetweenTicksAction&) {
  // The + 1 makes a run after tick 0 leave a mark: 0 becomes 1.
  p.modificationSeqId = common::WrapAdd(common::WrapMul(p.modificationSeqId, 7), p.tickNum + 1);
  betweenTicksRuns.push_back(p.tickNum);
}

ModelFixture::ModelFixture(const ModelSettings& s, std::optional<std::string> local) {
  // The configuration must be in place before the model is built from it.
  config.SetConfig(ModelConfig(s));
  model = std::make_unique<BattleModel>(ThreePlayerBattle(), config, local, worlds, 8);
}

ModelFixture::~ModelFixture() = default;

BattleEventPtr Turn(int32_t player, int32_t seq, int32_t tick, model::Direction d, bool rejected) {
  model::events::ChangeDirectionEvent e;
  e.eventKey = model::events::EventKey(player, seq);
  e.tickNum = tick;
  e.direction = d;
  e.rejected = rejected;
  return BattleEventPtr(std::move(e));
}

protobuf::Bytes StateBytes(const BattleOngoingTO& p) { return protobuf::MessageWriter::ToBytes(p); }

}  // namespace trelk::simulation::testing
