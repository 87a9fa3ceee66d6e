// The per-battle frame every rule runs in: the constants fixed for the whole
// battle, the per-tick process context with its id lookups, the two small
// pools, the configuration holder, and the interfaces through which the
// collision world reaches services that are built above it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/common/quad_tree.h"
#include "gameconfig/game_config.h"
#include "model/battle_state.h"
#include "simulation/view_events.h"

// The client's services stand outside any namespace; the configuration
// already names these two there.
class BattleRepositoryFactory;

// Translations by key, served by the client shell.
class LocalisationRepository {
 public:
  static constexpr const char* kInvalidText = "Invalid Text";
  virtual ~LocalisationRepository() = default;
  // kInvalidText for a null key or one without a translation.
  virtual std::string GetTranslation(const std::optional<std::string>& key) const = 0;
};

namespace trelk::simulation {
using ::BattleRepositoryFactory;
using ::LocalisationRepository;
class CollisionRepository;
class NGCollisionRepository;
}  // namespace trelk::simulation

namespace trelk::model {

// Values fixed for the whole battle.
class BattleTickConstants {
 public:
  BattleTickConstants(int32_t tickIntervalMs, const BattleInitTO& battleInitSettings,
                      const gameconfig::MapLevelTemplate* mapLevelTemplate,
                      const gameconfig::MapTemplate& mapTemplate,
                      simulation::CollisionRepository* staticCollisionRepository,
                      int32_t quadTreeDefaultCapacity, int32_t localMappedPlayerId);

  const BattleInitTO* battleInitSettings;
  int32_t tickIntervalMs;
  int32_t durationInTicks;
  simulation::CollisionRepository* staticCollisionRepository;
  const gameconfig::MapTemplate* mapTemplate;
  const gameconfig::MapLevelTemplate* mapLevelTemplate;
  int32_t localMappedPlayerId;
  int32_t quadTreeDefaultCapacity;
  // durationInTicks - 3000 / tickIntervalMs; a zero interval subtracts 0.
  int32_t battleCountDownTick;
};

}  // namespace trelk::model

namespace trelk::simulation {

using model::BattleTickConstants;

// Where a record stood in the state's lists when it was last found: the list
// (chains, bases, towers for heroes; one list otherwise) and the index in it.
struct LookupPlace {
  static constexpr uint32_t kUnknown = UINT32_MAX;
  uint32_t list = kUnknown;
  uint32_t index = kUnknown;
};

// How a lookup finds its records in the state's lists.
struct ChainLists {
  using Record = model::TrelkTO;
  // The record at the place when it has the id, else null.
  static Record* At(model::BattleOngoingTO& progress, LookupPlace place, int32_t id);
  // The first record of the id in the lists' order; null when none.
  static Record* Search(model::BattleOngoingTO& progress, int32_t id, LookupPlace& place);
};
// Chain heroes in list order, then bases, then towers.
struct HeroLists {
  using Record = model::HeroTO;
  static Record* At(model::BattleOngoingTO& progress, LookupPlace place, int32_t id);
  static Record* Search(model::BattleOngoingTO& progress, int32_t id, LookupPlace& place);
};
struct ObstacleLists {
  using Record = model::ObstacleTO;
  static Record* At(model::BattleOngoingTO& progress, LookupPlace place, int32_t id);
  static Record* Search(model::BattleOngoingTO& progress, int32_t id, LookupPlace& place);
};

// The records a tick's rules find by id. Which ids it holds is the rules'
// business (filled from the state, added to and dropped from as they say);
// it keeps no address of a record. A find goes to the state's list: to the
// place where the record stood last and, when that place holds another, to
// the first record of the id in the lists' order. So the lists may grow,
// shrink and reallocate under it; a record gone from them is not found.
template <class Lists>
class IdLookup {
 public:
  using Record = typename Lists::Record;

  // What the last fill from the state's lists read there, kept by the fill
  // helpers so that a fill finding the same lists and the lookup untouched
  // since has nothing to do. Valid while Changes() is still `at` (and the
  // partner lookup filled with it still at `partnerAt`).
  struct FillMark {
    uint64_t at = UINT64_MAX;
    uint64_t partnerAt = UINT64_MAX;
    std::vector<int32_t> ids;
  };

