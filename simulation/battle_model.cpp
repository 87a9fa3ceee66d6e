/*
 * Holds the live state of a battle, files player events under their ticks and, when one arrives
 * for a tick already run, goes back to a snapshot and runs the ticks again. Filing a late event
 * only lowers minRevertEventTickNum; the rollback itself happens at the start of the next Tick.
 * ReverseTick rebuilds the state apart from the live one and installs it at the end. The lists
 * snapshots, snapshotDraws_ and snapshotTutorialProgress belong together by index and must grow
 * and shrink together. Random draws are kept once in drawLog_, of which a snapshot usually records
 * just a length, so that log is shortened through CutDrawLog.
 */
#include "simulation/battle_model.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <utility>

#include "foundation/common/int_math.h"
#include "foundation/common/logger.h"
#include "simulation/mode_hooks.h"
#include "simulation/state_validation.h"

namespace trelk::simulation {

using model::BattleOngoingTO;
using model::events::BattleEvent;
using model::events::EventKey;

namespace {

// Sequence number first, then player: the order in which events of one tick are applied.
struct OrderKey {
  int32_t seqId;
  int32_t mappedPlayerId;
};

OrderKey OrderKeyOf(const BattleEventPtr& e) {
  // Events without a key get the lowest values and sort to the front, so the comparison works for
  // null entries as well.
  if (!e || !e->eventKey) return {INT32_MIN, INT32_MIN};
  return {e->eventKey->seqId, e->eventKey->mappedPlayerId};
}

bool SameKey(const BattleEvent& e, const EventKey& key) {
  return e.eventKey && *e.eventKey == key;
}

const gameconfig::GameConfig& RequireConfig(const BattleConfigHandler& handler) {
  if (!handler.config) throw BattleModelError("battle model: no battle configuration");
  return *handler.config;
}

// Zero and negative settings count as not set: 0 gives the fallback, 1 stays 1.
int32_t OrDefault(int32_t value, int32_t fallback) { return value < 1 ? fallback : value; }

}  // namespace

// The order depends on the keys and not on arrival, so the same events give the same list however
// they came in. Sequence 3 of player 2 goes before sequence 4 of player 1, and after sequence 3 of
// player 1.
bool EventOrderLess::operator()(const BattleEventPtr& a, const BattleEventPtr& b) const {
  const OrderKey ka = OrderKeyOf(a);
  const OrderKey kb = OrderKeyOf(b);
  if (ka.seqId != kb.seqId) return ka.seqId < kb.seqId;
  return ka.mappedPlayerId < kb.mappedPlayerId;
}

void SortEventsOfTick(EventList& events) {
  // Filing keeps the lists in order, so this is mostly a check; a stable
  // insertion sort otherwise, as std::stable_sort asks the heap for a buffer.
  const EventOrderLess less;
  for (auto it = events.begin(); it != events.end(); ++it) {
    for (auto at = it; at != events.begin() && less(*at, *(at - 1)); --at)
      std::iter_swap(at, at - 1);
  }
}

void LagHistogram::AddLag(int32_t lag) {
  // A scaler of zero or less turns the histogram off, which also keeps the division below defined.
  if (scaler <= 0) return;
  if (lag > max) max = lag;
  // Zero stands for no lag so far, so that the first lag can become the minimum.
  if (lag < min || min == 0) min = lag;
  int32_t bucket = lag / scaler;
  // Buckets round up: with a scaler of 50, a lag of 100 falls into bucket 2 and a lag of 120 into
  // bucket 3.
  if (lag % scaler >= 1) ++bucket;
  Count(bucket);
}

// Buckets are listed in the order they first occur, and bucketIndex_ remembers each one's
// position. Removing or sorting entries of histogramData would break that index.
void LagHistogram::Count(int32_t bucket) {
  const auto [at, added] = bucketIndex_.try_emplace(bucket, histogramData.size());
  if (added) {
    histogramData.emplace_back(bucket, 1);
  } else {
    int32_t& count = histogramData[at->second].second;
    count = common::WrapAdd(count, 1);
  }
}

// Takes each bucket at its upper edge, so the result leans high. With a scaler of 50, three lags
// in bucket 2 and one in bucket 3 give (300 + 150) / 4 = 112. Without any lag it is -1.
int32_t LagHistogram::CalculateApproximateAverageLag() const {
  int64_t sum = 0;
  int64_t counted = 0;
  for (const auto& [bucket, count] : histogramData) {
    sum += int64_t{bucket} * scaler * count;
    counted += count;
  }
  return counted == 0 ? -1 : static_cast<int32_t>(sum / counted);
}

// ---------------------------------------------------------------- construction

BattleModel::BattleModel(model::BattleTO battle_, BattleConfigHandler& battleConfigHandler_,
                         const std::optional<std::string>& localPlayerId,
                         CollisionWorldBuilder& collisionWorldBuilder_,
                         int32_t quadTreeDefaultCapacity_)
    : battle(std::move(battle_)),
      config(battleConfigHandler_.config),
      snapshotCounter(kDefaultSnapshotBatchSize),
      localPlayerLagHistogram(0),
      opponentsPlayerLagHistogram(0),
      battleConfigHandler(&battleConfigHandler_),
      collisionWorldBuilder(&collisionWorldBuilder_),
      quadTreeDefaultCapacity(quadTreeDefaultCapacity_) {
  // Has to come before the settings are dereferenced here and the progress in StartFromLiveState.
  if (std::optional<std::string> problem = FindBattleStateProblem(battle)) {
    throw BattleModelError("battle model: " + *problem);
  }
  const gameconfig::GameConfig& gameConfig = RequireConfig(battleConfigHandler_);
  model::BattleInitTO& init = *battle.initSettings;

  // A local player who is not in the battle is no error: the model then only watches.
  if (model::BattlePlayerInitTO* local = init.GetPlayerById(localPlayerId)) {
    localMappedPlayerId = local->mappedPlayerId;
  } else {
    common::MWLogger::Warn("battle model: local player ", localPlayerId.value_or(""),
                           " is not in battle ", init.battleId.value_or(""), "; watching");
  }

  mapLevelTemplate = gameConfig.GetMapLevelById(init.mapLevelTemplateId);
  if (mapLevelTemplate == nullptr) {
    throw BattleModelError("battle model: no map level " + init.mapLevelTemplateId.value_or(""));
  }
  mapTemplate = gameConfig.MapById(mapLevelTemplate->mapId);
  if (mapTemplate == nullptr) {
    throw BattleModelError("battle model: no map " + mapLevelTemplate->mapId.value_or(""));
  }

  const gameconfig::RootConfig* root = battleConfigHandler_.Root();
  // The battle configuration is optional. Without it the scaler is 0, which turns both histograms
  // off, and the tick interval is 0.
  const gameconfig::BattleConfig* battleConfig =
      root != nullptr && root->battleConfig ? root->battleConfig.get() : nullptr;
  const int32_t lagScaler = battleConfig != nullptr ? battleConfig->lagHistogramScaler : 0;
  localPlayerLagHistogram = LagHistogram(lagScaler);
  opponentsPlayerLagHistogram = LagHistogram(lagScaler);

  // Both sizes must be set before StartFromLiveState, which takes the first snapshot and restarts
  // the counter with them.
  snapshotCacheCapacity = OrDefault(mapTemplate->snapshotCacheCapacity, kDefaultSnapshotCacheCapacity);
  snapshotBatchSize = OrDefault(mapTemplate->snapshotBatchSize, kDefaultSnapshotBatchSize);
  snapshotCounter = common::Counter(snapshotBatchSize);

  // Depends on the map alone, so it is built once here, while the other collision worlds are
  // rebuilt whenever a new state is put in.
  staticCollisionRepository =
      collisionWorldBuilder_.CreateStaticCollisionRepository(*mapTemplate, quadTreeDefaultCapacity);
  StartFromLiveState();

  // Is given the init settings and the static collision world, so both must exist by now.
  // SyncTOToCache has to renew the settings pointer when it replaces the battle.
  tickConstants.emplace(battleConfig != nullptr ? battleConfig->battleTickIntervalMs : 0, init,
                        mapLevelTemplate, *mapTemplate, staticCollisionRepository.get(),
                        quadTreeDefaultCapacity, localMappedPlayerId);
}

namespace {

// One count for the whole process, starting at 1, so two models do not get the same number either.
// The atomic allows calls from several threads.
uint64_t NextStateInstall() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}

}  // namespace

