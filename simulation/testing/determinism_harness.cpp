#include "simulation/testing/determinism_harness.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>

#include "foundation/protobuf/message.h"
#include "gameconfig/testing/fixture_maps.h"
#include "gameconfig/win_conditions.h"
#include "simulation/battle_events.h"

namespace trelk::simulation::testing {

using model::BattleOngoingTO;
using model::events::EventKey;

namespace {

// A small generator of its own, so the delivery plan is the same on every
// platform and does not touch the battle's draws.
class SplitMix {
 public:
  explicit SplitMix(uint64_t seed) : state_(seed) {}
  uint32_t Next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
  }
  int32_t Below(int32_t n) { return n < 1 ? 0 : static_cast<int32_t>(Next() % static_cast<uint32_t>(n)); }

 private:
  uint64_t state_;
};

const model::TrelkTO* FirstChainOf(const model::BattleTO& battle, int32_t player) {
  if (!battle.progress) return nullptr;
  for (const model::TrelkTO& t : battle.progress->trelks) {
    if (t.mappedPlayerId == player) return &t;
  }
  return nullptr;
}

// Forwards to the tick loop and keeps the bytes of every tick it simulates.
uint64_t HashOf(const protobuf::Bytes& bytes) {
  uint64_t h = 1469598103934665603ULL;  // FNV-1a
  for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ULL;
  return h;
}

class RecordingRunner final : public TickRunner {
 public:
  RecordingRunner(BattleLogicService& logic, RunRecord& record, bool keepStates,
                  std::optional<int32_t> captureTick)
      : logic_(&logic), record_(&record), keepStates_(keepStates), captureTick_(captureTick) {}
  bool IsTickBlocked(BattleModel& m, BattleOngoingTO& p, ActionEventQueue& q) override {
    return logic_->IsTickBlocked(m, p, q);
  }
  void RunTick(BattleModel& m, BattleOngoingTO& p, ActionEventQueue& q) override {
    logic_->RunTick(m, p, q);
    protobuf::Bytes bytes = protobuf::MessageWriter::ToBytes(p);
    record_->hashes[p.tickNum] = HashOf(bytes);
    if (keepStates_ || captureTick_ == p.tickNum) record_->states[p.tickNum] = std::move(bytes);
    ++record_->simulations[p.tickNum];
  }
  void OnSnapshotRestored(BattleModel& m, BattleOngoingTO& p) override {
    logic_->OnSnapshotRestored(m, p);
  }
  void OnRevertInstalled(BattleModel& m) override { logic_->OnRevertInstalled(m); }
  void RunBetweenTicks(BattleModel& m, BattleOngoingTO& p, ActionEventQueue& q,
                       const BetweenTicksAction& action) override {
    logic_->RunBetweenTicks(m, p, q, action);
  }

 private:
  BattleLogicService* logic_;
  RunRecord* record_;
  bool keepStates_;
  std::optional<int32_t> captureTick_;
};

BattleOngoingTO Parse(const protobuf::Bytes& bytes) {
  BattleOngoingTO p;
  protobuf::MessageReader::MergeFrom(p, bytes);
  return p;
}

}  // namespace

// ---------------------------------------------------------------- records

BattleScript::BattleScript() = default;
BattleScript::~BattleScript() = default;
BattleScript::BattleScript(const BattleScript&) = default;
BattleScript::BattleScript(BattleScript&&) noexcept = default;
BattleScript& BattleScript::operator=(const BattleScript&) = default;
BattleScript& BattleScript::operator=(BattleScript&&) noexcept = default;

RunRecord::RunRecord() = default;
RunRecord::~RunRecord() = default;
RunRecord::RunRecord(const RunRecord&) = default;
RunRecord::RunRecord(RunRecord&&) noexcept = default;
RunRecord& RunRecord::operator=(const RunRecord&) = default;
RunRecord& RunRecord::operator=(RunRecord&&) noexcept = default;

DeterminismHarness::EveryWay::EveryWay() = default;
DeterminismHarness::EveryWay::~EveryWay() = default;
DeterminismHarness::EveryWay::EveryWay(EveryWay&&) noexcept = default;
DeterminismHarness::EveryWay& DeterminismHarness::EveryWay::operator=(EveryWay&&) noexcept =
    default;

