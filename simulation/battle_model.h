// The live battle as one client holds it: the state, the log of battle events
// by tick with the bookkeeping of duplicate, missing, rejected and late
// events, the snapshots, the rollback mark, the collision worlds, the lookups
// the presentation reads between ticks and its queue of view events.
//
// The model runs no rules itself: a TickRunner (the tick loop) is handed in,
// and the model drives it for the live tick and for the re-simulation after a
// rollback, taking snapshots around it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "foundation/common/clocks.h"
#include "foundation/common/node_pool.h"
#include "foundation/protobuf/poly.h"
#include "model/battle_state.h"
#include "simulation/battle_events.h"
#include "simulation/battle_services.h"
#include "simulation/collision_world.h"
#include "simulation/view_events.h"

namespace trelk::simulation {

using BattleEventPtr = protobuf::Poly<model::events::BattleEvent>;

// One tick's events, in the order of EventOrderLess.
// A tick holds a few events, so its list does not ask the heap for each tick.
using EventList = std::vector<BattleEventPtr, common::PooledSmallArrayAllocator<BattleEventPtr>>;
// Events under the tick they apply at. Its nodes (one per tick with events,
// for the whole battle) come from a pool.
using BattleEventLog = std::map<int32_t, EventList, std::less<int32_t>,
                                common::PooledNodeAllocator<std::pair<const int32_t, EventList>>>;

// Key order of the key sets: player, then sequence number.
struct EventKeyLess {
  bool operator()(const model::events::EventKey& a, const model::events::EventKey& b) const {
    return a.mappedPlayerId != b.mappedPlayerId ? a.mappedPlayerId < b.mappedPlayerId
                                                : a.seqId < b.seqId;
  }
};
using EventKeySet = std::set<model::events::EventKey, EventKeyLess,
                             common::PooledNodeAllocator<model::events::EventKey>>;

// The order in which one tick's events apply: seqId, then mappedPlayerId.
// Keys are unique in the log, so this is a total order whatever the arrival
// order; an event without a key (never filed) sorts first.
struct EventOrderLess {
  bool operator()(const BattleEventPtr& a, const BattleEventPtr& b) const;
};
// Stable, so sorting an already sorted list again changes nothing.
void SortEventsOfTick(EventList& events);

enum class BattleStage : int32_t {
  Preparation = 0,
  BattleStarted = 1,
  WaitingForResult = 2,
  CalculatedResult = 3,
  Paused = 4,
};

// How late events arrived, in milliseconds, counted in buckets `scaler` ms
// wide: bucket b holds the lags above (b - 1) * scaler up to b * scaler. A
// scaler of 0 (or below) counts nothing. A measurement of this client, which
// the battle client reports: no part of the battle's state, its snapshots or
// its recording.
class LagHistogram {
 public:
  explicit LagHistogram(int32_t scaler_) : scaler(scaler_) {}
  void AddLag(int32_t lag);
  // One more in bucket `bucket`.
  void Count(int32_t bucket);
  // The mean of the counted buckets' upper bounds, truncated; -1 when
  // nothing was counted.
  int32_t CalculateApproximateAverageLag() const;
  int32_t GetMinLag() const { return min; }
  int32_t GetMaxLag() const { return max; }
  // Bucket and count, in the order the buckets were first counted.
  const std::vector<std::pair<int32_t, int32_t>>& Buckets() const { return histogramData; }

  int32_t scaler;
  // 0 while nothing was counted.
  int32_t min = 0;
  int32_t max = 0;