// Forgets the history of the former state and builds everything derived from the new one. Filed
// events and the sets of received keys are kept.
void BattleModel::StartFromLiveState() {
  snapshots.clear();
  snapshotDraws_.clear();
  drawLog_.clear();
  // The log's owner is recognised by its address, and a new state may lie at the old address;
  // without this reset it could pass for the continued one.
  drawLogContinuedBy_ = nullptr;
  snapshotTutorialProgress.clear();
  betweenTicksActions.clear();
  // -1 means that no rollback is waiting. A mark left from the former state would ask for a
  // snapshot that no longer exists.
  minRevertEventTickNum = -1;
  snapshotCounter = common::Counter(snapshotBatchSize);
  BattleOngoingTO& progress = *battle.progress;
  // The first snapshot gives later rollbacks a state to start from.
  CreateSnapshot(progress);
  nonMovableCollisionRepository = collisionWorldBuilder->CreateNonMovableCollisionRepository(
      *mapTemplate, *battleConfigHandler, progress, quadTreeDefaultCapacity);
  heroesCollisionRepository = collisionWorldBuilder->CreateHeroesCollisionRepository(
      *mapTemplate, *battleConfigHandler, progress, quadTreeDefaultCapacity);
  attackBlockingCollisionRepository = collisionWorldBuilder->CreateAttackBlockingCollisionRepository(
      *mapTemplate, progress, quadTreeDefaultCapacity);
  // The lookups hand out pointers to heroes, chains and obstacles, which must not outlive the
  // state they lead into.
  heroLookup.clear();
  trelkLookup.clear();
  obstacleLookup.clear();
  stateInstall_ = NextStateInstall();
}