BattleRig::~BattleRig() = default;
DeterminismHarness::~DeterminismHarness() = default;

// ---------------------------------------------------------------- builder

ScriptBuilder& ScriptBuilder::Seed(uint32_t seed) {
  script_.seed = seed;
  return *this;
}

ScriptBuilder& ScriptBuilder::Level(std::string levelId) {
  script_.levelId = std::move(levelId);
  return *this;
}

ScriptBuilder& ScriptBuilder::Map(gameconfig::MapTemplate map) {
  const std::string id = map.id.value_or("map");
  script_.levelId = id + "-1";
  script_.configure.push_back([id, map = std::move(map)](gameconfig::GameConfig& c) {
    c.maps.Set(id, map);
    c.mapLevels.Set(id + "-1", LevelOf(id + "-1", id));
  });
  return *this;
}

ScriptBuilder& ScriptBuilder::Player(BattleParticipantTO participant) {
  script_.participants.push_back(std::move(participant));
  return *this;
}

ScriptBuilder& ScriptBuilder::Ticks(int32_t ticks) {
  script_.ticks = ticks;
  return *this;
}

ScriptBuilder& ScriptBuilder::KeepStates(bool keep) {
  script_.keepStates = keep;
  return *this;
}

ScriptBuilder& ScriptBuilder::Configure(std::function<void(gameconfig::GameConfig&)> change) {
  script_.configure.push_back(std::move(change));
  return *this;
}

ScriptBuilder& ScriptBuilder::SetUp(std::function<void(model::BattleTO&)> change) {
  script_.setUp.push_back(std::move(change));
  return *this;
}

ScriptBuilder& ScriptBuilder::Hooks(std::function<void(TickHooks&)> install) {
  script_.hooks = std::move(install);
  return *this;
}

ScriptBuilder& ScriptBuilder::Factory(std::function<void(BattleRepositoryFactory&)> change) {
  script_.factory = std::move(change);
  return *this;
}

ScriptBuilder& ScriptBuilder::BetweenTicks(std::function<std::function<void(BattleRig&)>()> make) {
  script_.betweenTicks = std::move(make);
  return *this;
}

ScriptBuilder& ScriptBuilder::Command(int32_t tick, int32_t player, CommandMaker make) {
  if (tick < 1) throw std::invalid_argument("a scripted command applies at tick 1 or later");
  script_.commands.push_back({tick, player, std::move(make)});
  return *this;
}

ScriptBuilder& ScriptBuilder::Turn(int32_t tick, int32_t player, model::Direction direction) {
  return Command(tick, player, [direction](const model::BattleTO&) {
    model::events::ChangeDirectionEvent e;
    e.direction = direction;
    return BattleEventPtr(std::move(e));
  });
}

ScriptBuilder& ScriptBuilder::ToggleMovement(int32_t tick, int32_t player) {
  return Command(tick, player, [](const model::BattleTO&) {
    return BattleEventPtr(model::events::ToggleTrelkMovementEvent());
  });
}

ScriptBuilder& ScriptBuilder::PowerUp(int32_t tick, int32_t player, int32_t powerUpId) {
  return Command(tick, player, [player, powerUpId](const model::BattleTO& battle) {
    model::events::ApplyPowerUpEvent e;
    e.powerUpId = powerUpId;
    if (const model::TrelkTO* t = FirstChainOf(battle, player)) e.trelkId = t->trelkId;
    return BattleEventPtr(std::move(e));
  });
}

ScriptBuilder& ScriptBuilder::CastSpell(int32_t tick, int32_t player) {
  return Command(tick, player, [player](const model::BattleTO& battle) {
    model::events::ApplySpellEvent e;
    if (const model::TrelkTO* t = FirstChainOf(battle, player); t && t->hero) {
      e.heroId = t->hero->heroId;
      e.spellTemplateId = t->hero->spellTemplateId;
    }
    return BattleEventPtr(std::move(e));
  });
}