 private:
  std::vector<std::pair<int32_t, int32_t>> histogramData;
  // Bucket -> its place in histogramData.
  std::map<int32_t, size_t> bucketIndex_;
};

// Builds the collision worlds of a battle state; the battle initialisation
// helpers implement it. The dynamic worlds hold references into the progress
// they were built over.
class CollisionWorldBuilder {
 public:
  virtual ~CollisionWorldBuilder() = default;
  virtual std::unique_ptr<CollisionRepository> CreateStaticCollisionRepository(
      const gameconfig::MapTemplate& map, int32_t capacity) = 0;
  virtual std::unique_ptr<NGCollisionRepository> CreateNonMovableCollisionRepository(
      const gameconfig::MapTemplate& map, BattleConfigHandler& config,
      model::BattleOngoingTO& progress, int32_t capacity) = 0;
  virtual std::unique_ptr<NGCollisionRepository> CreateHeroesCollisionRepository(
      const gameconfig::MapTemplate& map, BattleConfigHandler& config,
      model::BattleOngoingTO& progress, int32_t capacity) = 0;
  virtual std::unique_ptr<NGCollisionRepository> CreateAttackBlockingCollisionRepository(
      const gameconfig::MapTemplate& map, model::BattleOngoingTO& progress, int32_t capacity) = 0;
};

class BattleModel;
class TutorialService;
class KeptTutorialProgress;

// What the player does between two ticks outside the battle events (the
// closing callback of a tutorial message), over the state it acts on.
using BetweenTicksAction = std::function<void(model::BattleProcessContext&)>;

// The rules of one tick, as the model runs them on the live state and on a
// restored snapshot being re-simulated.
class TickRunner {
 public:
  virtual ~TickRunner() = default;
  // Asked before the tick's snapshot: true when the battle has ended and the
  // tick must not run (the tick number then stays).
  virtual bool IsTickBlocked(BattleModel& /*model*/, model::BattleOngoingTO& /*progress*/,
                             ActionEventQueue& /*viewEvents*/) {
    return false;
  }
  // Every rule of one tick over `progress`, which must advance its tickNum
  // by one. The events come from the model's log.
  virtual void RunTick(BattleModel& model, model::BattleOngoingTO& progress,
                       ActionEventQueue& viewEvents) = 0;
  // `progress`, a restored snapshot, is about to be re-simulated: rebuild what
  // derives from the state (dynamic collision worlds, the generator's replay).
  // The object itself becomes the live progress, so what is built over it
  // stays valid.
  virtual void OnSnapshotRestored(BattleModel& model, model::BattleOngoingTO& progress) = 0;
  // The re-simulated state is now the model's live progress (install the
  // re-run's collision worlds and lookups, queue nothing: the model has
  // queued the resync).
  virtual void OnRevertInstalled(BattleModel& /*model*/) {}
  // Runs `action` over `progress` between two of its ticks, with the worlds
  // and lookups the next tick will use; `progress` is the live state or the
  // one being re-simulated.
  virtual void RunBetweenTicks(BattleModel& model, model::BattleOngoingTO& progress,
                               ActionEventQueue& viewEvents, const BetweenTicksAction& action) = 0;
};

class BattleModelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class BattleModel {
 public:
  static constexpr int32_t kDefaultSnapshotCacheCapacity = 150;
  static constexpr int32_t kDefaultSnapshotBatchSize = 30;
  // Ticks before the end that count as the last minute, whatever the tick
  // interval.
  static constexpr int32_t kLastMinuteTicks = 3530;
  // The local player id of a model whose battle does not include the local
  // player (a spectator watching a replay): the battle's "no player".
  static constexpr int32_t kNoLocalPlayer = -99999;
  // The most missing keys one received event may open for its player; an
  // event further ahead of its player's last one is refused.
  static constexpr int32_t kMaxMissedEventGap = 1024;

  // Takes the battle. Throws BattleModelError when the battle fails the
  // state check (FindBattleStateProblem), or the configuration lacks its map
  // level or map.
  BattleModel(model::BattleTO battle, BattleConfigHandler& battleConfigHandler,
              const std::optional<std::string>& localPlayerId,
              CollisionWorldBuilder& collisionWorldBuilder, int32_t quadTreeDefaultCapacity);
  BattleModel(const BattleModel&) = delete;
  BattleModel& operator=(const BattleModel&) = delete;

