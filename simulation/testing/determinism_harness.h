// Runs one scripted battle several ways over the real tick loop and keeps
// the serialised state after every tick, so that runs can be compared byte
// for byte:
//   straight     every event is known before its tick;
//   late         events arrive late by a seeded number of ticks, shuffled
//                across players, some twice, so the model rolls back;
//   synctest     events on time, but a rollback of a fixed depth is forced
//                before every tick;
//   rebuilt      straight, but the dynamic collision worlds are rebuilt from
//                the state every few ticks, as a rollback rebuilds them;
//   replayed     from the recording of a straight run, after its round trip
//                through the stored form; also from a late run's recording,
//                its events fed at the ticks they arrived;
//   rejoined     events on time, but at a few ticks the state's bytes are
//                read into a new battle on a new set of services, which plays
//                on, as a client that rejoins does.
// A script is made with ScriptBuilder; a kind adds its commands with
// Command() (or a helper of its own over it) and its set-up with
// Configure() and SetUp().
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/recording.h"
#include "simulation/battle_model.h"
#include "simulation/testing/battle_fixture.h"
#include "simulation/testing/determinism_records.h"
#include "simulation/tick_loop.h"

namespace trelk::simulation::testing {

// Makes a command's event from the battle as created (ids of chains, heroes);
// the script stamps its tick and key.
using CommandMaker = std::function<BattleEventPtr(const model::BattleTO& battle)>;

// Makes a command's event from the state as its tick begins in the straight
// run (the hero a chain has by then, say); every other run gets that event.
// Null: a command that does nothing (its key stays taken).
using LiveCommandMaker = std::function<BattleEventPtr(const model::BattleOngoingTO& progress)>;

struct ScriptedCommand {
  int32_t tick = 0;
  int32_t player = 0;
  CommandMaker make;
  LiveCommandMaker live;
};

class BattleRig;

// The records below define their special members out of line: they hold
// messages (a whole configuration, in a recording), whose copies and
// destructors are then compiled once rather than in every test.
struct BattleScript {
  BattleScript();
  ~BattleScript();
  BattleScript(const BattleScript&);
  BattleScript(BattleScript&&) noexcept;
  BattleScript& operator=(const BattleScript&);
  BattleScript& operator=(BattleScript&&) noexcept;

  uint32_t seed = 1;
  std::string levelId = "open-1";
  std::vector<BattleParticipantTO> participants;
  int32_t ticks = 300;
  std::vector<ScriptedCommand> commands;
  std::vector<std::function<void(gameconfig::GameConfig&)>> configure;
  std::vector<std::function<void(model::BattleTO&)>> setUp;
  // Tick loop hooks every run gets (kinds from above the simulation).
  std::function<void(TickHooks&)> hooks;
  // Changes every run's factory before its tick loop is made (a counting
  // path planner, say).
  std::function<void(BattleRepositoryFactory&)> factory;
  // Makes, for each run, what acts between its live ticks (a tutorial HUD
  // answering messages, say); called before every live tick.
  std::function<std::function<void(BattleRig&)>()> betweenTicks;
  // Whether the runs keep the bytes of every tick (else a hash of them: a
  // whole battle then fits in memory, and a difference is found again by
  // re-running the two runs up to its tick).
  bool keepStates = true;
  // Whether the straight and late runs keep a recording (a copy of the whole
  // configuration, the battle and the events). Replaying and RunEveryWay
  // need it; a run that only compares states does not.
  bool keepRecordings = true;
};

class ScriptBuilder {
 public:
  ScriptBuilder& Seed(uint32_t seed);
  // A level of FixtureConfig, or one that Map() added.
  ScriptBuilder& Level(std::string levelId);
  // Adds the map and a kill-the-team level "<map id>-1" of it, and plays it.
  ScriptBuilder& Map(gameconfig::MapTemplate map);
  ScriptBuilder& Player(BattleParticipantTO participant);
  ScriptBuilder& Ticks(int32_t ticks);
  ScriptBuilder& KeepStates(bool keep);
  ScriptBuilder& KeepRecordings(bool keep);
  ScriptBuilder& Configure(std::function<void(gameconfig::GameConfig&)> change);
  ScriptBuilder& SetUp(std::function<void(model::BattleTO&)> change);
  ScriptBuilder& Hooks(std::function<void(TickHooks&)> install);
  ScriptBuilder& Factory(std::function<void(BattleRepositoryFactory&)> change);
  ScriptBuilder& BetweenTicks(std::function<std::function<void(BattleRig&)>()> make);
  // Any command of mapped player `player` applying at `tick` (1 or later:
  // tick 0 has no snapshot before it to roll back to). The player's commands
  // get sequence numbers in the order they are added.
  ScriptBuilder& Command(int32_t tick, int32_t player, CommandMaker make);
  ScriptBuilder& Turn(int32_t tick, int32_t player, model::Direction direction);
  ScriptBuilder& ToggleMovement(int32_t tick, int32_t player);
  // On the player's first chain.
  ScriptBuilder& PowerUp(int32_t tick, int32_t player, int32_t powerUpId);
  // The leading hero of the player's first chain casts its spell.
  ScriptBuilder& CastSpell(int32_t tick, int32_t player);
  // A command made from the straight run's state as `tick` begins.
  ScriptBuilder& LiveCommand(int32_t tick, int32_t player, LiveCommandMaker make);
  // What RandomCommands may do besides turning and casting the hero's spell.
  struct RandomCommandKinds {
    // Chain spells (dashes) cast by the chain.
    std::vector<std::string> chainSpells;
    std::vector<int32_t> powerUps;
    // Whether a command may stop or start the chain.
    bool toggles = true;
  };
  // Each player of `players`, from `from` on, every 1 to 2 * `every` - 1
  // ticks (drawn from `seed`), turns, casts the spell of his first chain's
  // hero of that moment (aimed near its head), or does one of `kinds`.
  ScriptBuilder& RandomCommands(uint32_t seed, int32_t from, int32_t every,
                                std::vector<int32_t> players, RandomCommandKinds kinds);
  // Item spawn points at the given places on the map of the level chosen so
  // far (so after Level() or Map()), one drawn every `interval` ticks (the
  // items themselves come from the hook).
  ScriptBuilder& ItemSpawns(int32_t interval, std::vector<LongPosition> points);
  // Every `every` ticks from `from`, each player of `players` turns, the
  // directions drawn from `seed`.
  ScriptBuilder& RandomTurns(uint32_t seed, int32_t from, int32_t every,
                             std::vector<int32_t> players);
  BattleScript Build() const { return script_; }