// ---------------------------------------------------------------- events

bool BattleModel::IsAcceptable(const BattleEventPtr& event) const {
  // Runs before a received event leaves any trace, so a refused one does not use up its key.
  if (!event || !event->eventKey) {
    common::MWLogger::Error(1, "battle event refused: no event key");
    return false;
  }
  const EventKey& k = *event->eventKey;
  if (k.seqId < 0) {
    common::MWLogger::Error(1, "battle event refused: negative seqId ", k.seqId, " of player ",
                            k.mappedPlayerId);
    return false;
  }
  auto it = lastReceivedEventIds.find(k.mappedPlayerId);
  const int64_t last = it == lastReceivedEventIds.end() ? -1 : it->second;
  // Counts the numbers left out between the last one and this: after 10, number 15 leaves out
  // four. The difference is taken in 64 bits because the largest seqId minus -1 does not fit into
  // 32.
  if (static_cast<int64_t>(k.seqId) - last - 1 > kMaxMissedEventGap) {
    common::MWLogger::Error(1, "battle event refused: seqId ", k.seqId, " of player ",
                            k.mappedPlayerId, " is too far ahead of ", last);
    return false;
  }
  return true;
}

void BattleModel::AddLocalBattleEvent(BattleEventPtr event) {
  if (!event || !event->eventKey) {
    common::MWLogger::Error(1, "local battle event without a key");
    return;
  }
  const EventKey key = *event->eventKey;
  // Also records the key, so that the same event coming back later is recognised in
  // FileBattleEvent as known.
  if (!ValidateReceivedEventKey(key)) return;
  if (OnReceivedBattleEvent) OnReceivedBattleEvent(GetCurrentTickNum(), *event);
  // The key is noted as local only after the insertion, because InsertNewBattleEvent drops events
  // whose key is already among the local ones.
  InsertNewBattleEvent(std::move(event));
  localEventKeys.insert(key);
}

// False means refused or lost; a duplicate gives true, as there is nothing left to do. The event
// is moved from only if it gets as far as the insertion.
bool BattleModel::FileBattleEvent(BattleEventPtr& event) {
  if (!IsAcceptable(event)) return false;
  const EventKey key = *event->eventKey;
  const bool local = key.mappedPlayerId == localMappedPlayerId;
  const int32_t current = GetCurrentTickNum();
  const int32_t tick = event->tickNum;

  if (event->rejected) {
    // Rejections have a set of their own, since the event they concern has usually used the same
    // key already.
    if (AlreadyProcessedRejectedEvent(key)) return true;
  } else if (!ValidateReceivedEventKey(key)) {
    // AddLocalBattleEvent does not touch the record of missed numbers, so the returning copy of a
    // local event brings it up to date.
    if (local) UpdateMissEventLookup(key);
    return true;
  }
  if (OnReceivedBattleEvent) OnReceivedBattleEvent(current, *event);

  if (event->rejected) {
    if (local) numberOfRejectedEvents = common::WrapAdd(numberOfRejectedEvents, 1);
    UpdateMissEventLookup(key);
    // If the event was not filed, it cannot have acted and nothing needs to be undone.
    if (!RemoveBattleEvent(*event)) return true;
    if (tick < current) {
      AddLag(local, common::WrapSub(current, tick));
      // The event already acted on the state; without a snapshot to go back
      // to, its effect would stay.
      if (!CalculateAndSetMinRevertEventTickNum(tick)) {
        if (OnLostBattleEvent) OnLostBattleEvent(*event);
        return false;
      }
    } else if (GetSnapshot(tick) != nullptr) {
      CalculateAndSetMinRevertEventTickNum(tick);
    }
    return true;
  }

  UpdateMissEventLookup(key);
  // At tick 120 an event for 115 is 5 ticks late. It is filed only if a rollback can reach its
  // tick; otherwise it is reported as lost.
  if (tick < current) {
    AddLag(local, common::WrapSub(current, tick));
    if (!CalculateAndSetMinRevertEventTickNum(tick)) {
      if (OnLostBattleEvent) OnLostBattleEvent(*event);
      return false;
    }
  }
  InsertNewBattleEvent(std::move(event));
  return true;
}