  // The state whose lists it finds records in; empties it.
  void Bind(model::BattleOngoingTO& progress) {
    progress_ = &progress;
    entries_.clear();
    ++changes_;
  }
  bool IsBoundTo(const model::BattleOngoingTO& progress) const { return progress_ == &progress; }
  // Null for an id it does not hold or whose record has left the lists.
  Record* Find(int32_t id) const {
    if (progress_ == nullptr) return nullptr;
    auto it = Position(id);
    if (it == entries_.end() || it->first != id) return nullptr;
    if (Record* r = Lists::At(*progress_, it->second, id)) return r;
    // The place may move.
    ++changes_;
    return Lists::Search(*progress_, id, it->second);
  }
  // An id already held keeps its entry; false then.
  bool Add(int32_t id, LookupPlace place = {}) {
    auto it = Position(id);
    if (it != entries_.end() && it->first == id) return false;
    entries_.insert(it, {id, place});
    ++changes_;
    return true;
  }
  // Ids in increasing order, each once: filled in one pass.
  void AddSorted(int32_t id, LookupPlace place) {
    entries_.emplace_back(id, place);
    ++changes_;
  }
  void erase(int32_t id) {
    auto it = Position(id);
    if (it != entries_.end() && it->first == id) {
      entries_.erase(it);
      ++changes_;
    }
  }
  bool contains(int32_t id) const {
    auto it = Position(id);
    return it != entries_.end() && it->first == id;
  }
  void clear() {
    entries_.clear();
    ++changes_;
  }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  // Grows with every change of what it holds: ids, places, the state bound.
  uint64_t Changes() const { return changes_; }
  void swap(IdLookup& other) noexcept {
    std::swap(progress_, other.progress_);
    entries_.swap(other.entries_);
    std::swap(changes_, other.changes_);
    std::swap(fillMark, other.fillMark);
  }

  FillMark fillMark;

 private:
  using Entry = std::pair<int32_t, LookupPlace>;
  typename std::vector<Entry>::iterator Position(int32_t id) const {
    return std::lower_bound(entries_.begin(), entries_.end(), id,
                            [](const Entry& e, int32_t key) { return e.first < key; });
  }

  model::BattleOngoingTO* progress_ = nullptr;
  // Sorted by id; the places are refreshed by finds.
  mutable std::vector<Entry> entries_;
  mutable uint64_t changes_ = 0;
};

using HeroLookup = IdLookup<HeroLists>;
using TrelkLookup = IdLookup<ChainLists>;
using ObstacleLookup = IdLookup<ObstacleLists>;

// The lookup of a battle without translations (headless runs, tests).
class NoLocalisation final : public LocalisationRepository {
 public:
  std::string GetTranslation(const std::optional<std::string>&) const override {
    return kInvalidText;
  }
};

// The configuration one battle runs on. Created empty; the battle client puts
// the battle's configuration in before the first battle model is built. The
// downloading and version handling stay with the client: the battle only
// reads.
class BattleConfigHandler {
 public:
  std::shared_ptr<gameconfig::GameConfig> config;
  bool trelkCollisionEnable = false;

  // Takes the collision switch from the configuration's battle settings.
  void SetConfig(std::shared_ptr<gameconfig::GameConfig> gameConfig);
  // Null while no configuration or no root is held.
  const gameconfig::RootConfig* Root() const {
    return config && config->root ? config->root.get() : nullptr;
  }
  // The held configuration's HeroById (which throws for a null id), with the
  // answers so far remembered by id, misses included: every tick asks for the
  // same few, several times a chain, so a remembered one is found inline.
  // Needs a configuration; one that gains or loses templates starts afresh.
  const gameconfig::HeroTemplate* HeroById(gameconfig::IdArg templateId) const {
    const gameconfig::GameConfig* held = config.get();
    const gameconfig::HeroTemplate* hero = nullptr;
    size_t slot = 0;
    if (templateId.has_value() &&
        knownHeroes_.Holds({held, held->heroes.size(), held->npcs.size()}) &&
        knownHeroes_.Find(WordsOf(templateId.text()), templateId.text(), hero, slot)) {
      return hero;
    }
    return HeroByIdAfresh(templateId);
  }
  // The same for the configuration's ProjectileById.
  const gameconfig::ProjectileTemplate* ProjectileById(gameconfig::IdArg templateId) const;