 private:
  BattleScript script_;
};

struct LateDelivery {
  uint32_t seed = 1;
  // Each event arrives 0 to maxLate ticks after its tick.
  int32_t maxLate = 12;
  // One event in `duplicateOneIn` arrives a second time (0: none).
  int32_t duplicateOneIn = 5;
  // Whether RunEveryWay also replays the late run's recording.
  bool replayArrivals = false;
  // RunEveryWay also runs Rebuilt(rebuildEvery) when above 0.
  int32_t rebuildEvery = 0;
};

// A created battle with everything a model needs, over the real rules.
class BattleRig {
 public:
  BattleRig(std::shared_ptr<gameconfig::GameConfig> config, model::BattleTO battle,
            const std::optional<std::string>& localPlayerId,
            const std::function<void(TickHooks&)>& hooks = {},
            const std::function<void(BattleRepositoryFactory&)>& factorySetUp = {});
  ~BattleRig();
  BattleRig(const BattleRig&) = delete;
  BattleRig& operator=(const BattleRig&) = delete;
  void Tick() { logic->TickAllTrelks(*model); }
  // What the player does between this tick and the next, outside the events.
  void ApplyBetweenTicks(BetweenTicksAction action) {
    model->ApplyBetweenTicks(*logic, std::move(action));
  }
  // The level's result of the state as it is now.
  model::BattleResultTO Result();

  NoLocalisation localisation;
  BattleRepositoryFactory factory;
  std::unique_ptr<InitializerCollisionWorlds> worlds;
  std::unique_ptr<BattleLogicService> logic;
  std::unique_ptr<BattleModel> model;
};

class DeterminismHarness {
 public:
  explicit DeterminismHarness(BattleScript script);
  // Over a configuration made once for many scripts (FixtureConfig(), say),
  // which the runs share and never change; the script may change none of it
  // (no Configure() steps).
  DeterminismHarness(BattleScript script, std::shared_ptr<gameconfig::GameConfig> config);
  // The same, over `battle` as Battle() of a harness of a script with the
  // same seed, level, players and set-up steps over `config` left it: many
  // scripts of few battles make each once.
  DeterminismHarness(BattleScript script, std::shared_ptr<gameconfig::GameConfig> config,
                     model::BattleTO battle);
  ~DeterminismHarness();
  DeterminismHarness(const DeterminismHarness&) = delete;
  DeterminismHarness& operator=(const DeterminismHarness&) = delete;