// Screens out duplicates as FileBattleEvent does, but compares no ticks: it records no lag and
// asks for no rollback. A rejection is only noted here; no filed event is removed.
bool BattleModel::AddBattleEventBeforeRejoin(BattleEventPtr event) {
  if (!IsAcceptable(event)) return false;
  const EventKey key = *event->eventKey;
  if (event->rejected) {
    if (AlreadyProcessedRejectedEvent(key)) return true;
  } else if (!ValidateReceivedEventKey(key)) {
    return true;
  }
  if (OnReceivedBattleEvent) OnReceivedBattleEvent(0, *event);
  if (event->rejected) {
    if (key.mappedPlayerId == localMappedPlayerId) {
      numberOfRejectedEvents = common::WrapAdd(numberOfRejectedEvents, 1);
    }
    UpdateMissEventLookup(key);
    return true;
  }
  UpdateMissEventLookup(key);
  InsertNewBattleEvent(std::move(event));
  return true;
}

// Raises the local number to the highest one seen and never lowers it: from 4, an event with 9
// gives 9, and one with 3 then changes nothing.
void BattleModel::ResynEventSeqId(const BattleEvent& event) {
  if (event.eventKey && event.eventKey->mappedPlayerId == localMappedPlayerId) {
    eventSeqId = std::max(eventSeqId, event.eventKey->seqId);
  }
}

// Not a mere check: it records the key and is true only the first time, so asking twice for one
// event would turn it away as a duplicate.
bool BattleModel::ValidateReceivedEventKey(const EventKey& key) {
  return receivedEvents.insert(key).second;
}

// Records the key as well, but with the opposite answer: false the first time, true afterwards.
bool BattleModel::AlreadyProcessedRejectedEvent(const EventKey& key) {
  return !rejectedEvents.insert(key).second;
}

void BattleModel::UpdateMissEventLookup(const EventKey& key) {
  // A player not seen before starts at -1, so a first event with number 2 marks 0 and 1 as missed.
  auto [it, inserted] = lastReceivedEventIds.try_emplace(key.mappedPlayerId, -1);
  const int32_t last = it->second;
  // The events taken in were checked already; this keeps a direct call from
  // filling billions of keys.
  if (key.seqId < 0 || static_cast<int64_t>(key.seqId) - last - 1 > kMaxMissedEventGap) return;
  missedEvents.erase(key);
  // From last 4, number 8 marks 5, 6 and 7 as missed. If 6 comes later it is taken off the list,
  // this loop does nothing, and the last number stays 8.
  for (int64_t s = static_cast<int64_t>(last) + 1; s < key.seqId; ++s) {
    missedEvents.emplace(key.mappedPlayerId, static_cast<int32_t>(s));
  }
  it->second = std::max(last, key.seqId);
}

void BattleModel::InsertNewBattleEvent(BattleEventPtr&& event) {
  if (!event || !event->eventKey || localEventKeys.count(*event->eventKey) != 0) return;
  EventList& list = events[event->tickNum];
  // Puts the event behind those with an equal key, which keeps the list sorted as SortEventsOfTick
  // expects.
  auto at = std::upper_bound(list.begin(), list.end(), event, EventOrderLess{});
  list.insert(at, std::move(event));
}

bool BattleModel::RemoveBattleEvent(const BattleEvent& event) {
  if (!event.eventKey) return false;
  // Only the list of the given tick is searched, so a rejection must name the tick under which the
  // event was filed.
  auto entry = events.find(event.tickNum);
  if (entry == events.end()) return false;
  EventList& list = entry->second;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (*it && SameKey(**it, *event.eventKey)) {
      list.erase(it);
      return true;
    }
  }
  return false;
}

bool BattleModel::CalculateAndSetMinRevertEventTickNum(int32_t tick) {
  if (GetSnapshot(tick) != nullptr) {
    // The earliest mark wins, as one rollback then covers all late events: after 90, a mark of 95
    // changes nothing and one of 80 replaces it.
    if (minRevertEventTickNum == -1 || minRevertEventTickNum > tick) minRevertEventTickNum = tick;
    return true;
  }
  const int32_t oldest = snapshots.empty() ? 0 : snapshots.front().tickNum;
  const int32_t newest = snapshots.empty() ? 0 : snapshots.back().tickNum;
  common::MWLogger::Error(1, "expected event tick: ", tick, ", current tick: ", GetCurrentTickNum(),
                          ", snapshot: (", oldest, ",", newest, "), snapshots size: ",
                          static_cast<int32_t>(snapshots.size()));
  return false;
}

// Null when nothing was ever filed for the tick. The list can also be empty, since removing an
// event leaves its entry in place.
EventList* BattleModel::EventsAtTick(int32_t tick) {
  auto it = events.find(tick);
  return it == events.end() ? nullptr : &it->second;
}

void BattleModel::AddLag(bool local, int32_t ticksLate) {
  // The histograms count milliseconds: 5 ticks of 20 ms are a lag of 100.
  const int32_t ms = common::WrapMul(ticksLate, tickConstants->tickIntervalMs);
  (local ? localPlayerLagHistogram : opponentsPlayerLagHistogram).AddLag(ms);
}

// ---------------------------------------------------------------- snapshots and rollback