  // An id's length and two words that, for ids of up to 16 bytes, tell it
  // from every other id of that length; longer ones compare the text too.
  static constexpr size_t kWordsTellIdsApart = 16;
  struct IdWords {
    size_t size = 0;
    uint64_t first = 0;
    uint64_t last = 0;
    friend bool operator==(const IdWords&, const IdWords&) = default;
  };
  // Forced inline: left to itself the optimiser calls it out of line from
  // some lookups, which costs more than the words themselves.
  [[gnu::always_inline]] static IdWords WordsOf(std::string_view id) {
    IdWords w;
    w.size = id.size();
    const char* p = id.data();
    const size_t n = id.size();
    // Overlapping reads from both ends cover every byte of a short id.
    if (n >= 8) {
      std::memcpy(&w.first, p, 8);
      std::memcpy(&w.last, p + n - 8, 8);
    } else if (n >= 4) {
      uint32_t head = 0;
      uint32_t tail = 0;
      std::memcpy(&head, p, 4);
      std::memcpy(&tail, p + n - 4, 4);
      w.first = head;
      w.last = tail;
    } else if (n > 0) {
      w.first = static_cast<uint8_t>(p[0]) |
                static_cast<uint64_t>(static_cast<uint8_t>(p[n / 2])) << 8 |
                static_cast<uint64_t>(static_cast<uint8_t>(p[n - 1])) << 16;
    }
    return w;
  }
  // The same answer as a == b, inline for short ids.
  static bool SameId(std::string_view a, std::string_view b) {
    return a.size() <= kWordsTellIdsApart ? WordsOf(a) == WordsOf(b) : a == b;
  }

 private:
  const gameconfig::HeroTemplate* HeroByIdAfresh(gameconfig::IdArg templateId) const;
  // Answers by id, open addressing over at most kMax of them, at most half
  // full; valid while the stamp (the configuration and its collection
  // counts) stays as it was.
  template <class V>
  class KnownIds {
   public:
    static constexpr size_t kMax = 64;
    struct Stamp {
      const gameconfig::GameConfig* config = nullptr;
      size_t first = 0;
      size_t second = 0;
      friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    bool Holds(const Stamp& stamp) const { return stamp == stamp_; }
    void Check(const Stamp& stamp) {
      if (stamp == stamp_) return;
      stamp_ = stamp;
      known_.clear();
      slots_.fill(kNoSlot);
    }
    // The remembered answer, or false with `slot` where it goes.
    bool Find(const IdWords& words, std::string_view id, const V*& value, size_t& slot) const {
      slot = SlotOf(words);
      for (; slots_[slot] != kNoSlot; slot = (slot + 1) & (kSlots - 1)) {
        const Known& k = known_[slots_[slot]];
        if (k.words == words && (words.size <= 16 || k.id == id)) {
          value = k.value;
          return true;
        }
      }
      return false;
    }
    void Remember(const IdWords& words, std::string_view id, const V* value, size_t slot);

