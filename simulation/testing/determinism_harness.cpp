/*
 * Plays a scripted battle on a new rig for each run and records a hash, or the full bytes, of the
 * state after each simulated tick, so that runs can be compared. Construction settles the
 * configuration, the battle and the stamped events, in that order. The runs then share one loop,
 * Run(), and differ mainly in the callbacks that feed events, force rollbacks or rebuild worlds
 * before a tick. Late() leaves its plan in redoneFrom_ and RunEveryWay() a tick in captureTick_;
 * Run() reads both, so the runs of one harness must follow one another, not overlap.
 */
#include "simulation/testing/determinism_harness.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <set>
#include <stdexcept>
#include <utility>

#include "foundation/protobuf/message.h"
#include "gameconfig/win_conditions.h"
#include "simulation/battle_events.h"
#include "simulation/testing/determinism_internal.h"

namespace trelk::simulation::testing {

using model::BattleOngoingTO;
using model::events::EventKey;

namespace {

// Eight bytes a step, each step one-to-one in the word and in the hash so
// far: two states that differ in a single word never hash alike. (A byte at
// a time cost a third as much as encoding the state.)
uint64_t HashOf(const protobuf::Bytes& bytes) {
  const uint8_t* p = bytes.data();
  size_t n = bytes.size();
  // The length goes into the seed because the tail is padded with zero bytes: otherwise three
  // bytes, and the same three followed by a zero byte, would hash alike.
  uint64_t h = 0x9e3779b97f4a7c15ULL ^ n;
  for (; n >= 8; p += 8, n -= 8) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    // Multiplying by an odd constant can be undone modulo 2^64, and so can the xor with a right
    // shift. An even constant would lose bits and let different states meet.
    h = (h ^ w) * 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 31;
  }
  uint64_t tail = 0;
  // A buffer of 20 bytes leaves 4 here after two whole words. The test keeps memcpy from getting
  // the pointer of an empty buffer, which may be null.
  if (n != 0) std::memcpy(&tail, p, n);
  h = (h ^ tail) * 0x94d049bb133111ebULL;
  return h ^ (h >> 29);
}

using TickSet = std::set<int32_t, std::less<int32_t>, common::PooledNodeAllocator<int32_t>>;

// Forwards to the tick loop and keeps the bytes of every tick it simulates.
class RecordingRunner final : public TickRunner {
 public:
  // `scratch` holds each tick's bytes; kept by the caller, so that a run
  // encodes into one buffer and allocates only for the states it keeps.
  // Ticks from `redoneFrom` on are known to run again later (an event for
  // them arrives): their bytes are left until then, and `unrecorded` holds
  // them meanwhile.
  RecordingRunner(BattleLogicService& logic, RunRecord& record, bool keepStates,
                  std::optional<int32_t> captureTick, protobuf::Bytes& scratch, int32_t redoneFrom,
                  TickSet& unrecorded)
      : logic_(&logic),
        record_(&record),
        keepStates_(keepStates),
        captureTick_(captureTick),
        scratch_(&scratch),
        redoneFrom_(redoneFrom),
        unrecorded_(&unrecorded) {}
  bool IsTickBlocked(BattleModel& m, BattleOngoingTO& p, ActionEventQueue& q) override {
    return logic_->IsTickBlocked(m, p, q);
  }
  void RunTick(BattleModel& m, BattleOngoingTO& p, ActionEventQueue& q) override {
    logic_->RunTick(m, p, q);
    // Counted ahead of the early return, so a tick whose bytes are put off still shows how often
    // it ran.
    ++record_->simulations[p.tickNum];
    if (p.tickNum >= redoneFrom_) {
      unrecorded_->insert(p.tickNum);
      return;
    }
    // A tick simulated again after a rollback replaces its earlier hash, so the record ends with
    // the state the battle settled on.
    unrecorded_->erase(p.tickNum);
    protobuf::MessageWriter::WriteInto(p, *scratch_);
    record_->hashes[p.tickNum] = HashOf(*scratch_);
    // An empty captureTick_ equals no tick number, which leaves the choice to keepStates_. The
    // bytes are copied, since the next tick overwrites the scratch buffer.
    if (keepStates_ || captureTick_ == p.tickNum) record_->states[p.tickNum] = *scratch_;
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
  protobuf::Bytes* scratch_;
  int32_t redoneFrom_;
  TickSet* unrecorded_;
};

}  // namespace

DeterminismHarness::EveryWay::EveryWay() = default;
DeterminismHarness::EveryWay::~EveryWay() = default;
DeterminismHarness::EveryWay::EveryWay(EveryWay&&) noexcept = default;
DeterminismHarness::EveryWay& DeterminismHarness::EveryWay::operator=(EveryWay&&) noexcept =
    default;

// Members are destroyed in reverse order of declaration: the model, the tick loop, the worlds,
// then the factory they were built over. Reordering the fields in the class would change that.
BattleRig::~BattleRig() = default;
DeterminismHarness::~DeterminismHarness() = default;

// ---------------------------------------------------------------- rig

BattleRig::BattleRig(std::shared_ptr<gameconfig::GameConfig> config, model::BattleTO battle,
                     const std::optional<std::string>& localPlayerId,
                     const std::function<void(TickHooks&)>& hooks,
                     const std::function<void(BattleRepositoryFactory&)>& factorySetUp)
    : factory(localisation, 8) {
  // The order matters: the worlds and the model are built over the handler that receives the
  // configuration here, and the factory must have its changes before the tick loop is made from
  // it.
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

// Asks the level's win condition to judge the present progress. Without a level or a win condition
// the result stays default-constructed.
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
  // The steps run before Create(), which reads the level and makes the battle from config_. Events
  // come last, because their makers look at the finished battle.
  for (const auto& change : script_.configure) change(*config_);
  Create();
  MakeEvents();
}

DeterminismHarness::DeterminismHarness(BattleScript script,
                                       std::shared_ptr<gameconfig::GameConfig> config)
    : script_(std::move(script)), config_(std::move(config)) {
  CheckSharedConfig();
  Create();
  MakeEvents();
}

DeterminismHarness::DeterminismHarness(BattleScript script,
                                       std::shared_ptr<gameconfig::GameConfig> config,
                                       model::BattleTO battle)
    : script_(std::move(script)), config_(std::move(config)), battle_(std::move(battle)) {
  // Create() is not called here, so its check for a player and its choice of the local player are
  // repeated, and the script's set-up steps are not applied to the given battle.
  CheckSharedConfig();
  if (script_.participants.empty()) throw std::invalid_argument("a script needs a player");
  localPlayerId_ = script_.participants.front().playerId;
  MakeEvents();
}

// Configure() steps would write into an object that other harnesses may be reading, so a script
// that has some is refused before anything runs.
void DeterminismHarness::CheckSharedConfig() const {
  if (!config_) throw std::invalid_argument("a harness needs a configuration");
  if (!script_.configure.empty()) {
    throw std::invalid_argument("a shared configuration takes no Configure() steps");
  }
}

void DeterminismHarness::Create() {
  const gameconfig::MapLevelTemplate* level = config_->GetMapLevelById(script_.levelId);
  if (level == nullptr) throw std::invalid_argument("no map level " + script_.levelId);
  if (script_.participants.empty()) throw std::invalid_argument("a script needs a player");
  // This factory serves the creation alone; the runs get theirs with their rigs. It takes the
  // localisation, which is declared first and so outlives it.
  NoLocalisation localisation;
  BattleRepositoryFactory creation(localisation, 8);
  creation.battleConfigHandler->SetConfig(config_);
  std::vector<BattleParticipantTO> participants = script_.participants;
  battle_ = creation.battleCreationService->CreateNewBattle("battle", "node", script_.seed,
                                                            participants, *level, nullptr, false);
  // Applied once to the battle that the runs later copy, so they start from the same changed
  // state.
  for (const auto& change : script_.setUp) change(battle_);
  localPlayerId_ = script_.participants.front().playerId;
}

void DeterminismHarness::MakeEvents() {
  // Sequence numbers count from 0 for each player separately, in script order: commands of players
  // 0, 1, 0 get 0, 0, 1.
  std::map<int32_t, int32_t> nextSeq;
  for (const ScriptedCommand& c : script_.commands) {
    BattleEventPtr e;
    if (c.live) {
      // Stands for the command until the straight run makes it: a cast by
      // no hero, which nothing honours.
      e = BattleEventPtr(model::events::ApplySpellEvent());
      // The size before the push below is the index the placeholder is about to take.
      unmade_[events_.size()] = c.live;
    } else {
      e = c.make(battle_);
    }
    // A maker that returns null drops its command before a number is drawn, so the player's next
    // event takes that number. A live command has its placeholder by now and keeps its key.
    if (!e) continue;
    e->tickNum = c.tick;
    e->eventKey = EventKey(c.player, nextSeq[c.player]++);
    events_.push_back(std::move(e));
  }
}

// Late(), SyncTest() and Rebuilt() call this before they read events_, as they would otherwise
// feed placeholders to the model. The straight run's record is not needed here.
void DeterminismHarness::MakeLiveCommands() {
  if (!unmade_.empty()) (void)Straight();
}

// The battle is taken by value, so a run plays on its own copy and battle_ stays as created. The
// configuration is shared, not copied.
std::unique_ptr<BattleRig> DeterminismHarness::NewRig(
    std::shared_ptr<gameconfig::GameConfig> config, model::BattleTO battle,
    const std::optional<std::string>& localPlayerId) const {
  return std::make_unique<BattleRig>(std::move(config), std::move(battle), localPlayerId,
                                     script_.hooks, script_.factory);
}

RunRecord DeterminismHarness::Run(
    std::unique_ptr<BattleRig> rig, const std::function<void(BattleRig&, int32_t)>& beforeTick,
    int32_t ticks, const std::function<void(std::unique_ptr<BattleRig>&, int32_t)>& beforeRun) {
  RunRecord record;
  int32_t lost = 0;
  int32_t rollbacks = 0;
  const BattleRig* watched = nullptr;
  // Made once per run, so that what the step remembers between ticks does not leak from one run
  // into the next.
  std::function<void(BattleRig&)> between = script_.betweenTicks ? script_.betweenTicks() : nullptr;
  protobuf::Bytes scratch;
  TickSet unrecorded;
  for (int32_t i = 0; i < ticks; ++i) {
    beforeTick(*rig, i);
    if (between) between(*rig);
    if (beforeRun) {
      const BattleLogicService* before = rig->logic.get();
      // Read before the call, because the old rig may be gone after it. If a rig with 3 rollbacks
      // is replaced and its successor ends with 2, the record says 5.
      const int32_t reverseTicks = rig->logic->reverseTicks;
      beforeRun(rig, i);
      if (rig->logic.get() != before) rollbacks += reverseTicks;
    }
    if (rig.get() != watched) {
      // A replaced rig brings a new model without this callback, so it is installed again whenever
      // the rig changes.
      rig->model->OnLostBattleEvent = [&lost](const model::events::BattleEvent&) { ++lost; };
      watched = rig.get();
    }
    // Runs without a plan have an empty redoneFrom_ and get the maximum, which puts off no tick.
    const int32_t redoneFrom = static_cast<size_t>(i) < redoneFrom_.size()
                                   ? redoneFrom_[static_cast<size_t>(i)]
                                   : std::numeric_limits<int32_t>::max();
    // Made anew for each iteration, since the rig and the limit may have changed; the record,
    // buffer and set of unrecorded ticks carry over.
    RecordingRunner runner(*rig->logic, record, script_.keepStates, captureTick_, scratch,
                           redoneFrom, unrecorded);
    rig->model->Tick(runner);
  }
  // A run that dropped events played a different script, so it fails here rather than give a
  // record to compare.
  if (lost != 0) throw std::logic_error(std::to_string(lost) + " events were lost");
  unrecordedLeft_ = !unrecorded.empty();
  record.rollbacks = rollbacks + rig->logic->reverseTicks;
  record.finalTick = rig->model->GetCurrentTickNum();
  record.result = protobuf::MessageWriter::ToBytes(rig->Result());
  return record;
}

RunRecord DeterminismHarness::Late(const LateDelivery& delivery) {
  MakeLiveCommands();
  // One generator is drawn from in a fixed order, so a seed gives the same delivery each time.
  // Adding or removing a draw changes the arrivals of existing seeds.
  SplitMix rng(delivery.seed);
  const int32_t last = std::max(script_.ticks - 1, 0);
  std::map<int32_t, std::vector<const BattleEventPtr*>> arrivals;
  for (const BattleEventPtr& e : events_) {
    // Capped so that an event still arrives within the run: with 300 ticks, one for tick 295 that
    // draws 9 arrives at 299, not 304.
    const int32_t at = std::min(e->tickNum + rng.Below(delivery.maxLate + 1), last);
    arrivals[at].push_back(&e);
    if (delivery.duplicateOneIn > 0 && rng.Below(delivery.duplicateOneIn) == 0) {
      // The second delay counts from the first arrival, so a repeat can come up to twice maxLate
      // after the event's tick.
      arrivals[std::min(at + rng.Below(delivery.maxLate + 1), last)].push_back(&e);
    }
  }
  // Shuffled within each tick, so players' events cross.
  for (auto& [tick, list] : arrivals) {
    for (size_t i = list.size(); i > 1; --i) {
      std::swap(list[i - 1], list[static_cast<size_t>(rng.Below(static_cast<int32_t>(i)))]);
    }
  }
  // Before each iteration's tick: the earliest tick an event arriving later
  // for the first time is for (a repeat is dropped). A tick after it runs
  // again once that event is in (a margin of one tick, where the rollback
  // lands); should it not, the run is made again recording every tick.
  std::vector<int32_t> firstFor(static_cast<size_t>(std::max(script_.ticks, 0)),
                                std::numeric_limits<int32_t>::max());
  {
    std::set<const BattleEventPtr*, std::less<const BattleEventPtr*>,
             common::PooledNodeAllocator<const BattleEventPtr*>>
        seen;
    for (const auto& [tick, list] : arrivals) {
      for (const BattleEventPtr* e : list) {
        // The insertion comes first in the test on purpose: an event that arrives at tick 0 is
        // marked as seen, so its repeat does not count as a first arrival. The map runs in tick
        // order, so the first sighting is the earliest.
        if (!seen.insert(e).second || tick < 1 || tick >= script_.ticks) continue;
        int32_t& from = firstFor[static_cast<size_t>(tick)];
        from = std::min(from, (*e)->tickNum + 1);
      }
    }
  }
  redoneFrom_.assign(firstFor.size(), std::numeric_limits<int32_t>::max());
  // Takes the minimum over later arrivals, from the end backwards. If the one late event is for
  // tick 40 and arrives at 47, entries up to 46 hold 41: ticks 41 to 46 are put off until 47,
  // whose own entry is the maximum.
  for (int32_t i = script_.ticks - 2; i >= 0; --i) {
    const auto at = static_cast<size_t>(i);
    redoneFrom_[at] = std::min(redoneFrom_[at + 1], firstFor[at + 1]);
  }
  const bool keep = script_.keepRecordings;
  model::BattleRecordingTO recording;
  if (keep) {
    recording.gameConfig = *config_;
    recording.battleTO = battle_;
    recording.playerId = localPlayerId_;
  }
  const auto play = [&] {
    // A second play would otherwise append its events to those of the first.
    recording.events.clear();
    return Run(
        NewRig(config_, battle_, localPlayerId_),
        [&](BattleRig& r, int32_t i) {
          auto it = arrivals.find(i);
          if (it == arrivals.end()) return;
          for (const BattleEventPtr* e : it->second) {
            // Stores the model's tick at delivery, not the event's own, so that a replay can
            // repeat the lateness.
            if (keep) recording.events.emplace_back(r.model->GetCurrentTickNum(), *e);
            r.model->AddBattleEvent(*e);
          }
        },
        script_.ticks);
  };
  RunRecord record;
  {
    // Clears the plan even when the run throws. The second play below, and later runs, depend on
    // finding it empty so that they record each tick.
    const struct Forget {
      std::vector<int32_t>& plan;
      ~Forget() { plan.clear(); }
    } forget{redoneFrom_};
    record = play();
  }
  if (unrecordedLeft_) record = play();
  if (!keep) return record;
  model::BattleResultTO result;
  protobuf::MessageReader::MergeFrom(result, record.result);
  recording.battleResult = std::move(result);
  record.recording = std::move(recording);
  return record;
}

RunRecord DeterminismHarness::SyncTest(int32_t depth) {
  MakeLiveCommands();
  // A snapshot before every tick, so each rollback goes back exactly `depth`.
  auto config = std::make_shared<gameconfig::GameConfig>(*config_);
  const gameconfig::MapLevelTemplate* level = config->GetMapLevelById(script_.levelId);
  if (gameconfig::MapTemplate* map = config->maps.Find(level->mapId.value_or(""))) {
    map->snapshotBatchSize = 1;
    // At least 16, and otherwise four times the depth: 3 gives 16, 8 gives 32.
    map->snapshotCacheCapacity = std::max(4 * depth, 16);
  }
  return Run(
      NewRig(config, battle_, localPlayerId_),
      [&](BattleRig& r, int32_t i) {
        if (i == 0) {
          for (const BattleEventPtr& e : events_) r.model->AddBattleEvent(e);
          return;
        }
        // With a depth of 8, tick 20 goes back to 12, while tick 5 stops at 1, the earliest tick
        // that can be rolled back to.
        r.model->CalculateAndSetMinRevertEventTickNum(
            std::max(1, r.model->GetCurrentTickNum() - depth));
      },
      script_.ticks);
}

RunRecord DeterminismHarness::Rebuilt(int32_t every) {
  MakeLiveCommands();
  return Run(
      NewRig(config_, battle_, localPlayerId_),
      [&](BattleRig& r, int32_t i) {
        BattleModel& m = *r.model;
        if (i == 0) {
          for (const BattleEventPtr& e : events_) m.AddBattleEvent(e);
          return;
        }
        // The first test also keeps the remainder from dividing by zero. With `every` at 5, the
        // worlds are rebuilt before iterations 5, 10, 15 and so on.
        if (every < 1 || i % every != 0) return;
        model::BattleOngoingTO& p = *m.battle.progress;
        const int32_t capacity = m.quadTreeDefaultCapacity;
        CollisionWorldBuilder& builder = *m.collisionWorldBuilder;
        // The three worlds are replaced from the progress as it stands, so a difference from the
        // straight run points to something a world held that the state does not.
        m.heroesCollisionRepository = builder.CreateHeroesCollisionRepository(
            *m.mapTemplate, *m.battleConfigHandler, p, capacity);
        m.nonMovableCollisionRepository = builder.CreateNonMovableCollisionRepository(
            *m.mapTemplate, *m.battleConfigHandler, p, capacity);
        m.attackBlockingCollisionRepository =
            builder.CreateAttackBlockingCollisionRepository(*m.mapTemplate, p, capacity);
      },
      script_.ticks);
}

DeterminismHarness::EveryWay DeterminismHarness::RunEveryWay(const LateDelivery& delivery,
                                                             int32_t syncDepth) {
  return RunEveryWay(delivery, syncDepth, DefaultRejoinTicks());
}

DeterminismHarness::EveryWay DeterminismHarness::RunEveryWay(
    const LateDelivery& delivery, int32_t syncDepth, const std::vector<int32_t>& rejoinTicks) {
  if (!script_.keepRecordings) throw std::logic_error("every way replays the recordings");
  EveryWay w;
  // Goes first: it makes the live commands and the recording that is replayed below.
  w.straight = Straight();
  w.late = Late(delivery);
  if (syncDepth > 0) w.sync = SyncTest(syncDepth);
  w.replayed = Replayed(*w.straight.recording);
  w.rejoined = Rejoined(rejoinTicks);
  if (delivery.replayArrivals) w.lateReplayed = Replayed(*w.late.recording);
  if (delivery.rebuildEvery > 0) w.rebuilt = Rebuilt(delivery.rebuildEvery);
  const model::BattleRecordingTO& recording = *w.straight.recording;
  struct Way {
    const char* name;
    const RunRecord* run;
    std::function<RunRecord()> again;
  };
  // The entries point into `w` and their functions capture by reference, so the records must stay
  // in place until the loop ends.
  std::vector<Way> ways = {{"late", &w.late, [&] { return Late(delivery); }}};
  if (syncDepth > 0) {
    ways.push_back({"synctest", &w.sync, [&] { return SyncTest(syncDepth); }});
  }
  ways.push_back({"replayed", &w.replayed, [&] { return Replayed(recording); }});
  ways.push_back({"rejoined", &w.rejoined, [&] { return Rejoined(rejoinTicks); }});
  if (w.lateReplayed) {
    ways.push_back(
        {"late replayed", &*w.lateReplayed, [&] { return Replayed(*w.late.recording); }});
  }
  if (w.rebuilt) {
    ways.push_back({"rebuilt", &*w.rebuilt, [&] { return Rebuilt(delivery.rebuildEvery); }});
  }
  for (const Way& way : ways) {
    std::string diff = Compare(w.straight, *way.run);
    if (diff.empty()) continue;
    // Empty when no shared tick differs, as when just the results do; the first comparison's text
    // then stands.
    const std::optional<int32_t> tick = FirstDifferentTick(w.straight, *way.run);
    if (!script_.keepStates && tick) {
      // Only hashes were kept: run both again, keeping that tick's bytes.
      captureTick_ = tick;
      // Both runs are repeated while captureTick_ is set, so each record holds that tick's bytes
      // and the new comparison can go beyond the hash. It is reset before the next way is looked
      // at.
      const RunRecord expected = Straight();
      const RunRecord actual = way.again();
      captureTick_.reset();
      diff = Compare(expected, actual);
    }
    w.differences.push_back(std::string(way.name) + ": " + diff);
  }
  return w;
}

}  // namespace trelk::simulation::testing