  // ---- events
  // An event made by the local player, stamped for a tick not yet run.
  void AddLocalBattleEvent(BattleEventPtr event);
  // An event from the battle server, a missing-event reply or a recording.
  // False when it was not taken in: too late to roll back to (lost, and
  // OnLostBattleEvent is told), or refused for an impossible key. The
  // online client answers false by rejoining.
  bool AddBattleEvent(BattleEventPtr event) { return FileBattleEvent(event); }
  // The same; `event` is moved from only when the log keeps it, so that the
  // caller may use the object of an event not kept (a duplicate, the echo of
  // a local one) again.
  bool FileBattleEvent(BattleEventPtr& event);
  // An event that came with a rejoin state for a tick before the current
  // one: filed without rollback, as the state already holds its effect.
  // False when refused for an impossible key.
  bool AddBattleEventBeforeRejoin(BattleEventPtr event);
  int32_t NextEventSeqId() { return eventSeqId = common::WrapAdd(eventSeqId, 1); }
  int32_t GetCurrentEventSeqId() const { return eventSeqId; }
  void ResynEventSeqId(const model::events::BattleEvent& event);

  // Steps of the above, public for the battle client and tests.
  bool ValidateReceivedEventKey(const model::events::EventKey& key);
  bool AlreadyProcessedRejectedEvent(const model::events::EventKey& key);
  void UpdateMissEventLookup(const model::events::EventKey& key);
  // Moves from `event` only when it goes into the log.
  void InsertNewBattleEvent(BattleEventPtr&& event);
  bool RemoveBattleEvent(const model::events::BattleEvent& event);
  bool CalculateAndSetMinRevertEventTickNum(int32_t tick);
  // The tick's events in apply order; null when there are none.
  EventList* EventsAtTick(int32_t tick);

  // ---- snapshots and rollback
  // Keeps a copy of `progress`; its draw log is set aside during the copy
  // and put back, so `progress` ends as it came.
  void CreateSnapshot(model::BattleOngoingTO& progress);
  // The newest snapshot strictly before the tick, or null. Without its draw
  // log, as `snapshots` holds it.
  const model::BattleOngoingTO* GetSnapshot(int32_t tick) const;
  // The whole state the snapshot at `index` of `snapshots` stands for.
  model::BattleOngoingTO SnapshotState(size_t index) const;
  // Takes out the newest snapshot at or before the mark with every newer
  // one, and returns it to be re-simulated. Throws BattleModelError when
  // there is none.
  model::BattleOngoingTO RevertSnapshotTo(int32_t mark);
  bool NeedToDoRevertTicks() const { return minRevertEventTickNum >= 0; }
  void RevertTickComplete() { minRevertEventTickNum = -1; }

  // One live tick: first the pending rollback, then the tick itself.
  void Tick(TickRunner& runner);
  // Re-simulates from the snapshot at or before the mark up to the live tick
  // on a private view queue, installs the result and queues a resync.
  void ReverseTick(TickRunner& runner);
  // One tick of `progress` with its snapshot and counter; false when the
  // runner blocked it.
  bool TickWithoutRevertingCheck(model::BattleOngoingTO& progress, TickRunner& runner,
                                 ActionEventQueue& viewEvents);

  // Runs the action on the live state now and keeps it under the current
  // tick, so that a rollback to a snapshot before it runs it again at the
  // same point of the re-simulation: a state rolled back and re-simulated
  // then equals the one that saw the action live.
  void ApplyBetweenTicks(TickRunner& runner, BetweenTicksAction action);

  // Replaces the whole battle (a rejoin). The model then stands as one built
  // on the new state would: that state its only snapshot, no rollback
  // pending, collision worlds built over it, empty lookups and a new
  // StateInstall. A state that fails the state check is refused
  // (BattleModelError) and the old one kept.
  void SyncTOToCache(model::BattleTO newBattle);
  void SyncProgressTOToCache(model::BattleOngoingTO progress);
  // Marks the live state as put in from outside the runner's ticks: a new
  // value, unique in the process (never an address, which a later state may
  // reuse), at construction and at each sync. A runner that has not followed
  // this value yet puts what it derives from the state (the generator, the
  // path-finding map) in step before its next tick.
  uint64_t StateInstall() const { return stateInstall_; }