ScriptBuilder& ScriptBuilder::ItemSpawns(int32_t interval, std::vector<LongPosition> points) {
  script_.configure.push_back([interval, points, level = script_.levelId](gameconfig::GameConfig& c) {
    const gameconfig::MapLevelTemplate* l = c.GetMapLevelById(level);
    gameconfig::MapTemplate* map = l != nullptr ? c.maps.Find(l->mapId.value_or("")) : nullptr;
    if (map == nullptr) return;
    map->itemSpawnIntervalTick = interval;
    std::vector<gameconfig::EditorPoint> list;
    for (size_t i = 0; i < points.size(); ++i) {
      list.push_back(gameconfig::fixtures::MakePoint(gameconfig::EditorPointType::ItemSpawnPoint,
                                                     "items" + std::to_string(i), points[i],
                                                     gameconfig::ItemSpawnPointEditorPointData()));
    }
    map->elements.Set(std::string(gameconfig::EditorPointTypeName(
                          gameconfig::EditorPointType::ItemSpawnPoint)),
                      gameconfig::fixtures::PointList(gameconfig::EditorPointType::ItemSpawnPoint,
                                                      std::move(list)));
  });
  return *this;
}

ScriptBuilder& ScriptBuilder::RandomTurns(uint32_t seed, int32_t from, int32_t every,
                                          std::vector<int32_t> players) {
  SplitMix rng(seed);
  for (int32_t tick = std::max(from, 1); every > 0 && tick < script_.ticks; tick += every) {
    for (int32_t player : players) {
      Turn(tick, player, static_cast<model::Direction>(rng.Below(4)));
    }
  }
  return *this;
}

// ---------------------------------------------------------------- rig

BattleRig::BattleRig(std::shared_ptr<gameconfig::GameConfig> config, model::BattleTO battle,
                     const std::optional<std::string>& localPlayerId,
                     const std::function<void(TickHooks&)>& hooks,
                     const std::function<void(BattleRepositoryFactory&)>& factorySetUp)
    : factory(localisation, 8) {
  factory.battleConfigHandler->SetConfig(std::move(config));
  if (factorySetUp) factorySetUp(factory);
  worlds = std::make_unique<InitializerCollisionWorlds>(*factory.battleInitializerHelper,
                                                        *factory.battleConfigHandler);
  logic = std::make_unique<BattleLogicService>(factory);
  if (hooks) hooks(logic->hooks);
  model = std::make_unique<BattleModel>(std::move(battle), *factory.battleConfigHandler,
                                        localPlayerId, *worlds, 8);
  model->tutorialService = factory.tutorialService;
}

model::BattleResultTO BattleRig::Result() {
  model::BattleResultTO result;
  const gameconfig::MapLevelTemplate* level = model->mapLevelTemplate;
  if (level != nullptr && level->winCondition) {
    level->winCondition->GetBattleResult(*model->battle.progress, *model->tickConstants, factory,
                                         result);
  }
  return result;
}

// ---------------------------------------------------------------- harness

DeterminismHarness::DeterminismHarness(BattleScript script)
    : script_(std::move(script)), config_(FixtureConfig()) {
  for (const auto& change : script_.configure) change(*config_);
  const gameconfig::MapLevelTemplate* level = config_->GetMapLevelById(script_.levelId);
  if (level == nullptr) throw std::invalid_argument("no map level " + script_.levelId);
  if (script_.participants.empty()) throw std::invalid_argument("a script needs a player");
  NoLocalisation localisation;
  BattleRepositoryFactory creation(localisation, 8);
  creation.battleConfigHandler->SetConfig(config_);
  std::vector<BattleParticipantTO> participants = script_.participants;
  battle_ = creation.battleCreationService->CreateNewBattle("battle", "node", script_.seed,
                                                            participants, *level, nullptr, false);
  for (const auto& change : script_.setUp) change(battle_);
  localPlayerId_ = script_.participants.front().playerId;
  std::map<int32_t, int32_t> nextSeq;
  for (const ScriptedCommand& c : script_.commands) {
    BattleEventPtr e = c.make(battle_);
    if (!e) continue;
    e->tickNum = c.tick;
    e->eventKey = EventKey(c.player, nextSeq[c.player]++);
    events_.push_back(std::move(e));
  }
}