   private:
    static constexpr size_t kSlots = 2 * kMax;
    static constexpr uint8_t kNoSlot = 0xFF;
    static size_t SlotOf(const IdWords& words) {
      const uint64_t mixed =
          (words.first ^ (words.last * 0x9E3779B97F4A7C15ULL) ^ words.size) * 0xFF51AFD7ED558CCDULL;
      return static_cast<size_t>(mixed >> 57) & (kSlots - 1);
    }
    struct Known {
      IdWords words;
      std::string id;
      const V* value;
    };
    Stamp stamp_;
    std::vector<Known> known_;
    // Index in known_, or kNoSlot.
    std::array<uint8_t, kSlots> slots_ = [] {
      std::array<uint8_t, kSlots> slots{};
      slots.fill(kNoSlot);
      return slots;
    }();
  };
  template <class V, class Lookup>
  static const V* Remembered(KnownIds<V>& known, gameconfig::IdArg id, Lookup lookup);
  mutable KnownIds<gameconfig::HeroTemplate> knownHeroes_;
  mutable KnownIds<gameconfig::ProjectileTemplate> knownProjectiles_;
};

// The battle-state helpers the frame needs now; the rest of the class comes
// with the battle model.
class BattleModelHelper {
 public:
  virtual ~BattleModelHelper() = default;
  // t = the first player's team or -1; true when the second player is in the
  // map with team t. A player missing from the map is on nobody's team.
  static bool ArePlayersOnSameTeam(const protobuf::KeyedMap<int32_t, model::PlayerTeamTO>& teams,
                                   int32_t mappedPlayerId1, int32_t mappedPlayerId2);
  // Chains and their heroes in list order, then bases, then towers; the first
  // entry of an id wins (a repeated chain or chain hero id is logged).
  static void RepopulateHeroLookup(HeroLookup& heroLookup, TrelkLookup& trelkLookup,
                                   model::BattleOngoingTO& progress);
  static void RepopulateObstaclesLookup(ObstacleLookup& obstacleLookup,
                                        model::BattleOngoingTO& progress);
  // Every periodic effect on the first hero reaches the second too (a copy of
  // a hero suffers what its source suffers).
  static void PropagateHeroInEffects(model::BattleOngoingTO& progress, int32_t fromHeroId,
                                     int32_t toHeroId);
  // Every periodic effect on the first hero moves to the second (a hero change).
  static void ReplaceHeroInEffects(model::BattleOngoingTO& progress, int32_t fromHeroId,
                                   int32_t toHeroId);
};

// Spare lookups, so that a tick empties maps instead of building new ones.
class LookupPoolRepository {
 public:
  HeroLookup BorrowHeroLookup() { return Borrow(heroLookup); }
  TrelkLookup BorrowTrelkLookup() { return Borrow(trelkLookup); }
  ObstacleLookup BorrowObstacleLookup() { return Borrow(obstacleLookup); }
  void ReturnHeroLookup(HeroLookup map) { heroLookup.push_back(std::move(map)); }
  void ReturnTrelkLookup(TrelkLookup map) { trelkLookup.push_back(std::move(map)); }
  void ReturnObstacleLookup(ObstacleLookup map) { obstacleLookup.push_back(std::move(map)); }

  std::deque<HeroLookup> heroLookup;
  std::deque<TrelkLookup> trelkLookup;
  std::deque<ObstacleLookup> obstacleLookup;

 private:
  template <class M>
  static M Borrow(std::deque<M>& queue) {
    if (queue.empty()) return M{};
    M m = std::move(queue.front());
    queue.pop_front();
    m.clear();
    return m;
  }
};

class ActionPoolRepository {
 public:
  // Appends to the entry of the target tick, creating it when there is none.
  void AddScheduleAction(model::BattleOngoingTO& progress,
                         protobuf::Poly<model::action::ScheduledActionTO> action,
                         int32_t targetTick);
  model::action::ScheduledActionsTO CreateScheduledActionsObj();

  // Nothing puts anything here: every entry is made new.
  std::deque<model::action::ScheduledActionsTO> scheduledPool;
  std::map<std::string, std::deque<protobuf::Poly<model::action::ScheduledActionTO>>> pooledActions;
};

// ---------------------------------------------------------------- services built above
// The battle rules that the collision world calls, owned by the chain, hero,
// item and obstacle rules, which implement these; until then the
// factory's slots stay empty and a collision that needs one does nothing.

class HeroService {
 public:
  virtual ~HeroService() = default;
  // The damage dealt.
  virtual int32_t DamageHero(model::BattleProcessContext& context, model::HeroTO& hero,
                             int32_t amount, int32_t attackerMappedPlayerId) = 0;
  virtual int32_t DamageHeroByPercentage(model::BattleProcessContext& context, model::HeroTO& hero,
                                         int32_t percentage, int32_t attackerMappedPlayerId) = 0;
  // The hit points healed.
  virtual int32_t HealHeroByPercentage(model::BattleProcessContext& context, model::HeroTO& hero,
                                       int32_t percentage) = 0;
  virtual void SetHeroShield(model::HeroTO& hero, int32_t shieldEndTick) = 0;
};

class TrelkService {
 public:
  virtual ~TrelkService() = default;
  // Turns or stops the chain away from what its head ran into.
  virtual void CollideChangeDirection(model::BattleProcessContext& context, model::TrelkTO& trelk,
                                      model::Direction direction,
                                      const model::BoundingBoxTO* box) = 0;
  virtual void CollideDizzyTrelk(model::BattleProcessContext& context, model::TrelkTO& trelk,
                                 bool withoutDamage) = 0;
  virtual bool IsLeaderProtected(model::BattleProcessContext& context,
                                 const model::TrelkTO& trelk) = 0;
  virtual void TurnOppositeDirection(model::BattleProcessContext& context,
                                     model::TrelkTO& trelk) = 0;
  // The player commands steer and power up chains through these.
  virtual void AddTurningPoint(model::TrelkTO* trelk, model::Direction direction) = 0;
  virtual void ApplyPowerUpStatsToHeroes(model::TrelkTO& trelk) = 0;