void BattleModel::KeepSpareSnapshot(BattleOngoingTO&& snapshot) {
  // Enough for one eviction at an even capacity: 10 allows 6 spares, and CreateSnapshot evicts 6.
  // Anything beyond that is dropped.
  const auto most = static_cast<size_t>(std::max(snapshotCacheCapacity / 2 + 1, 1));
  if (spareSnapshots_.size() < most) spareSnapshots_.push_back(std::move(snapshot));
}

namespace {

bool SameDraw(const model::RandomCallTO& a, const model::RandomCallTO& b) {
  return a.seqId == b.seqId && a.inRange == b.inRange && a.min == b.min && a.max == b.max;
}

}  // namespace

// Shortens the shared log without harming snapshots that need its end; these first get a copy of
// their own. Cutting 40 draws to 30 gives a snapshot with 35 its own list, while one with 20 goes
// on sharing.
void BattleModel::CutDrawLog(size_t draws) {
  if (draws >= drawLog_.size()) return;
  // Both lists must have the same length here, so callers either change neither or both before the
  // call.
  for (size_t i = 0; i < snapshots.size(); ++i) {
    const size_t own = snapshotDraws_[i];
    if (own == kOwnDrawLog || own <= draws) continue;
    snapshots[i].randomCalls.assign(drawLog_.begin(),
                                    drawLog_.begin() + static_cast<std::ptrdiff_t>(own));
    snapshotDraws_[i] = kOwnDrawLog;
  }
  drawLog_.resize(draws);
}

// Afterwards drawLog_ equals the draws of this state, so its length is all a new snapshot needs to
// record.
void BattleModel::ShareDrawLog(const BattleOngoingTO& progress) {
  const std::vector<model::RandomCallTO>& log = progress.randomCalls;
  size_t same = std::min(drawLog_.size(), log.size());
  // A continued log is checked only where cheap: its length and the last
  // shared draw. Any other state is compared draw by draw.
  const bool continued = &progress == drawLogContinuedBy_ && log.size() >= drawLog_.size() &&
                         (same == 0 || SameDraw(drawLog_[same - 1], log[same - 1]));
  if (!continued) {
    const size_t common = same;
    same = 0;
    while (same < common && SameDraw(drawLog_[same], log[same])) ++same;
    // The state has taken another course from here on; draws past the common beginning belong to
    // older snapshots only.
    CutDrawLog(same);
  }
  // Adds just the new draws: with 30 shared and 34 in the state, the last 4.
  drawLog_.insert(drawLog_.end(), log.begin() + static_cast<std::ptrdiff_t>(same), log.end());
  drawLogContinuedBy_ = &progress;
}

// Adds to snapshots and snapshotDraws_ only; the caller must add the matching tutorial progress.
void BattleModel::StoreSnapshot(BattleOngoingTO& progress) {
  ShareDrawLog(progress);
  // The copy leaves the log out: set aside, it is put back whatever happens.
  std::vector<model::RandomCallTO> log = std::move(progress.randomCalls);
  // A moved-from vector is not guaranteed to be empty, and the copy must not contain any draws.
  progress.randomCalls.clear();
  // The destructor also runs when copying throws, so the state gets its draws back in that case
  // too.
  struct PutBack {
    BattleOngoingTO& progress;
    std::vector<model::RandomCallTO>& log;
    ~PutBack() { progress.randomCalls = std::move(log); }
  } putBack{progress, log};
  // Added before the copy and taken back if that fails, so both lists keep the same length.
  snapshotDraws_.push_back(drawLog_.size());
  try {
    if (spareSnapshots_.empty()) {
      snapshots.push_back(progress);
    } else {
      // Copied over an evicted snapshot, whose lists and strings keep their
      // storage.
      snapshots.push_back(std::move(spareSnapshots_.back()));
      spareSnapshots_.pop_back();
      try {
        snapshots.back() = progress;
      } catch (...) {
        // The spare is already in the list with outdated contents; after a failed copy it must not
        // remain there as a snapshot.
        snapshots.pop_back();
        throw;
      }
    }
  } catch (...) {
    snapshotDraws_.pop_back();
    throw;
  }
}

// Snapshots that share the log are stored without draws and get them back here. This needs the log
// to still hold at least that many.
void BattleModel::RestoreDrawLog(BattleOngoingTO& snapshot, size_t draws) const {
  if (draws == kOwnDrawLog) return;
  snapshot.randomCalls.assign(drawLog_.begin(),
                              drawLog_.begin() + static_cast<std::ptrdiff_t>(draws));
}