RunRecord DeterminismHarness::Run(BattleRig& rig,
                                  const std::function<void(BattleRig&, int32_t)>& beforeTick,
                                  int32_t ticks) {
  RunRecord record;
  int32_t lost = 0;
  rig.model->OnLostBattleEvent = [&lost](const model::events::BattleEvent&) { ++lost; };
  RecordingRunner runner(*rig.logic, record, script_.keepStates, captureTick_);
  std::function<void(BattleRig&)> between = script_.betweenTicks ? script_.betweenTicks() : nullptr;
  for (int32_t i = 0; i < ticks; ++i) {
    beforeTick(rig, i);
    if (between) between(rig);
    rig.model->Tick(runner);
  }
  if (lost != 0) throw std::logic_error(std::to_string(lost) + " events were lost");
  record.rollbacks = rig.logic->reverseTicks;
  record.finalTick = rig.model->GetCurrentTickNum();
  record.result = protobuf::MessageWriter::ToBytes(rig.Result());
  return record;
}

RunRecord DeterminismHarness::Straight() {
  BattleRig rig(config_, battle_, localPlayerId_, script_.hooks, script_.factory);
  model::BattleRecordingTO recording;
  recording.gameConfig = *config_;
  recording.battleTO = battle_;
  recording.playerId = localPlayerId_;
  RunRecord record = Run(
      rig,
      [&](BattleRig& r, int32_t i) {
        if (i != 0) return;
        for (const BattleEventPtr& e : events_) {
          recording.events.emplace_back(r.model->GetCurrentTickNum(), e);
          r.model->AddBattleEvent(e);
        }
      },
      script_.ticks);
  recording.battleResult = rig.Result();
  record.recording = std::move(recording);
  return record;
}

RunRecord DeterminismHarness::Late(const LateDelivery& delivery) {
  SplitMix rng(delivery.seed);
  const int32_t last = std::max(script_.ticks - 1, 0);
  std::map<int32_t, std::vector<const BattleEventPtr*>> arrivals;
  for (const BattleEventPtr& e : events_) {
    const int32_t at = std::min(e->tickNum + rng.Below(delivery.maxLate + 1), last);
    arrivals[at].push_back(&e);
    if (delivery.duplicateOneIn > 0 && rng.Below(delivery.duplicateOneIn) == 0) {
      arrivals[std::min(at + rng.Below(delivery.maxLate + 1), last)].push_back(&e);
    }
  }
  // Shuffled within each tick, so players' events cross.
  for (auto& [tick, list] : arrivals) {
    for (size_t i = list.size(); i > 1; --i) {
      std::swap(list[i - 1], list[static_cast<size_t>(rng.Below(static_cast<int32_t>(i)))]);
    }
  }
  BattleRig rig(config_, battle_, localPlayerId_, script_.hooks, script_.factory);
  return Run(
      rig,
      [&](BattleRig& r, int32_t i) {
        auto it = arrivals.find(i);
        if (it == arrivals.end()) return;
        for (const BattleEventPtr* e : it->second) r.model->AddBattleEvent(*e);
      },
      script_.ticks);
}

RunRecord DeterminismHarness::SyncTest(int32_t depth) {
  // A snapshot before every tick, so each rollback goes back exactly `depth`.
  auto config = std::make_shared<gameconfig::GameConfig>(*config_);
  const gameconfig::MapLevelTemplate* level = config->GetMapLevelById(script_.levelId);
  if (gameconfig::MapTemplate* map = config->maps.Find(level->mapId.value_or(""))) {
    map->snapshotBatchSize = 1;
    map->snapshotCacheCapacity = std::max(4 * depth, 16);
  }
  BattleRig rig(config, battle_, localPlayerId_, script_.hooks, script_.factory);
  return Run(
      rig,
      [&](BattleRig& r, int32_t i) {
        if (i == 0) {
          for (const BattleEventPtr& e : events_) r.model->AddBattleEvent(e);
          return;
        }
        r.model->CalculateAndSetMinRevertEventTickNum(std::max(1, r.model->GetCurrentTickNum() - depth));
      },
      script_.ticks);
}