  RunRecord Straight();
  // Its recording holds the events as they arrived, at the ticks they did.
  RunRecord Late(const LateDelivery& delivery);
  RunRecord SyncTest(int32_t depth);
  // Before every `every`-th tick the heroes, non-movable and attack-blocking
  // worlds are built anew from the state.
  RunRecord Rebuilt(int32_t every);
  RunRecord Replayed(const model::BattleRecordingTO& recording);
  // Rejoins before each of the given ticks runs (ticks from 1 on; the
  // others are ignored), after what the person did between the ticks: the
  // state's bytes become the progress of a new battle on a new rig, and the
  // script's events reach it as a rejoining client's do (those of earlier
  // ticks without rollback). What a tutorial machine keeps beside the state
  // is handed over as a snapshot's is.
  RunRecord Rejoined(const std::vector<int32_t>& ticks);
  // At DefaultRejoinTicks().
  RunRecord Rejoined();
  // A quarter, half and three quarters of the script's ticks (1 at least).
  std::vector<int32_t> DefaultRejoinTicks() const;

  // Empty when both runs hold the same bytes at every tick both reached and
  // the same result; otherwise the first difference (with hashes only, its
  // tick, as FirstDifferentTick finds it).
  static std::string Compare(const RunRecord& expected, const RunRecord& actual);
  // The first tick both reached whose states differ.
  static std::optional<int32_t> FirstDifferentTick(const RunRecord& expected,
                                                   const RunRecord& actual);

  // Every way (the optional ones as the delivery asks), each compared with
  // the straight run at every tick.
  struct EveryWay {
    EveryWay();
    ~EveryWay();
    EveryWay(EveryWay&&) noexcept;
    EveryWay& operator=(EveryWay&&) noexcept;
    RunRecord straight, late, sync, replayed, rejoined;
    // From the late run's recording (when the delivery asks for it).
    std::optional<RunRecord> lateReplayed;
    std::optional<RunRecord> rebuilt;
    // "late: tick 12: ..." for each way that differs; empty when all agree.
    std::vector<std::string> differences;
  };
  // Rejoined at DefaultRejoinTicks(); a syncDepth below 1 leaves the
  // synctest out.
  EveryWay RunEveryWay(const LateDelivery& delivery, int32_t syncDepth);
  EveryWay RunEveryWay(const LateDelivery& delivery, int32_t syncDepth,
                       const std::vector<int32_t>& rejoinTicks);

  const BattleScript& Script() const { return script_; }
  const model::BattleTO& Battle() const { return battle_; }
  std::shared_ptr<gameconfig::GameConfig> Config() const { return config_; }
  // The script's events, stamped, in script order (live commands once a
  // straight run has made them).
  const std::vector<BattleEventPtr>& Events() const { return events_; }

 private:
  // A configuration given by the caller: present, and changed by no step.
  void CheckSharedConfig() const;
  // The battle, over config_ as it now is.
  void Create();
  // The stamped events, from the battle.
  void MakeEvents();
  // Runs straight once when live commands are not made yet.
  void MakeLiveCommands();

  // Before each tick: `beforeTick`, the script's between-ticks step, then
  // `beforeRun`, which may replace the rig.
  RunRecord Run(std::unique_ptr<BattleRig> rig,
                const std::function<void(BattleRig&, int32_t)>& beforeTick, int32_t ticks,
                const std::function<void(std::unique_ptr<BattleRig>&, int32_t)>& beforeRun = {});
  std::unique_ptr<BattleRig> NewRig(std::shared_ptr<gameconfig::GameConfig> config,
                                    model::BattleTO battle,
                                    const std::optional<std::string>& localPlayerId) const;

  BattleScript script_;
  // Kept by a run besides what the script keeps (finding a difference again).
  std::optional<int32_t> captureTick_;
  // By live tick of a late run: the ticks from which on it runs each again
  // later (their bytes are left until then); empty for other runs.
  std::vector<int32_t> redoneFrom_;
  // Whether the last run left a tick it simulated without its bytes.
  bool unrecordedLeft_ = false;
  std::shared_ptr<gameconfig::GameConfig> config_;
  model::BattleTO battle_;
  std::optional<std::string> localPlayerId_;
  std::vector<BattleEventPtr> events_;
  // By index into events_: the live commands not made yet.
  std::map<size_t, LiveCommandMaker> unmade_;
};

}  // namespace trelk::simulation::testing