  // ---- queries for the presentation and the HUD
  int32_t GetCurrentTickNum() const { return battle.progress->tickNum; }
  model::TrelkTO* GetTrelkForPlayer(int32_t mappedPlayerId) const;
  model::HeroTO* GetBaseForPlayerId(int32_t mappedPlayerId) const;
  model::ProjectileTO* GetProjectileById(int32_t projectileId) const;
  model::HeroTO* LookupHeroForViewById(int32_t heroId) const;
  model::TrelkTO* LookupTrelkForViewById(int32_t trelkId) const;
  bool IsEnded() const {
    return battleStage == BattleStage::WaitingForResult ||
           battleStage == BattleStage::CalculatedResult;
  }
  bool IsInBoostPeriod() const;
  bool HasBoostPeriod() const { return mapTemplate->numberLastTicksBoost > 0; }
  bool IsLastMinute() const;
  // The local player's count, whoever is asked about.
  int32_t GetNumberOfRejectedEventsForPlayer(int32_t /*mappedPlayerId*/) const {
    return numberOfRejectedEvents;
  }
  std::string GetPlayerDisplayName(int32_t mappedPlayerId) const {
    return battle.initSettings->GetPlayerName(mappedPlayerId);
  }
  bool HasLocalPlayer() const { return localMappedPlayerId != kNoLocalPlayer; }

  // ---- state
  BattleEventLog events;
  EventKeySet localEventKeys;
  EventKeySet missedEvents;
  EventKeySet receivedEvents;
  EventKeySet rejectedEvents;
  std::map<int32_t, int32_t> lastReceivedEventIds;
  model::BattleTO battle;
  // Kept alive for the templates below.
  std::shared_ptr<const gameconfig::GameConfig> config;
  const gameconfig::MapLevelTemplate* mapLevelTemplate = nullptr;
  const gameconfig::MapTemplate* mapTemplate = nullptr;
  std::unique_ptr<CollisionRepository> staticCollisionRepository;
  std::unique_ptr<NGCollisionRepository> heroesCollisionRepository;
  std::unique_ptr<NGCollisionRepository> nonMovableCollisionRepository;
  std::unique_ptr<NGCollisionRepository> attackBlockingCollisionRepository;
  HeroLookup heroLookup;
  TrelkLookup trelkLookup;
  ObstacleLookup obstacleLookup;
  int32_t minRevertEventTickNum = -1;
  int32_t numberOfRejectedEvents = 0;
  // The states kept for rollback, each without its draw log: the log only
  // grows within a run, so one shared copy serves them all (see drawLog_).
  std::deque<model::BattleOngoingTO> snapshots;
  // The factory's tutorial slot, set by whoever builds the model of a
  // tutorial battle: each snapshot then keeps the machine's progress outside
  // the state beside it, and a rollback hands it back. Unset, a restored
  // machine starts its stage afresh.
  std::shared_ptr<TutorialService> tutorialService;
  // One entry per snapshot, in step with `snapshots` (null: nothing kept).
  std::deque<std::shared_ptr<const KeptTutorialProgress>> snapshotTutorialProgress;
  // The between-tick actions by the tick they followed, back to the oldest
  // snapshot (older ones can never be re-simulated).
  std::map<int32_t, std::vector<BetweenTicksAction>> betweenTicksActions;
  common::Counter snapshotCounter;
  std::optional<BattleTickConstants> tickConstants;
  ActionEventQueue actionEvents;
  int32_t snapshotCacheCapacity = kDefaultSnapshotCacheCapacity;
  int32_t snapshotBatchSize = kDefaultSnapshotBatchSize;
  // False: the ticks take no snapshots, and only the one of the starting
  // state (construction or sync) is kept, so a rollback re-simulates from
  // there. For a battle that never gets a late event (the headless
  // simulator); the states it ticks through are the same.
  bool takeTickSnapshots = true;
  LagHistogram localPlayerLagHistogram;
  LagHistogram opponentsPlayerLagHistogram;
  int32_t localMappedPlayerId = kNoLocalPlayer;
  BattleStage battleStage = BattleStage::Preparation;
  std::function<void(int32_t currentTick, const model::events::BattleEvent&)> OnReceivedBattleEvent;
  std::function<void(const model::events::BattleEvent&)> OnLostBattleEvent;
  BattleConfigHandler* battleConfigHandler;
  CollisionWorldBuilder* collisionWorldBuilder;
  int32_t quadTreeDefaultCapacity;
  bool isBattleResultDialogShown = false;
  int32_t eventSeqId = -1;
  // Registered by the battle client for its player-missing notice.
  std::function<void(const std::string& playerId, const std::string& battleId)>
      onPlayerNotFoundEvent;