void BattleModel::CreateSnapshot(BattleOngoingTO& progress) {
  const auto count = static_cast<int64_t>(snapshots.size());
  if (count >= snapshotCacheCapacity) {
    // Half at once, so eviction is paid once per half capacity.
    const int64_t drop = std::min(count, count - snapshotCacheCapacity / 2 + 1);
    // Moved out before the erase below, so that their storage can be used again.
    for (int64_t i = 0; i < drop; ++i) KeepSpareSnapshot(std::move(snapshots[static_cast<size_t>(i)]));
    snapshots.erase(snapshots.begin(), snapshots.begin() + drop);
    snapshotDraws_.erase(snapshotDraws_.begin(), snapshotDraws_.begin() + drop);
    snapshotTutorialProgress.erase(snapshotTutorialProgress.begin(),
                                   snapshotTutorialProgress.begin() + drop);
  }
  StoreSnapshot(progress);
  snapshotTutorialProgress.push_back(KeepTutorialProgress(tutorialService.get(), progress));
  // An action at the oldest snapshot's tick is already inside it.
  betweenTicksActions.erase(betweenTicksActions.begin(),
                            betweenTicksActions.upper_bound(snapshots.front().tickNum));
}

// Searches from the newest back and takes the first one strictly before the tick: for tick 100, a
// snapshot at 100 does not count but one at 99 does.
const BattleOngoingTO* BattleModel::GetSnapshot(int32_t tick) const {
  for (auto it = snapshots.rbegin(); it != snapshots.rend(); ++it) {
    if (it->tickNum < tick) return &*it;
  }
  return nullptr;
}

// Returns a complete copy including the draws; an index out of range throws.
BattleOngoingTO BattleModel::SnapshotState(size_t index) const {
  BattleOngoingTO state = snapshots.at(index);
  RestoreDrawLog(state, snapshotDraws_.at(index));
  return state;
}

BattleOngoingTO BattleModel::RevertSnapshotTo(int32_t mark) {
  std::shared_ptr<const KeptTutorialProgress> tutorial;
  bool sharedLog = false;
  return RevertSnapshotTo(mark, tutorial, sharedLog);
}

// Takes out the newest snapshot at or before the mark and removes all later ones. With snapshots
// at 90, 100 and 110, a mark of 100 returns the one at 100 and leaves 90. Unlike GetSnapshot it
// accepts the mark's own tick.
BattleOngoingTO BattleModel::RevertSnapshotTo(int32_t mark,
                                              std::shared_ptr<const KeptTutorialProgress>& tutorial,
                                              bool& sharedLog) {
  auto found = snapshots.end();
  for (auto it = snapshots.end(); it != snapshots.begin();) {
    --it;
    if (it->tickNum <= mark) {
      found = it;
      break;
    }
  }
  // Thrown before anything is changed, so the snapshots are still whole.
  if (found == snapshots.end()) {
    throw BattleModelError("no snapshot at or before tick " + std::to_string(mark));
  }
  const auto index = found - snapshots.begin();
  BattleOngoingTO progress = std::move(*found);
  const size_t draws = snapshotDraws_[static_cast<size_t>(index)];
  RestoreDrawLog(progress, draws);
  tutorial = snapshotTutorialProgress[static_cast<size_t>(index)];
  for (auto it = found + 1; it != snapshots.end(); ++it) KeepSpareSnapshot(std::move(*it));
  snapshots.erase(found, snapshots.end());
  snapshotDraws_.erase(snapshotDraws_.begin() + index, snapshotDraws_.end());
  snapshotTutorialProgress.erase(snapshotTutorialProgress.begin() + index,
                                 snapshotTutorialProgress.end());
  // The re-run draws anew after the snapshot; what the shared log holds past
  // it belongs to the run being undone.
  sharedLog = draws != kOwnDrawLog;
  if (sharedLog) CutDrawLog(draws);
  snapshotCounter.SetCount(common::WrapSub(progress.tickNum, 1));
  // If the only snapshot was taken out, it goes back in; otherwise the next late event would find
  // nothing to return to.
  if (snapshots.empty()) {
    // Kept again as it was: the copy taken out has no tutorial progress of
    // its own.
    StoreSnapshot(progress);
    snapshotTutorialProgress.push_back(tutorial);
  }
  return progress;
}

// One tick on the given state, live or re-run, without looking for a waiting rollback, so a re-run
// cannot start another. False means the tick was blocked and not run.
bool BattleModel::TickWithoutRevertingCheck(BattleOngoingTO& progress, TickRunner& runner,
                                            ActionEventQueue& viewEvents) {
  if (runner.IsTickBlocked(*this, progress, viewEvents)) return false;
  // The snapshot is taken before the tick runs. The counter is asked first, so it starts over even
  // while snapshots are switched off.
  if (snapshotCounter.ResetAtThreshold() && takeTickSnapshots) CreateSnapshot(progress);
  runner.RunTick(*this, progress, viewEvents);
  snapshotCounter.Increase();
  return true;
}