RunRecord DeterminismHarness::Replayed(const model::BattleRecordingTO& recording) {
  // Through the stored form, as a downloaded recording arrives.
  const model::BattleRecordingTO stored =
      model::BattleRecordingTO::FromCompressedBytes(recording.ToCompressedBytes());
  if (!stored.gameConfig || !stored.battleTO) throw std::invalid_argument("an empty recording");
  auto config = std::make_shared<gameconfig::GameConfig>(*stored.gameConfig);
  BattleRig rig(config, *stored.battleTO, stored.playerId, script_.hooks, script_.factory);
  std::map<int32_t, std::vector<const model::BattleRecordedEvent*>> byTick;
  for (const model::BattleRecordedEvent& e : stored.events) byTick[e.currentTick].push_back(&e);
  return Run(
      rig,
      [&](BattleRig& r, int32_t) {
        auto it = byTick.find(r.model->GetCurrentTickNum());
        if (it == byTick.end()) return;
        for (const model::BattleRecordedEvent* e : it->second) r.model->AddBattleEvent(e->battleEvent);
        byTick.erase(it);
      },
      script_.ticks);
}

DeterminismHarness::EveryWay DeterminismHarness::RunEveryWay(const LateDelivery& delivery,
                                                             int32_t syncDepth) {
  EveryWay w;
  w.straight = Straight();
  w.late = Late(delivery);
  w.sync = SyncTest(syncDepth);
  w.replayed = Replayed(*w.straight.recording);
  const model::BattleRecordingTO& recording = *w.straight.recording;
  struct Way {
    const char* name;
    const RunRecord* run;
    std::function<RunRecord()> again;
  };
  const Way ways[] = {{"late", &w.late, [&] { return Late(delivery); }},
                      {"synctest", &w.sync, [&] { return SyncTest(syncDepth); }},
                      {"replayed", &w.replayed, [&] { return Replayed(recording); }}};
  for (const Way& way : ways) {
    std::string diff = Compare(w.straight, *way.run);
    if (diff.empty()) continue;
    const std::optional<int32_t> tick = FirstDifferentTick(w.straight, *way.run);
    if (!script_.keepStates && tick) {
      // Only hashes were kept: run both again, keeping that tick's bytes.
      captureTick_ = tick;
      const RunRecord expected = Straight();
      const RunRecord actual = way.again();
      captureTick_.reset();
      diff = Compare(expected, actual);
    }
    w.differences.push_back(std::string(way.name) + ": " + diff);
  }
  return w;
}

std::optional<int32_t> DeterminismHarness::FirstDifferentTick(const RunRecord& expected,
                                                              const RunRecord& actual) {
  for (const auto& [tick, hash] : expected.hashes) {
    auto it = actual.hashes.find(tick);
    if (it != actual.hashes.end() && it->second != hash) return tick;
  }
  return std::nullopt;
}

std::string DeterminismHarness::Compare(const RunRecord& expected, const RunRecord& actual) {
  int32_t compared = 0;
  for (const auto& [tick, hash] : expected.hashes) {
    auto it = actual.hashes.find(tick);
    if (it == actual.hashes.end()) continue;
    ++compared;
    if (it->second == hash) continue;
    const std::string at = "tick " + std::to_string(tick) + ": ";
    auto kept = expected.states.find(tick);
    auto other = actual.states.find(tick);
    if (kept == expected.states.end() || other == actual.states.end()) {
      return at + "the state bytes differ";
    }
    if (kept->second == other->second) continue;  // equal bytes, colliding hash
    const std::optional<std::string> diff =
        protobuf::FirstDifference(Parse(kept->second), Parse(other->second));
    return at + diff.value_or("bytes differ, fields equal");
  }
  if (compared == 0) return "no tick in common";
  if (expected.finalTick != actual.finalTick) {
    return "final ticks " + std::to_string(expected.finalTick) + " and " +
           std::to_string(actual.finalTick);
  }
  if (expected.result != actual.result) return "the results differ";
  return {};
}

}  // namespace trelk::simulation::testing