 private:
  // What construction and a sync do with the live state (see SyncTOToCache).
  void StartFromLiveState();
  // `sharedLog`: the state's log is all of drawLog_ (not a copy of its own).
  model::BattleOngoingTO RevertSnapshotTo(int32_t mark,
                                          std::shared_ptr<const KeptTutorialProgress>& tutorial,
                                          bool& sharedLog);
  // Null event, absent key, negative seqId or a gap beyond the bound: logged.
  bool IsAcceptable(const BattleEventPtr& event) const;
  void AddLag(bool local, int32_t ticksLate);
  // Keeps an evicted snapshot (or a replaced state) for the storage of a
  // later one, up to half the cache.
  void KeepSpareSnapshot(model::BattleOngoingTO&& snapshot);
  // Appends a copy of `progress` to `snapshots` and its draw count to
  // snapshotDraws_.
  void StoreSnapshot(model::BattleOngoingTO& progress);
  // Makes drawLog_ begin with the log of `progress`; a snapshot whose draws
  // reach past where the two part takes its own copy first.
  void ShareDrawLog(const model::BattleOngoingTO& progress);
  // Shortens drawLog_ to `draws`, giving the snapshots that need more their
  // own copies.
  void CutDrawLog(size_t draws);
  // The snapshot's draws, put back into the state taken out of `snapshots`.
  void RestoreDrawLog(model::BattleOngoingTO& snapshot, size_t draws) const;

  // A snapshot's entry in snapshotDraws_ when it holds its own log.
  static constexpr size_t kOwnDrawLog = static_cast<size_t>(-1);

  uint64_t stateInstall_ = 0;
  std::vector<model::BattleOngoingTO> spareSnapshots_;
  // Kept from one rollback to the next: the re-run's private view queue, and
  // the box of the state the last rollback replaced, which holds the next
  // re-run's state (its contents went to spareSnapshots_).
  ActionEventQueue rerunViewEvents_;
  protobuf::Owned<model::BattleOngoingTO> spareProgress_;
  // The draws shared by the snapshots: snapshot i's log is the first
  // snapshotDraws_[i] of them.
  std::vector<model::RandomCallTO> drawLog_;
  std::deque<size_t> snapshotDraws_;
  // The state whose log is known to continue drawLog_ (its ticks only append
  // draws), so that its snapshots need not compare the shared part.
  const model::BattleOngoingTO* drawLogContinuedBy_ = nullptr;
};

// The rules of BattleModelHelper beyond the frame's (team ids, scheduling,
// the simulated player's events); stateless.
namespace battle_model_helper {

// -1 when the player has no team entry.
int32_t GetTeamId(int32_t mappedPlayerId,
                  const protobuf::KeyedMap<int32_t, model::PlayerTeamTO>& teams);
// Appends to the entry of the start tick, creating it when there is none.
void ScheduleActionInProgress(model::BattleOngoingTO& progress, int32_t startTick,
                              protobuf::Poly<model::action::ScheduledActionTO> action);

// The simulated player's events: key {player, 0}, never rejected.
BattleEventPtr CreateLocalChangheDirectionEvent(int32_t mappedPlayerId, model::Direction direction);
BattleEventPtr CreateLocalApplySpellEvent(int32_t mappedPlayerId,
                                          std::optional<std::string> spellTemplateId,
                                          int32_t heroId, int32_t tick,
                                          std::optional<LongPosition> aimPosition);
BattleEventPtr CreateLocalApplyTrelkSpellEvent(int32_t mappedPlayerId,
                                               std::optional<std::string> spellTemplateId,
                                               int32_t trelkId, int32_t tick);
BattleEventPtr CreateLocalApplyPowerUpEvent(int32_t mappedPlayerId, int32_t powerUpId,
                                            int32_t trelkId, int32_t tick);

}  // namespace battle_model_helper

}  // namespace trelk::simulation