  // Bases first, then towers; null when neither holds the id.
  static model::HeroTO* GetTowerById(int32_t towerId, std::vector<model::HeroTO>& bases,
                                     std::vector<model::HeroTO>& towers);
};

// Destroys the destructible obstacle or tile behind a found collidable.
class ObstacleHelper {
 public:
  virtual ~ObstacleHelper() = default;
  virtual void MarkObstacleAndTileAsDestroyed(common::NGQuadTreeItem* item,
                                              model::BattleProcessContext& context,
                                              bool forceToDestroy) = 0;
};

// Item kinds live above the simulation; activating one (view event,
// collidable, the kind's step), triggering it and ending it (collidable, state
// entry, view event) are theirs.
class ItemLifecycle {
 public:
  virtual ~ItemLifecycle() = default;
  virtual void Activate(model::BattleProcessContext& context, model::items::ItemTO& item) = 0;
  virtual void TriggerItem(model::BattleProcessContext& context, model::items::ItemTO& item) = 0;
  virtual void EndItem(model::BattleProcessContext& context, model::items::ItemTO& item) = 0;
};

}  // namespace trelk::simulation

namespace trelk::model {

// What every rule receives for one tick. It does not own the lookups: they
// come from the factory's lookup pool and go back to it.
class BattleProcessContext {
 public:
  // AsTheyAre leaves the lookups unfilled: for a reader of the state alone,
  // such as the battle-end rules.
  enum class Lookups { Refill, AsTheyAre };
  BattleProcessContext(simulation::BattleRepositoryFactory& repositoryFactory,
                       simulation::NGCollisionRepository& heroesCollisionRepository,
                       simulation::NGCollisionRepository& nonMovableCollisionRepository,
                       simulation::NGCollisionRepository& attackBlockingCollisionRepository,
                       const simulation::BattleTickConstants& tickConstants,
                       BattleOngoingTO& progress, simulation::ActionEventQueue& actionEvents,
                       simulation::HeroLookup& heroLookup, simulation::TrelkLookup& trelkLookup,
                       simulation::ObstacleLookup& obstacleLookup,
                       Lookups lookups = Lookups::Refill);

  HeroTO* LookupHeroById(int32_t heroId) const { return heroLookup->Find(heroId); }
  TrelkTO* LookupTrelkById(int32_t trelkId) const { return trelkLookup->Find(trelkId); }
  ObstacleTO* LookupObstacleById(int32_t obstacleId) const {
    return obstacleLookup->Find(obstacleId);
  }
  // An id already present keeps its entry.
  void UpdateHeroLookup(int32_t heroId) { heroLookup->Add(heroId); }

  BattleOngoingTO& GetProgress() const { return *progress; }
  simulation::BattleConfigHandler& GetBattleConfigHandler() const;
  simulation::ActionPoolRepository& GetActionPoolRepository() const;

  simulation::BattleRepositoryFactory* repositoryFactory;
  simulation::NGCollisionRepository* heroesCollisionRepository;
  simulation::NGCollisionRepository* nonMovableCollisionRepository;
  simulation::NGCollisionRepository* attackBlockingCollisionRepository;
  const simulation::BattleTickConstants* tickConstants;
  BattleOngoingTO* progress;
  simulation::ActionEventQueue* actionEvents;
  simulation::HeroLookup* heroLookup;
  simulation::TrelkLookup* trelkLookup;
  simulation::ObstacleLookup* obstacleLookup;
};

}  // namespace trelk::model

namespace trelk::simulation {
using model::BattleProcessContext;
}  // namespace trelk::simulation