// Works on a state of its own, so the live one stays in place until the re-run is finished, also
// when the runner throws. With a mark of 95, a snapshot at 90 and the live tick 100, ticks are run
// again from 90 until 100 is reached.
void BattleModel::ReverseTick(TickRunner& runner) {
  // What the re-run queues is never shown.
  ActionEventQueue& rerunViewEvents = rerunViewEvents_;
  rerunViewEvents.Clear();
  const int32_t liveTick = GetCurrentTickNum();
  // On the heap from the start, so that what the runner builds over it stays
  // valid once it is installed.
  std::shared_ptr<const KeptTutorialProgress> tutorial;
  bool sharedLog = false;
  protobuf::Owned<BattleOngoingTO> rerun = std::move(spareProgress_);
  rerun = RevertSnapshotTo(minRevertEventTickNum, tutorial, sharedLog);
  BattleOngoingTO& progress = *rerun;
  // A state restored from the shared log continues it, which permits the cheap check in
  // ShareDrawLog. One with its own draws has to be compared in full.
  drawLogContinuedBy_ = sharedLog ? &progress : nullptr;
  // After the move onto the heap, which drops what a machine holds outside
  // the state.
  RestoreTutorialProgress(tutorialService.get(), progress, tutorial.get());
  runner.OnSnapshotRestored(*this, progress);
  // The restored snapshot already holds what was done right after its tick.
  try {
    while (progress.tickNum < liveTick) {
      const int32_t before = progress.tickNum;
      // A blocked tick or one that does not advance ends the loop, which would otherwise never
      // finish.
      if (!TickWithoutRevertingCheck(progress, runner, rerunViewEvents) ||
          progress.tickNum == before) {
        break;
      }
      // Actions taken between ticks are not events, so they are repeated here at the tick after
      // which they were first done.
      if (auto it = betweenTicksActions.find(progress.tickNum); it != betweenTicksActions.end()) {
        for (const BetweenTicksAction& action : it->second) {
          runner.RunBetweenTicks(*this, progress, rerunViewEvents, action);
        }
      }
    }
  } catch (...) {
    // The re-run goes; its snapshots stay, and the live state no longer
    // continues the shared log.
    drawLogContinuedBy_ = nullptr;
    throw;
  }
  // A re-run that stopped short is logged but installed all the same.
  if (progress.tickNum != liveTick) {
    common::MWLogger::Error(1, "progress tick: ", progress.tickNum, ", latestCurrentTick:",
                            liveTick);
  }
  minRevertEventTickNum = -1;
  rerunViewEvents.Clear();
  // The state replaced is storage for the next snapshot, its box for the
  // next re-run.
  if (battle.progress) KeepSpareSnapshot(std::move(*battle.progress));
  spareProgress_ = std::move(battle.progress);
  battle.progress = std::move(rerun);
  // Queued in the live queue: the view has seen nothing of the re-run and must take up the new
  // state.
  actionEvents.Enqueue<ResyncViewEvent>();
  // Comes last, so that the runner finds the new state already in place.
  runner.OnRevertInstalled(*this);
}

// Acts on the live state at once and is recorded under the current tick, so that ReverseTick can
// repeat it. An empty action is ignored.
void BattleModel::ApplyBetweenTicks(TickRunner& runner, BetweenTicksAction action) {
  if (!action) return;
  runner.RunBetweenTicks(*this, *battle.progress, actionEvents, action);
  betweenTicksActions[GetCurrentTickNum()].push_back(std::move(action));
}

void BattleModel::Tick(TickRunner& runner) {
  // Goes first, so that the new tick builds on the corrected state.
  if (NeedToDoRevertTicks()) ReverseTick(runner);
  TickWithoutRevertingCheck(*battle.progress, runner, actionEvents);
}

void BattleModel::SyncTOToCache(model::BattleTO newBattle) {
  // Checks the argument before anything is replaced, so a faulty battle leaves the model as it
  // was.
  if (std::optional<std::string> problem = FindBattleStateProblem(newBattle)) {
    throw BattleModelError("battle model: " + *problem);
  }
  battle = std::move(newBattle);
  // The old settings went with the old battle, so the pointer and the copied duration must be
  // renewed. The map and its static collision world stay those chosen at construction.
  tickConstants->battleInitSettings = battle.initSettings.get();
  tickConstants->durationInTicks = battle.initSettings->durationInTicks;
  StartFromLiveState();
}

// Replaces the progress alone and checks it against the settings already held, so the pointer in
// tickConstants remains valid.
void BattleModel::SyncProgressTOToCache(BattleOngoingTO progress) {
  if (std::optional<std::string> problem = FindProgressProblem(*battle.initSettings, progress)) {
    throw BattleModelError("battle model: " + *problem);
  }
  battle.progress = std::move(progress);
  StartFromLiveState();
}

// ---------------------------------------------------------------- queries

model::TrelkTO* BattleModel::GetTrelkForPlayer(int32_t mappedPlayerId) const {
  // The pointer leads into the live state and must not be kept across a Tick or a sync, which may
  // install another state.
  for (model::TrelkTO& t : battle.progress->trelks) {
    if (t.mappedPlayerId == mappedPlayerId) return &t;
  }
  return nullptr;
}

model::HeroTO* BattleModel::GetBaseForPlayerId(int32_t mappedPlayerId) const {
  for (model::HeroTO& b : battle.progress->bases) {
    if (b.mappedPlayerId == mappedPlayerId) return &b;
  }
  return nullptr;
}

model::ProjectileTO* BattleModel::GetProjectileById(int32_t projectileId) const {
  for (model::ProjectileTO& p : battle.progress->projectiles) {
    if (p.projectileId == projectileId) return &p;
  }
  return nullptr;
}

model::HeroTO* BattleModel::LookupHeroForViewById(int32_t heroId) const {
  return heroLookup.Find(heroId);
}

model::TrelkTO* BattleModel::LookupTrelkForViewById(int32_t trelkId) const {
  return trelkLookup.Find(trelkId);
}

// With 3600 ticks and a boost of 600, true from tick 3000 on, and still true once the duration has
// passed.
bool BattleModel::IsInBoostPeriod() const {
  return common::WrapSub(mapTemplate->battleDurationInTicks, GetCurrentTickNum()) <=
         mapTemplate->numberLastTicksBoost;
}

// Strictly less, unlike the boost: with exactly kLastMinuteTicks left it is still false.
bool BattleModel::IsLastMinute() const {
  return common::WrapSub(mapTemplate->battleDurationInTicks, GetCurrentTickNum()) <
         kLastMinuteTicks;
}

// ---------------------------------------------------------------- helpers

namespace battle_model_helper {

// Players without a team all get -1, so equal results do not prove that two players are on one
// team.
int32_t GetTeamId(int32_t mappedPlayerId,
                  const protobuf::KeyedMap<int32_t, model::PlayerTeamTO>& teams) {
  const model::PlayerTeamTO* team = teams.Find(mappedPlayerId);
  return team != nullptr ? team->teamId : -1;
}

// Actions for the same tick share one entry and keep the order in which they were scheduled.
void ScheduleActionInProgress(BattleOngoingTO& progress, int32_t startTick,
                              protobuf::Poly<model::action::ScheduledActionTO> action) {
  if (model::action::ScheduledActionsTO* entry = progress.scheduledActions.Find(startTick)) {
    entry->actions.push_back(std::move(action));
    return;
  }
  model::action::ScheduledActionsTO entry;
  entry.startingTickNum = startTick;
  entry.actions.push_back(std::move(action));
  progress.scheduledActions.Add(startTick, std::move(entry));
}

namespace {

// The sequence number is 0 for all of these events. Two for the same player therefore have equal
// keys, and AddLocalBattleEvent would take only the first.
template <class E>
E Keyed(int32_t mappedPlayerId, int32_t tick) {
  E e;
  e.tickNum = tick;
  e.eventKey = EventKey(mappedPlayerId, 0);
  return e;
}

}  // namespace

// Has no tick parameter: the event is made for tick 0, while the other kinds here take theirs from
// the caller.
BattleEventPtr CreateLocalChangheDirectionEvent(int32_t mappedPlayerId,
                                                model::Direction direction) {
  auto e = Keyed<model::events::ChangeDirectionEvent>(mappedPlayerId, 0);
  e.direction = direction;
  return BattleEventPtr(std::move(e));
}

BattleEventPtr CreateLocalApplySpellEvent(int32_t mappedPlayerId,
                                          std::optional<std::string> spellTemplateId,
                                          int32_t heroId, int32_t tick,
                                          std::optional<LongPosition> aimPosition) {
  auto e = Keyed<model::events::ApplySpellEvent>(mappedPlayerId, tick);
  e.spellTemplateId = std::move(spellTemplateId);
  e.heroId = heroId;
  // Without a position the field stays empty, and applying the event passes a null aim to the
  // spell caster.
  if (aimPosition) e.aimPosition = *aimPosition;
  return BattleEventPtr(std::move(e));
}

BattleEventPtr CreateLocalApplyTrelkSpellEvent(int32_t mappedPlayerId,
                                               std::optional<std::string> spellTemplateId,
                                               int32_t trelkId, int32_t tick) {
  auto e = Keyed<model::events::ApplyTrelkSpellEvent>(mappedPlayerId, tick);
  e.spellTemplateId = std::move(spellTemplateId);
  e.trelkId = trelkId;
  return BattleEventPtr(std::move(e));
}

BattleEventPtr CreateLocalApplyPowerUpEvent(int32_t mappedPlayerId, int32_t powerUpId,
                                            int32_t trelkId, int32_t tick) {
  auto e = Keyed<model::events::ApplyPowerUpEvent>(mappedPlayerId, tick);
  e.powerUpId = powerUpId;
  e.trelkId = trelkId;
  return BattleEventPtr(std::move(e));
}

}  // namespace battle_model_helper

}  // namespace trelk::simulation
